/*
 * The tests draw a particle scene with one of three renderer patches and check either the pixels
 * of the picture or the vertices handed to OpenGL. Frames are drawn at time 0, so a velocity sets
 * a direction without moving anything. The fixture records the OpenGL state before the particle is
 * placed and compares it after the test, which makes every test a check for leaked state as well.
 * Pixel counts rest on the 200 by 200 stage, where one unit at z = 0 covers 100 pixels.
 */
#include "host/api/graphics/OpenGL.h"
#include "tests/particles/patches/Drawn.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

#include <numbers>

namespace {

using Pixel = Picture::Pixel;
constexpr Pixel black{0, 0, 0};
constexpr Pixel red{255, 0, 0};
constexpr Pixel green{0, 255, 0};
constexpr Pixel blue{0, 0, 255};

// The values are what `inputRenderType` takes, and also index the table of shapes, so the order
// matters.
enum Type { points, lines, triangles, quads };

/// Red on the left, blue on the right.
std::shared_ptr<QCImage> halves() {
    return std::make_shared<QCImage>(4, 1, std::vector<PixelRGBAf>{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}});
}

using GlState = std::map<GLenum, std::array<GLfloat, 4>>;

/// The state that a renderer touches and a later patch may rely on.
GlState glState() {
    GlState state;
    for (const GLenum name : {GL_BLEND,
                              GL_BLEND_SRC,
                              GL_BLEND_DST,
                              GL_DEPTH_TEST,
                              GL_DEPTH_WRITEMASK,
                              GL_CULL_FACE,
                              GL_TEXTURE_2D,
                              GL_TEXTURE_BINDING_2D,

                              GL_POINT_SIZE,
                              GL_POINT_SMOOTH,
                              GL_POINT_SPRITE,
                              GL_POINT_DISTANCE_ATTENUATION,
                              GL_POINT_SIZE_MIN,
                              GL_POINT_SIZE_MAX,
                              GL_LINE_WIDTH,
                              GL_LINE_SMOOTH,
                              GL_ARRAY_BUFFER_BINDING,
                              GL_VERTEX_ARRAY,
                              GL_COLOR_ARRAY,
                              GL_TEXTURE_COORD_ARRAY,
                              GL_MODELVIEW_STACK_DEPTH,
                              GL_ATTRIB_STACK_DEPTH})
        glGetFloatv(name, state[name].data());
    // Values that a query leaves unwritten stay zero from the map's initialisation, so two
    // snapshots can be compared as whole arrays.
    return state;
}

/// A vertex in the plane z = 0 with its texture coordinate.
struct Corner {
    double x, y, s, t;
};

/// Whether the drawn vertices are these corners, each at least once: a quad comes back as two triangles.
testing::AssertionResult areCorners(const std::vector<DrawnVertex>& drawn, const std::vector<Corner>& corners) {
    // Corners are told apart by address. The first match is taken, so the expected corners must be
    // distinct: a repeated one would never be met and the sizes would differ.
    std::set<const Corner*> met;
    for (const DrawnVertex& v : drawn) {
        const auto match = std::ranges::find_if(corners, [&](const Corner& c) {
            // Position and texture coordinate must fit together; a right place with the wrong part
            // of the image counts as stray.
            return std::hypot(v.x - c.x, v.y - c.y, v.z) + std::hypot(v.s - c.s, v.t - c.t) < nearEnough;
        });
        if (match == corners.end())
            return testing::AssertionFailure()
                   << "stray vertex " << v.x << " " << v.y << " " << v.z << ", " << v.s << " " << v.t;
        met.insert(&*match);
    }
    return testing::AssertionResult(met.size() == corners.size()) << met.size() << " corners were drawn";
}

/// One white particle of size 1. Every test also shows that its frames leave OpenGL as they found it.
class Drawing : public testing::Test {
protected:
    Drawing() { stage.place("p", "ParticleParticlePatch", {{"inputColor", Color{}}}); }

    // Runs while the stage still exists, so its OpenGL state can be read. The error check comes
    // first, before the queries of glState() could add errors of their own.
    void TearDown() override {
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        EXPECT_THAT(glState(), testing::ContainerEq(m_initialState));
    }

    // Draws a fresh frame on each call, so settings made just before it count.
    std::ptrdiff_t litPixels() {
        EXPECT_TRUE(stage.frameAt(0));
        return std::ranges::count_if(stage.picture().pixels, [](const Pixel& pixel) { return pixel != black; });
    }

    ParticleStage stage{{.width = 200, .height = 200}};

private:
    // Declared after `stage`, and so read once the stage is built but before the constructor's
    // body places the particle.
    GlState m_initialState = glState();
};

TEST_F(Drawing, TheStandardRendererAppliesSettingsThatChangedWithoutAScene) {
    stage.add("draw", "ParticleRendererPatch");
    EXPECT_TRUE(stillFrame(stage).empty());
    stage.wire("scene.outputScene", "draw.inputScene");
    EXPECT_EQ(litPixels(), 50 * 50);

    stage.unwire("draw.inputScene");
    stage.set("draw.inputSize", 0.2);
    stage.set("draw.inputAlpha", 0.4);
    // This frame takes in the new size and alpha with no scene to apply them to. They must still
    // hold once the scene is back, though nothing changes then.
    EXPECT_EQ(litPixels(), 0);
    stage.wire("scene.outputScene", "draw.inputScene");
    EXPECT_EQ(litPixels(), 20 * 20);
    // White at an alpha of 0.4 over black: 0.4 * 255 = 102.
    EXPECT_EQ(stage.pixelAt(0, 0), (Pixel{102, 102, 102}));
}

TEST_F(Drawing, TheStandardRendererShowsBoxesInItsFirstOrderOnly) {
    // With the particle hidden, any vertex in the frame belongs to a box.
    stage.set("p.inputVisible", false);
    for (const char* axis : {"X", "Y", "Z"}) {
        stage.set(std::string("scene.inputBoundLower") + axis, -0.5);
        stage.set(std::string("scene.inputBoundUpper") + axis, 0.5);
    }
    stage.add("draw", "ParticleRendererPatch");
    ASSERT_TRUE(stage.frameAt(0));
    stage.wire("scene.outputScene", "draw.inputScene");
    EXPECT_TRUE(stillFrame(stage).empty());
    stage.set("draw.inputShowBoxes", true);
    // A box has 12 edges, drawn as lines of two vertices.
    EXPECT_EQ(stillFrame(stage).size(), 12U * 2);
    stage.set("draw.inputRenderOrder", 3);
    EXPECT_TRUE(stillFrame(stage).empty());
}

TEST_F(Drawing, EveryRendererAppliesItsBlendingDepthAndCulling) {
    stage.set("p.inputColor", Color{0, 1, 0, 1});
    stage.set("p.inputVy", 0.1);
    stage.place("far", "ParticleParticlePatch", {{"inputColor", Color{1, 0, 0, 1}}, {"inputZ", -1}, {"inputVy", 0.1}});
    // The renderers name the same settings differently, so the table carries the port names along
    // with the class.
    const struct {
        std::string className, blending, depth;
    } renderers[] = {{"ParticleRendererPatch", "draw.inputBlend", "draw.inputZBuffer"},
                     {"ParticleRendererVBOPatch", "draw.inputBlending", "draw.inputDepth"},
                     {"ParticleRenderWithTexturePatch", "draw.inputBlending", "draw.inputDepth"}};
    for (const auto& renderer : renderers) {
        SCOPED_TRACE(renderer.className);
        stage.render(renderer.className);
        const auto centre = [&](int blending, int depth, int culling) {
            stage.set(renderer.blending, blending);
            stage.set(renderer.depth, depth);
            stage.set("draw.inputCulling", culling);
            EXPECT_TRUE(stage.frameAt(0));
            return stage.pixelAt(0, 0);
        };
        // Added up without a depth test, red and green give yellow in either drawing order.
        EXPECT_EQ(centre(2, 0, 0), (Pixel{255, 255, 0}));
        for (const double farZ : {1, -1}) { // Whichever of the two is drawn first.
            stage.set("far.inputZ", farZ);
            // The particle in green stays at z = 0, so red wins at 1 and loses at -1. Trying both
            // sides rules out a result that comes from drawing order.
            EXPECT_EQ(centre(0, 1, 0), farZ > 0 ? red : green);
        }
        // The two culling modes hide opposite faces, so one of them shows the square and the other
        // nothing. Which is which may differ between renderers. The red particle is still behind
        // at -1, hence green.
        EXPECT_THAT((std::array{centre(0, 1, 1), centre(0, 1, 2)}), testing::UnorderedElementsAre(green, black));
        stage.remove("draw");
    }
}

TEST_F(Drawing, AFatalReportFailsTheFrameOfAnyRendererAndRestoresOpenGL) {
    struct Uncopyable final : ZEP_ForceObject {
        // Having no copy to give is what makes the frame fail with the report "Not force".
        std::unique_ptr<ZEP_Object> clone() const override { return nullptr; }
        Vector3f forceAt(const Vector3f&, const Vector3f&) const override { return {}; }
        ZEP_BoundingBox boundingBox() const override { return {}; }
    };
    // Adds the port "Object 2", through which the failing force enters the scene below.
    stage.click("scene", "updateObjects", ParticleStage::plus);
    stage.set("p.inputVy", 0.1);
    // These inputs make the renderers use more than their defaults, so that there is more state to
    // restore when the frame breaks off.
    const std::pair<std::string, Stage::Inputs> renderers[] = {
        {"ParticleRendererPatch", {{"inputRenderOrder", 1}}},
        {"ParticleRendererVBOPatch", {{"inputImage", halves()}}},
        {"ParticleRenderWithTexturePatch", {{"inputImage", halves()}}}};
    for (const auto& [className, inputs] : renderers) {
        SCOPED_TRACE(className);
        stage.render(className, inputs);
        stage.set("scene.Object 2", std::make_shared<ParticleObject>(std::make_unique<Uncopyable>()));
        // Capturing has to start before the frame, as the report goes to standard output.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(stage.frameAt(0));
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Not force"));
        stage.set("scene.Object 2", {});
        // With the force gone, the same renderer draws its square again, as two triangles of three
        // vertices.
        EXPECT_EQ(stillFrame(stage).size(), 6U);
        stage.remove("draw");
    }
    EXPECT_THAT(stage.log, testing::IsEmpty());
}

TEST_F(Drawing, BufferObjectsHoldEachShapeWithItsColourAndTextureCoordinates) {
    stage.set("p.inputVx", 1);
    stage.set("p.inputX", 0.25);
    stage.set("p.inputColor", Color{0.25, 0.5, 1, 0.75});
    stage.render("ParticleRendererVBOPatch");
    // All shapes are placed around x = 0.25 and point along +x: the line trails 0.3 behind to
    // -0.05, the triangle has its tip 0.5 ahead at 0.75, and the quad reaches 0.5 both ways.
    const std::pair<Type, std::vector<Corner>> shapes[] = {
        {points, {{0.25, 0, 0, 0}}},
        {lines, {{0.25, 0, 0, 0}, {-0.05, 0, 1, 1}}},
        {triangles, {{0.75, 0, 0.5, 0}, {-0.25, 0.25, 0, 1}, {-0.25, -0.25, 1, 1}}},
        {quads, {{-0.25, 0.25, 0, 0}, {0.75, 0.25, 1, 0}, {0.75, -0.25, 1, 1}, {-0.25, -0.25, 0, 1}}}};
    for (const auto& [type, corners] : shapes) {
        stage.set("draw.inputRenderType", static_cast<int>(type));
        const std::vector<DrawnVertex> drawn = stillFrame(stage);
        EXPECT_TRUE(areCorners(drawn, corners)) << "type " << type;
        for (const DrawnVertex& v : drawn)
            EXPECT_THAT((std::array{v.red, v.green, v.blue, v.alpha}), testing::ElementsAre(0.25, 0.5, 1, 0.75));
    }

    // The scene grows and shrinks under the kept arrays.
    stage.place("twin", "ParticleParticlePatch", {{"inputVx", 1}, {"inputX", 0.25}});
    // The loop ended with quads, so two particles give 2 * 6 vertices. The twin has the same place
    // and velocity, which is why the corners of one quad still match them all.
    const std::vector<DrawnVertex> both = stillFrame(stage);
    EXPECT_EQ(both.size(), 12U);
    EXPECT_TRUE(areCorners(both, shapes[quads].second));
    stage.set("p.inputVisible", false);
    stage.set("twin.inputVisible", false);
    EXPECT_TRUE(stillFrame(stage).empty());
}

TEST_F(Drawing, BufferObjectPointsAreSpritesSizedInPixels) {
    stage.render("ParticleRendererVBOPatch", {{"inputRenderType", 0}, {"inputSize", 40}, {"inputImage", halves()}});
    EXPECT_EQ(litPixels(), 40 * 40);
    EXPECT_EQ(stage.pixelAt(-0.1, 0), red);
    EXPECT_EQ(stage.pixelAt(0.1, 0), blue);

    // The first row of the image is the top one, so red must appear above the centre.
    const std::vector<PixelRGBAf> redAboveBlue{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    stage.set("draw.inputImage", std::make_shared<QCImage>(1, 4, redAboveBlue));
    EXPECT_EQ(litPixels(), 40 * 40);
    EXPECT_EQ(stage.pixelAt(0, 0.1), red);

    stage.set("draw.inputAttenuatePoints", true); // At a distance of 2: 40 / sqrt(1 + 2 + 4) is 15.1.
    // The square root of the lit area is the side of the sprite, here allowed one pixel of
    // rounding.
    EXPECT_NEAR(std::sqrt(litPixels()), 15.1, 1);
    stage.set("draw.inputSize", 200);
    stage.set("p.inputZ", 1.8);
    // At z = 1.8 the distance is 0.2, and 200 / sqrt(1 + 0.2 + 0.04) is about 180, so the side of
    // 128 comes from an upper limit on the point size.
    EXPECT_EQ(litPixels(), 128 * 128);
}

TEST_F(Drawing, BufferObjectPointsAndLinesOfSizeZeroDrawNothing) {
    stage.set("p.inputVx", 1);
    stage.render("ParticleRendererVBOPatch");
    for (const int type : {points, lines}) {
        stage.set("draw.inputRenderType", type);
        // 1e-300 is positive as a double but zero as a float. OpenGL answers a point size or line
        // width of zero with an error, which TearDown() would find.
        for (const double size : {0.0, 1e-300, 4.0}) {
            stage.set("draw.inputSize", size);
            EXPECT_EQ(litPixels() > 0, size == 4);
        }
    }
    stage.set("draw.inputSize", 10);
    // The loop ended with lines: 0.3 units long is 30 pixels, times a width of 10.
    EXPECT_NEAR(litPixels(), 30 * 10, 80) << "a line is as wide as the size, with soft edges";
}

TEST_F(Drawing, BufferObjectsLiveFromSetupToCleanup) {
    const auto liveBuffers = [] {
        int count = 0;
        // OpenGL has no call that lists buffers, so the low names are tried one by one; a name
        // counts once its buffer has been bound.
        for (GLuint name = 1; name < 100; ++name)
            count += glIsBuffer(name);
        return count;
    };
    stage.render("ParticleRendererVBOPatch");
    ASSERT_TRUE(stage.frames(3));
    // The count is the same three after several frames, so buffers are reused and not made anew
    // per frame.
    EXPECT_EQ(liveBuffers(), 3);
    stage.remove("draw");
    EXPECT_EQ(liveBuffers(), 0);
}

TEST_F(Drawing, TexturedSquaresPointAlongTheVelocityWhateverTheParticlesSize) {
    stage.set("p.inputSize", 9);
    stage.set("p.inputX", 0.5);
    // A force has no square of its own; any vertex for it would be reported as stray.
    stage.place("hidden", "ParticleForceGravityPatch");
    stage.render("ParticleRenderWithTexturePatch", {{"inputImage", halves()}});
    // For a velocity along +y: t grows in the direction of flight and s from right to left.
    const std::vector<Corner> upright{{0.75, -0.25, 0, 0}, {0.75, 0.25, 0, 1}, {0.25, 0.25, 1, 1}, {0.25, -0.25, 1, 0}};
    const struct {
        double vx, vy, theta;
        std::vector<Corner> corners;
    } cases[] = {
        {0, 1, std::numbers::pi, {{0.75, 0.25, 0, 0}, {0.75, -0.25, 0, 1}, {0.25, -0.25, 1, 1}, {0.25, 0.25, 1, 0}}},
        {3, 0, 0, {{0.25, -0.25, 0, 0}, {0.75, -0.25, 0, 1}, {0.75, 0.25, 1, 1}, {0.25, 0.25, 1, 0}}},
        {0, 1, 0, upright},
        {0, 0, 0, upright}};
    for (const auto& each : cases) {
        stage.set("p.inputVx", each.vx);
        stage.set("p.inputVy", each.vy);
        stage.set("p.inputTheta", each.theta);
        EXPECT_TRUE(areCorners(stillFrame(stage), each.corners)) << "case " << &each - cases;
    }
    ASSERT_TRUE(stage.frameAt(0));
    // The last case was upright, where s = 0 lies on the right, so the red half of the image shows
    // there.
    EXPECT_EQ(stage.pixelAt(0.65, 0), red);
    EXPECT_EQ(stage.pixelAt(0.35, 0), blue);
}

} // namespace
