#pragma once

#include <cstddef>
#include <limits>
#include <vector>

/// A point of an outline, which stands for a list of two or more numbers.
struct QVPoint {
    QVPoint() = default;
    QVPoint(double x, double y) : x(x), y(y) {}
    QVPoint(double x, double y, double z) : x(x), y(y), z(z), members(3) {}

    /// What the transforms take as z: only a point of exactly three members has one for them.
    double zOrZero() const { return members == 3 ? z : 0; }

    bool operator==(const QVPoint&) const = default;

    double x = 0;
    double y = 0;
    double z = 0; ///< 0 in a point of two members.
    std::size_t members = 2;
};

using QVPointList = std::vector<QVPoint>;

/// A corner of a triangle, with its texture coordinates.
struct QVVertex {
    double x = 0;
    double y = 0;
    double z = 0;
    double u = 0;
    double v = 0;

    bool operator==(const QVVertex&) const = default;
};

/// Three consecutive vertices to a triangle.
using QVTriangleList = std::vector<QVVertex>;

/// The box around some points. That of no points has its minima above its maxima.
struct QVBounds {
    static constexpr double largest = std::numeric_limits<double>::max();

    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    double depth() const { return maxZ - minZ; }

    /// The centre.
    double x() const { return minX + width() / 2; }
    double y() const { return minY + height() / 2; }
    double z() const { return minZ + depth() / 2; }

    /// The corner at a point, with the texture coordinates of an image that is laid over the box.
    QVVertex vertexAt(const QVPoint& point, double z) const {
        return {point.x, point.y, z, (point.x - minX) / width(), (point.y - minY) / height()};
    }

    double minX = largest;
    double maxX = -largest;
    double minY = largest;
    double maxY = -largest;
    double minZ = largest;
    double maxZ = -largest;
};

/// Above 0 where the path p, q, r turns left at q, below 0 where it turns right: twice the triangle's signed area.
inline double turn(const QVPoint& p, const QVPoint& q, const QVPoint& r) {
    return (q.x - p.x) * (r.y - q.y) - (r.x - q.x) * (q.y - p.y);
}
