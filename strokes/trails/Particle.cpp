/*
 * Ages, moves and steers one particle and keeps its trail. In each frame updateTrails must come
 * before update, because it files the previous position that update then overwrites. The noise
 * forms sample the field at the current position, and those that animate also take in the time.
 */
#include "strokes/trails/Particle.h"

#include "strokes/common/RandomAngle.h"
#include "strokes/noise/Perlin.h"
#include "strokes/noise/SimplexNoise.h"

#include <algorithm>

namespace {

constexpr int fadeInFrames = 10;

/// One field for every particle of every patch.
constinit Perlin<4> myPerlin(3, 2, 2, 12345);

} // namespace

Particle::Particle(Vec3f point, Vec3f velocity, const EmitterParameters& parameters, Trail storage)
    : DriftingPoint(point, velocity + randomScatter() * parameters.initialForce), m_origin(point), m_previous(point),
      m_earlier(std::move(storage)), m_life(std::max(parameters.pLife, 1)) {
    // Clearing drops the dead particle's positions but keeps the capacity, which is the point of
    // passing storage in.
    m_earlier.clear();
}

void Particle::updateTrails(int trail) {
    if (trail < 2)
        return;
    const auto count = static_cast<std::size_t>(trail - 1);
    // Places added by a longer trail start at the birth point.
    if (m_earlier.size() < count)
        m_earlier.resize(count, m_origin);
    // With a trail of 4, entries 0 and 1 move to 1 and 2, and the old entry 2 drops out.
    std::shift_right(m_earlier.data(), m_earlier.data() + count, 1);
    m_earlier.front() = m_previous;
}

void Particle::update() {
    m_previous = position;
    DriftingPoint::update();
    const auto age = static_cast<float>(m_age);
    // With a life of 50, alpha climbs from 0.1 at age 0 to 1 at age 9, is 0.8 at age 10 and ends
    // at 0.02.
    m_alpha = m_age < fadeInFrames ? (age + 1) / fadeInFrames : std::max(1 - age / static_cast<float>(m_life), 0.0f);
    ++m_age;
}

void Particle::applyPerlin2D(float, float multiplier) {
    float point[] = {position.x, position.y};
    steer(myPerlin.perlin_noise_2D(point), multiplier);
}

void Particle::applyPerlin3D(float time, float multiplier) {
    float point[] = {position.x, position.y, time};
    steer(myPerlin.perlin_noise_3D(point), multiplier);
}

void Particle::applySimplex2D(float, float multiplier) {
    steer(simplexRawNoise(position.x, position.y), multiplier);
}

void Particle::applySimplex3D(float time, float multiplier) {
    steer(simplexRawNoise(position.x, position.y, time), multiplier);
}

void Particle::applyFastNoise(float time, float multiplier) {
    steer(myPerlin.perlin_noise_1D((position.x + position.y - time) * time), multiplier);
}
