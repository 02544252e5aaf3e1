/*
 * Computes a central force along the line to the location. The force is zero outside a shell
 * between two distances, and its size is capped in either direction.
 */
#include "particles/engine/forces/ZEP_Gravitate.h"

const ZEP_Gravitate::Keys& ZEP_Gravitate::keys() {
    static const Keys table{
        Keys::field("epsilon", &ZEP_Gravitate::m_epsilon),       Keys::field("magnitude", &ZEP_Gravitate::m_magnitude),
        Keys::field("decaypower", &ZEP_Gravitate::m_decayPower), Keys::field("range", &ZEP_Gravitate::m_range),
        Keys::field("maxforce", &ZEP_Gravitate::m_maxForce),
    };
    return table;
}

Vector3f ZEP_Gravitate::forceAt(const Vector3f&, const Vector3f& position) const {
    const Vector3f inwards = m_location - position;
    const float distance = length(inwards);
    // The negated test also catches a distance that is not a number. The zero test guards the
    // division below when m_epsilon is 0 or less.
    if (!(distance <= m_range) || distance < m_epsilon || distance == 0)
        return zepZeroVector;
    float pull = m_magnitude * std::pow(distance, -m_decayPower);
    if (std::abs(pull) > m_maxForce)
        pull = pull > 0 ? m_maxForce : -m_maxForce;
    return inwards * (pull / distance);
}
