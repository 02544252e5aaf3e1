/*
 * Turns small depth images into point clouds and checks position, colour, noise, storage and
 * blending of the points. The fixture's image gives three points, which most tests compare with
 * what the next frame draws. Tests with noise seed the C library's generator just before that
 * frame, so they can predict the draws. A patch keeps its cloud between frames, and several tests
 * depend on that.
 */
#include "tests/strokes/StrokeTest.h"
#include "tests/support/AllocationCount.h"

using testing::ElementsAre;

namespace {

class DepthPoints : public StrokeTest {
protected:
    // Members are initialised before the constructor's body runs, so the image already exists
    // here.
    DepthPoints() {
        stage.add("cloud", "_Halvo_KinectPrimitivePlugIn",
                  {{"inputImage", depths},
                   {"inputZmin", 0.25},
                   {"inputZmax", 1},
                   {"inputAmplitude", 0.4},
                   {"inputOffset", -0.5}});
    }

    /// Three pixels lie inside the range, and two exactly at its ends.
    const std::shared_ptr<QCImage> depths = imageOf(4, {{},
                                                        {0.5f, 0.5f, 0.5f},
                                                        {1, 1, 1},
                                                        {}, //
                                                        {},
                                                        {1, 1, 0.25f},
                                                        {0.25f, 0.25f, 0.25f},
                                                        {0.9f, 0, 0}});
    // A pixel's depth is the mean of red, green and blue. The second pixel of the lower row has (1
    // + 1 + 0.25) / 3 = 0.75, so z = 0.75 · 0.4 - 0.5 = -0.2. Its column 1 of 4 gives x = 2 · 1/4
    // - 1 = -0.5, and row 1 of 2 gives y = 0.
    const Points cloud{{-0.5, 0.75, -0.3}, {-0.5, 0, -0.2}, {0.5, 0, -0.38}};
};

TEST_F(DepthPoints, PixelsStrictlyInsideTheRangeBecomeWhitePointsOfAtLeastOnePixel) {
    const Vertices points = drawStrips();
    EXPECT_THAT(points, areAt(cloud));
    EXPECT_THAT(points, testing::Each(HasColour(1, 1, 1, 1)));
    EXPECT_FALSE(depths->isLocked());

    const auto litPixels = [this] {
        EXPECT_TRUE(stage.frame());
        return std::ranges::count(stage.picture().pixels, Picture::Pixel{255, 255, 255});
    };
    EXPECT_EQ(litPixels(), 3);
    stage.set("cloud.inputPointSize", 3);
    // Three separate points of 3 by 3 pixels.
    EXPECT_EQ(litPixels(), 27);
}

TEST_F(DepthPoints, TakeTheColourAtTheSameRowAndColumnAndWhiteWhereThereIsNone) {
    const auto white = HasColour(1, 1, 1, 1);
    const auto narrow = imageOf(2, {{}, {1, 0, 0, 0}, {}, {0, 0.5f, 0.25f}});
    stage.set("cloud.inputColorImage", narrow);
    // The points come from columns 1, 1 and 3. The narrow image has no column 3, so the last point
    // is white. The red pixel's alpha of 0 isn't taken over.
    EXPECT_THAT(drawStrips(), ElementsAre(HasColour(1, 0, 0, 1), HasColour(0, 0.5, 0.25, 1), white));
    EXPECT_FALSE(narrow->isLocked());
    stage.set("cloud.inputColorImage", imageOf(5, {{}, {0, 0, 1}, {}, {}, {}}));
    EXPECT_THAT(drawStrips(), ElementsAre(HasColour(0, 0, 1, 1), white, white));
    stage.set("cloud.inputColorImage", std::make_shared<RefusingImage>());
    EXPECT_THAT(drawStrips(), ElementsAre(white, white, white));
}

TEST_F(DepthPoints, EachPointTakesTwoDrawsWhateverTheNoise) {
    for (const auto& [xy, z] : {std::pair{0.1, 0.2}, {0.1, 0.0}, {0.0, 0.2}, {0.0, 0.0}}) {
        stage.set("cloud.inputNoiseXY", xy);
        stage.set("cloud.inputNoiseZ", z);
        stage.set("cloud.inputOffset", -1);
        // Seeding has to come right before the frame, as any other draw in between would shift the
        // sequence. Three points use six numbers, and the seventh shows where the generator
        // stopped.
        const std::vector<double> draws = drawsAfterSeeding(7);
        Points expected;
        for (std::size_t i = 0; i < 3; ++i) {
            const double a1 = draws[2 * i], a2 = draws[2 * i + 1];
            // The offset went from -0.5 to -1, so each z is another 0.5 lower than in the cloud.
            expected.push_back(cloud[i] + Vec3d{std::cos(a1) * xy, std::sin(a1) * xy, std::cos(a2) * z - 0.5});
        }
        EXPECT_THAT(drawStrips(), areAt(expected, 1e-4));
        EXPECT_EQ(static_cast<float>(std::rand()), draws[6]);
    }
}

TEST_F(DepthPoints, EachPatchRedrawsItsOwnCloudUntilAnImageReplacesIt) {
    // Only the depth of 0.75 lies between 0.6 and 0.8, so this patch has a single point.
    stage.add("other", "_Halvo_KinectPrimitivePlugIn",
              {{"inputImage", depths}, {"inputZmin", 0.6}, {"inputZmax", 0.8}});
    ASSERT_TRUE(stage.frame());
    stage.set("cloud.inputImage", {});
    stage.restart("cloud");
    EXPECT_THAT(drawStrips(), areAt({cloud[0], cloud[1], cloud[2], {-0.5, 0, 0}}));
    // No image leaves the old cloud in place, even after a restart, but an image that can't be
    // read empties it.
    stage.set("cloud.inputImage", std::make_shared<RefusingImage>());
    EXPECT_THAT(drawStrips(), areAt({{-0.5, 0, 0}}));
}

TEST_F(DepthPoints, StorageGrowsToTheCapacityAndIsReused) {
    EXPECT_EQ(countFrame(), 3U);
    stage.set("cloud.inputOffset", 10); // Behind the eye, where they cost nothing to draw.
    stage.set("cloud.inputImage", imageOf(1300, std::vector(1300 * 1010, PixelRGBAf{0.5f, 0.5f, 0.5f})));
    // The image has 1300 · 1010 = 1,313,000 pixels, all within the range. The capacity is
    // 1,310,720 points, and the rest are dropped.
    EXPECT_EQ(countFrame(), 1'310'720U);
    stage.set("cloud.inputImage", depths);
    stage.frame();
    // The small image has had a frame to settle in, and from then on frames reuse the storage.
    EXPECT_EQ(allocationsOf([&] { stage.frames(2); }), 0U);
}

TEST_F(DepthPoints, BlendOnlyAfterAPatchThatLeftBlendingOn) {
    const Stage::Inputs grey{{"inputImage", depths},
                             {"inputColorImage", imageOf(4, std::vector(8, PixelRGBAf{0.2f, 0.2f, 0.2f}))},
                             {"inputZmax", 1},
                             {"inputPointSize", 4}};
    stage.remove("cloud");
    stage.add("first", "_Halvo_KinectPrimitivePlugIn", grey);
    stage.add("second", "_Halvo_KinectPrimitivePlugIn", grey);
    ASSERT_TRUE(stage.frame());
    // A grey of 0.2 is 51 of 255. The two patches draw the same points, and the second replaces
    // the first instead of adding to it.
    EXPECT_EQ(stage.pixelAt(0.5, 0)[0], 51);
    stage.add("ribbon", "_Halvo_RibbonPlugIn");
    stage.add("third", "_Halvo_KinectPrimitivePlugIn", grey);
    ASSERT_TRUE(stage.frame());
    // The ribbon leaves blending on, so the third patch adds its 51 to the 51 already there.
    EXPECT_EQ(stage.pixelAt(0.5, 0)[0], 102);
}

} // namespace
