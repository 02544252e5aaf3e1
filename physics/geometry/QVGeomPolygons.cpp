#include "physics/geometry/ConstrainedDelaunay.h"
#include "physics/geometry/Crossings.h"
#include "physics/geometry/Grid.h"
#include "physics/geometry/Identifier.h"
#include "physics/geometry/Lists.h"
#include "physics/geometry/QVGeom.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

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

ClipperLib::Paths clipOnGrid(const QVPointList& subject, const QVPointList& with, QVGeom::ClipOperation operation,
                             QVGeom::FillRule fill) {
    const std::optional<ClipperLib::Path> subjectPath = onGrid(subject);
    const std::optional<ClipperLib::Path> clipPath = onGrid(with);
    if (!subjectPath || !clipPath)
        return {};
    try {
        ClipperLib::Clipper clipper;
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
                                 QVGeom::FillRule fill) {
    const double z = QVGeom::bounds(subject).z();
    std::vector<QVPointList> polygons;
    for (const ClipperLib::Path& path : clipOnGrid(subject, with, operation, fill)) {
        QVPointList& polygon = polygons.emplace_back();
        for (const ClipperLib::IntPoint& point : path)
            polygon.emplace_back(double(point.X) / gridStepsPerUnit, double(point.Y) / gridStepsPerUnit, z);
        polygon.push_back(polygon.front());
        if (!QVGeom::isCounterClockWise(polygon))
            reverse(polygon);
    }
    return polygons;
}

/// The corners of triangles in grid steps, on the way back to units.
void appendTriangles(QVTriangleList& triangles, const QVPointList& corners, const QVBounds& bounds) {
    for (const QVPoint& corner : corners)
        triangles.push_back(bounds.vertexAt({corner.x / gridStepsPerUnit, corner.y / gridStepsPerUnit}, bounds.z()));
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

/// Holes that are not rings on the grid take nothing away.
ClipperLib::Paths holesOf(const PolygonWithHoles& shape) {
    ClipperLib::Paths holes;
    for (const QVGeom::PolygonNode* hole : shape.holes) {
        if (std::optional<ClipperLib::Path> path = onGrid(QVGeom::removeDuplicates(hole->vertices)))
            holes.push_back(std::move(*path));
    }
    return holes;
}

} // namespace

std::optional<std::vector<QVPointList>> QVGeom::clip(const QVPointList* subject, const QVPointList* with,
                                                     ClipOperation operation, FillRule fill) {
    if (!subject || !with)
        return {};
    return clipped(*subject, *with, operation, fill);
}

QVTriangleList QVGeom::triangulate(const QVPointList& outline) {
    // Clipper's time grows faster than the square of the crossings: 10,000 points of noise keep it for many minutes.
    if (const auto path = onGrid(outline); path && crossesItselfMoreThan(*path, maxCrossings))
        return {};
    const QVBounds box = bounds(outline);
    QVTriangleList triangles;
    // Each polygon is filled in grid steps, where its points are whole numbers, and a hole as solid as the rest.
    // Clipper rounds the points where it cuts edges to the grid, so that a loop may still touch or cross itself by a
    // step, or run back along itself on a row of the grid: the triangulation takes it as it is.
    for (const ClipperLib::Path& polygon : clipOnGrid(outline, outline, ClipOperation::intersect, FillRule::nonZero)) {
        // Each loop where it touches itself at a corner is filled whole on its own: a hole that touches the polygon at
        // a corner comes out as solid as one that Clipper hands on apart.
        for (const ClipperLib::Path& loop : loopsOf(polygon))
            appendTriangles(triangles, constrainedDelaunay(loop), box);
    }
    return triangles;
}

QVGeom::PolygonTree QVGeom::treeOfPolygons(const std::vector<QVPointList>& polygons) {
    PolygonTree tree;
    for (const QVPointList& polygon : polygons) {
        PolygonNode& node = tree.emplace_back(PolygonNode{.identifier = identifierOf(&polygon), .vertices = polygon});
        // One with a point that is not a number would be found around others by chance, and take them as its holes
        // from the polygon that they lie in; and it is never filled.
        const auto isFinite = [](const QVPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
        if (!std::all_of(polygon.begin(), polygon.end(), isFinite))
            continue;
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
        if (const std::optional<ClipperLib::Path> path = onGrid(outline))
            appendTriangles(triangles, constrainedDelaunay(*path, holesOf(shape)), bounds(outline));
    }
    return triangles;
}
