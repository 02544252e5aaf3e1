#include "physics/geometry/ConstrainedDelaunay.h"
#include "physics/geometry/Identifier.h"
#include "physics/geometry/Lists.h"
#include "physics/geometry/QVGeom.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double gridStepsPerUnit = 1000;

enum class Output { asItComes, strictlySimple };

ClipperLib::ClipType clipType(QVGeom::ClipOperation operation) {
    switch (operation) {
    case QVGeom::ClipOperation::unite:
        return ClipperLib::ctUnion;
    case QVGeom::ClipOperation::subtract:
        return ClipperLib::ctDifference;
    case QVGeom::ClipOperation::exclusiveOr:
        return ClipperLib::ctXor;
    default:
        return ClipperLib::ctIntersection;
    }
}

ClipperLib::PolyFillType fillType(QVGeom::FillRule fill) {
    switch (fill) {
    case QVGeom::FillRule::evenOdd:
        return ClipperLib::pftEvenOdd;
    case QVGeom::FillRule::negative:
        return ClipperLib::pftNegative;
    case QVGeom::FillRule::positive:
        return ClipperLib::pftPositive;
    default:
        return ClipperLib::pftNonZero;
    }
}

/// None when a coordinate is not finite or beyond Clipper's range.
std::optional<ClipperLib::Path> onGrid(const QVPointList& points) {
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

ClipperLib::Paths clipOnGrid(const QVPointList& subject, const QVPointList& with, QVGeom::ClipOperation operation,
                             QVGeom::FillRule fill, Output output) {
    const std::optional<ClipperLib::Path> subjectPath = onGrid(subject);
    const std::optional<ClipperLib::Path> clipPath = onGrid(with);
    if (!subjectPath || !clipPath)
        return {};
    try {
        ClipperLib::Clipper clipper(output == Output::strictlySimple ? ClipperLib::ioStrictlySimple : 0);
        clipper.AddPath(*subjectPath, ClipperLib::ptSubject, true);
        clipper.AddPath(*clipPath, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        clipper.Execute(clipType(operation), solution, fillType(fill));
        return solution;
    } catch (const ClipperLib::clipperException&) {
        return {};
    }
}

std::vector<QVPointList> clipped(const QVPointList& subject, const QVPointList& with, QVGeom::ClipOperation operation,
                                 QVGeom::FillRule fill, Output output) {
    const double z = QVGeom::bounds(subject).z();
    std::vector<QVPointList> polygons;
    for (const ClipperLib::Path& path : clipOnGrid(subject, with, operation, fill, output)) {
        QVPointList& polygon = polygons.emplace_back();
        for (const ClipperLib::IntPoint& point : path)
            polygon.emplace_back(double(point.X) / gridStepsPerUnit, double(point.Y) / gridStepsPerUnit, z);
        polygon.push_back(polygon.front());
        if (!QVGeom::isCounterClockWise(polygon))
            reverse(polygon);
    }
    return polygons;
}

/// Clipper's time grows faster than the square of the crossings: 10,000 points of noise keep it for many minutes.
/// They are counted by a sweep from the bottom up, which costs no more than Clipper's own.
bool crossesItselfTooOften(const QVPointList& outline) {
    struct Edge {
        QVPoint low;
        QVPoint high;

        bool separatesEndsOf(const Edge& other) const {
            return turn(low, high, other.low) * turn(low, high, other.high) < 0;
        }
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto [low, high] = std::ranges::minmax(outline[i], outline[(i + 1) % outline.size()], {}, &QVPoint::y);
        if (low.y <= high.y) // Not-a-number has no place in the order.
            edges.push_back({low, high});
    }
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.low.y; });

    std::vector<Edge> active;
    std::ptrdiff_t crossings = 0;
    for (const Edge& edge : edges) {
        std::erase_if(active, [&](const Edge& other) { return other.high.y <= edge.low.y; });
        crossings += std::ranges::count_if(
            active, [&](const Edge& other) { return edge.separatesEndsOf(other) && other.separatesEndsOf(edge); });
        if (crossings > QVGeom::maxCrossings)
            return true;
        active.push_back(edge);
    }
    return false;
}

void appendTriangles(QVTriangleList& triangles, const QVPointList& corners, const QVBounds& bounds) {
    for (const QVPoint& corner : corners)
        triangles.push_back(bounds.vertexAt(corner, bounds.z()));
}

bool contains(const QVGeom::PolygonNode& outer, const QVGeom::PolygonNode& inner) {
    return std::find(outer.contains.begin(), outer.contains.end(), inner.identifier) != outer.contains.end();
}

struct PolygonWithHoles {
    const QVGeom::PolygonNode* main;
    std::vector<const QVGeom::PolygonNode*> holes;
};

std::vector<PolygonWithHoles> shapesOf(const QVGeom::PolygonTree& tree) {
    std::vector<PolygonWithHoles> shapes;
    std::set<const QVGeom::PolygonNode*> holes;
    for (const QVGeom::PolygonNode& node : tree) {
        if (holes.contains(&node))
            continue;
        PolygonWithHoles& shape = shapes.emplace_back(PolygonWithHoles{.main = &node});
        for (const QVGeom::PolygonNode& other : tree) {
            if (contains(node, other) && holes.insert(&other).second)
                shape.holes.push_back(&other);
        }
    }
    std::erase_if(shapes, [&](const PolygonWithHoles& shape) { return holes.contains(shape.main); });
    return shapes;
}

/// A hole inside another takes nothing more away, and the triangulation would refuse it.
std::vector<QVPointList> outermostHoles(const PolygonWithHoles& shape) {
    std::vector<QVPointList> outlines;
    for (const QVGeom::PolygonNode* hole : shape.holes) {
        const auto surroundsHole = [hole](const QVGeom::PolygonNode* other) { return contains(*other, *hole); };
        if (std::none_of(shape.holes.begin(), shape.holes.end(), surroundsHole))
            outlines.push_back(QVGeom::removeDuplicates(hole->vertices));
    }
    return outlines;
}

} // namespace

std::optional<std::vector<QVPointList>> QVGeom::clip(const QVPointList* subject, const QVPointList* with,
                                                     ClipOperation operation, FillRule fill) {
    if (!subject || !with)
        return {};
    return clipped(*subject, *with, operation, fill, Output::asItComes);
}

QVTriangleList QVGeom::triangulate(const QVPointList& outline) {
    if (crossesItselfTooOften(outline))
        return {};
    const QVBounds box = bounds(outline);
    QVTriangleList triangles;
    // Strictly simple, because a polygon that touches itself changes shape when it loses the repeated point.
    for (const QVPointList& polygon :
         clipped(outline, outline, ClipOperation::intersect, FillRule::nonZero, Output::strictlySimple)) {
        const QVPointList ring = removeDuplicates(isCounterClockWise(polygon) ? polygon : reversedArray(polygon));
        appendTriangles(triangles, constrainedDelaunay(ring), box);
    }
    return triangles;
}

QVGeom::PolygonTree QVGeom::treeOfPolygons(const std::vector<QVPointList>& polygons) {
    PolygonTree tree;
    for (const QVPointList& polygon : polygons) {
        PolygonNode& node = tree.emplace_back(PolygonNode{.identifier = identifierOf(&polygon), .vertices = polygon});
        for (const QVPointList& other : polygons) {
            if (&other != &polygon && vertices2DContain(polygon, other))
                node.contains.push_back(identifierOf(&other));
        }
    }
    return tree;
}

QVTriangleList QVGeom::triangulateWithTree(const PolygonTree& tree) {
    QVTriangleList triangles;
    for (const PolygonWithHoles& shape : shapesOf(tree)) {
        const QVPointList outline = removeDuplicates(shape.main->vertices);
        appendTriangles(triangles, constrainedDelaunay(outline, outermostHoles(shape)), bounds(outline));
    }
    return triangles;
}
