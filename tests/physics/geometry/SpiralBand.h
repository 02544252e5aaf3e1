#pragma once

#include "physics/geometry/QVPoint.h"

#include <cmath>
#include <numbers>

/// A band `width` wide that winds `turns` times around the origin, out along its outer edge and back along its inner
/// one, with `perTurn` points a turn on each: a simple polygon of 2 · (turns · perTurn + 1) points. Its inner edge
/// starts at radius `inner`, and each turn takes both edges `pitch` further out. Coordinates are rounded to six
/// decimals, as a file of points would hold them.
inline QVPointList spiralBand(int turns, int perTurn = 100, double inner = 0.1, double width = 0.02,
                              double pitch = 0.1) {
    const auto rounded = [](double value) { return std::round(value * 1e6) / 1e6; };
    const int count = turns * perTurn;
    QVPointList band;
    band.reserve(2 * std::size_t(count + 1));
    const auto add = [&](int i, double start) {
        const double angle = 2 * std::numbers::pi * i / perTurn;
        const double radius = start + pitch * i / perTurn;
        band.emplace_back(rounded(radius * std::cos(angle)), rounded(radius * std::sin(angle)));
    };
    for (int i = 0; i <= count; ++i)
        add(i, inner + width);
    for (int i = count; i >= 0; --i)
        add(i, inner);
    return band;
}
