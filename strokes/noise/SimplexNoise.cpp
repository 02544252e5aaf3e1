/*
 * Computes simplex noise in two, three and four dimensions, as a single layer or as a weighted
 * mean of octaves, and maps it to a range on request. The public overloads lead to one template,
 * which skews the point onto a lattice of whole-number cells, finds the simplex around it by
 * ranking the offsets, and adds up what each of the n + 1 corners contributes. The numbers that
 * differ between dimensions come from a constant grid, and the gradients are picked by hashing the
 * cell through a fixed permutation. Nothing is kept between calls, so equal arguments give equal
 * results.
 */
#include "strokes/noise/SimplexNoise.h"

#include <array>
#include <cstdint>
#include <tuple>

namespace {

// clang-format off
constexpr std::uint8_t referencePermutation[256] = {
    151, 160, 137,  91,  90,  15, 131,  13, 201,  95,  96,  53, 194, 233,   7, 225,
    140,  36, 103,  30,  69, 142,   8,  99,  37, 240,  21,  10,  23, 190,   6, 148,
    247, 120, 234,  75,   0,  26, 197,  62,  94, 252, 219, 203, 117,  35,  11,  32,
     57, 177,  33,  88, 237, 149,  56,  87, 174,  20, 125, 136, 171, 168,  68, 175,
     74, 165,  71, 134, 139,  48,  27, 166,  77, 146, 158, 231,  83, 111, 229, 122,
     60, 211, 133, 230, 220, 105,  92,  41,  55,  46, 245,  40, 244, 102, 143,  54,
     65,  25,  63, 161,   1, 216,  80,  73, 209,  76, 132, 187, 208,  89,  18, 169,
    200, 196, 135, 130, 116, 188, 159,  86, 164, 100, 109, 198, 173, 186,   3,  64,
     52, 217, 226, 250, 124, 123,   5, 202,  38, 147, 118, 126, 255,  82,  85, 212,
    207, 206,  59, 227,  47,  16,  58,  17, 182, 189,  28,  42, 223, 183, 170, 213,
    119, 248, 152,   2,  44, 154, 163,  70, 221, 153, 101, 155, 167,  43, 172,   9,
    129,  22,  39, 253,  19,  98, 108, 110,  79, 113, 224, 232, 178, 185, 112, 104,
    218, 246,  97, 228, 251,  34, 242, 193, 238, 210, 144,  12, 191, 179, 162, 241,
     81,  51, 145, 235, 249,  14, 239, 107,  49, 192, 214,  31, 181, 199, 106, 157,
    184,  84, 204, 176, 115, 121,  50,  45, 127,   4, 150, 254, 138, 236, 205,  93,
    222, 114,  67,  29,  24,  72, 243, 141, 128, 195,  78,  66, 215,  61, 156, 180,
};

/// Towards the midpoints of a cube's edges. Two dimensions use the first two components.
constexpr int grad3[12][3] = {
    {1, 1, 0}, {-1,  1, 0}, {1, -1,  0}, {-1, -1,  0},
    {1, 0, 1}, {-1,  0, 1}, {1,  0, -1}, {-1,  0, -1},
    {0, 1, 1}, { 0, -1, 1}, {0,  1, -1}, { 0, -1, -1},
};

// Towards the midpoints of a tesseract's edges: one component is 0 and the other three are 1 or
// -1, which makes 4 * 8 = 32 rows, the number that the hash is reduced by.
constexpr int grad4[32][4] = {
    { 0,  1, 1, 1}, { 0,  1,  1, -1}, { 0,  1, -1, 1}, { 0,  1, -1, -1},
    { 0, -1, 1, 1}, { 0, -1,  1, -1}, { 0, -1, -1, 1}, { 0, -1, -1, -1},
    { 1,  0, 1, 1}, { 1,  0,  1, -1}, { 1,  0, -1, 1}, { 1,  0, -1, -1},
    {-1,  0, 1, 1}, {-1,  0,  1, -1}, {-1,  0, -1, 1}, {-1,  0, -1, -1},
    { 1,  1, 0, 1}, { 1,  1,  0, -1}, { 1, -1,  0, 1}, { 1, -1,  0, -1},
    {-1,  1, 0, 1}, {-1,  1,  0, -1}, {-1, -1,  0, 1}, {-1, -1,  0, -1},
    { 1,  1, 1, 0}, { 1,  1, -1,  0}, { 1, -1,  1, 0}, { 1, -1, -1,  0},
    {-1,  1, 1, 0}, {-1,  1, -1,  0}, {-1, -1,  1, 0}, {-1, -1, -1,  0},
};
// clang-format on

/// The permutation twice over, so that the sum of two entries needs no wrap.
constexpr auto perm = [] {
    std::array<std::uint8_t, 512> twice{};
    for (std::size_t i = 0; i < twice.size(); ++i)
        twice[i] = referencePermutation[i % 256];
    return twice;
}();

/// What sets the dimensions apart.
struct Grid {
    // Multiplied by the sum of the coordinates and added to each of them, which takes the simplex
    // grid to whole-number cells.
    float skew;
    // Entry k is k times entry 1, since each step along an axis also moves the corner by entry 1
    // against every axis. Lower dimensions leave the tail at 0.
    float unskew[5]; ///< For the first, second, ... corner of a simplex.
    // The squared distance from a corner at which its contribution has fallen to 0.
    float radiusSquared;
    // Brings the sum over the corners to about [-1, 1].
    float gain;
    bool earlierAxisWinsTies;
};

constexpr Grid grid2{0.3660254f, {0, 0.21132487f, 0.42264974f}, 0.5f, 70, false};
constexpr Grid grid3{1.0f / 3, {0, 1.0f / 6, 1.0f / 3, 0.5f}, 0.6f, 32, true};
constexpr Grid grid4{0.309017f, {0, 0.1381966f, 0.2763932f, 0.4145898f, 0.5527864f}, 0.6f, 27, false};

template <int n>
constexpr Grid grid = n == 2   ? grid2
                      : n == 3 ? grid3
                               : grid4;

/// For each axis, how many of the others have a smaller offset. The way through a simplex's corners takes one step
/// along each axis, that of the highest rank first.
template <int n>
std::array<int, n> ranksOf(const std::array<float, n>& offset) {
    // Each pair gives its point to exactly one of the two axes, so the ranks are 0 to n - 1
    // without repeats, even for equal offsets. Offsets of 0.1, 0.7 and 0.4 get the ranks 0, 2 and
    // 1.
    std::array<int, n> rank{};
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            const bool wins = grid<n>.earlierAxisWinsTies ? offset[a] >= offset[b] : offset[a] > offset[b];
            rank[a] += wins;
            rank[b] += !wins;
        }
    }
    return rank;
}

/// What the corner with this hash adds to the noise at an offset from it.
template <int n>
float contribution(unsigned hash, const std::array<float, n>& offset) {
    float t = grid<n>.radiusSquared;
    for (const float component : offset)
        t -= component * component;
    t = (t + std::abs(t)) / 2; // Exactly max(t, 0), without a branch that would be mispredicted half the time.
    t *= t;
    const int* gradient = n == 4 ? grad4[hash % 32] : grad3[hash % 12];
    // t is already squared here, so the falloff is a fourth power and fades out smoothly at the
    // radius. In two dimensions an offset of (0.5, 0.5) gives 0.5 - 0.25 - 0.25 = 0. The number of
    // components picks the overload of dot.
    return t * t * std::apply([gradient](auto... components) { return dot(gradient, components...); }, offset);
}

/// After Gustavson, "Simplex noise demystified" (2005), with the corners found by ranking the axes.
template <int n>
float rawNoise(const std::array<float, n>& point) {
    float sum = 0;
    for (const float coordinate : point)
        sum += coordinate;

    std::array<int, n> cell;
    // 64 bits wide, because the sum of several cells near the limits of int would overflow an int.
    std::int64_t cellSum = 0;
    for (int axis = 0; axis < n; ++axis) {
        const float skewed = point[axis] + sum * grid<n>.skew;
        // Has to be caught before the floor, as fastfloor would turn such a value into cell 0.
        if (!isOnLattice(skewed))
            return 0;
        // The floor that is one too low at 0 still leads to a fitting simplex: the origin in two
        // dimensions gets the cell (-1, -1) and coincides with the last corner of that cell.
        cell[axis] = fastfloor(skewed);
        cellSum += cell[axis];
    }

    // Takes the cell's corner back to the space of the point. In two dimensions the cell (1, 0)
    // lies at (1 - 0.2113, 0 - 0.2113) = (0.7887, -0.2113).
    const float unskew = static_cast<float>(cellSum) * grid<n>.unskew[1];
    std::array<float, n> fromOrigin;
    for (int axis = 0; axis < n; ++axis)
        fromOrigin[axis] = point[axis] - (static_cast<float>(cell[axis]) - unskew);

    const std::array<int, n> rank = ranksOf<n>(fromOrigin);
    float noise = 0;
#pragma GCC unroll 5
    for (int corner = 0; corner <= n; ++corner) {
        std::array<float, n> offset;
        unsigned hash = 0;
        for (int axis = n - 1; axis >= 0; --axis) {
            // Corner 0 takes no step, corner k one along each of the k axes of highest rank, and
            // the last one along all. The ranks 0, 2, 1 lead through (0, 0, 0), (0, 1, 0), (0, 1,
            // 1) and (1, 1, 1).
            const int step = corner == n || (corner > 0 && rank[axis] >= n - corner);
            offset[axis] = fromOrigin[axis] - static_cast<float>(step) + grid<n>.unskew[corner];
            // The mask wraps negative cells too, as -1 & 255 is 255, so the hashes repeat every
            // 256 cells along an axis. The largest possible index is 255 + 1 + 255 = 511, the last
            // entry of perm.
            hash = perm[(cell[axis] & 255) + step + hash];
        }
        noise += contribution<n>(hash, offset);
    }
    return grid<n>.gain * noise;
}

template <class... Coordinates>
float octaveNoise(float octaves, float persistence, float scale, Coordinates... coordinates) {
    float frequency = scale;
    float weight = 1;
    float sum = 0;
    float total = 0;
    for (int i = 0; static_cast<float>(i) < octaves; ++i) {
        // The expansion multiplies each coordinate by the frequency, and their number selects the
        // raw overload.
        sum += weight * simplexRawNoise(coordinates * frequency...);
        frequency *= 2;
        total += weight;
        weight *= persistence;
    }
    return sum / total;
}

// Linear and without a clamp, so noise slightly beyond 1 ends slightly beyond hi. With lo 0 and hi
// 10, a noise of 0.5 gives 5 + 2.5 = 7.5.
float mapped(float lo, float hi, float noise) {
    return (hi + lo) / 2 + noise * (hi - lo) / 2;
}

} // namespace

float simplexRawNoise(float x, float y) {
    return rawNoise<2>({x, y});
}

float simplexRawNoise(float x, float y, float z) {
    return rawNoise<3>({x, y, z});
}

float simplexRawNoise(float x, float y, float z, float w) {
    return rawNoise<4>({x, y, z, w});
}

float simplexScaledRawNoise(float lo, float hi, float x, float y) {
    return mapped(lo, hi, simplexRawNoise(x, y));
}

float simplexScaledRawNoise(float lo, float hi, float x, float y, float z) {
    return mapped(lo, hi, simplexRawNoise(x, y, z));
}

float simplexScaledRawNoise(float lo, float hi, float x, float y, float z, float w) {
    return mapped(lo, hi, simplexRawNoise(x, y, z, w));
}

float simplexNoise(float octaves, float persistence, float scale, float x, float y) {
    return octaveNoise(octaves, persistence, scale, x, y);
}

float simplexNoise(float octaves, float persistence, float scale, float x, float y, float z) {
    return octaveNoise(octaves, persistence, scale, x, y, z);
}

float simplexNoise(float octaves, float persistence, float scale, float x, float y, float z, float w) {
    return octaveNoise(octaves, persistence, scale, x, y, z, w);
}

// The range is applied once, to the finished mean, and not to each layer.
float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y) {
    return mapped(lo, hi, octaveNoise(octaves, persistence, scale, x, y));
}

float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y, float z) {
    return mapped(lo, hi, octaveNoise(octaves, persistence, scale, x, y, z));
}

float simplexScaledNoise(float octaves, float persistence, float scale, float lo, float hi, float x, float y, float z,
                         float w) {
    return mapped(lo, hi, octaveNoise(octaves, persistence, scale, x, y, z, w));
}
