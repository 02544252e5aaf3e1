#pragma once

#include "physics/geometry/QVPoint.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <optional>

/// Clipping works on whole thousandths of a unit, truncated toward zero.
inline constexpr double gridStepsPerUnit = 1000;

/// None when a coordinate is not finite or beyond Clipper's range.
inline std::optional<ClipperLib::Path> onGrid(const QVPointList& points) {
    const auto fits = [](double coordinate) { return std::abs(coordinate) < double(ClipperLib::hiRange); };
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const QVPoint& point : points) {
        const double x = point.x * gridStepsPerUnit;
        const double y = point.y * gridStepsPerUnit;
        if (!fits(x) || !fits(y))
            return {};
        path.emplace_back(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
    }
    return path;
}
