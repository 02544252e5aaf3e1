/*
 * Builds texture atlases from configuration text and checks single pixels of their cells. Each
 * test goes through the fixture's `build`, which replaces the atlas and the reports of the build
 * before, and then reads pixels with `pixelOfCell`. Pictures come from handlers in memory, which
 * have to be alive while the atlas is built.
 */
#include "particles/render/textures/ZEP_Atlas.h"

#include "particles/engine/maths/ZEP_GradientNoise.h"
#include "tests/particles/render/Checks.h"
#include "tests/particles/render/textures/Images.h"

#include <optional>

namespace {

using namespace testing;

class ZEP_AtlasTest : public Test {
protected:
    /// With shapes that reach the cells' edges, so that a pixel at a quarter of the side lies halfway out.
    void build(const std::string& text, bool premultiplied = false) {
        ConfigReader config;
        config.parse(text);
        // `emplace` destroys the former atlas first, so a test may build many times and sees the
        // reports of the last build alone.
        reports = reportsOf([&] { atlas.emplace(config, 0.5f, premultiplied); });
    }

    /// A pixel on the middle row of a cell; by default the one halfway out.
    Bytes pixelOfCell(unsigned cell, float share = 0.25f) const {
        // With 128 pixels and 4 cells to a row the side is 32, so the default share picks pixel 8,
        // halfway from the middle at 16 to the edge at 0.
        const unsigned side = atlas->image().width() / atlas->division();
        return pixelOf(atlas->image(), cell % atlas->division() * side + unsigned(side * share),
                       cell / atlas->division() * side + side / 2);
    }

    std::optional<ZEP_Atlas> atlas;
    std::string reports;
};

// The second half of the cells compounds, and each result is cut to a byte before the next step:
// 103 × 0.59 gives 61, 61 × 0.35 gives 21, 21 × 0.21 gives 4, and 4 × 0.125 gives 0.
TEST_F(ZEP_AtlasTest, StartsAsDomesAndCompoundedCones) {
    build("");
    EXPECT_EQ(atlas->image().width(), 128U);
    EXPECT_EQ(atlas->defaultCell(), 3U);

    // 256 cos(45°)^(3n/8), then the last of these times 0.5^(6m/8) again and again.
    const int alphas[]{255, 224, 197, 173, 152, 133, 117, 103, 103, 61, 21, 4, 0, 0, 0, 0};
    std::string expectedReports;
    for (unsigned cell = 0; cell < 16; ++cell) {
        EXPECT_THAT(pixelOfCell(cell), ElementsAre(255, 255, 255, alphas[cell])) << cell;
        EXPECT_THAT(pixelOfCell(cell, 0), ElementsAre(255, 255, 255, 0)) << cell;
        expectedReports +=
            errorReport("ZEP_GlRenderer::buildTextures # No bitmap defined for Texture-" + std::to_string(cell));
    }
    EXPECT_EQ(reports, expectedReports);
}

TEST_F(ZEP_AtlasTest, FurtherRowsStartTransparent) {
    build("TextureParams { division 8 texturesize 0x10 }");
    EXPECT_EQ(atlas->image().width(), 128U);
    EXPECT_EQ(atlas->defaultCell(), 5U);
    // With 8 cells to a row the exponent grows by 3/16 a cell, half as fast as with 4, and 5 ×
    // 3/16 is 15/16.
    EXPECT_THAT(pixelOfCell(5), ElementsAre(255, 255, 255, 184)); // 256 cos(45°)^(15/16)
    EXPECT_THAT(pixelOfCell(31, 0.5f), ElementsAre(255, 255, 255, 255));
    EXPECT_THAT(pixelOfCell(32, 0.5f), ElementsAre(255, 255, 255, 0));
}

TEST_F(ZEP_AtlasTest, AnUnusableLayoutIsReportedAndReplaced) {
    // 4294967301 is 2^32 + 5 and must not pass as a division of 5. The last layout would be 9 ×
    // 911 = 8199 pixels wide.
    for (const std::string layout : {"division 3", "division 65", "division 4294967301", "texturesize 0",
                                     "texturesize -1", "texturesize 1001", "division 9 texturesize 911"}) {
        build("TextureParams { " + layout + " }");
        EXPECT_THAT(reports, HasSubstr("Unusable")) << layout;
        EXPECT_EQ(atlas->image().width(), 128U) << layout;
        EXPECT_EQ(atlas->division(), 4U) << layout;
    }
    build("TextureParams { division 64 texturesize 1 }");
    EXPECT_EQ(atlas->image().width(), 64U);
}

TEST_F(ZEP_AtlasTest, ASectionReworksItsCell) {
    MemoryImages images;
    // The picture has to be 32 × 32, the size of a cell in the default layout, or it would not
    // load.
    images.files["picture"] = imageOf(32, 32, 4, {100, 50, 30, 204});
    const struct {
        std::string keys;
        bool premultiplied;
        Bytes expected;
    } cases[]{
        {"", false, {151, 101, 81, 204}}, // A boost of 0.2 unless the section says otherwise.
        {"boost -0.25", false, {37, 0, 0, 204}},
        {"boost yes", false, {151, 101, 81, 204}},
        {"boost 1e99", false, {255, 255, 255, 204}},
        {"boost nan", false, {100, 50, 30, 204}},
        {"boost 0", false, {100, 50, 30, 204}},
        {"decaypower 2", false, {151, 101, 81, 51}},
        {"decaypower what", false, {151, 101, 81, 102}},
        {"decaypower flat", false, {151, 101, 81, 255}},
        {"decaypower null", false, {151, 101, 81, 204}},
        {"luminance_alpha 1 decaypower 2 boost 0.2", false, {151, 101, 81, 111}},
        {"luminance_alpha 01 boost 0", false, {100, 50, 30, 204}},
        {"brigthness 0.5 decaypower flat", false, {75, 50, 40, 127}},
        {"brigthness dim brightness 0.5 boost 0", false, {100, 50, 30, 204}},
        {"noise \"0.5 4 1 0 0\"", false, {255, 255, 255, 128}},
        {"maintain_colors 1 boost 0", false, {100, 50, 30, 204}},
        {"maintain_colors 1 boost 0", true, {80, 40, 24, 204}},
        {"boost 0", true, {80, 80, 80, 80}},
    };
    // The steps run in a fixed order, which the numbers show. A boost adds its share of 255, cut
    // towards zero: 0.2 adds 51 and -0.25 takes 63 away. Decay then multiplies alpha, 204 × 0.5^2
    // = 51. Alpha from luminance replaces that with the mean of the boosted colours, (151 + 101 +
    // 81) / 3 = 111. `brigthness` scales all four channels last. With premultiplying, red times
    // alpha fills every channel, 100 × 204 / 255 = 80, unless `maintain_colors` keeps the three
    // colours apart.
    for (const auto& [keys, premultiplied, expected] : cases) {
        build("Texture-6 { bitmap picture " + keys + " }", premultiplied);
        EXPECT_EQ(pixelOfCell(6), expected) << keys;
    }
    // Cell 6 is row 1, column 2 of four columns.
    EXPECT_THAT(reports, HasSubstr("ZEP TRACE # ZEP_GlRenderer::buildTextures # Loading texture picture (1 2)\n"));
}

TEST_F(ZEP_AtlasTest, ACellStartsFromTheLastOneMadeAndAFailedLoadKeepsItsShape) {
    MemoryImages images;
    images.files["picture"] = imageOf(32, 32, 4, {100, 50, 30, 204});
    // The handler hands out this picture whatever size is asked for, so it is the check after
    // loading that turns it down.
    images.files["small"] = imageOf(8, 8, 4, {1});
    // Texture-3 names no bitmap and so goes on from the picture that cell 0 left behind, already
    // boosted to 151, 101, 81. The two failed loads in between do not disturb it, and the name of
    // a failed cell is not recorded.
    build("Texture-0 { bitmap picture name first } Texture-1 { bitmap small name second } "
          "Texture-2 { bitmap missing } Texture-3 { decaypower 2 name fourth }");

    EXPECT_THAT(reports, HasSubstr(errorReport("ZEP_GlRenderer::buildTextures # Failed to load \"small\"")));
    EXPECT_EQ(pixelOfCell(1), (Bytes{255, 255, 255, 224}));
    EXPECT_EQ(pixelOfCell(2), (Bytes{255, 255, 255, 197}));
    EXPECT_EQ(pixelOfCell(3), (Bytes{151 + 51, 101 + 51, 81 + 51, 51})); // Boosted a second time.
    EXPECT_THAT(atlas->cellsByName(), ElementsAre(Pair("first", 0), Pair("fourth", 3)));
}

TEST_F(ZEP_AtlasTest, NoiseHasDefaultsAndAtMost32Octaves) {
    build("Texture-0 { noise 0.75 } Texture-1 { noise \"1 4000000000 3 0.125 8\" }");
    // The corner of a cell lies at -0.5 on both axes before scaling, so a scale of 3 puts it at
    // -1.5. The depth 0.375 is 3 × 0.125.
    const auto cornerAlpha = [&](unsigned cell) { return atlas->image().pixelConst(32 * cell, 0)[3]; };
    const auto byteOf = [](double noise) { return int(std::clamp((noise + 0.5) * 256, 0.0, 255.0)); };
    EXPECT_EQ(cornerAlpha(0), byteOf(zepFractalNoise(-0.5f, -0.5f, 0, 0.75f, 4)));
    EXPECT_EQ(cornerAlpha(1), byteOf(8 * zepFractalNoise(-1.5f, -1.5f, 0.375f, 1, 32)));
}

} // namespace
