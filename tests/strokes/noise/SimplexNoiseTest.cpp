#include "strokes/noise/SimplexNoise.h"

#include <gtest/gtest.h>

#include <cmath>

// The expected values are from a separate evaluation in double precision, which sorts the axes to find the corners.

TEST(SimplexNoise, MatchesKnownValuesInEveryDimension) {
    const struct {
        float x, y, z, w, in2, in3, in4;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {0.3F, 0.7F, 0.1F, 0.9F, 0.255221F, 0.009379F, 0.107407F},
        {0.8F, 0.15F, 0.45F, 0.2F, -0.614365F, -0.005674F, 0.129596F},
        {7.25F, -3.6F, 1.9F, -0.7F, -0.167619F, -0.218166F, 0.091956F},
        {-12.4F, -9.1F, 3.3F, 0.55F, -0.852164F, 0.156652F, -0.254687F},
        {0.55F, 0.35F, 0.75F, -2.2F, -0.654804F, 0.237742F, -0.211738F},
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
        const float x = i * 0.173F, y = i * -0.291F, z = i * 0.377F, w = i * 0.119F, weight = i % 7 - 3;
        in2 += weight * simplexRawNoise(x, y);
        in3 += weight * simplexRawNoise(x, y, z);
        in4 += weight * simplexRawNoise(x, y, z, w);
    }
    EXPECT_NEAR(in2, -13.62539, 0.005);
    EXPECT_NEAR(in3, 7.28823, 0.005);
    EXPECT_NEAR(in4, -13.24304, 0.005);
}

TEST(SimplexNoise, OctavesAreAWeightedMeanAndRoundUp) {
    const float first = simplexRawNoise(0.6F, 1.4F, 0.2F), second = simplexRawNoise(1.2F, 2.8F, 0.4F),
                third = simplexRawNoise(2.4F, 5.6F, 0.8F);
    EXPECT_NEAR(simplexNoise(2, 1, 2, 0.3F, 0.7F, 0.1F), (first + second) / 2, 1e-6);
    EXPECT_NEAR(simplexNoise(2.5F, 0.5F, 2, 0.3F, 0.7F, 0.1F), (first + second / 2 + third / 4) / 1.75, 1e-6);
    EXPECT_NEAR(simplexNoise(1, 1, 2, 0.15F, 0.35F, 0.05F, 0.45F), 0.107407, 2e-5);
    EXPECT_TRUE(std::isnan(simplexNoise(0, 1, 1, 0.3F, 0.7F)));
}

TEST(SimplexNoise, ScaledFormsMapOntoTheRange) {
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3F, 0.7F), 12 + 2 * 0.255221, 1e-4);
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3F, 0.7F, 0.1F), 12 + 2 * 0.009379, 1e-4);
    EXPECT_NEAR(simplexScaledRawNoise(10, 14, 0.3F, 0.7F, 0.1F, 0.9F), 12 + 2 * 0.107407, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5F, 10, 14, 0.6F, 1.4F), 12 + 2 * 0.255221, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5F, 10, 14, 0.6F, 1.4F, 0.2F), 12 + 2 * 0.009379, 1e-4);
    EXPECT_NEAR(simplexScaledNoise(1, 1, 0.5F, 10, 14, 0.6F, 1.4F, 0.2F, 1.8F), 12 + 2 * 0.107407, 1e-4);
}

TEST(SimplexNoise, FastfloorIsOneTooLowAtWholeNumbersUpToZero) {
    EXPECT_EQ(fastfloor(1.5F), 1);
    EXPECT_EQ(fastfloor(1), 1);
    EXPECT_EQ(fastfloor(0), -1);
    EXPECT_EQ(fastfloor(-0.5F), -1);
    EXPECT_EQ(fastfloor(-1), -2);
}

TEST(SimplexNoise, IsZeroOffTheLattice) {
    for (const float far : {NAN, INFINITY, -INFINITY, 0x1p31F, -0x1p31F, 3e38F}) {
        EXPECT_EQ(fastfloor(far), 0) << far;
        EXPECT_EQ(simplexRawNoise(far, 0.7F), 0) << far;
        EXPECT_EQ(simplexRawNoise(0.3F, far, 0.1F), 0) << far;
        EXPECT_EQ(simplexNoise(2, 1, 1, 0.3F, 0.7F, 0.1F, far), 0) << far;
    }
    // Each cell number fits an int here, but their sum does not.
    EXPECT_LE(std::abs(simplexRawNoise(1e9F, 1e9F)), 1);
}
