/*
 * Drives the Shuffle, Sort and Truncate patches frame by frame and compares the x values that come
 * out. Points are told apart by x, so these values show the new order. Inputs and points last from
 * one frame to the next, so later expectations depend on the runs before them.
 */
#include "tests/structures/StructurePatchTest.h"

#include <numeric>

namespace {

using Reorder = StructurePatchTest;

Numbers countingTo(std::size_t count) {
    Numbers numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

TEST_F(Reorder, EachTurnOfShuffleDrawsFromTheLibrarysGenerator) {
    Numbers once = countingTo(20);
    use("Shuffle", {{"inputXYZStructure", alongX(once)}});
    std::srand(5);
    for (std::size_t i = 1; i < once.size(); ++i)
        std::swap(once[i], once[std::rand() % (i + 1)]);

    // Rewinds std::rand, so that the patch gets the same 19 draws as the loop above.
    std::srand(5);
    EXPECT_EQ(xsOf(run({{"inputShuffle", true}})), once);
    EXPECT_EQ(xsOf(run({{"inputShuffle", false}})), once);
    EXPECT_THAT(xsOf(run({{"inputShuffle", true}})),
                testing::AllOf(testing::Ne(once), testing::UnorderedElementsAreArray(once)));
    // inputShuffle is still true, but without a new rise fresh points keep their order.
    EXPECT_EQ(xsOf(run({{"inputXYZStructure", alongX(countingTo(20))}})), countingTo(20));
}

TEST_F(Reorder, ShuffleLogsItsFirstPointOrZeros) {
    use("Shuffle");
    frame();
    frame({{"inputXYZStructure", xyz({{1, -2.5, 3}})}});
    EXPECT_THAT(stage.log, testing::ElementsAre("value vec size 0 x 0.000000 y 0.000000 z 0.000000",
                                                "value vec size 1 x 1.000000 y -2.500000 z 3.000000"));
}

TEST_F(Reorder, SortIsStableOnThePointsThatItKeeps) {
    use("Sort", {{"inputXYZStructure", xyz({{1, 5, 9}, {2, 1, 8}, {3, 5, 7}})}});
    EXPECT_EQ(xsOf(run({{"inputSort", 1}})), (Numbers{2, 1, 3}));
    EXPECT_EQ(xsOf(run({{"inputSort", 2}})), (Numbers{3, 2, 1}));
    // Sorts the kept order 3, 2, 1 rather than the input: 3 and 1 tie at y = 5, so 3 now stays
    // ahead.
    EXPECT_EQ(xsOf(run({{"inputSort", 1}})), (Numbers{2, 3, 1}));
    EXPECT_EQ(xsOf(run({{"inputSort", 0}, {"inputXYZStructure", {}}})), (Numbers{1, 2, 3}));
    stage.restart("patch");
    EXPECT_EQ(toJson(run()), "[]");
}

TEST_F(Reorder, SortPutsWhatIsNotANumberLast) {
    use("Sort", {{"inputSort", 1}});
    const Points points{{0, NAN, 0}, {1, INFINITY, 0}, {2, 3, 0}, {3, NAN, 0}, {4, -1, 0}, {5, NAN, 0}, {6, 2, 0}};
    EXPECT_EQ(xsOf(run({{"inputXYZStructure", xyz(points)}})), (Numbers{4, 6, 2, 1, 0, 3, 5}));
}

TEST_F(Reorder, TruncateCutsOnlyWhatLeavesAPoint) {
    use("Truncate", {{"inputXYZStructure", alongX(countingTo(4))}});
    const struct {
        // The begin is cut first, and a cut that would leave nothing is skipped: {3, 1} leaves
        // {3}, then ignores its end.
        int begin, end;
        Numbers left;
    } cuts[]{{0, 0, {0, 1, 2, 3}}, {4, 0, {0, 1, 2, 3}}, {3, 1, {3}},
             {9, 3, {0}},          {0, 4, {0, 1, 2, 3}}, {1, 1, {1, 2}}};
    for (const auto& cut : cuts)
        EXPECT_EQ(xsOf(run({{"inputBegin", cut.begin}, {"inputEnd", cut.end}})), cut.left);
    // The last output stays as it is; cutting {1, 2} again would give {2}.
    EXPECT_EQ(xsOf(run({{"inputXYZStructure", {}}})), (Numbers{1, 2}));
}

} // namespace
