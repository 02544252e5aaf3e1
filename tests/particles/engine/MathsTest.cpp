/*
 * Compares the random generator, the noise, the low-pass coefficients and the matrices with values
 * worked out apart from the engine. Where the noise has no simple expected value, as along the
 * path from -300 to 300, the test bounds its steps and its size instead.
 */
#include "particles/engine/maths/LowPass.h"
#include "particles/engine/maths/Matrix.h"
#include "particles/engine/maths/ZEP_GradientNoise.h"
#include "particles/engine/maths/ZEP_Random.h"
#include "tests/particles/engine/EngineTesting.h"

namespace {

// Read during static initialisation, before any test draws from the shared generator and moves its
// state on.
const std::uint32_t stateAtLoad = zepRandom.m_state;

TEST(Random, FollowsItsRecurrenceFromStateOne) {
    EXPECT_EQ(stateAtLoad, 1u);
    ZEP_RandomUniform random(1);
    // The state becomes 1 * 134695621 + 1; dividing by 2^31 and taking off 1 maps 32 bits to [-1,
    // 1).
    EXPECT_FLOAT_EQ(random.next(), 134695622 / 2147483648.0 - 1);
    const std::unique_ptr<ZEP_Random> clone = random.clone();
    EXPECT_EQ(clone->next(), random.next());
    EXPECT_EQ(random.m_state, (134695622ull * 134695621 + 1) % (1ull << 32));

    const ZEP_RandomUniform earlier;
    EXPECT_GE(earlier.m_state, 2u);
    // Cloning uses up no start state, so the next generator made by default is just one ahead.
    earlier.clone();
    EXPECT_EQ(ZEP_RandomUniform().m_state, earlier.m_state + 1);
}

TEST(Noise, BlendsTheGradientsOfACell) {
    // Every gradient is (1, 1, 1) / sqrt 3. Along each axis the blend is r - s(r):
    // 0.25 - 0.15625 for x, 0 for y, 0.875 - 0.95703125 for z.
    const ZEP_GradientNoise diagonal([] { return 384; });
    EXPECT_NEAR(diagonal.at({0.25f, 3.5f, -1.125f}), (0.09375 - 0.08203125) / std::sqrt(3), 1e-6);

    const ZEP_GradientNoise zeroGradients([] { return 256; });
    EXPECT_EQ(zeroGradients.at({0.3f, 0.4f, 0.5f}), 0);
}

TEST(Noise, IsContinuousVariedAndZeroOnTheLattice) {
    const auto at = [](float x, float y, float z) { return zepNoise3(std::array{x, y, z}.data()); };
    EXPECT_EQ(at(3, -7, 255), 0);
    EXPECT_EQ(at(1e30f, -1e30f, 0), 0);
    EXPECT_TRUE(std::isnan(at(notANumber, infinity, 0)));
    float largest = 0;
    for (float t = -300; t < 300; t += 0.01f) {
        const float here = at(t, 0.7f * t, -0.9f * t);
        ASSERT_NEAR(at(t + 0.01f, 0.7f * (t + 0.01f), -0.9f * (t + 0.01f)), here, 0.06);
        largest = std::max(largest, std::abs(here));
    }
    EXPECT_THAT(largest, testing::AllOf(testing::Gt(0.3), testing::Le(1)));

    // The second octave doubles x and y but not z and counts half, so the sum is divided by 1 +
    // 0.5.
    EXPECT_NEAR(zepFractalNoise(0.3f, 0.4f, 0.6f, 0.5f, 2), (at(0.3f, 0.4f, 0.6f) + at(0.6f, 0.8f, 0.6f) / 2) / 1.5,
                1e-6);
    EXPECT_TRUE(std::isnan(zepFractalNoise(0.3f, 0.4f, 0.6f, 0.5f, 0)));
}

TEST(LowPass, WritesCoefficientsOnlyBelowNyquist) {
    float coefficients[2] = {7, 8};
    for (float f : {0.0f, 1.0f, -0.5f, notANumber})
        zepLowPassCoefficients(coefficients, f);
    EXPECT_THAT(coefficients, testing::ElementsAre(7, 8));

    zepLowPassCoefficients(coefficients, 0.5f);
    EXPECT_FLOAT_EQ(coefficients[0], std::sqrt(3) - 2);
    EXPECT_FLOAT_EQ(coefficients[1], std::sqrt(3) - 1);
}

TEST(Matrix, AppliesTheRightFactorFirst) {
    const Matrix3f aboutZ{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const Matrix3f aboutX{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
    Matrix4f transform = Matrix4f::fromLinear(aboutX * aboutZ);
    transform.m[0].w = 10;
    // (1, 2, 3) turns about z to (-2, 1, 3), then about x to (-2, -3, 1), and 10 is added to x
    // last.
    EXPECT_THAT(transform.transformPoint({1, 2, 3}), IsNear(8, -3, 1));
}

} // namespace
