/*
 * Answers a force against the velocity, in proportion to it, wherever the volume's weight isn't
 * zero, except exactly at the centre.
 */
#include "particles/engine/forces/ZEP_Damping.h"

const ZEP_Damping::Keys& ZEP_Damping::keys() {
    static const Keys table{{"magnitude", Keys::writing(&ZEP_Damping::m_magnitude)}};
    return table;
}

Vector3f ZEP_Damping::forceAt(const Vector3f& velocity, const Vector3f& position) const {
    if (position == m_location || m_volume->weight(position - m_location) == 0)
        return zepZeroVector;
    return -m_magnitude * velocity;
}
