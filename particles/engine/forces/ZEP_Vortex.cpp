/*
 * Makes bodies circle an axis. For each body, forceAt splits the offset from the location into
 * parts along and across the axis, asks targetSpeed how fast the body should circle there, and
 * adds a tangential drive to a radial pull. The key setters keep the invariants that forceAt
 * relies on, such as an axis of length 1 or 0.
 */
#include "particles/engine/forces/ZEP_Vortex.h"

namespace {

/// How hard a body is driven towards the target speed.
constexpr float spinGain = 3;

/// A body this many times faster than the target is pulled in only as if it had the target speed, and so flies out.
constexpr double escapeRatio = 1.5;

/// The size of the radial part within the minimum radius.
constexpr float corePull = 3;

void setAxes(ZEP_Vortex& vortex, const Vector3f& axes) {
    vortex.m_axes = normalised(axes);
}

// Range 5 and height 2 end up the same in either order, because the flag stops a later range from
// overwriting the height.
void setRange(ZEP_Vortex& vortex, float range) {
    vortex.m_range = range;
    if (!vortex.m_heightSet)
        vortex.m_height = range;
}

void setHeight(ZEP_Vortex& vortex, float height) {
    vortex.m_height = height;
    vortex.m_heightSet = true;
}

void setStrength(ZEP_Vortex& vortex, float strength) {
    // With 1.0f as the first argument, a strength that is not a number also becomes 1.
    vortex.m_strength = std::max(1.0f, strength);
}

} // namespace

const ZEP_Vortex::Keys& ZEP_Vortex::keys() {
    static const Keys table{
        Keys::setter<Vector3f>("axes", setAxes, Keys::copying(&ZEP_Vortex::m_axes)),
        Keys::field("magnitude", &ZEP_Vortex::m_magnitude),
        Keys::field("epsilon", &ZEP_Vortex::m_epsilon),
        Keys::setter<float>("range", setRange, Keys::copying(&ZEP_Vortex::m_range)),
        Keys::setter<float>("height", setHeight, Keys::copying(&ZEP_Vortex::m_height)),
        Keys::field("faderange", &ZEP_Vortex::m_fadeRange),
        Keys::field("maxforce", &ZEP_Vortex::m_maxForce),
        Keys::setter<float>("strength", setStrength, Keys::copying(&ZEP_Vortex::m_strength)),
        Keys::field("gravitate", &ZEP_Vortex::m_gravitate),
        Keys::field("minradius", &ZEP_Vortex::m_minRadius),
        Keys::setter<float>(
            "vortexed", [](ZEP_Vortex& vortex, float angle) { vortex.m_vortexed = angle; },
            [](ZEP_Vortex& vortex) { return static_cast<float>(vortex.m_vortexed); }),
    };
    return table;
}

void ZEP_Vortex::step(float dt) {
    ZEP_ForceObject::step(dt);
    m_vortexed += m_magnitude * dt;
}

Vector3f ZEP_Vortex::forceAt(const Vector3f& velocity, const Vector3f& position) const {
    const Vector3f offset = position - m_location;
    const Vector3f alongAxis = dot(offset, m_axes) * m_axes;
    const float distance = length(cross(m_axes, offset));
    const float orbit = std::max(distance, m_epsilon);
    // An orbit of 0 arises on the axis when m_epsilon is 0 or less, and would divide by zero in
    // the radial part.
    if (!(distance <= m_range) || length(alongAxis) > m_height || position == m_location || orbit == 0)
        return zepZeroVector;

    const Vector3f relative = m_updateVelocity ? velocity - m_velocity : velocity;
    const Vector3f outwards = normalised(offset - alongAxis);
    const Vector3f around = cross(m_axes, outwards);
    const float speed = dot(around, relative);
    const float target = targetSpeed(distance);
    // This equals 3 * target - 2 * speed. For a target of 2 it gives 6 at rest, 2 at speed 2 and 0
    // at speed 3.
    const Vector3f tangential = normalised(around) * (spinGain * (target - speed) + speed);

    // For a target of 2, a speed of 2.5 is held as it is, but a speed of 4 is held only as 2.
    const float held = escapeRatio * target > speed ? speed : target;
    // The first term is the centripetal v * v / r, and the second opposes drift along the radius.
    // Held speed 2 on orbit 4 with outward drift 0.5 pulls inwards by 1.5.
    Vector3f radial = -outwards * (held * held / orbit + dot(outwards, relative));
    // Since orbit is at least m_epsilon, a minimum radius no larger than that has no effect.
    if (m_minRadius > orbit)
        radial = normalised(radial) * corePull;
    return limited((tangential + radial * m_gravitate) * m_strength, m_maxForce);
}

ZEP_BoundingBox ZEP_Vortex::boundingBox() const {
    // This sphere's radius reaches the cylinder's rim whatever the axis: range 3 and height 4 give
    // 5.
    return ZEP_BoundingBox::around(m_location, std::sqrt(m_range * m_range + m_height * m_height));
}

float ZEP_Vortex::targetSpeed(float distance) const {
    const float fadeStart = m_range * m_fadeRange;
    // The second test keeps the divisor below positive when m_fadeRange is 1 or more. The root
    // needs distance <= m_range, which forceAt has checked. With range 10 and fade share 0.7,
    // distance 9.25 gives sqrt(0.75 / 3) = 0.5 of the unfaded speed.
    const bool fades = distance >= fadeStart && fadeStart < m_range;
    return (fades ? std::sqrt((m_range - distance) / (m_range - fadeStart)) * distance : distance) * m_magnitude;
}
