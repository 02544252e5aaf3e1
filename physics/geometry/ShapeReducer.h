#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A point of a polyline that remembers its place in it.
struct ShapePoint {
    double latitude = 0;  ///< x
    double longitude = 0; ///< y
    std::uint32_t sequence = 0;
};

/// A polyline whose points may be added in any order.
class Shape {
public:
    void addPoint(const ShapePoint& point);
    /// By ascending sequence while the shape needs a sort, else as stored.
    std::vector<ShapePoint> points() const;

    const std::vector<ShapePoint>& storedPoints() const { return m_points; }
    void setStoredPoints(std::vector<ShapePoint> points) { m_points = std::move(points); }
    bool needsSort() const { return m_needsSort; }
    void setNeedsSort(bool needsSort) { m_needsSort = needsSort; }

private:
    std::vector<ShapePoint> m_points;
    bool m_needsSort = false;
};

/// Douglas–Peucker reduction of a polyline.
class ShapeReducer {
public:
    /// The shape as it is when the tolerance is not above 0 or it has fewer than three points.
    static Shape reduce(const Shape& shape, double tolerance);
    /// Adds to `output` the points strictly between two indices that the tolerance doesn't let go.
    static void douglasPeuckerReductionWithTolerance(double tolerance, const Shape& shape, Shape& output,
                                                     std::size_t firstIndex, std::size_t lastIndex);
    /// From a point to the line through two others, or to their place when they coincide.
    static double orthogonalDistanceWithPoint(const ShapePoint& point, const ShapePoint& lineStart,
                                              const ShapePoint& lineEnd);
};
