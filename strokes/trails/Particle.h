#pragma once

#include "strokes/common/DriftingPoint.h"
#include "strokes/trails/ParticleBatch.h"

#include <vector>

/// What an emitter patch sets for all of its particles.
struct EmitterParameters {
    int trail = 20;         ///< Positions in a trail; kept within 1 ... 200.
    int pLife = 50;         ///< Frames that a new particle lives; at least 1.
    float initialForce = 0; ///< Size of the random part of a new particle's velocity.
};

/// A drifting point that fades in and out over its life and remembers where it has been.
class Particle : public DriftingPoint {
public:
    using Trail = std::vector<Vec3f>;

    /// Takes three draws from the C library's generator. Only the memory of `storage` is used.
    Particle(Vec3f point, Vec3f velocity, const EmitterParameters& parameters, Trail storage = {});

    /// Shifts the first `trail` positions back by one, to make room for the one that `update` records.
    void updateTrails(int trail);

    /// Moves and ages by one frame.
    void update();

    /// Steer by the noise at the particle's x and y. The Perlin forms reseed the C library's generator when the
    /// first of them is called.
    void applyPerlin2D(float time, float multiplier);
    void applyPerlin3D(float time, float multiplier);
    void applySimplex2D(float time, float multiplier);
    void applySimplex3D(float time, float multiplier);
    void applyFastNoise(float time, float multiplier);

    void drawRaw(ParticleBatch& batch, Rgb colour) const { batch.add(colour, m_alpha, position); }

    /// Draws the `trail` positions before the current one, newest first. Follows `updateTrails` with that length.
    void drawTrails(ParticleBatch& batch, Rgb colour, int trail) const {
        batch.add(colour, m_alpha, m_previous, std::span(m_earlier).first(static_cast<std::size_t>(trail - 1)));
    }

    bool isDead() const { return m_age >= m_life; }

    /// Gives up the trail's memory, for a new particle to use.
    Trail takeStorage() { return std::move(m_earlier); }

private:
    Vec3f m_origin;   ///< Stands for every position of the trail that has not been recorded.
    Vec3f m_previous; ///< The position before the last update.
    Trail m_earlier;  ///< The ones before that. Grows on demand, so a particle drawn as a point has none.
    float m_alpha = 0;
    int m_age = 0;
    int m_life;
};
