/*
 * Spawns particles and, once a frame, ages, steers, draws and compacts them in a single sweep.
 * Trail memory circulates: a dead particle's buffer goes to the spare list, and addParticles hands
 * it to a new one. A particle is found dead in the pass after its last drawing, so until then it
 * still takes up room.
 */
#include "strokes/trails/ParticleController.h"

#include "strokes/common/RandomAngle.h"

#include <algorithm>

namespace {

constexpr float birthRadius = 0.01f;
constexpr float inheritedVelocity = 0.125f;

void steer(Particle& particle, NoiseMode mode, float time, float multiplier) {
    switch (mode) {
    case NoiseMode::none:
        return;
    case NoiseMode::perlin2D:
        return particle.applyPerlin2D(time, multiplier);
    case NoiseMode::perlin3D:
        return particle.applyPerlin3D(time, multiplier);
    case NoiseMode::simplex2D:
        return particle.applySimplex2D(time, multiplier);
    case NoiseMode::simplex3D:
        return particle.applySimplex3D(time, multiplier);
    case NoiseMode::fastNoise:
        return particle.applyFastNoise(time, multiplier);
    }
}

} // namespace

void ParticleController::addParticles(int n, Vec3f point, Vec3f velocity) {
    for (int i = 0; i < n && !isFull(); ++i) {
        // One angle places the particle on a circle in x and y, the other sets its depth. Separate
        // statements fix the order of the draws.
        const float around = randomAngle();
        const float along = randomAngle();
        const Vec3f offset{std::cos(around), std::sin(around), std::sin(along)};
        mParticles.emplace_back(point + offset * birthRadius, velocity * inheritedVelocity, parameters,
                                takeSpareTrail());
    }
}

void ParticleController::updateAndRender(bool trails, NoiseMode mode, float time, Rgb colour, float multiplier) {
    // Clamped once, so that the strip length, the shifted positions and the drawn span all agree.
    const int trail = std::clamp(parameters.trail, 1, longestTrail);
    if (trails)
        m_batch.beginStrips(trail);
    else
        m_batch.beginPoints();

    // Marks the place for the next survivor: if the second of four is dead, the third and fourth
    // move up and the last slot is erased. Order is kept.
    auto kept = mParticles.begin();
    for (Particle& particle : mParticles) {
        if (particle.isDead()) {
            keepTrailOf(particle);
            continue;
        }
        if (trails)
            particle.updateTrails(trail);
        particle.update();
        steer(particle, mode, time, multiplier);
        if (trails)
            particle.drawTrails(m_batch, colour, trail);
        else
            particle.drawRaw(m_batch, colour);
        // Until the first gap a particle is already in place, and moving it onto itself could lose
        // its trail.
        if (&*kept != &particle)
            *kept = std::move(particle);
        ++kept;
    }
    mParticles.erase(kept, mParticles.end());
    m_batch.flush();
}

void ParticleController::clearParticles() {
    // Assigning new vectors releases the memory, which clear() would keep.
    mParticles = std::vector<Particle>();
    m_spareTrails = std::vector<Particle::Trail>();
}

Particle::Trail ParticleController::takeSpareTrail() {
    if (m_spareTrails.empty())
        return {};
    Particle::Trail trail = std::move(m_spareTrails.back());
    m_spareTrails.pop_back();
    return trail;
}

void ParticleController::keepTrailOf(Particle& dead) {
    // A particle that was only drawn as a point has no buffer worth keeping.
    if (Particle::Trail trail = dead.takeStorage(); trail.capacity() > 0)
        m_spareTrails.push_back(std::move(trail));
}
