#pragma once

#include "strokes/noise/Lattice.h"

/// The floor that simplex noise is built on: one too low at 0 and at negative whole numbers, and 0 off the lattice.
inline int fastfloor(float x) {
    if (!isOnLattice(x))
        return 0;
    return static_cast<int>(x) - (x > 0 ? 0 : 1);
}

/// The scalar product of a gradient and an offset.
inline float dot(const int* g, float x, float y) {
    return static_cast<float>(g[0]) * x + static_cast<float>(g[1]) * y;
}
inline float dot(const int* g, float x, float y, float z) {
    return dot(g, x, y) + static_cast<float>(g[2]) * z;
}
inline float dot(const int* g, float x, float y, float z, float w) {
    return dot(g, x, y, z) + static_cast<float>(g[3]) * w;
}

/// Simplex noise in about [-1, 1]; 0 for a point that is not finite or lies beyond the range of int.
float simplexRawNoise(float x, float y);
float simplexRawNoise(float x, float y, float z);
float simplexRawNoise(float x, float y, float z, float w);

/// The raw noise mapped from [-1, 1] to [lo, hi].
float simplexScaledRawNoise(float lo, float hi, float x, float y);
float simplexScaledRawNoise(float lo, float hi, float x, float y, float z);
float simplexScaledRawNoise(float lo, float hi, float x, float y, float z, float w);

/// The weighted mean of `octaves` layers (rounded up) of raw noise, the first at the frequency `scale`, each further
/// one at twice the frequency and `persistence` times the weight. Not a number without a layer.
float simplexNoise(float octaves, float persistence, float scale, float x, float y);
float simplexNoise(float octaves, float persistence, float scale, float x, float y, float z);
float simplexNoise(float octaves, float persistence, float scale, float x, float y, float z, float w);

/// The octave noise mapped from [-1, 1] to [lo, hi].
float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y);
float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y, float z);
float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y, float z,
                         float w);
