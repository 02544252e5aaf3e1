#pragma once

#include <cstddef>

/// The area that a list of corners covers, three to a triangle. Signed, so that a clockwise triangle spoils the sum.
template <class Corners>
double areaOf(const Corners& corners) {
    double sum = 0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const auto &a = corners.at(i), &b = corners.at(i + 1), &c = corners.at(i + 2);
        sum += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}
