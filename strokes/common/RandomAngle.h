#pragma once

#include "strokes/common/Vec3f.h"

#include <cmath>
#include <cstdlib>

/// One draw from the C library's generator, taken as radians.
inline float randomAngle() {
    return static_cast<float>(std::rand());
}

/// Two draws: a point on the unit circle in x and y, and a z between -1 and 1.
inline Vec3f randomScatter() {
    const float around = randomAngle();
    const float along = randomAngle();
    return {std::cos(around), std::sin(around), std::cos(along)};
}
