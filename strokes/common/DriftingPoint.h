#pragma once

#include "strokes/common/Vec3f.h"

#include <cmath>
#include <cstdlib>

/// A point that coasts to a halt unless noise pushes it on. Velocities are per frame.
struct DriftingPoint {
    static constexpr float noiseStrength = 0.11f;

    /// Takes one draw from the C library's generator, for the decay.
    DriftingPoint(Vec3f position, Vec3f velocity)
        : position(position), velocity(velocity), decay(static_cast<float>(0.97 - std::rand() / 0x1p31 / 50)) {}

    void update() {
        velocity = velocity + acceleration;
        position = position + velocity;
        velocity = velocity * decay;
        acceleration = {};
    }

    /// Pushes in the direction of the angle 5 * `noise`.
    void steer(float noise, float multiplier) {
        const float angle = 5 * noise;
        const auto sinTimesCos = static_cast<float>(std::sin(2.0 * angle) / 2); // In double precision.
        velocity = velocity + Vec3f{std::cos(angle), std::sin(angle), sinTimesCos} * multiplier * noiseStrength * 0.01f;
    }

    Vec3f position;
    Vec3f velocity;
    Vec3f acceleration; ///< Acts in the next update only.
    float decay;        ///< What an update leaves of the velocity, in (0.95, 0.97].
};
