/*
 * Builds an item's rotation matrix as a product of turns about the three axes, with angles taken
 * from its velocity and rotation.
 */
#include "particles/patches/renderers/Orientation.h"

#include <numbers>

namespace {

Matrix3f aboutX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

Matrix3f aboutY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

Matrix3f aboutZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

} // namespace

Matrix3f orientationOf(const ZEP_ParticleVisualInfo& item) {
    // At rest the components are negative zeros, which atan2 tells from positive ones.
    const Vector3f back = normalised(-item.m_velocity);
    const float heading = std::atan2(back.z, back.x);
    const float tilt = std::atan2(std::sqrt(back.x * back.x + back.z * back.z), back.y);
    // The rightmost turn acts first. For a velocity of (1, 0, 0), heading is -π and tilt π/2: the
    // Z turn takes +y to (-1, 0, 0), and the Y turn by π takes that to (1, 0, 0).
    return aboutX(item.m_rotation) * aboutY(-heading) * aboutZ(std::numbers::pi_v<float> - tilt);
}
