#pragma once

#include "strokes/noise/Lattice.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

/// Classic gradient noise that repeats every `sampleSize` cells along each axis. The first noise call reseeds the C
/// library's generator, for the whole process, and draws the tables from it.
template <int sampleSize>
class Perlin {
    static_assert(sampleSize > 1 && (sampleSize & (sampleSize - 1)) == 0, "the sample size is a power of two");

public:
    /// `frequency` and `amplitude` are those of the first octave.
    constexpr Perlin(int octaves, float frequency, float amplitude, int seed)
        : octaves(octaves), frequency(frequency), amplitude(amplitude), seed(seed) {}

    /// One octave: 0 at whole numbers, and for a point that is not finite or lies beyond the range of int.
    float noise1(float x);
    float noise2(std::span<const float, 2> v);
    float noise3(std::span<const float, 3> v);

    /// The sum of the octaves, each at twice the frequency and half the weight of the one before. `v` is left
    /// multiplied by frequency * 2^octaves.
    float perlin_noise_1D(float x) {
        return sumOctaves({&x, 1}, [&] { return noise1(x); });
    }
    float perlin_noise_2D(std::span<float, 2> v) {
        return sumOctaves(v, [&] { return noise2(v); });
    }
    float perlin_noise_3D(std::span<float, 3> v) {
        return sumOctaves(v, [&] { return noise3(v); });
    }

    /// Draws and shuffles the tables, from wherever the generator stands.
    void init();

    /// Scales to unit length. The zero vector stays zero.
    static void normalize2(std::span<float, 2> v) { normalize(v); }
    static void normalize3(std::span<float, 3> v) { normalize(v); }

private:
    static constexpr int tableSize = 2 * sampleSize + 2;
    static constexpr float latticeOffset = 4096; ///< Keeps ordinary coordinates positive, where a cast is a floor.

    /// A coordinate between two lattice lines: their numbers, its offsets from them, and the weight of the second.
    struct Step {
        explicit Step(float coordinate) {
            const float t = coordinate + latticeOffset;
            const int whole = static_cast<int>(t);
            b0 = whole & (sampleSize - 1);
            b1 = (b0 + 1) & (sampleSize - 1);
            r0 = t - static_cast<float>(whole);
            r1 = r0 - 1;
            fade = r0 * r0 * (3 - 2 * r0);
        }
        float lerp(float a, float b) const { return a + fade * (b - a); }

        int b0, b1;
        float r0, r1, fade;
    };

    /// Makes sure of the tables, and answers whether the point has a cell.
    template <class... Coordinates>
    bool prepare(Coordinates... coordinates) {
        if (std::exchange(needsInit, false)) {
            std::srand(static_cast<unsigned>(seed));
            init();
        }
        return (isOnLattice(coordinates + latticeOffset) && ...);
    }

    template <class Noise>
    float sumOctaves(std::span<float> v, Noise noise) {
        scale(v, frequency);
        float weight = amplitude;
        float sum = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += noise() * weight;
            scale(v, 2);
            weight *= 0.5f;
        }
        return sum;
    }

    static void scale(std::span<float> v, float factor) {
        for (float& component : v)
            component *= factor;
    }

    static void normalize(std::span<float> v) {
        float squares = 0;
        for (const float component : v)
            squares += component * component;
        if (squares > 0)
            scale(v, 1 / std::sqrt(squares));
    }

    static float drawComponent() {
        return static_cast<float>(std::rand() % (2 * sampleSize) - sampleSize) / sampleSize;
    }

    int octaves;
    float frequency;
    float amplitude;
    int seed;
    std::array<int, tableSize> permutation{};
    std::array<std::array<float, 3>, tableSize> gradients3{};
    std::array<std::array<float, 2>, tableSize> gradients2{};
    std::array<float, tableSize> gradients1{};
    bool needsInit = true;
};

template <int sampleSize>
float Perlin<sampleSize>::noise1(float x) {
    if (!prepare(x))
        return 0;
    const Step step(x);
    return step.lerp(step.r0 * gradients1[permutation[step.b0]], step.r1 * gradients1[permutation[step.b1]]);
}

template <int sampleSize>
float Perlin<sampleSize>::noise2(std::span<const float, 2> v) {
    if (!prepare(v[0], v[1]))
        return 0;
    const Step x(v[0]), y(v[1]);
    const auto corner = [&](int bx, float rx, int by, float ry) {
        const std::array<float, 2>& g = gradients2[permutation[permutation[bx] + by]];
        return g[0] * rx + g[1] * ry;
    };
    const auto edge = [&](int by, float ry) { return x.lerp(corner(x.b0, x.r0, by, ry), corner(x.b1, x.r1, by, ry)); };
    return y.lerp(edge(y.b0, y.r0), edge(y.b1, y.r1));
}

template <int sampleSize>
float Perlin<sampleSize>::noise3(std::span<const float, 3> v) {
    if (!prepare(v[0], v[1], v[2]))
        return 0;
    const Step x(v[0]), y(v[1]), z(v[2]);
    const auto corner = [&](int bx, float rx, int by, float ry, int bz, float rz) {
        const std::array<float, 3>& g = gradients3[permutation[permutation[bx] + by] + bz];
        return g[0] * rx + g[1] * ry + g[2] * rz;
    };
    const auto edge = [&](int by, float ry, int bz, float rz) {
        return x.lerp(corner(x.b0, x.r0, by, ry, bz, rz), corner(x.b1, x.r1, by, ry, bz, rz));
    };
    const auto face = [&](int bz, float rz) { return y.lerp(edge(y.b0, y.r0, bz, rz), edge(y.b1, y.r1, bz, rz)); };
    return z.lerp(face(z.b0, z.r0), face(z.b1, z.r1));
}

template <int sampleSize>
void Perlin<sampleSize>::init() {
    for (int i = 0; i < sampleSize; ++i) {
        permutation[i] = i;
        gradients1[i] = drawComponent();
        gradients2[i] = {drawComponent(), drawComponent()};
        normalize2(gradients2[i]);
        gradients3[i] = {drawComponent(), drawComponent(), drawComponent()};
        normalize3(gradients3[i]);
    }
    for (int i = sampleSize - 1; i > 0; --i)
        std::swap(permutation[i], permutation[std::rand() % sampleSize]);
    for (int i = 0; i < sampleSize + 2; ++i) {
        permutation[sampleSize + i] = permutation[i];
        gradients1[sampleSize + i] = gradients1[i];
        gradients2[sampleSize + i] = gradients2[i];
        gradients3[sampleSize + i] = gradients3[i];
    }
}
