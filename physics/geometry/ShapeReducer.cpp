#include "physics/geometry/ShapeReducer.h"

#include "physics/geometry/QVPoint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QVPoint placeOf(const ShapePoint& point) {
    return {point.latitude, point.longitude};
}

double distance(const ShapePoint& a, const ShapePoint& b) {
    const double dx = a.latitude - b.latitude;
    const double dy = a.longitude - b.longitude;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void Shape::addPoint(const ShapePoint& point) {
    m_points.push_back(point);
    m_needsSort = true;
}

std::vector<ShapePoint> Shape::points() const {
    std::vector<ShapePoint> points = m_points;
    if (m_needsSort) {
        std::stable_sort(points.begin(), points.end(),
                         [](const ShapePoint& a, const ShapePoint& b) { return a.sequence < b.sequence; });
    }
    return points;
}

Shape ShapeReducer::reduce(const Shape& shape, double tolerance) {
    const std::vector<ShapePoint> points = shape.points();
    if (!(tolerance > 0) || points.size() < 3)
        return shape;
    Shape reduced;
    reduced.addPoint(points.front());
    reduced.addPoint(points.back());
    douglasPeuckerReductionWithTolerance(tolerance, shape, reduced, 0, points.size() - 1);
    return reduced;
}

void ShapeReducer::douglasPeuckerReductionWithTolerance(double tolerance, const Shape& shape, Shape& output,
                                                        std::size_t firstIndex, std::size_t lastIndex) {
    const std::vector<ShapePoint> points = shape.points();
    if (std::max(firstIndex, lastIndex) >= points.size())
        return;
    // A stack of our own, since a zigzag nests as deep as it is long.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{firstIndex, lastIndex}};
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        std::size_t farthest = first;
        double largest = tolerance;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double away = orthogonalDistanceWithPoint(points[i], points[first], points[last]);
            if (away > largest) {
                largest = away;
                farthest = i;
            }
        }
        if (farthest != first) {
            output.addPoint(points[farthest]);
            pending.emplace_back(farthest, last);
            pending.emplace_back(first, farthest);
        }
    }
}

double ShapeReducer::orthogonalDistanceWithPoint(const ShapePoint& point, const ShapePoint& lineStart,
                                                 const ShapePoint& lineEnd) {
    const double base = distance(lineStart, lineEnd);
    if (base == 0)
        return distance(point, lineStart);
    return std::abs(turn(placeOf(lineStart), placeOf(lineEnd), placeOf(point))) / base;
}
