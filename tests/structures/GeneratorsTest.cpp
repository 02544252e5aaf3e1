/*
 * Checks patches that produce points from parameters alone: circle, wave, line, curve, a single
 * record and several kinds of noise. The shapes are compared with values worked out by hand. The
 * smooth noises are compared with the same noise code called directly with the expected
 * coordinates, and the random ones by their distribution or by replaying a seeded sequence. Inputs
 * that a test does not set keep their defaults, which some expected values rely on.
 */
#include "strokes/noise/Perlin.h"
#include "strokes/noise/SimplexNoise.h"
#include "tests/structures/StructurePatchTest.h"

#include <numbers>
#include <set>

namespace {

using Generators = StructurePatchTest;
using Noise = StructurePatchTest;

TEST_F(Generators, TheCircleFallsJustShortOfTheQuarterTurns) {
    use("Circle", {{"inputRadius", 2}, {"inputSubdivisions", 4}});
    // 3.14159 in single precision is 2.535e-6 less than π.
    EXPECT_THAT(pointsOf(run()), areNear({{2, 0, 0}, {2.535e-6, 2, 0}, {-2, 5.07e-6, 0}, {-7.6e-6, -2, 0}}, 3e-7));
}

TEST_F(Generators, TheWaveSpansItsScaleAndTimeShiftsItsPhase) {
    use("Wave", {{"inputSegments", 10}, {"inputScale", 2}, {"inputAmplitude", 0.25}});
    // Ten segments give eleven points. The height is amplitude times scale, 0.25 * 2 = 0.5, times
    // sin(π * u + π/2) with u going from 0 to 1 along the wave: 1 at the start, 0 in the middle
    // and -1 at the end.
    const Points wave = pointsOf(run({{"inputFrequency", std::numbers::pi}, {"inputTime", std::numbers::pi / 2}}));
    ASSERT_EQ(wave.size(), 11U);
    EXPECT_THAT((Points{wave[0], wave[5], wave[10]}), areNear({{-2, 0.5, 0}, {0, 0, 0}, {2, -0.5, 0}}));
}

TEST_F(Generators, TheLineRunsFromItsStartToItsEnd) {
    use("LinearSpread", {{"inputStartX", 1}, {"inputStartY", 2}, {"inputStartZ", 3}, {"inputSubdivisions", 3}});
    // Three subdivisions mean three points with both ends included, so the middle one lies
    // halfway.
    EXPECT_EQ(pointsOf(run({{"inputEndX", 5}, {"inputEndY", -2}, {"inputEndZ", 4}})),
              (Points{{1, 2, 3}, {3, 0, 3.5}, {5, -2, 4}}));
}

TEST_F(Generators, TheCurveWeighsItsFourControlPoints) {
    // The Z values are chosen so that the results are whole: a quarter of the way along, (27 * 64
    // + 27 * 128 + 9 * 256 + 512) / 64 = 27 + 54 + 36 + 8 = 125. Unlike the line, four
    // subdivisions make five points here.
    use("CurveSpread", {{"inputZ1", 64}, {"inputZ2", 128}, {"inputZ3", 256}, {"inputZ4", 512}});
    // At a quarter the weights are 27, 27, 9 and 1 sixty-fourths.
    EXPECT_THAT(pointsOf(run({{"inputSubdivisions", 4}})), areNear({{-0.5, -0.25, 64},
                                                                    {-17.5 / 64, 2.5 / 64, 125},
                                                                    {0, 0, 216},
                                                                    {17.5 / 64, -2.5 / 64, 343},
                                                                    {0.5, 0.25, 512}}));
}

TEST_F(Generators, BothOutputsOfTheMakerHoldOneRecord) {
    use("XYZ_Maker", {{"inputZ", 3}});
    const QCStructure list = run();
    EXPECT_EQ(toJson(list), R"([{"X":-0.5,"Y":-0.25,"Z":3.0}])");
    EXPECT_EQ(list.memberForKey("0"), stage.value("patch.outputPlainStructure"));
}

TEST_F(Noise, EachModeGivesItsShapeOfMemberTimesTheMultipliers) {
    // Equal limits pin the noise to 2 whatever the generator returns, which leaves the multipliers
    // to show: 2 * 1.5 = 3, 2 * -1 = -2 and 2 * 4 = 8.
    use("Noise", {{"inputMin", 2}, {"inputMax", 2}, {"inputX", 1.5}, {"inputY", -1}, {"inputZ", 4}});
    const std::string three = R"([{"X":3.0,"Y":-2.0,"Z":8.0}])";
    const std::string two = R"([{"X":3.0,"Y":-2.0}])";
    const std::string one = "[3.0]";
    int mode = 0;
    // The shape repeats in threes over the nine modes: three axes, two axes, a plain number.
    for (const std::string& expected : {three, two, one, three, two, one, three, two, one})
        EXPECT_EQ(toJson(run({{"inputMode", mode++}})), expected);
}

TEST_F(Noise, PerlinSamplesTheSeedsFieldAlongTheTime) {
    use("Noise",
        {{"inputIterations", 2}, {"inputOctaves", 3}, {"inputFreq", 0.7}, {"inputSeed", 42}, {"inputMin", -1}});
    Perlin<1024> field(3, 0.7F, 1, 42);
    // Time goes back to 0 at the end: the same time must give the same points, whatever was drawn
    // in between.
    for (const double time : {0.0, 2.5, 0.0}) {
        const auto at = [&](int multiple) {
            // The factor 3.141516 is not π, and the samples match only with this very number. The
            // product is formed in double precision and then narrowed.
            float point[]{static_cast<float>(multiple * 3.141516), static_cast<float>(3.141516 + time)};
            return 2.0 * field.perlin_noise_2D(point);
        };
        ASSERT_TRUE(stage.frameAt(time));
        EXPECT_THAT(pointsOf(stage.structure("patch.outputStructure")),
                    areNear({{at(1), at(2), at(3)}, {at(2), at(4), at(6)}}));
    }
}

TEST_F(Noise, SimplexRunsAlongOneRowOrColumnForEachMember) {
    use("Noise", {{"inputMode", 1}, {"inputIterations", 2}, {"inputFreq", 3}, {"inputMin", -0.5}, {"inputMax", 0.5}});
    // Frequency times time is 3 * 0.25 = 0.75, which is the fixed coordinate in all four samples.
    // The other one grows by 1 from member to member. The limits -0.5 and 0.5 leave the raw noise
    // unscaled.
    ASSERT_TRUE(stage.frameAt(0.25));
    EXPECT_THAT(pointsOf(stage.structure("patch.outputStructure")),
                areNear({{simplexRawNoise(0.75F, 2), simplexRawNoise(2.5F, 0.75F), 0},
                         {simplexRawNoise(0.75F, 3), simplexRawNoise(3.5F, 0.75F), 0}}));
}

TEST_F(Noise, ArcRandFallsOnAThousandStepsBelowTheMaximum) {
    use("Noise", {{"inputMode", 3}, {"inputIterations", 10'000}, {"inputMin", 1000}, {"inputMax", 2000}});
    std::set<double> values;
    int diagonal = 0;
    for (const Point& point : pointsOf(run())) {
        values.insert({point.x, point.y, point.z});
        // Two separate draws agree once in a thousand, so about 20 of the 10,000 points should
        // count here. One draw shared between axes would count them all.
        diagonal += point.x == point.y || point.y == point.z;
    }
    EXPECT_EQ(values.size(), 1000U); // One run in ten thousand million misses a step.
    EXPECT_EQ(*values.begin(), 1000);
    EXPECT_EQ(*values.rbegin(), 1999);
    EXPECT_LT(diagonal, 100);
}

TEST_F(Noise, DRandDrawsAxisByAxis) {
    use("Noise", {{"inputMode", 6}, {"inputIterations", 2}, {"inputMin", 1}, {"inputMax", 5}});
    srand48(7);
    const auto draw = [] { return 1 + 4 * drand48(); };
    // Braces evaluate their elements from left to right, so the draws fall in the order X, Y, Z,
    // point after point.
    const Points expected{{draw(), draw(), draw()}, {draw(), draw(), draw()}};
    // `drand48` has one state for the whole process. Seeding it again lets the patch draw the
    // numbers just used for `expected`.
    srand48(7);
    EXPECT_EQ(pointsOf(run()), expected);
}

} // namespace
