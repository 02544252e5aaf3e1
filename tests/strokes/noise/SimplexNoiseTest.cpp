#include "strokes/noise/SimplexNoise.h"

#include <gtest/gtest.h>

#include <cmath>

// The expected values are from a separate evaluation in double precision, which sorts the axes to find the corners
// (the far point's in single precision, step by step).

TEST(SimplexNoise, MatchesKnownValuesInEveryDimension) {
    const struct {
        float x, y, z, w, in2, in3, in4;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {0.3f, 0.7f, 0.1f, 0.9f, 0.255221f, 0.009379f, 0.107407f},
        {0.8f, 0.15f, 0.45f, 0.2f, -0.614365f, -0.005674f, 0.129596f},
        {7.25f, -3.6f, 1.9f, -0.7f, -0.167619f, -0.218166f, 0.091956f},
        {-12.4f, -9.1f, 3.3f, 0.55f, -0.852164f, 0.156652f, -0.254687f},
        {0.55f, 0.35f, 0.75f, -2.2f, -0.654804f, 0.237742f, -0.211738f},
        // Equal coordinates give equal offsets from the cell's origin, and the tie decides the corners: in three
        // dimensions the earlier axis wins it, in four the later one.
        {-2.5f, -2.5f, 2.0625f, 2.96875f, 0.533078f, -0.107403f, 0.078991f},
        {-3.59375f, -0.65625f, -0.0625f, -0.0625f, 0.262652f, 0.710374f, -0.197307f},
        {2.59375f, -0.96875f, 2.59375f, -0.96875f, -0.057426f, -0.093640f, 0.405741f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(simplexRawNoise(c.x, c.y), c.in2, 2e-5) << c.x;
        EXPECT_NEAR(simplexRawNoise(c.x, c.y, c.z), c.in3, 2e-5) << c.x;
        EXPECT_NEAR(simplexRawNoise(c.x, c.y, c.z, c.w), c.in4, 2e-5) << c.x;
    }
}

TEST(SimplexNoise, AWalkThroughManyCellsMeetsTheRightGradients) {
    double in2 = 0, in3 = 0, in4 = 0;
    for (int i = 1; i <= 200; ++i) {
        const float x = i * 0.173f, y = i * -0.291f, z = i * 0.377f, w = i * 0.119f, weight = i % 7 - 3;
        in2 += weight * simplexRawNoise(x, y);
        in3 += weight * simplexRawNoise(x, y, z);
        in4 += weight * simplexRawNoise(x, y, z, w);
    }
    EXPECT_NEAR(in2, -13.62539, 0.005);
    EXPECT_NEAR(in3, 7.28823, 0.005);
    EXPECT_NEAR(in4, -13.24304, 0.005);
}

TEST(SimplexNoise, OctavesAreAWeightedMeanAndRoundUp) {
    const float first = simplexRawNoise(0.6f, 1.4f, 0.2f), second = simplexRawNoise(1.2f, 2.8f, 0.4f),
                third = simplexRawNoise(2.4f, 5.6f, 0.8f);
    EXPECT_NEAR(simplexNoise(2, 1, 2, 0.3f, 0.7f, 0.1f), (first + second) / 2, 1e-6);
    EXPECT_NEAR(simplexNoise(2.5f, 0.5f, 2, 0.3f, 0.7f, 0.1f), (first + second / 2 + third / 4) / 1.75, 1e-6);
    EXPECT_NEAR(simplexNoise(1, 1, 2, 0.15f, 0.35f, 0.05f, 0.45f), 0.107407, 2e-5);
    EXPECT_TRUE(std::isnan(simplexNoise(0, 1, 1, 0.3f, 0.7f)));
}

TEST(SimplexNoise, ScaledFormsMapOntoTheRange) {
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3f, 0.7f), 12 + 2 * 0.255221, 1e-4);
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3f, 0.7f, 0.1f), 12 + 2 * 0.009379, 1e-4);
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3f, 0.7f, 0.1f, 0.9f), 12 + 2 * 0.107407, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5f, 10, 14, 0.6f, 1.4f), 12 + 2 * 0.255221, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5f, 10, 14, 0.6f, 1.4f, 0.2f), 12 + 2 * 0.009379, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5f, 10, 14, 0.6f, 1.4f, 0.2f, 1.8f), 12 + 2 * 0.107407, 1e-4);
}

TEST(SimplexNoise, FastfloorIsOneTooLowAtWholeNumbersUpToZero) {
    EXPECT_EQ(fastfloor(1.5f), 1);
    EXPECT_EQ(fastfloor(1), 1);
    EXPECT_EQ(fastfloor(0), -1);
    EXPECT_EQ(fastfloor(-0.5f), -1);
    EXPECT_EQ(fastfloor(-1), -2);
}

TEST(SimplexNoise, IsZeroOffTheLattice) {
    for (const float far : {NAN, INFINITY, -INFINITY, 0x1p31f, -0x1p31f, 3e38f}) {
        EXPECT_EQ(fastfloor(far), 0) << far;
        EXPECT_EQ(simplexRawNoise(far, 0.7f), 0) << far;
        EXPECT_EQ(simplexRawNoise(0.3f, far, 0.1f), 0) << far;
        EXPECT_EQ(simplexNoise(2, 1, 1, 0.3f, 0.7f, 0.1f, far), 0) << far;
    }
    // Each cell number fits an int here, but their sum does not. Both are multiples of 256, and the point's offset
    // from its cell's origin is (0, 0.5), so the noise is what it is beside the origin.
    EXPECT_NEAR(simplexRawNoise(1.5e9f, 0.5f), 0.383397, 2e-5);
    EXPECT_EQ(simplexRawNoise(1.5e9f, 0.5f), simplexRawNoise(0, 0.5f));
}
