/*
 * Feeds a structure of x, y, z members to the ribbon patch and compares the strips it draws, one
 * for each member. A new structure adds a point to each ribbon and an unchanged or absent one adds
 * none, so the calls of drawWith decide how many points a strip has. A point gives two vertices,
 * the upper edge first, and its half width is the thickness times its index over the count of
 * points.
 */
#include "strokes/noise/SimplexNoise.h"
#include "tests/strokes/StrokeTest.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

class RibbonStructure : public StrokeTest {
protected:
    RibbonStructure() {
        stage.add("ribbons", "_Halvo_Ribbon_StructurePlugIn", {{"inputThickness", 0.3}, {"inputLength", 3}});
    }

    Vertices drawWith(const Points& heads) {
        stage.set("ribbons.inputStructure", xyzStructure(heads));
        return drawStrips();
    }
};

TEST_F(RibbonStructure, FollowsEachMemberUpToTheLength) {
    stage.set("ribbons.inputColor", Color{0.9, 0.6, 0.3, 0.75});
    // A new ribbon starts with its member twice, so it can be drawn at once. The second of the two
    // points gets the half width 0.3 * 1 / 2 = 0.15.
    EXPECT_THAT(drawWith({{0, 0.3, 0.1}, {0, -0.3}}), areAt({{0, 0.3, 0.1},
                                                             {0, 0.3, 0.1},
                                                             {0, 0.45, 0.1},
                                                             {0, 0.15, 0.1}, //
                                                             {0, -0.3},
                                                             {0, -0.3},
                                                             {0, -0.15},
                                                             {0, -0.45}}));
    drawWith({{0.1, 0.3}, {-0.1, -0.3}});
    drawWith({{0.2, 0.3}, {-0.2, -0.3}});
    const Vertices strips = drawWith({{0.3, 0.3}, {-0.3, -0.3}});
    // Four structures came but the length is 3, so the points at x = 0 are gone. The half widths
    // are 0.3 * i / 3, that is 0, 0.1 and 0.2, and the newest point has 2/3 of the colour.
    const Points expected{{0.1, 0.3},   {0.1, 0.3},   {0.2, 0.4},   {0.2, 0.2},   {0.3, 0.5},   {0.3, 0.1},
                          {-0.1, -0.3}, {-0.1, -0.3}, {-0.2, -0.2}, {-0.2, -0.4}, {-0.3, -0.1}, {-0.3, -0.5}};
    ASSERT_THAT(strips, areAt(expected));
    EXPECT_THAT(strips[5], HasColour(0.6, 0.4, 0.2, 0.5));
    EXPECT_FLOAT_EQ(strips[5].s, 2.0f / 3);
    EXPECT_EQ(strips[5].t, 1);

    EXPECT_THAT(drawStrips(), areAt(expected)) << "frozen while the structure stays";
    stage.set("ribbons.inputStructure", {});
    EXPECT_THAT(drawStrips(), areAt(expected)) << "and without a structure";
    EXPECT_THAT(drawWith({}), IsEmpty());
}

TEST_F(RibbonStructure, ReadsMembersByKey) {
    stage.set("ribbons.inputThickness", 0);
    // There are two members but none with the key 0, for which "00" does not count, so the first
    // ribbon sits at the origin. A number may come as a string.
    stage.set("ribbons.inputStructure", fromJson(R"({"1": {"Y": "0.5", "X": 0.25}, "00": {"X": 0.7}})"));
    const Vec3d missing{}, second{0.25, 0.5};
    EXPECT_THAT(drawStrips(), areAt({missing, missing, missing, missing, second, second, second, second}));
}

TEST_F(RibbonStructure, AShorterLengthActsAtTheChangeAfterIt) {
    drawWith({{0, 0}});
    drawWith({{0.1, 0}});
    stage.set("ribbons.inputLength", 2);
    // One point comes and one goes, so three remain; the change after this one trims the ribbon to
    // two.
    EXPECT_THAT(drawWith({{0.2, 0}}), SizeIs(6));
    EXPECT_THAT(drawStrips(), SizeIs(6));
    EXPECT_THAT(drawWith({{0.3, 0}}), SizeIs(4));
}

TEST_F(RibbonStructure, RebuildsOnANewCountOnClearAndOnARestart) {
    const Points twoPoints{{0.5, 0}, {0.5, 0}, {0.5, 0.15}, {0.5, -0.15}};
    drawWith({{0, 0}, {0, 0.1}});
    EXPECT_THAT(drawWith({{0.5, 0}}), areAt(twoPoints));
    drawWith({{0.5, 0}});
    stage.restart("ribbons");
    EXPECT_THAT(drawStrips(), areAt(twoPoints));
    stage.set("ribbons.inputClear", true);
    EXPECT_THAT(drawWith({{0.5, 0}}), areAt(twoPoints));
    // With clear on, a frame with a new structure still builds and draws its ribbon, but the next
    // frame without one is empty.
    EXPECT_THAT(drawStrips(), IsEmpty());
}

TEST_F(RibbonStructure, NoiseShiftsBothEdgesAlongX) {
    for (const auto& [key, value] :
         Stage::Inputs{{"inputNoiseRatio", 0.2}, {"inputOctaves", 2}, {"inputPersistence", 0.5}, {"inputScale", 1.3}})
        stage.set("ribbons." + key, value);
    EXPECT_THAT(drawWith({{0.3, 0.1}}), areAt({{0.3, 0.1}, {0.3, 0.1}, {0.3, 0.25}, {0.3, -0.05}}));
    stage.set("ribbons.inputNoise", true);
    // Both points lie at one place, but the third noise coordinate is 1 for the first and 2 for
    // the second, so they shift apart. The noise acts although the structure has not changed.
    const double first = 0.3 + 0.2 * simplexNoise(2, 0.5f, 1.3f, 0.3f, 0.1f, 1);
    const double second = 0.3 + 0.2 * simplexNoise(2, 0.5f, 1.3f, 0.3f, 0.1f, 2);
    EXPECT_THAT(drawStrips(), areAt({{first, 0.1}, {first, 0.1}, {second, 0.25}, {second, -0.05}}));
}

} // namespace
