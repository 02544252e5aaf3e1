/*
 * Checks patches that remember something between frames: queues of points or numbers, and a
 * smoother that moves towards its input. Since the output depends on the frames before it, each
 * `frame` and `run` is a step of the scenario, and adding or removing one changes the expected
 * values. Restarting the patch clears what it remembers but leaves its inputs set.
 */
#include "tests/structures/StructurePatchTest.h"

namespace {

using Queue = StructurePatchTest;
using Smooth = StructurePatchTest;

TEST_F(Queue, AHeldPushAppendsEveryStructureAndTheOldestPointsGo) {
    use("Queue", {{"inputPushBack", true}});
    frame({{"inputXYZStructure", alongX({1, 2, 3})}});
    // This second frame changes no input, and the held push does not append the same structure
    // again.
    EXPECT_EQ(xsOf(run()), (Numbers{1, 2, 3}));
    frame({{"inputXYZStructure", alongX({4, 5, 6})}});
    // Eight points have been pushed and six stay, so 1 and 2 go. The queue holds single precision,
    // hence 0.1f.
    EXPECT_EQ(xsOf(run({{"inputXYZStructure", alongX({7, 0.1})}})), (Numbers{3, 4, 5, 6, 7, 0.1f}));
    stage.restart("patch");
    EXPECT_EQ(run().count(), 2U);
}

TEST_F(Queue, CommandsActInTheirOrder) {
    use("Queue", {{"inputXYZStructure", alongX({1, 2, 3})}, {"inputPopBack", true}, {"inputPopFront", true}});
    EXPECT_EQ(toJson(run()), "[]");
    // Pushes come before pops: pushing at both ends gives 1 2 3 1 2 3, and the pops, still on,
    // take one from each end. A structure pushed to the front keeps its own order.
    EXPECT_EQ(xsOf(run({{"inputPushBack", true}, {"inputPushFront", true}})), (Numbers{2, 3, 1, 2}));
    // Clear comes before the pushes; otherwise nothing would be left.
    EXPECT_EQ(xsOf(run({{"inputClear", true}, {"inputPopBack", false}, {"inputPopFront", false}})),
              (Numbers{1, 2, 3, 1, 2, 3}));
}

TEST_F(Queue, WithoutAStructureOnlyClearActsAndOnlyWhenTurnedOn) {
    use("Queue", {{"inputXYZStructure", alongX({1, 2})}, {"inputPushBack", true}, {"inputClear", true}});
    frame();
    // Clear is still on from the first frame but does not act again, and the pops do nothing
    // without a structure.
    EXPECT_EQ(xsOf(run({{"inputXYZStructure", {}}, {"inputPopBack", true}, {"inputPopFront", true}})), (Numbers{1, 2}));
    frame({{"inputClear", false}});
    EXPECT_EQ(toJson(run({{"inputClear", true}})), "[]");
}

TEST_F(Queue, EachNumberCommandActsOnceWhenTurnedOn) {
    use("NumberQueue");
    // Inputs stay on across the steps. In the second a new value arrives while push is held and is
    // not added; in the fourth the front push is still on and adds nothing.
    const std::pair<Stage::Inputs, std::string> steps[]{
        {{{"inputValue", 0.1}, {"inputPushBack", true}}, "[0.1]"},
        {{{"inputValue", 2}}, "[0.1]"},
        {{{"inputPushFront", true}, {"inputPushBack", false}}, "[2.0,0.1]"},
        {{{"inputValue", 3}, {"inputPushBack", true}}, "[2.0,0.1,3.0]"},
        {{{"inputPopBack", true}}, "[2.0,0.1]"},
        {{{"inputPopFront", true}}, "[0.1]"},
        {{{"inputMaxSize", 0}}, "[]"},
    };
    for (const auto& [inputs, expected] : steps)
        EXPECT_EQ(toJson(run(inputs)), expected);
}

TEST_F(Smooth, CoversItsShareOfTheRemainingDistanceOnEveryFrame) {
    use("Smooth", {{"inputStructure", xyz({{1, 2, -4}})}, {"inputDuration", 30}});
    // Here a duration of 30 covers half of what remains on each frame: 1/2, then 1/2 + 1/4, then
    // 1/2 + 1/4 + 1/8.
    for (const double share : {0.5, 0.75, 0.875})
        EXPECT_THAT(pointsOf(run()), areNear({{share, 2 * share, -4 * share}}));
    EXPECT_EQ(xsOf(run({{"inputStructure", alongX({0.1})}, {"inputDuration", 0}})), Numbers{0.1});
}

TEST_F(Smooth, OneFrameThatIsNotFiniteDoesNotSpoilAPointForGood) {
    use("Smooth", {{"inputStructure", alongX({NAN, INFINITY})}, {"inputDuration", 30}});
    frame();
    // The points land on their targets at once. Halfway from the origin would be 0.5 and 1, and
    // blending with the remembered NAN would stay NAN.
    EXPECT_EQ(xsOf(run({{"inputStructure", alongX({1, 2})}})), (Numbers{1, 2}));
}

TEST_F(Smooth, StartsFromTheOriginWhenTheCountChangesOrItRestarts) {
    use("Smooth", {{"inputStructure", alongX({8})}, {"inputDuration", 30}});
    EXPECT_EQ(xsOf(run()), Numbers{4});
    EXPECT_EQ(toJson(run({{"inputStructure", {}}})), "[]");
    // An absent input empties the output but not the memory: the point goes on from 4, halfway to
    // 6.
    EXPECT_EQ(xsOf(run({{"inputStructure", alongX({6})}})), Numbers{5});
    EXPECT_EQ(xsOf(run({{"inputStructure", alongX({6, 2})}})), (Numbers{3, 1}));
    stage.restart("patch");
    // Without the restart the next step from 3 and 1 would give 4.5 and 1.5.
    EXPECT_EQ(xsOf(run()), (Numbers{3, 1}));
}

} // namespace
