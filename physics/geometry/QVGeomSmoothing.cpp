/*
 * Rounds outlines by laying a cubic Bézier curve over each edge. controlPointsIn derives the two
 * control points of an edge from its neighbours, smoothEdge samples the curve between its ends,
 * and curveOver joins the two steps. smoothEdgeIn puts the samples of one edge into the outline,
 * while smooth strings together those of all edges and leaves the corners out.
 */
#include "physics/geometry/QVGeom.h"

#include <cmath>

namespace {

/// The share of the first of two edges in their joint length.
double shareOfFirst(const QVPoint& a, const QVPoint& b, const QVPoint& c) {
    const double first = std::hypot(b.x - a.x, b.y - a.y);
    const double both = first + std::hypot(c.x - b.x, c.y - b.y);
    // Three coinciding points have no length to share, and 0 avoids dividing by it.
    return both > 0 ? first / both : 0;
}

/// One coordinate of the control point at b, between a and c, for the edge whose middle is `middle`.
double controlAt(double a, double b, double c, double share, double middle, double smoothness) {
    // Splits the line between the two edge middles by the edges' lengths and moves the control
    // point from b by the offset from there to `middle`. With a = 0, b = 2, c = 6, share 1/3 and
    // middle 4, the split is at 2, so smoothness 1 gives 4 and 0.5 gives 3. Smoothness 0 leaves it
    // on the corner, and the edge straight.
    const double before = (a + b) / 2;
    const double after = (b + c) / 2;
    return b + (middle - (before + (after - before) * share)) * smoothness;
}

/// Walks one coordinate of a cubic Bézier curve in steps of h by forward differences.
class CubicWalk {
public:
    CubicWalk(double start, double control1, double control2, double end, double h) : m_value(start) {
        // Coefficients of the curve as a polynomial in t; the differences below are those at t =
        // 0.
        const double a = end - start + 3 * (control1 - control2);
        const double b = 3 * (start - 2 * control1 + control2);
        const double c = 3 * (control1 - start);
        m_first = a * h * h * h + b * h * h + c * h;
        m_second = 2 * b * h * h;
        m_third = 6 * a * h * h * h;
    }

    // The first call gives the value at h, not the start. The order matters: the second difference
    // must take in the third before it is added to the first. From 0 to 1 with both controls at 0
    // and h = 0.5, the calls give 0.125 and then 1.
    double next() {
        m_value += m_first;
        m_second += m_third;
        m_first += m_second;
        return m_value;
    }

private:
    double m_value;
    double m_first;
    double m_second;
    double m_third;
};

/// None when the outline has no such edge.
std::optional<QVPointList> curveOver(const QVPointList& points, std::size_t edge, double smoothness, int steps) {
    const std::optional<QVGeom::ControlPoints> control = QVGeom::controlPointsIn(points, edge, smoothness);
    // On an open outline controlPointsIn also accepts the edge from the last point back to the
    // first, which has no second point in the list.
    if (!control || edge + 1 >= points.size())
        return {};
    return QVGeom::smoothEdge({points[edge], points[edge + 1]}, *control, steps);
}

} // namespace

std::optional<QVGeom::ControlPoints> QVGeom::controlPointsIn(const QVPointList& points, std::size_t edge,
                                                             double smoothness) {
    const bool isClosed = !points.empty() && points.front().x == points.back().x && points.front().y == points.back().y;
    // The repeated closing point is not counted, so that the neighbours found by wrapping around
    // are different corners. A single point counts as closed and leaves 0, which ends in the
    // return below before any division by count.
    const std::size_t count = points.size() - isClosed;
    if (edge >= count)
        return {};
    const QVPoint& p0 = points[(edge + count - 1) % count];
    const QVPoint& p1 = points[edge];
    const QVPoint& p2 = points[(edge + 1) % count];
    const QVPoint& p3 = points[(edge + 2) % count];
    const QVPoint middle((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const double share1 = shareOfFirst(p0, p1, p2);
    const double share2 = shareOfFirst(p1, p2, p3);
    return ControlPoints{.x1 = controlAt(p0.x, p1.x, p2.x, share1, middle.x, smoothness),
                         .y1 = controlAt(p0.y, p1.y, p2.y, share1, middle.y, smoothness),
                         .x2 = controlAt(p1.x, p2.x, p3.x, share2, middle.x, smoothness),
                         .y2 = controlAt(p1.y, p2.y, p3.y, share2, middle.y, smoothness)};
}

QVPointList QVGeom::smoothEdge(const Segment& edge, const ControlPoints& control, int steps) {
    // The samples lie strictly between the ends: 3 steps give t = 0.25, 0.5 and 0.75.
    const double h = 1 / (steps + 1.0);
    CubicWalk x(edge[0].x, control.x1, control.x2, edge[1].x, h);
    CubicWalk y(edge[0].y, control.y1, control.y2, edge[1].y, h);
    QVPointList result;
    for (int step = 0; step < steps; ++step)
        result.emplace_back(x.next(), y.next(), edge[0].z);
    return result;
}

QVPointList QVGeom::smoothEdgeIn(const QVPointList& points, std::size_t edge, double smoothness, int steps) {
    std::optional<QVPointList> curve = curveOver(points, edge, smoothness, steps);
    if (!curve)
        return {};
    // Just the new points get the middle height of the outline; the corners keep their own z.
    const double z = bounds(points).z();
    for (QVPoint& point : *curve)
        point.z = z;
    return insert(*curve, points, {}, {.location = edge + 1});
}

QVPointList QVGeom::smooth(const QVPointList& points, double smoothness, int steps, bool close) {
    QVPointList result;
    // Ends at the first edge that has no curve. A closed square with 3 steps gives 12 points, or
    // 13 with close.
    for (std::size_t edge = 0; const auto curve = curveOver(points, edge, smoothness, steps); ++edge)
        result.insert(result.end(), curve->begin(), curve->end());
    if (close && !result.empty())
        result.push_back(result.front());
    return result;
}
