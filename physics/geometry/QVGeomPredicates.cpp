/*
 * Answers yes-or-no questions about outlines: direction, convexity, crossings and containment.
 * Direction and convexity rest on the counts from turnsOf, crossings on intersection2D for pairs
 * of edges, and containment on counting ray hits. Crossing tests use just the listed edges, while
 * turns and ray hits also wrap from the last point to the first.
 */
#include "physics/geometry/QVGeom.h"

#include <algorithm>

namespace {

// Straight continuations and repeated points have a cross product of 0 and count on neither side.
struct Turns {
    std::size_t left = 0;
    std::size_t right = 0;
};

Turns turnsOf(const QVPointList& points) {
    Turns turns;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double cross = turn(points[i], points[(i + 1) % count], points[(i + 2) % count]);
        turns.left += cross > 0;
        turns.right += cross < 0;
    }
    return turns;
}

bool edgesCross(const QVPointList& points, std::size_t edge, const QVPointList& others, std::size_t otherEdge) {
    return QVGeom::intersection2D({points[edge], points[edge + 1]}, {others[otherEdge], others[otherEdge + 1]})
        .has_value();
}

/// Whether a ray from (x, y) towards growing x meets the edge, whose lower end doesn't belong to it.
bool rayMeets(double x, double y, const QVPoint& a, const QVPoint& b) {
    // Leaving out the lower end makes a ray through a corner count once where the outline passes
    // upwards or downwards. Level edges never pass, so the division below can't be by zero.
    if (!(y > std::min(a.y, b.y) && y <= std::max(a.y, b.y) && x <= std::max(a.x, b.x)))
        return false;
    return a.x == b.x || x <= (y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
}

} // namespace

bool QVGeom::isCounterClockWise(const QVPointList& points) {
    const Turns turns = turnsOf(points);
    return turns.left > turns.right;
}

bool QVGeom::isConvex(const QVPointList& points) {
    const Turns turns = turnsOf(points);
    // Turns must exist, and to one side only: four left and none right pass, while points in a
    // line have neither and fail.
    return (turns.left > 0) != (turns.right > 0);
}

// Solves for the fractions along both segments where they meet; ends count as part of a segment.
// For (0,0)-(2,2) and (0,2)-(2,0) the denominator is -8 and both fractions are 0.5, which gives
// (1,1).
std::optional<QVPoint> QVGeom::intersection2D(const Segment& a, const Segment& b) {
    const QVPoint alongA(a[1].x - a[0].x, a[1].y - a[0].y);
    const QVPoint alongB(b[1].x - b[0].x, b[1].y - b[0].y);
    const QVPoint offset(a[0].x - b[0].x, a[0].y - b[0].y);
    const double denominator = alongA.x * alongB.y - alongA.y * alongB.x;
    // Parallel segments have no single crossing point, so even overlapping ones give none.
    if (denominator == 0)
        return {};
    const double onB = (alongA.x * offset.y - alongA.y * offset.x) / denominator;
    const double onA = (offset.y * alongB.x - offset.x * alongB.y) / denominator;
    if (onB >= 0 && onB <= 1 && onA >= 0 && onA <= 1)
        return QVPoint(a[0].x + alongA.x * onA, a[0].y + alongA.y * onA, 0);
    return {};
}

bool QVGeom::vertices2DAreIntersectingWith(const QVPointList& points, const QVPointList& others) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        for (std::size_t j = 0; j + 1 < others.size(); ++j) {
            if (edgesCross(points, i, others, j))
                return true;
        }
    }
    return false;
}

bool QVGeom::isSelfIntersecting(const QVPointList& points) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Starts two edges on because neighbours share a corner, which intersection2D would
        // report. The first and last edges are skipped for the same reason: in a closed square,
        // edges 0 and 3 meet at the start.
        for (std::size_t j = i + 2; j + 1 < points.size(); ++j) {
            const bool areFirstAndLast = i == 0 && j + 2 == points.size();
            if (!areFirstAndLast && edgesCross(points, i, points, j))
                return true;
        }
    }
    return false;
}

// Tests the box around the outline, borders included, not the outline itself. An empty list
// contains nothing, as its minima lie above its maxima.
bool QVGeom::pointXYZIsInside(double x, double y, double z, const QVPointList& points) {
    const QVBounds box = bounds(points);
    return box.minX <= x && x <= box.maxX && box.minY <= y && y <= box.maxY && box.minZ <= z && z <= box.maxZ;
}

// Each hit flips the answer, so an odd number of hits means inside. A repeated closing point adds
// an edge without height, which no ray meets.
bool QVGeom::vertices2DContainsXY(const QVPointList& points, double x, double y) {
    bool isInside = false;
    for (std::size_t i = 0; i < points.size(); ++i)
        isInside ^= rayMeets(x, y, points[i], points[(i + 1) % points.size()]);
    return isInside;
}

bool QVGeom::vertices2DContain(const QVPointList& outer, const QVPointList& inner) {
    // When no edges meet, the inner outline can't change sides, so its first point speaks for all
    // of it.
    return !inner.empty() && vertices2DContainsXY(outer, inner[0].x, inner[0].y) &&
           !vertices2DAreIntersectingWith(outer, inner);
}
