#include "physics/geometry/ConstrainedDelaunay.h"
#include "physics/geometry/Crossings.h"
#include "physics/geometry/Grid.h"
#include "physics/geometry/Identifier.h"
#include "physics/geometry/Lists.h"
#include "physics/geometry/QVGeom.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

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

struct GridPointHash {
    std::size_t operator()(const ClipperLib::IntPoint& point) const {
        return std::hash<ClipperLib::cInt>{}(point.X) ^ (std::hash<ClipperLib::cInt>{}(point.Y) * 0x9e3779b97f4a7c15);
    }
};

/// The loops into which a ring divides where it comes back to a point that it passed, so that none touches itself.
/// Taken apart, they keep the shape that the ring had, where dropping the repeated point would cut across it.
std::vector<QVPointList> loopsOf(const ClipperLib::Path& ring) {
    std::vector<ClipperLib::Path> loops;
    ClipperLib::Path open;
    std::unordered_map<ClipperLib::IntPoint, std::size_t, GridPointHash> indexInOpen;
    for (const ClipperLib::IntPoint& point : ring) {
        const auto [seen, isNew] = indexInOpen.try_emplace(point, open.size());
        if (isNew) {
            open.push_back(point);
            continue;
        }
        const std::size_t start = seen->second;
        for (std::size_t i = start + 1; i < open.size(); ++i)
            indexInOpen.erase(open[i]);
        loops.emplace_back(open.begin() + std::ptrdiff_t(start), open.end());
        open.resize(start + 1);
    }
    loops.push_back(std::move(open));

    std::vector<QVPointList> outlines;
    for (const ClipperLib::Path& loop : loops) {
        if (loop.size() < 3)
            continue;
        QVPointList& outline = outlines.emplace_back();
        outline.reserve(loop.size());
        for (const ClipperLib::IntPoint& point : loop)
            outline.emplace_back(double(point.X), double(point.Y));
    }
    return outlines;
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
    // step, or run back along itself on a row of the grid: such a loop is not valid, and it is repaired before it is
    // triangulated. The triangles come out counter-clockwise whichever way it runs.
    for (const ClipperLib::Path& polygon : clipOnGrid(outline, outline, ClipOperation::intersect, FillRule::nonZero)) {
        for (const QVPointList& loop : loopsOf(polygon)) {
            for (const QVPoint& corner : constrainedDelaunay(loop))
                triangles.push_back(box.vertexAt({corner.x / gridStepsPerUnit, corner.y / gridStepsPerUnit}, box.z()));
        }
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
