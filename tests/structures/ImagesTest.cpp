/*
 * Turns small generated images into structures and checks the order, the keys and the positions of
 * the members. Each pixel carries its own index, column and row, so a member shows which pixel it
 * came from. The same patch then gets changed inputs, no image, or an image that refuses its lock.
 */
#include "tests/structures/StructurePatchTest.h"

namespace {

using Images = StructurePatchTest;

/// Red counts the pixels in eighths, green is the column and blue the row.
std::shared_ptr<QCImage> numbered(std::size_t width, std::size_t height) {
    // The size of this vector before a pixel is added serves as that pixel's index. Eighths are
    // exact in single precision, so the tests can compare without a tolerance.
    std::vector<PixelRGBAf> pixels;
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column)
            pixels.push_back(
                {static_cast<float>(pixels.size()) / 8, static_cast<float>(column), static_cast<float>(row)});
    }
    return std::make_shared<QCImage>(width, height, std::move(pixels));
}

TEST_F(Images, LumaIsTextUnderKeysFromTheStartIndex) {
    use("ImageToLumaArray", {{"inputImage", numbered(2, 2)}});
    // The values are those of red alone: green and blue reach 1 here without changing them.
    EXPECT_EQ(toJson(run()), R"({"1":"0.000000","2":"0.125000","3":"0.250000","4":"0.375000"})");
    // Mode 1 walks column by column, and keys that start at 0 make a plain list.
    EXPECT_EQ(toJson(run({{"inputMode", 1}, {"inputStartIndex", 0}})),
              R"(["0.000000","0.250000","0.125000","0.375000"])");
    frame({{"inputStartIndex", INT32_MAX}});
    // The second key is one past the largest 32-bit integer, so it must not wrap to a negative
    // number.
    EXPECT_EQ(toJson(run({{"inputImage", numbered(2, 1)}})), R"({"2147483647":"0.000000","2147483648":"0.125000"})");
}

TEST_F(Images, OnlyTheTopLeftOfALargeImageIsWalked) {
    const std::shared_ptr<QCImage> image = numbered(648, 490);
    use("ImageToColorArray", {{"inputImage", image}});
    const QCStructure byRow = run();
    const QCStructure byColumn = run({{"inputMode", 1}});
    ASSERT_EQ(byRow.count(), 640U * 480);
    ASSERT_EQ(byColumn.count(), 640U * 480);
    // Member 640 opens the second row. In the image that is pixel 648, and 648 / 8 = 81; stepping
    // through the pixels by 640 would give 80.
    EXPECT_EQ(toJson(byRow.memberAtIndex(640)), R"({"R":81.0,"G":0.0,"B":1.0})");
    EXPECT_EQ(toJson(byColumn.memberAtIndex(480)), R"({"R":0.125,"G":1.0,"B":0.0})");
    EXPECT_THAT(toJson(byRow.memberAtIndex(640 * 480 - 1)), testing::EndsWith(R"("G":639.0,"B":479.0})"));
    EXPECT_FALSE(image->isLocked());
}

TEST_F(Images, PixelsAboveTheThresholdBecomePointsOnTheRectangle) {
    use("ImageToStructure", {{"inputImage", numbered(4, 2)}});
    // Pixels 5 to 7 pass, which are columns 1 to 3 of the lower row. Pixel 4 holds 4 / 8 = 0.5.
    EXPECT_EQ(pointsOf(run()), (Points{{-0.5, 0, 0}, {0, 0, 0}, {0.5, 0, 0}})); // The fifth pixel equals it.
    EXPECT_EQ(pointsOf(run({{"inputThreshold", 0}})).at(0), (Point{-0.5, 0.83F, 0}));

    frame({{"inputWidth", 8}, {"inputHeight", 2}, {"inputOffsetX", 10}, {"inputOffsetY", 20}, {"inputOffsetZ", 0.1}});
    // The threshold is still 0, so just the first pixel drops out. Column 0 lies at 10 - 8 / 2 = 6
    // and row 0 at 20 + 2 / 2 = 21; one row down is 20.
    EXPECT_EQ(pointsOf(run({{"inputMode", 1}, {"inputImage", numbered(2, 2)}})),
              (Points{{6, 20, 0.1F}, {10, 21, 0.1F}, {10, 20, 0.1F}}));
}

TEST_F(Images, ARefusedLockGivesNoMembersAndOnlyThePointsOutlastTheirImage) {
    for (const std::string word : {"ImageToLumaArray", "ImageToColorArray", "ImageToStructure"}) {
        SCOPED_TRACE(word);
        use(word, {{"inputImage", numbered(4, 2)}});
        const std::string before = toJson(run());
        EXPECT_EQ(toJson(run({{"inputImage", {}}})), word == "ImageToStructure" ? before : "[]");
        // Brings the members back first, so that the empty result below comes from the refused
        // lock and not from the step before.
        frame({{"inputImage", numbered(4, 2)}});
        EXPECT_EQ(toJson(run({{"inputImage", std::make_shared<RefusingImage>()}})), "[]");
    }
}

} // namespace
