/*
 * Measures outlines: their area, box and length, and the edge or point at a given fraction of that
 * length. Lookups by fraction go through placeAt, which walks the edges against the total from
 * perimeter and answers with an edge and a fraction of it. Outlines are taken as listed for the
 * length, so a closing edge counts there only if the first point is repeated at the end.
 */
#include "physics/geometry/QVGeom.h"

#include <algorithm>
#include <cmath>

namespace {

/// Lets the fraction 1 find the last edge although the edges' shares add up to a little less.
constexpr double fractionTolerance = 1e-6;

template <class Point>
void include(QVBounds& bounds, const Point& point) {
    // The bound stands first because std::min and std::max return their first argument when a
    // comparison with NaN fails: a NaN coordinate leaves the box as it was.
    bounds.minX = std::min(bounds.minX, point.x);
    bounds.maxX = std::max(bounds.maxX, point.x);
    bounds.minY = std::min(bounds.minY, point.y);
    bounds.maxY = std::max(bounds.maxY, point.y);
    bounds.minZ = std::min(bounds.minZ, point.z);
    bounds.maxZ = std::max(bounds.maxZ, point.z);
}

template <class Point>
QVBounds boundsOf(const std::vector<Point>& points) {
    QVBounds bounds;
    for (const Point& point : points)
        include(bounds, point);
    return bounds;
}

double distance(const QVPoint& from, const QVPoint& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // The first point alone decides whether z counts, whatever the second one has.
    const double dz = from.members == 2 ? 0 : to.z - from.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Place {
    std::size_t edge;
    double fraction; ///< Of that edge.
};

std::optional<Place> placeAt(const QVPointList& points, double fraction) {
    const double total = QVGeom::perimeter(points);
    double start = 0;
    for (std::size_t edge = 0; edge + 1 < points.size(); ++edge) {
        const double end = start + distance(points[edge], points[edge + 1]) / total;
        // Edge 0 leaves out its end, later edges include theirs: with edges of lengths 3 and 1,
        // the fraction 0.75 is not below the end of edge 0 and becomes the start of edge 1. An
        // outline without length makes the shares NaN, so nothing matches.
        if (start <= fraction && (edge == 0 ? fraction < end : fraction <= end + fractionTolerance))
            return Place{edge, end > start ? (fraction - start) / (end - start) : 0};
        start = end;
    }
    return {};
}

} // namespace

// Adds up signed trapezoids between the edges and the y axis, the edge from the last point to the
// first included. The sign depends on the direction and is dropped: a counterclockwise unit square
// sums to -2 and gives 1.
double QVGeom::area(const QVPointList& points) {
    double sum = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += (points[j].y - points[i].y) * (points[j].x + points[i].x);
    return std::abs(sum / 2);
}

QVBounds QVGeom::bounds(const QVPointList& points) {
    return boundsOf(points);
}

QVBounds QVGeom::boundsOfKeyed(const std::map<std::string, QVPoint>& points) {
    QVBounds bounds;
    for (const auto& [key, point] : points)
        include(bounds, point);
    return bounds;
}

QVBounds QVGeom::trianglesBounds(const QVTriangleList& triangles) {
    return boundsOf(triangles);
}

double QVGeom::perimeter(const QVPointList& points) {
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += distance(points[i - 1], points[i]);
    return sum;
}

std::optional<double> QVGeom::edgeLengthIn(const QVPointList& points, std::size_t index1, std::size_t index2) {
    if (std::max(index1, index2) >= points.size())
        return {};
    return distance(points[index1], points[index2]);
}

// The result 0 means the first edge or no match, as for the fraction 1 on a single edge.
std::size_t QVGeom::edgeIndexIn(const QVPointList& points, double fraction) {
    const std::optional<Place> place = placeAt(points, fraction);
    return place ? place->edge : 0;
}

std::optional<QVPoint> QVGeom::pointIn(const QVPointList& points, std::size_t index1, std::size_t index2,
                                       double fraction) {
    if (std::max(index1, index2) >= points.size())
        return {};
    const auto mix = [fraction](double from, double to) { return from * (1 - fraction) + to * fraction; };
    const QVPoint& from = points[index1];
    const QVPoint& to = points[index2];
    return QVPoint(mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z));
}

// Where placeAt finds no edge, the last point is the answer, rebuilt with three members like the
// interpolated ones.
std::optional<QVPoint> QVGeom::pointIn(const QVPointList& points, double fraction) {
    if (const std::optional<Place> place = placeAt(points, fraction))
        return pointIn(points, place->edge, place->edge + 1, place->fraction);
    if (points.empty())
        return {};
    return QVPoint(points.back().x, points.back().y, points.back().z);
}
