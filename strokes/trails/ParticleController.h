#pragma once

#include "strokes/trails/Particle.h"

#include <vector>

/// The field that steers particles, in the order of the Noise Mode menu.
enum class NoiseMode { none, perlin2D, perlin3D, simplex2D, simplex3D, fastNoise };

/// The particles of one emitter patch, oldest first.
class ParticleController {
public:
    static constexpr int capacity = 500'000;
    static constexpr int longestTrail = 200;

    EmitterParameters parameters;

    /// Includes the particles that died in the last pass.
    int count() const { return static_cast<int>(mParticles.size()); }
    bool isFull() const { return count() >= capacity; }

    /// Adds `n` particles, or as many as fit, within 0.01 of the point along each axis and with an eighth of the
    /// velocity. Each takes five draws from the C library's generator.
    void addParticles(int n, Vec3f point, Vec3f velocity);

    /// One frame: removes the dead, and moves, steers and draws the others, as trails or as points.
    void updateAndRender(bool trails, NoiseMode mode, float time, Rgb colour, float multiplier);

    /// Removes every particle and frees their memory.
    void clearParticles();

private:
    Particle::Trail takeSpareTrail();
    void keepTrailOf(Particle& dead);

    std::vector<Particle> mParticles;
    std::vector<Particle::Trail> m_spareTrails; ///< From dead particles, so that a steady stream allocates nothing.
    ParticleBatch m_batch;
};
