/*
 * Pins the noise of Perlin to known numbers, and its side effects to exact draws and coordinates.
 * An instance draws its gradients from the C library's global generator at its first use, and the
 * sums write to the array they are given, so the order of calls within a test matters. Coordinates
 * beyond the range of an int, infinities and NaN must give exactly 0.
 */
#include "strokes/noise/Perlin.h"

#include <gmock/gmock.h>

#include <vector>

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace {

/// The three single octaves and the three sums at one point.
template <int sampleSize>
std::vector<float> samples() {
    Perlin<sampleSize> perlin(3, 2, 2, 12345);
    float v2[] = {5.3125f, -1.6875f};
    float v3[] = {5.3125f, -1.6875f, 2.84375f};
    // A braced list is evaluated from left to right, and the sums scale v2 and v3 in place, so the
    // single octaves have to come first.
    return {perlin.noise1(v2[0]),          perlin.noise2(v2),          perlin.noise3(v3),
            perlin.perlin_noise_1D(v2[0]), perlin.perlin_noise_2D(v2), perlin.perlin_noise_3D(v3)};
}

} // namespace

// The expected values are from a separate evaluation in double precision, on the GNU C library's generator.
TEST(Perlin, MatchesKnownValuesAtBothSampleSizes) {
    EXPECT_THAT(samples<4>(),
                Pointwise(FloatNear(1e-5f), {-0.060425f, 0.222864f, -0.090417f, 0.017578f, 0.382177f, 0.328377f}));
    EXPECT_THAT(samples<1024>(),
                Pointwise(FloatNear(1e-5f), {-0.234892f, 0.084901f, -0.190546f, -0.039819f, 0.356046f, 0.54755f}));
}

TEST(Perlin, ReseedsTheGeneratorAtItsFirstUseOnly) {
    std::srand(7);
    std::vector<int> sequence(29);
    for (int& number : sequence)
        number = std::rand();

    std::srand(7);
    Perlin<4> perlin(1, 1, 1, 7);
    EXPECT_EQ(std::rand(), sequence[0]);
    // The first use seeds with 7 again, so these 27 draws repeat sequence[0] to sequence[26].
    perlin.noise1(0.5f); // Draws 4 * 6 components and 3 exchanges.
    EXPECT_EQ(std::rand(), sequence[27]);
    perlin.noise1(0.5f);
    EXPECT_EQ(std::rand(), sequence[28]);
}

TEST(Perlin, SumsScaleTheCallersPoint) {
    float v[] = {1, -0.5f};
    EXPECT_EQ(Perlin<4>(0, 3, 1, 1).perlin_noise_2D(v), 0);
    EXPECT_THAT(v, ElementsAre(3, -1.5f));
    // The array goes in as {3, -1.5}, is scaled by 3 and then doubled after each of the two
    // octaves: 3 * 3 * 2 * 2 = 36.
    Perlin<4>(2, 3, 1, 1).perlin_noise_2D(v);
    EXPECT_THAT(v, ElementsAre(36, -18));
}

TEST(Perlin, AZeroGradientStaysZero) {
    float zero[] = {0, 0}, other[] = {3, -4};
    Perlin<4>::normalize2(zero);
    Perlin<4>::normalize2(other);
    EXPECT_THAT(zero, ElementsAre(0, 0));
    EXPECT_THAT(other, Pointwise(FloatNear(1e-6f), {0.6f, -0.8f}));
}

TEST(Perlin, IsZeroOffTheLattice) {
    Perlin<4> perlin(3, 2, 2, 12345);
    for (const float far : {NAN, INFINITY, -INFINITY, 0x1p31f, -3e9f}) {
        float v2[] = {0.3f, far}, v3[] = {0.3f, 0.7f, far};
        EXPECT_EQ(perlin.perlin_noise_1D(far), 0) << far;
        EXPECT_EQ(perlin.perlin_noise_2D(v2), 0) << far;
        EXPECT_EQ(perlin.perlin_noise_3D(v3), 0) << far;
    }
}
