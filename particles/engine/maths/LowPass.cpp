/*
 * Derives a filter's pole from its cut-off by solving a quadratic.
 */
#include "particles/engine/maths/LowPass.h"

#include <cmath>
#include <numbers>

void zepLowPassCoefficients(float coefficients[2], float f) {
    if (!(f > 0 && f < 1))
        return;
    const double k = 4 - 2 * std::cos(std::numbers::pi * f);
    // The smaller root lies below 1, which keeps the filter stable: f = 0.5 gives k = 4, pole
    // 0.268 and gain 0.732.
    const double pole = (k - std::sqrt(k * k - 4)) / 2;
    coefficients[0] = static_cast<float>(-pole);
    coefficients[1] = static_cast<float>(1 - pole);
}
