#include "tests/strokes/StrokeTest.h"

using testing::AllOf;
using testing::Ge;
using testing::Le;

namespace {

/// A ribbon that widens from the left edge to the right one, and has half its colour in the middle.
class RibbonStyle : public StrokeTest {
protected:
    void drawRibbon(const Stage::Inputs& inputs) {
        stage.add("ribbon", "_Halvo_RibbonPlugIn", inputs);
        stage.set("ribbon.inputThickness", 0.7);
        for (const double x : {-1.0, 0.0, 1.0}) {
            stage.set("ribbon.inputX", x);
            ASSERT_TRUE(stage.frame());
        }
        stage.remove("ribbon");
    }

    static auto isAbout(int level) { return AllOf(Ge(level - 4), Le(level + 4)); }
};

TEST_F(RibbonStyle, AlphaBlendingMultipliesByTheRampOnceMore) {
    drawRibbon({{"inputBlendMode", 0}});
    EXPECT_THAT(stage.pixelAt(0, 0)[0], isAbout(129));
    drawRibbon({{"inputBlendMode", 2}});
    EXPECT_THAT(stage.pixelAt(0, 0)[0], isAbout(65));
    EXPECT_EQ(currentEnum(GL_POINT_SIZE), 5U);
}

TEST_F(RibbonStyle, TheImageIsATextureForTheDrawingOnly) {
    const auto redAboveGreen = imageOf(1, {{1, 0, 0}, {0, 1, 0}});
    drawRibbon({{"inputBlendMode", 0}, {"inputImage", redAboveGreen}});
    // The upper edge has t = 0, which is the image's bottom.
    EXPECT_THAT(stage.pixelAt(0, 0.3), testing::ElementsAre(0, isAbout(129), 0));
    EXPECT_THAT(stage.pixelAt(0, -0.3), testing::ElementsAre(isAbout(129), 0, 0));
    EXPECT_FALSE(redAboveGreen->isLocked());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    drawRibbon({{"inputBlendMode", 0}, {"inputImage", std::make_shared<RefusingImage>()}});
    EXPECT_THAT(stage.pixelAt(0, 0.3), testing::ElementsAre(isAbout(129), isAbout(129), isAbout(129)));
}

} // namespace
