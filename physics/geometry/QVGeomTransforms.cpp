/*
 * Moves, turns, scales and mirrors outlines by passing each point through mapped, which returns a
 * new list of the same length and order. Several transforms first take the centre of the bounds as
 * their fixed point. For an empty list that centre is meaningless, but no point then uses it.
 */
#include "physics/geometry/QVGeom.h"

#include <cmath>

namespace {

template <class Transform>
QVPointList mapped(const QVPointList& points, Transform transform) {
    QVPointList result;
    result.reserve(points.size());
    for (const QVPoint& point : points)
        result.push_back(transform(point));
    return result;
}

} // namespace

// The angle is in radians, and a quarter turn takes (1, 0) to (0, 1) around the origin. Passing
// `about` lets several outlines turn around one centre. The results have two members, so z is
// lost.
QVPointList QVGeom::rotate(const QVPointList& points, double angle, const std::optional<QVBounds>& about) {
    const QVBounds box = about ? *about : bounds(points);
    const double cos = std::cos(angle), sin = std::sin(angle);
    return mapped(points, [&](const QVPoint& point) {
        const double dx = point.x - box.x();
        const double dy = point.y - box.y();
        return QVPoint(box.x() + dx * cos - dy * sin, box.y() + dx * sin + dy * cos);
    });
}

// Turns around the origin, first about x, then y, then z, and another order gives other results:
// with quarter turns about x and z, (0,1,0) goes to (0,0,1) and stays there, whereas z first would
// end at (-1,0,0).
QVPointList QVGeom::rotateXYZ(const QVPointList& points, double angleX, double angleY, double angleZ) {
    const double cosX = std::cos(angleX), sinX = std::sin(angleX);
    const double cosY = std::cos(angleY), sinY = std::sin(angleY);
    const double cosZ = std::cos(angleZ), sinZ = std::sin(angleZ);
    return mapped(points, [&](const QVPoint& point) {
        const double y1 = point.y * cosX - point.zOrZero() * sinX;
        const double z1 = point.y * sinX + point.zOrZero() * cosX;
        const double x2 = point.x * cosY + z1 * sinY;
        const double z2 = -point.x * sinY + z1 * cosY;
        return QVPoint(x2 * cosZ - y1 * sinZ, x2 * sinZ + y1 * cosZ, z2);
    });
}

QVPointList QVGeom::scale(const QVPointList& points, double x, double y, double z) {
    const QVBounds box = bounds(points);
    return mapped(points, [&](const QVPoint& point) {
        // The centre is not added back, so x and y end up around the origin: 2 to 6 scaled by 2
        // becomes -4 to 4. A point without its own z gets the centre's, unscaled.
        return QVPoint((point.x - box.x()) * x, (point.y - box.y()) * y,
                       point.members == 3 ? (point.z - box.z()) * z : box.z());
    });
}

QVPointList QVGeom::translate(const QVPointList& points, double x, double y, double z) {
    return mapped(points, [&](const QVPoint& point) { return QVPoint(point.x + x, point.y + y, point.zOrZero() + z); });
}

// Mirroring about the centre keeps the box in place: between 2 and 6, x = 2 becomes 6. Left turns
// become right turns, so isCounterClockWise may answer differently afterwards.
QVPointList QVGeom::flipHorizontal(const QVPointList& points) {
    const double centre = bounds(points).x();
    return mapped(points,
                  [&](const QVPoint& point) { return QVPoint(2 * centre - point.x, point.y, point.zOrZero()); });
}

QVPointList QVGeom::flipVertical(const QVPointList& points) {
    const double centre = bounds(points).y();
    return mapped(points,
                  [&](const QVPoint& point) { return QVPoint(point.x, 2 * centre - point.y, point.zOrZero()); });
}

QVPointList QVGeom::flipDepth(const QVPointList& points) {
    const double centre = bounds(points).z();
    return mapped(points, [&](const QVPoint& point) { return QVPoint(point.x, point.y, 2 * centre - point.z); });
}
