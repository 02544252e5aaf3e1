/*
 * Checks what initializeGL builds: the texture atlas, the materials and the name tables read from
 * a configuration file. Tests write or omit that file, run the initialisation while collecting its
 * reports, and compare the contents of the resulting textures. The atlas and the default material
 * are shared between renderers, so they have to be reset after each test or the next one would
 * find them already built.
 */
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "tests/particles/render/RendererTest.h"
#include "tests/particles/render/textures/Textures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace testing;

/// Every test starts, and leaves, the process's textures unbuilt.
class InitializeGL : public RendererTest {
protected:
    // Assigning through the pointers empties the shared textures themselves, not just this
    // renderer's view of them.
    ~InitializeGL() override {
        *renderer.m_atlasTexture = *renderer.m_defaultTexture = {};
        ZEP_GlMaterialBank::defaultMaterial = {};
    }

    std::string initialiseWith(const std::string& config) {
        // The path travels in a string carrier, the form in which the config key accepts it.
        ZEP_ValueString path(folder.write("config", config));
        EXPECT_TRUE(renderer.setValue("config", &path));
        return reportsOf([&] { renderer.initializeGL(); });
    }

    GLuint textureOf(int material) const { return renderer.m_materials.get(material).texture; }

    TemporaryFolder folder;
};

TEST_F(InitializeGL, WithoutAFileBuildsTheDefaultsAndClears) {
    // A missing file is mentioned on the error stream, but initialisation goes on with its
    // defaults.
    renderer.m_configFile = folder.pathOf("missing");
    renderer.setVector3("bgcolor", {0, 1, 0});
    internal::CaptureStderr();
    const std::string reports = reportsOf([&] { renderer.initializeGL(); });
    EXPECT_THAT(internal::GetCapturedStderr(), HasSubstr("Failed to open file"));
    EXPECT_THAT(reports, AllOf(HasSubstr("buildTextures # 4 rows\n"), Not(HasSubstr("GL ERROR"))));

    // Four columns of 32 pixels make the atlas 128 wide, and a cell covers 1 / 4 of it.
    EXPECT_EQ(renderer.m_cellSize, 0.25f);
    EXPECT_EQ(std::pair(renderer.m_subTextureRow, renderer.m_subTextureColumn), std::pair(0U, 3U));
    EXPECT_THAT(pixelAt(0, 0), ElementsAre(0, 255, 0));

    // The shapes' radius is 0.45 of 32 pixels.
    const ZEP_Image atlas = contentOfTexture(renderer.m_atlasTexture->m_glId);
    EXPECT_EQ(atlas.width(), 128U);
    // The radius is 0.45 * 32 = 14.4, so the edge lies at 16 - 14.4 = 1.6: pixel 1 is outside and
    // transparent, pixel 2 inside and opaque.
    EXPECT_EQ(pixelOf(atlas, 1, 16), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(pixelOf(atlas, 2, 16), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(textureOf(2), renderer.m_atlasTexture->m_glId) << "the atlas answers for unset materials";

    const ZEP_Image disc = contentOfTexture(textureOf(0));
    const int grey = pixelOf(disc, 4, 8)[0];
    EXPECT_GE(grey, 200);
    EXPECT_THAT(pixelOf(disc, 4, 8), ElementsAre(grey, grey, grey, 215));

    const ZEP_Image grid = contentOfTexture(textureOf(1), GL_LUMINANCE, 1);
    std::string row;
    // Any grey other than the two expected levels turns into '?' and fails the comparison.
    for (unsigned x = 0; x < grid.width(); ++x)
        row += pixelOf(grid, x, 6)[0] == 255 ? '#' : pixelOf(grid, x, 6)[0] == 64 ? '.' : '?';
    EXPECT_EQ(row, "######..##......##......##......");
}

TEST_F(InitializeGL, ASecondRendererGetsOnlyAGridOfItsOwn) {
    initialiseWith("");
    ZEP_GlRenderer second(nullptr);
    // No report means that the atlas was not built again. The second renderer has no material 0 of
    // its own, so the shared default answers with the atlas.
    EXPECT_EQ(reportsOf([&] { second.initializeGL(); }), "");
    EXPECT_EQ(second.m_materials.get(0).texture, renderer.m_atlasTexture->m_glId);
    EXPECT_THAT(second.m_materials.get(1).texture, AllOf(Ne(textureOf(1)), Ne(renderer.m_atlasTexture->m_glId)));
}

TEST_F(InitializeGL, FollowsTheConfigurationFile) {
    MemoryImages images;
    // This path is not named in the configuration below, so it is the built-in one for material 2.
    // The blowtex entry redirects material 3 to "gust".
    images.files["images/vortex.png"] = imageOf(2, 2, 3, {1, 2, 3});
    images.files["gust"] = imageOf(4, 4, 3, {4, 5, 6});
    initialiseWith("TextureParams { texturesize 16 division 8 }\n"
                   "Texture-9 { name spark decaypower flat brigthness 0.8 }\n"
                   "Store { texturefile saved }\n"
                   "Forces { blowtex gust }\n"
                   "Shaders { shader-0 a shader-7 b shader-10 c shader-99 a shader-100 d }\n");

    EXPECT_EQ(renderer.m_atlasColumns, 8U);
    EXPECT_EQ(renderer.m_cellSize, 0.125f);
    EXPECT_EQ(renderer.m_subTextureColumn, 5U);
    EXPECT_THAT(renderer.m_textureIds, ElementsAre(Pair("spark", 9)));
    // Shader ids follow the order of listing, not the number in the key: b is second and c third.
    // The later entry for a wins with 4, and shader-100 gets no id.
    EXPECT_THAT(renderer.m_shaderIds, ElementsAre(Pair("a", 4), Pair("b", 2), Pair("c", 3)));

    EXPECT_EQ(bytesOf(contentOfTexture(renderer.m_atlasTexture->m_glId)), bytesOf(images.files.at("saved")));
    // With cells of 16 pixels, {16, 16} is the first pixel of row 1, column 1, which is texture 1
    // * 8 + 1 = 9.
    EXPECT_EQ(pixelOf(images.files.at("saved"), 16, 16), Bytes(4, 163)) << "premultiplied, for blend type 0";
    EXPECT_EQ(pixelOf(contentOfTexture(textureOf(2)), 0, 0), (Bytes{1, 2, 3, 255}));
    EXPECT_EQ(pixelOf(contentOfTexture(textureOf(3)), 0, 0), (Bytes{4, 5, 6, 255}));
}

TEST_F(InitializeGL, AForceImageThatCannotBeUploadedSetsNoMaterial) {
    MemoryImages images;
    // An empty image is found but cannot be uploaded. Material 3 then stays unset and resolves to
    // the atlas.
    images.files["images/blow.png"] = ZEP_Image();
    EXPECT_THAT(initialiseWith(""), HasSubstr("Bad image format"));
    EXPECT_EQ(textureOf(3), renderer.m_atlasTexture->m_glId);
}

} // namespace
