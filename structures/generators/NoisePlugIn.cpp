/*
 * Fills a structure with noise or random numbers anew on every execute. structureAt picks a source
 * by mode, and the source hands members a function that gives one number for a member and an axis.
 * members calls it, applies the multipliers and builds bare numbers or records. All the sources
 * spread their numbers between the Min and Max ports, and only the noise modes depend on the time.
 */
#include "structures/generators/NoisePlugIn.h"

#include "host/api/values/VertexStructure.h"
#include "strokes/noise/Perlin.h"
#include "strokes/noise/SimplexNoise.h"

#include <cstdlib>

bool _Halvo_Structure_NoisePlugIn::execute(Context&, double time, const Arguments&) {
    outputStructure.set(structureAt(time));
    return true;
}

template <class Source>
QCStructure _Halvo_Structure_NoisePlugIn::members(int axes, Source value) const {
    // The axes of a member are asked for as x, y, z, and an axis that the mode lacks is not asked
    // for. A source with a running state, such as drand48, therefore advances just once per number
    // delivered.
    return QCStructure::generate(inputIterations(), [&](std::size_t i) -> Value {
        const int member = static_cast<int>(i);
        const double x = value(member, 0) * inputX();
        if (axes == 1)
            return x;
        const double y = value(member, 1) * inputY();
        return axes == 2 ? VertexKeys::xy.record(x, y) : VertexKeys::xyz.record(x, y, value(member, 2) * inputZ());
    });
}

QCStructure _Halvo_Structure_NoisePlugIn::structureAt(double time) const {
    switch (static_cast<Mode>(inputMode())) {
    case Mode::perlin3D:
        return perlinNoise(time);
    case Mode::simplex2D:
        return simplexNoise(2, time);
    case Mode::simplex1D:
        return simplexNoise(1, time);
    case Mode::arcRand3D:
        return arcRandom(3);
    case Mode::arcRand2D:
        return arcRandom(2);
    case Mode::arcRand1D:
        return arcRandom(1);
    case Mode::dRand3D:
        return dRandom(3);
    case Mode::dRand2D:
        return dRandom(2);
    case Mode::dRand1D:
        return dRandom(1);
    }
    // A mode outside the menu gives an empty structure.
    return {};
}

QCStructure _Halvo_Structure_NoisePlugIn::perlinNoise(double time) const {
    constexpr int sampleSize = 1 << 10;
    constexpr double spacing = 3.141516; // Not π: a seed's field depends on it.
    Perlin<sampleSize> perlin(inputOctaves(), inputFreq.floatValue(), 1, inputSeed());
    return members(3, [&](int member, int axis) {
        // Axis and member fix the first coordinate, and time moves the second, so a value changes
        // smoothly from frame to frame.
        float point[]{static_cast<float>((axis + 1) * (member + 1) * spacing), static_cast<float>(spacing + time)};
        return rescaleValue(perlin.perlin_noise_2D(point), inputMin(), inputMax());
    });
}

QCStructure _Halvo_Structure_NoisePlugIn::simplexNoise(int axes, double time) const {
    // The frequency sets the speed of change, not the distance between members: at 0 the noise
    // stands still.
    const auto phase = static_cast<float>(inputFreq() * time);
    return members(axes, [&](int member, int axis) {
        const auto k = static_cast<float>(member + 1);
        // The axes swap the roles of phase and member, so x and y read different places. Member 0
        // takes x at (phase, 2) and y at (2.5, phase).
        const float noise = axis == 0 ? simplexRawNoise(phase, 1 + k) : simplexRawNoise(1.5F + k, phase);
        return rescaleValue(noise, inputMin(), inputMax());
    });
}

QCStructure _Halvo_Structure_NoisePlugIn::arcRandom(int axes) const {
    constexpr std::uint32_t steps = 1000;
    // All at once, because every call of the generator is a call of the kernel.
    std::vector<std::uint32_t> draws(inputIterations() * axes);
    arc4random_buf(draws.data(), draws.size() * sizeof(std::uint32_t));
    return members(axes, [&](int member, int axis) {
        // Draws lie member by member: with 3 axes, member 2 finds its y at index 7. The remainder
        // is 0 to 999, so 0 to 1 comes out in thousandsths up to 0.999, and Max itself is not
        // reached.
        return (draws[member * axes + axis] % steps) * (inputMax() - inputMin()) / steps + inputMin();
    });
}

QCStructure _Halvo_Structure_NoisePlugIn::dRandom(int axes) const {
    // drand48 gives 0 up to but not including 1, from a sequence that the whole process shares.
    // The seed port has no influence on it.
    return members(axes, [&](int, int) { return inputMin() + drand48() * (inputMax() - inputMin()); });
}

double _Halvo_Structure_NoisePlugIn::rescaleValue(double value, double min, double max) {
    // With 0 and 2 as the limits, 0.25 gives 0.75 / 0.5 = 1.5. Equal limits divide by infinity,
    // which leaves `min`. Nothing is clamped, so a value beyond ±0.5 lands outside the limits.
    return (value + 0.5) / (1 / (max - min)) + min;
}
