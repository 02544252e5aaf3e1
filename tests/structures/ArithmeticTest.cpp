/*
 * Feeds small hand-made structures to arithmetic patches and compares the whole output with
 * results worked out by hand. A test places one patch with `use`, and `run` then sets inputs,
 * advances a frame and returns the patch's output. Inputs keep their values from one call to the
 * next, so later steps of a test build on earlier ones and their order matters. Merge and
 * BoundingBox have fixtures of their own, because one is configured through its view controller
 * and the other answers with six numbers instead of a structure.
 */
#include "host/api/QCPlugIn.h"
#include "tests/structures/StructurePatchTest.h"
#include "tests/support/AllocationCount.h"

namespace {

using Math = StructurePatchTest;
using Transform = StructurePatchTest;

class Merge : public StructurePatchTest {
protected:
    Merge() { use("Merge"); }
    QCPlugIn& patch() { return stage.patch<QCPlugIn>("patch"); }
    // Goes through a view controller made for this one call; the result says whether the value was
    // taken, not whether it was taken unchanged.
    bool setCount(const Value& count) { return patch().createViewController()->edit("numberOfInputPorts", count); }
};

class BoundingBox : public StructurePatchTest {
protected:
    BoundingBox() { use("BoundingBox"); }

    /// The centre and the size.
    Points boxOf(const Value& structure) {
        // An empty `Value` is set as well, which takes the structure away instead of leaving the
        // last one in place.
        frame({{"inputXYZStructure", structure}});
        const auto out = [&](const std::string& letter) { return stage.number("patch.output" + letter); };
        return {{out("X"), out("Y"), out("Z")}, {out("W"), out("H"), out("D")}};
    }
};

TEST_F(Merge, HandsOnTheVeryMembersInTheirOwnOrder) {
    ASSERT_TRUE(setCount(5));
    const QCStructure first = fromJson(R"({"b": {"X": 1}, "a": "text"})").structure();
    const QCStructure last = alongX({3});
    // Five inputs run from Structure_0 to Structure_4. Two of them are never set and one is an
    // empty list, and none of these may leave a gap in the merged list.
    const QCStructure merged = run({{"Structure_0", first}, {"Structure_2", fromJson("[]")}, {"Structure_3", last}});
    EXPECT_TRUE(merged.isList());
    EXPECT_EQ(GFList(merged.begin(), merged.end()), (GFList{first.memberAtIndex(0), "text", last.memberAtIndex(0)}));

    // Three inputs end at Structure_2, so the member from Structure_3 goes and the two from
    // Structure_0 stay.
    ASSERT_TRUE(setCount(3));
    EXPECT_EQ(run().count(), 2U);
}

TEST_F(Merge, TheInputCountIsWholeAndFromTwoToTenThousand) {
    const struct {
        Value requested;
        bool isTaken;
        std::size_t count;
    } steps[]{{3.5, true, 3},  {4.5, true, 4},         {NAN, false, 4}, {10'001, false, 4}, {INFINITY, false, 4},
              {"7", false, 4}, {10'000, true, 10'000}, {1, true, 2},    {-5, true, 2}};
    // The steps share one patch, so a refused value must leave the count of the step before: NAN,
    // 10,001, INFINITY and the text "7" all leave 4. Too small a number is taken but raised to 2,
    // while too large a one is refused.
    for (const auto& step : steps) {
        SCOPED_TRACE(toJson(step.requested));
        EXPECT_EQ(setCount(step.requested), step.isTaken);
        ASSERT_EQ(patch().inputs().size(), step.count);
        EXPECT_EQ(patch().inputs().back()->key(), "Structure_" + std::to_string(step.count - 1));
        EXPECT_EQ(patch().state().memberForKey("numberOfInputPorts").doubleValue(), step.count);
    }
}

TEST_F(Merge, AllocatesNothingForAMember) {
    // One frame runs before the counting, so that allocations made just once do not fall into the
    // first measurement.
    frame();
    const auto allocationsFor = [&](std::size_t count) {
        // The input is built and set outside the counted call, which leaves the allocations of the
        // frame alone.
        stage.set("patch.Structure_0", alongX(Numbers(count)));
        return allocationsOf([&] { stage.frame(); });
    };
    EXPECT_EQ(allocationsFor(10'000), allocationsFor(1));
}

TEST_F(Math, EachOperandActsOnEachAxis) {
    // With A = (1, 2, 6) and B = (4, 2, 3) the axes cover less, equal and greater, so the six
    // comparisons, operands 4 to 9, all give different triples. Operand 10 blends: 1 + 0.25 * (4 -
    // 1) = 1.75.
    use("MATH_3D", {{"inputStructureA", xyz({{1, 2, 6}})}, {"inputStructureB", xyz({{4, 2, 3}})}, {"inputLerp", 0.25}});
    const Points results{{5, 4, 9}, {-3, 0, 3}, {4, 4, 18}, {0.25, 1, 2}, {0, 0, 1},      {0, 1, 1},
                         {0, 1, 0}, {1, 0, 0},  {1, 1, 0},  {1, 0, 1},    {1.75, 2, 5.25}};
    for (std::size_t operand = 0; operand < results.size(); ++operand)
        EXPECT_EQ(pointsOf(run({{"inputOperand", operand}})), Points{results[operand]}) << "operand " << operand;
}

TEST_F(Math, ReadsByPositionAndCarriesTheLongerInputOver) {
    // Keys play no part: the first value of {"Y": 1, "X": 2} is taken as X, so 1 - 3 = -2 and 2 -
    // 1 = 1. The second member has no partner and passes through as 7 and 8 instead of being
    // subtracted from zero; its third number is dropped. The bare 5 is no point and reads as
    // zeros.
    use("MATH_2D", {{"inputOperand", 1}, {"inputStructureB", fromJson(R"([[3, "1"], [7, 8, 9], 5])")}});
    EXPECT_EQ(toJson(run({{"inputStructureA", fromJson(R"({"any": {"Y": 1, "X": 2}})")}})),
              R"([{"X":-2.0,"Y":1.0},{"X":7.0,"Y":8.0},{"X":0.0,"Y":0.0}])");
    EXPECT_EQ(toJson(run({{"inputStructureA", {}}, {"inputStructureB", {}}})), "[]");
}

TEST_F(Math, OneDimensionGivesTextWithSixDecimals) {
    use("MATH_1D", {{"inputOperand", 3}, {"inputStructureB", fromJson("[3, 0, 0]")}});
    // The fourth number has no divisor and is carried over, not divided by zero.
    EXPECT_EQ(toJson(run({{"inputStructureA", fromJson(R"(["2", -1, 0, 1.5])")}})),
              R"(["0.666667","-inf","nan","1.500000"])");
    // With six decimals this number takes 317 characters, which a short fixed buffer would not
    // hold.
    const QCStructure widest = run({{"inputStructureA", QCStructure::list({-1.7e308})}, {"inputStructureB", {}}});
    EXPECT_EQ(widest.memberAtIndex(0).doubleValue(), -1.7e308);
}

TEST_F(Transform, ScalesThenOffsetsByKeyAndKeepsItsOutputWithoutAnInput) {
    use("Transform", {{"inputScaleX", 2},
                      {"inputScaleY", 3},
                      {"inputScaleZ", 4},
                      {"inputOffsetX", 1},
                      {"inputOffsetY", 2},
                      {"inputOffsetZ", 3}});
    // Two members are looked up as "0" and "1". The missing "0" reads as the origin and gives the
    // bare offset (1, 2, 3); "1" gives 3 * 2 + 1 = 7, 0.5 * 3 + 2 = 3.5 and 1 * 4 + 3 = 7. The
    // member under "2" is not reached.
    const QCStructure moved =
        run({{"inputStructure", fromJson(R"({"1": {"Z": 1, "Y": "0.5", "X": 3}, "2": {"X": 9}})")}});
    EXPECT_EQ(pointsOf(moved), (Points{{1, 2, 3}, {7, 3.5, 7}}));
    EXPECT_EQ(run({{"inputStructure", {}}}), moved);
}

TEST_F(Transform, TheMeshConverterNamesCoordinatesAndKeepsItsOutputWithoutAnInput) {
    use("Convert_Mesh_to_XYZStructure");
    const QCStructure named = run({{"inputStructure", fromJson("[[1, 2, 3, 4], [5]]")}});
    EXPECT_EQ(pointsOf(named), (Points{{1, 2, 3}, {5, 0, 0}}));
    EXPECT_EQ(run({{"inputStructure", {}}}), named);
}

TEST_F(BoundingBox, AllSixExtremesAreThoseOfThePoints) {
    // All Z values are negative, so a maximum that started from zero would show: -9 to -1 must
    // give centre -5 and size 8.
    EXPECT_EQ(boxOf(xyz({{1, -2, -9}, {3, 4, -1}, {2, 0, -4}})), (Points{{2, 1, -5}, {2, 6, 8}}));
    // A NAN drops out of its own axis alone: X has just 0.1 left, Y just 1, while Z still spans 1
    // to 3.
    EXPECT_EQ(boxOf(xyz({{NAN, 1, 1}, {0.1, NAN, 3}})), (Points{{0.1F, 1, 2}, {0, 0, 2}}));
    EXPECT_EQ(boxOf(xyz({})), Points(2));
}

TEST_F(BoundingBox, KeepsItsPointsUntilItStops) {
    const Points box = boxOf(alongX({1, 2}));
    // No structure keeps the last box, unlike the empty structure above, which gives zeros.
    EXPECT_EQ(boxOf({}), box);
    stage.restart("patch");
    EXPECT_EQ(boxOf({}), Points(2));
}

} // namespace
