/*
 * Pulls, pushes and steers nearby bodies with a strength that peaks at half the age limit.
 */
#include "particles/engine/forces/ZEP_Boid.h"

const ZEP_Boid::Keys& ZEP_Boid::keys() {
    static const Keys table{
        Keys::field("epsilon", &ZEP_Boid::m_epsilon),       Keys::field("range", &ZEP_Boid::m_range),
        Keys::field("cohesion", &ZEP_Boid::m_cohesion),     Keys::field("alignment", &ZEP_Boid::m_alignment),
        Keys::field("separation", &ZEP_Boid::m_separation),
    };
    return table;
}

Vector3f ZEP_Boid::forceAt(const Vector3f& velocity, const Vector3f& position) const {
    const Vector3f inwards = m_location - position;
    const float distance = length(inwards);
    // Written as a negation so that a distance that is not a number is rejected too.
    if (!(distance <= m_range) || distance < m_epsilon || distance == 0)
        return zepZeroVector;
    const Vector3f steering = m_alignment * (m_velocity - velocity);
    // `inwards` adds one power of distance: with both factors 1, the net pull at 0.5 is 2 - 4 =
    // -2, a push.
    const float attraction = m_cohesion * std::pow(distance, -2.0f) - m_separation * std::pow(distance, -3.0f);
    const float fromMidlife = m_ageLimit * -0.5f + m_age;
    return limited((steering + inwards * attraction) * std::exp(-(fromMidlife * fromMidlife)), m_maxForce);
}
