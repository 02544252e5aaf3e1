#include "physics/model/BodyShape.h"

#include "physics/geometry/QVGeom.h"
#include "physics/model/Fixtures.h"
#include "physics/model/QVBox2DWorld.h"
#include "physics/model/Structures.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int circleSegments = 32;

/// In square metres. A triangle needs more to get a fixture.
constexpr double sliverArea = 0.02;

void completeCircle(BodyShape& shape) {
    const auto rimAt = [radius = shape.widthOrRadius](int step) {
        const double angle = step * 2 * std::numbers::pi / circleSegments;
        const double cos = std::cos(angle), sin = std::sin(angle);
        return QVVertex{.x = radius * cos, .y = radius * sin, .u = (cos + 1) / 2, .v = (sin + 1) / 2};
    };
    QVPointList outline;
    QVTriangleList fan;
    for (int step = 0; step < circleSegments; ++step) {
        const QVVertex rim = rimAt(step);
        outline.emplace_back(rim.x, rim.y);
        fan.insert(fan.end(), {{.u = 0.5, .v = 0.5}, rim, rimAt(step + 1)});
    }
    outline.push_back(outline.front());
    shape.vertices = lineStructure(outline);
    shape.triangles = trianglesStructure(fan);
}

void completeBox(BodyShape& shape) {
    const double x = shape.widthOrRadius / 2, y = shape.height / 2;
    const QVVertex lowerLeft{-x, -y, 0, 0, 0}, lowerRight{x, -y, 0, 1, 0};
    const QVVertex upperRight{x, y, 0, 1, 1}, upperLeft{-x, y, 0, 0, 1};
    shape.vertices = lineStructure({{-x, -y}, {x, -y}, {x, y}, {-x, y}, {-x, -y}});
    shape.triangles = trianglesStructure({lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
}

void completeChain(BodyShape& shape) {
    GFList points;
    for (const std::size_t index : QVGeom::distinctIndices(pointsOf(shape.vertices)))
        points.push_back(shape.vertices.memberAtIndex(index));
    if (shape.close && points.size() >= 2)
        points.push_back(points.front());
    shape.vertices = QCStructure(std::move(points));
}

template <class Point>
QVPoint inMetres(const Point& point, const QVBox2DWorld& world) {
    return {world.convertToWorld(point.x), world.convertToWorld(point.y)};
}

void addChain(const BodyShape& shape, Fixtures& fixtures, const QVBox2DWorld& world) {
    QVPointList points = pointsOf(shape.vertices);
    for (QVPoint& point : points)
        point = inMetres(point, world);
    fixtures.addChain(points, shape.close);
}

void addTriangles(const BodyShape& shape, Fixtures& fixtures, const QVBox2DWorld& world) {
    const QVTriangleList corners = cornersOf(shape.triangles);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const QVPoint a = inMetres(corners[i], world);
        const QVPoint b = inMetres(corners[i + 1], world);
        const QVPoint c = inMetres(corners[i + 2], world);
        if (QVGeom::area({a, b, c}) > sliverArea)
            fixtures.addTriangle({a, b, c});
    }
}

} // namespace

void BodyShape::complete() {
    if (type == ShapeType::circle)
        completeCircle(*this);
    else if (type == ShapeType::box)
        completeBox(*this);
    else if (vertices && !fill)
        completeChain(*this);
    else if (fill && type == ShapeType::polygon)
        triangles = vertices ? trianglesStructure(QVGeom::triangulate(pointsOf(vertices))) : QCStructure();
}

void BodyShape::addFixtures(Fixtures& fixtures, const QVBox2DWorld& world) const {
    if (type == ShapeType::circle)
        fixtures.addCircle(world.convertToWorld(widthOrRadius));
    else if (type == ShapeType::box)
        fixtures.addBox(world.convertToWorld(widthOrRadius), world.convertToWorld(height));
    else if (fill)
        addTriangles(*this, fixtures, world);
    else
        addChain(*this, fixtures, world);
}
