/*
 * Widens a shock radius with age and steers the bodies within it towards a fixed outward speed.
 */
#include "particles/engine/forces/ZEP_Explosion.h"

namespace {
/// Nearer to the centre, there is no telling which way is out.
constexpr double coreRadius = 1e-5;
} // namespace

const ZEP_Explosion::Keys& ZEP_Explosion::keys() {
    static const Keys table{
        Keys::field("range", &ZEP_Explosion::m_range),
        Keys::field("magnitude", &ZEP_Explosion::m_magnitude),
        Keys::field("currentshockrange", &ZEP_Explosion::m_currentShockRange),
    };
    return table;
}

void ZEP_Explosion::step(float dt) {
    m_age += dt;
    // At age 0.25 of 1 and range 4, the radius is 1.
    m_currentShockRange = m_age / m_ageLimit * m_range;
    m_done = m_age > m_ageLimit;
}

Vector3f ZEP_Explosion::forceAt(const Vector3f& velocity, const Vector3f& position) const {
    const Vector3f outwards = position - m_location;
    const float distance = length(outwards);
    // The first factor has length `m_magnitude`, so the force is zero once a body moves straight
    // outwards at that speed, and brakes a faster one.
    if (distance <= m_currentShockRange && distance >= coreRadius)
        return outwards * (m_magnitude / distance) - velocity;
    return zepZeroVector;
}
