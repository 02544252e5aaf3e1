/*
 * Lets test failures print vectors and colours in readable form and compares vectors by distance,
 * within one shared tolerance.
 */
#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/engine/maths/Vector3T.h"

#include <gmock/gmock.h>

#include <ostream>

inline void PrintTo(const Vector3f& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline void PrintTo(const ZEP_Rgba& c, std::ostream* out) {
    *out << "(" << c.m_r << ", " << c.m_g << ", " << c.m_b << ", " << c.m_a << ", " << c.m_t << ")";
}

inline constexpr float nearEnough = 1e-4f;

MATCHER_P3(IsAt, x, y, z, "") {
    // A NaN in any component makes the comparison false, so it never matches.
    return length(arg - Vector3f{float(x), float(y), float(z)}) < nearEnough;
}

/// For `Pointwise`.
MATCHER(Coincide, "") {
    return length(std::get<0>(arg) - std::get<1>(arg)) < nearEnough;
}
