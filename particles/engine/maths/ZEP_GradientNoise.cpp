/*
 * Builds smooth random fields from gradients at lattice points. The constructor fills a shuffled
 * permutation and a table of unit gradients, and at() hashes the eight corners around a point
 * through them and blends the results. zepNoise3 keeps one shared instance, which zepFractalNoise
 * samples at rising frequencies.
 */
#include "particles/engine/maths/ZEP_GradientNoise.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

/// Where a coordinate lies between two lattice planes.
struct Cell {
    int index[2];
    float offset[2]; ///< From each plane to the coordinate.
    float weight;    ///< The share of the upper plane.
};

Cell cellOf(float coordinate, int period) {
    // This is 16 periods, so the shift leaves the masked indices unchanged.
    constexpr float origin = 4096;
    const float shifted = coordinate + origin;
    const float plane = std::floor(shifted);
    // Floats too large for an int are all multiples of the period.
    const int index = std::abs(plane) < 0x1p31f ? static_cast<int>(plane) & (period - 1) : 0;
    const float r = shifted - plane;
    // Coordinate 1.25 gives planes 1 and 2, offsets 0.25 and -0.75, and weight 0.15625. The
    // weight's slope is 0 at both planes, so neighbouring cells join smoothly.
    return {{index, (index + 1) & (period - 1)}, {r, r - 1}, static_cast<float>(double{r} * r * (3 - 2.0 * r))};
}

float mix(float weight, float a, float b) {
    return a + weight * (b - a);
}

ZEP_GradientNoise seededFromClock() {
    std::srand(static_cast<unsigned>(std::rand()) + static_cast<unsigned>(std::time(nullptr)));
    return ZEP_GradientNoise(std::rand);
}

} // namespace

ZEP_GradientNoise::ZEP_GradientNoise(int (*draw)()) {
    // Gives multiples of 1/256 from -1 up to 255/256.
    const auto component = [draw] { return static_cast<float>(draw() % (2 * period) - period) / period; };
    for (int i = 0; i < period; ++i) {
        m_permutation[i] = i;
        m_gradients[i] = normalised(Vector3f{component(), component(), component()});
    }
    // Swapping keeps each index present exactly once.
    for (int i = 0; i < period; ++i)
        std::swap(m_permutation[i], m_permutation[draw() & (period - 1)]);
    for (int i = 0; i < period + 2; ++i) {
        m_permutation[period + i] = m_permutation[i];
        m_gradients[period + i] = m_gradients[i];
    }
}

float ZEP_GradientNoise::at(const Vector3f& point) const {
    const Cell x = cellOf(point.x, period);
    const Cell y = cellOf(point.y, period);
    const Cell z = cellOf(point.z, period);
    const auto corner = [&](int i, int j, int k) {
        // Each sum is at most 255 + 255 = 510, within the 514 entries of the repeated tables.
        const int column = m_permutation[m_permutation[x.index[i]] + y.index[j]];
        return dot(m_gradients[column + z.index[k]], Vector3f{x.offset[i], y.offset[j], z.offset[k]});
    };
    // Blends along x, then y, then z, reducing eight corners to four edges, two faces and one
    // value.
    const auto edge = [&](int j, int k) { return mix(x.weight, corner(0, j, k), corner(1, j, k)); };
    const auto face = [&](int k) { return mix(y.weight, edge(0, k), edge(1, k)); };
    return mix(z.weight, face(0), face(1));
}

float zepNoise3(const float p[3]) {
    // Built once, on the first call, so later calls read the same field.
    static const ZEP_GradientNoise noise = seededFromClock();
    return noise.at({p[0], p[1], p[2]});
}

float zepFractalNoise(float x, float y, float z, float persistence, unsigned octaves) {
    float point[3] = {x, y, z};
    float amplitude = 1;
    float sum = 0;
    float weight = 0;
    for (unsigned octave = 0; octave < octaves; ++octave) {
        sum += amplitude * zepNoise3(point);
        weight += amplitude;
        amplitude *= persistence;
        point[0] *= 2;
        point[1] *= 2;
    }
    // Dividing by the summed weights undoes the growth from adding octaves: persistence 0.5 over
    // two octaves divides by 1.5. Zero octaves give 0 / 0, which is not a number.
    return sum / weight;
}
