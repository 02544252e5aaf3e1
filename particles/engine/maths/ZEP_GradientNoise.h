#pragma once

#include "particles/engine/maths/Vector3T.h"

#include <array>

/// Perlin's gradient noise in three dimensions.
class ZEP_GradientNoise {
public:
    /// Builds the tables from `draw`, which answers non-negative random numbers.
    explicit ZEP_GradientNoise(int (*draw)());

    /// The noise at `point`: about [-1, 1], and 0 at the lattice points.
    float at(const Vector3f& point) const;

private:
    static constexpr int period = 256;

    /// The tables repeat, so that the sum of two indices needs no mask.
    std::array<int, 2 * period + 2> m_permutation;
    std::array<Vector3f, 2 * period + 2> m_gradients;
};

/// The shared noise at `p`. The first call reseeds the C library's generator from the clock, so every run differs.
float zepNoise3(const float p[3]);

/// The weighted mean of `octaves` octaves of `zepNoise3`. From one to the next, x and y (but not z) double and the
/// weight is multiplied by `persistence`.
float zepFractalNoise(float x, float y, float z, float persistence, unsigned octaves);
