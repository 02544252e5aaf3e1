#pragma once

#include "physics/geometry/QVPoint.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

/// `count` points at even angles around the origin, each at a radius that differs from `radius` by up to `variation`
/// of it, the same for the same seed. Where neighbours lie closer than the grid step, their spikes cross on the grid.
inline QVPointList noisyCircle(int count, double radius, std::uint32_t seed = 1, double variation = 0.3) {
    std::mt19937 random(seed);
    QVPointList points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const double scale = 1 + variation * (2 * std::ldexp(double(random()), -32) - 1);
        points.emplace_back(radius * scale * std::cos(angle), radius * scale * std::sin(angle));
    }
    return points;
}

/// One of a family of dense noisy circles, the same for the same index: 6,000 to 12,000 points on a radius of 0.02
/// to 0.06, each point's radius varied by 40 to 60 %. Their spikes cross and run along rows of the grid.
inline QVPointList denseNoisyCircle(std::uint32_t index) {
    std::mt19937 random(index);
    const auto between = [&](double low, double high) {
        return low + (high - low) * std::ldexp(double(random()), -32);
    };
    const int count = 6000 + int(random() % 6001);
    const double radius = between(0.02, 0.06);
    const double variation = between(0.4, 0.6);
    return noisyCircle(count, radius, random(), variation);
}
