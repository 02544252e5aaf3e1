#pragma once

#include "physics/geometry/QVPoint.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

/// `count` points at even angles around the origin, each at a radius that differs from `radius` by up to 30 %, the
/// same for the same seed. Where neighbours lie closer than the grid step, their spikes cross on the grid.
inline QVPointList noisyCircle(int count, double radius, std::uint32_t seed = 1) {
    std::mt19937 random(seed);
    QVPointList points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const double scale = 1 + 0.3 * (2 * std::ldexp(double(random()), -32) - 1);
        points.emplace_back(radius * scale * std::cos(angle), radius * scale * std::sin(angle));
    }
    return points;
}
