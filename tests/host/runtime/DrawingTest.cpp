/*
 * Draws small scenes on an 80 by 60 stage and checks the pixels, vertices and OpenGL state that
 * result. The patch tests add squares by name, set their ports, ask for a frame and then read back
 * what was drawn. Positions are in host units, with the origin in the middle. The image tests
 * share one 2 by 2 image whose four colours tell its corners apart.
 */
#include "host/api/graphics/ImageLocks.h"
#include "host/api/ports/OpenGLPorts.h"
#include "tests/support/Feedback.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

namespace {

using Pixel = Picture::Pixel;
constexpr Pixel black{0, 0, 0};
constexpr Pixel white{255, 255, 255};
constexpr Pixel red{255, 0, 0};
constexpr Pixel green{0, 255, 0};
constexpr Pixel blue{0, 0, 255};

/// Red and green above, blue and white below.
std::shared_ptr<QCImage> quarters() {
    return std::make_shared<QCImage>(2, 2, std::vector<PixelRGBAf>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
}

class Drawing : public testing::Test {
protected:
    // TearDown runs while the stage member still exists, so an OpenGL error pending at the end
    // fails the test that raised it.
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

    Stage stage{{"Probe"}, {.width = 80, .height = 60}};
};

TEST_F(Drawing, ThePlaneZeroSpansTheBoundsAndTheEyeIsAtTwo) {
    EXPECT_EQ(stage.composition().context().bounds(), (Rect{-1, -0.75, 2, 1.5}));
    stage.add("square", "SquarePatch");
    ASSERT_TRUE(stage.frame());
    const Picture picture = stage.picture();
    // 80 pixels for 2 units make 40 a unit, so the square of side 1 fills columns 20 to 59 and
    // rows 10 to 49. (20, 10) is its first pixel, (19, 9) lies diagonally outside.
    EXPECT_EQ(std::ranges::count(picture.pixels, white), 40 * 40);
    EXPECT_EQ(picture.at(20, 10), white);
    EXPECT_EQ(picture.at(19, 9), black);

    stage.set("square.inputZ", -2); // Twice as far, half as wide.
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(std::ranges::count(stage.picture().pixels, white), 20 * 20);
}

TEST_F(Drawing, FeedbackGivesVerticesInHostUnits) {
    stage.add("square", "SquarePatch", {{"inputZ", 0.25}, {"inputColor", Color{0.5, 0.25, 1, 0.75}}});
    const std::vector<DrawnVertex> vertices = verticesOf(drawnBy([&] { stage.frame(); }));
    ASSERT_EQ(vertices.size(), 6U);
    for (const DrawnVertex& vertex : vertices) {
        EXPECT_NEAR(vertex.x, vertex.s - 0.5, 1e-5);
        EXPECT_NEAR(vertex.y, vertex.t - 0.5, 1e-5);
        EXPECT_NEAR(vertex.z, 0.25, 1e-5);
        // Both numbers are exact in binary, so plain equality will do. A colour multiplied by its
        // alpha would give 0.1875.
        EXPECT_EQ(vertex.green, 0.25);
        EXPECT_EQ(vertex.alpha, 0.75);
    }
}

TEST_F(Drawing, StatePortsBlendTestAndCull) {
    stage.add("near", "SquarePatch", {{"inputColor", Color{1, 0, 0, 1}}, {"inputZ", 0.1}});
    stage.add("far", "SquarePatch", {{"inputColor", Color{0, 0, 1, 0.6}}});
    // The far square is drawn second and covers the near one unless a state stops it. Blending 1
    // gives far + (1 - 0.6) * near, so red keeps 0.4 * 255 = 102; blending 2 adds the two. Depth 1
    // writes, while depth 2 tests without writing, so a near square at 2 cannot hide the far one.
    const struct {
        int blending, nearDepth, farDepth, culling;
        Pixel expected;
    } cases[] = {{0, 0, 0, 0, blue}, {1, 0, 0, 0, {102, 0, 255}}, {2, 0, 0, 0, {255, 0, 255}}, {0, 1, 2, 0, red},
                 {0, 2, 1, 0, blue}, {0, 1, 0, 0, blue},          {0, 0, 0, 1, blue},          {0, 0, 0, 2, red}};
    for (const auto& each : cases) {
        stage.set("far.inputBlending", each.blending);
        stage.set("near.inputDepth", each.nearDepth);
        stage.set("far.inputDepth", each.farDepth);
        stage.set("far.inputCulling", each.culling);
        ASSERT_TRUE(stage.frame());
        EXPECT_EQ(stage.pixelAt(0, 0), each.expected) << "case " << &each - cases;
        // Anything left switched on would leak into the next case, so the frame has to restore
        // OpenGL's defaults.
        EXPECT_FALSE(glIsEnabled(GL_BLEND) || glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(currentEnum(GL_BLEND_DST), GLenum{GL_ZERO});
        EXPECT_EQ(currentEnum(GL_DEPTH_WRITEMASK), GLenum{GL_TRUE});
        EXPECT_EQ(currentEnum(GL_CULL_FACE_MODE), GLenum{GL_BACK});
    }
}

TEST_F(Drawing, ATextureIsUprightAndGoesWithItsImage) {
    std::shared_ptr<QCImage> image = quarters();
    stage.add("square", "SquarePatch", {{"inputImage", image}});
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.pixelAt(-0.4, 0.4), red);
    EXPECT_EQ(stage.pixelAt(0.4, 0.4), green);
    EXPECT_EQ(stage.pixelAt(-0.4, -0.4), blue);
    EXPECT_FALSE(image->isLocked());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    GLuint name = 0;
    {
        const ImageTextureLock lock(stage.composition().context(), image);
        name = image->textureName();
    }
    // The texture outlives the lock and goes with the image. Once the test's own pointer is reset,
    // the port holds the last one, and its new value frees the texture.
    EXPECT_TRUE(glIsTexture(name));
    image.reset();
    stage.set("square.inputImage", std::make_shared<RefusingImage>());
    EXPECT_FALSE(glIsTexture(name));
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.pixelAt(-0.4, 0.4), white);
}

TEST_F(Drawing, TheImagePortCanShowAPartOfItsImage) {
    QCOpenGLPort_Image port(nullptr, "inputImage");
    port.setValue(quarters());
    port.setOnOpenGLContext(stage.composition().context(), GL_TEXTURE0, {1.5, 1.5, 0.5, 0.5}, GL_TEXTURE_2D, 0,
                            nullptr);
    // glRectd sends no texture coordinates, so the whole rectangle takes the current one,
    // initially (0, 0). The region moves that to (1.5, 1.5), the centre of the upper right pixel.
    glRectd(-1, -1, 1, 1);
    port.unsetOnOpenGLContext(stage.composition().context(), GL_TEXTURE0);
    EXPECT_EQ(stage.pixelAt(0, 0), green);
    EXPECT_EQ(currentEnum(GL_TEXTURE_STACK_DEPTH), 1U);
}

TEST(Image, GivesItsPixelsAsFloatsAndAsBytes) {
    const std::shared_ptr<QCImage> image = quarters();
    {
        const ImageBufferLock outer(image);
        // The inner lock ends with this statement, yet the outer one must go on giving rows.
        EXPECT_EQ(ImageBufferLock(image).row(1)[0].blue, 1);
        EXPECT_EQ(outer.row(0)[1].green, 1);
        EXPECT_TRUE(outer.row(2).empty());
    }
    EXPECT_FALSE(image->isLocked());
    EXPECT_EQ(ImageBufferLock(std::make_shared<RefusingImage>()).height(), 0U);

    QCImageManager manager;
    const auto buffer = image->createPixelBufferForManager(manager, QCPixelFormat::BGRX8, image->bounds(), {});
    // Red and green, in the order blue, green, red, filler. Eight elements also mean that the row
    // has no padding.
    EXPECT_THAT(std::vector(buffer->baseAddress(), buffer->baseAddress() + buffer->bytesPerRow()),
                testing::ElementsAre(0, 0, 255, 255, 0, 255, 0, 255));
}

} // namespace
