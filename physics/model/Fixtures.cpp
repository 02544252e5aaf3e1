#include "physics/model/Fixtures.h"

#include "physics/model/WorkingRange.h"

#include <box2d/box2d.h>

namespace {

/// In square metres. Box2D insists on more than its epsilon, after its own rounding.
constexpr double smallestArea = 4 * b2_epsilon;

/// A difference of single-precision products that is smaller than this share of them may be rounding error.
constexpr float roundingShare = 16 * b2_epsilon;

bool isWithinReach(const QVPoint& point) {
    return extentRange.contains(point.x) && extentRange.contains(point.y);
}

b2Vec2 narrowed(const QVPoint& point) {
    return {extentRange.narrow(point.x), extentRange.narrow(point.y)};
}

bool areApart(b2Vec2 a, b2Vec2 b) {
    return b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop;
}

/// Whether Box2D will find three corners that don't lie in a line.
bool isProperTriangle(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    const double doubleArea = std::abs(turn({a.x, a.y}, {b.x, b.y}, {c.x, c.y}));
    const float longestSquared = std::max({b2DistanceSquared(a, b), b2DistanceSquared(b, c), b2DistanceSquared(c, a)});
    return areApart(a, b) && areApart(b, c) && areApart(c, a) && doubleArea > 2 * smallestArea &&
           doubleArea > roundingShare * longestSquared;
}

/// The sums that Box2D makes itself: inertia about the body's origin.
b2MassData massOf(const b2Body& body, float density) {
    b2MassData total{.mass = 0, .center = {0, 0}, .I = 0};
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData part;
        fixture->GetShape()->ComputeMass(&part, density);
        total.mass += part.mass;
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    if (total.mass > 0)
        total.center *= 1 / total.mass;
    return total;
}

} // namespace

Fixtures::Fixtures(b2Body& body, const Material& material) : m_body(body), m_material(material) {}

void Fixtures::addCircle(double radius) {
    if (!(radius > 0 && b2_pi * radius * radius > smallestArea))
        return;
    b2CircleShape circle;
    circle.m_radius = extentRange.narrow(radius);
    add(circle);
}

void Fixtures::addBox(double width, double height) {
    const float halfWidth = extentRange.narrow(width / 2);
    const float halfHeight = extentRange.narrow(height / 2);
    if (!(halfWidth > 0 && 4.0 * halfWidth * halfHeight > smallestArea))
        return;
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    add(box);
}

void Fixtures::addTriangle(const std::array<QVPoint, 3>& corners) {
    if (!std::all_of(corners.begin(), corners.end(), isWithinReach))
        return;
    const b2Vec2 points[] = {narrowed(corners[0]), narrowed(corners[1]), narrowed(corners[2])};
    if (!isProperTriangle(points[0], points[1], points[2]))
        return;
    b2PolygonShape triangle;
    triangle.Set(points, std::size(points));
    add(triangle);
}

void Fixtures::addChain(const QVPointList& points, bool close) {
    std::vector<b2Vec2> chain;
    for (const QVPoint& point : points) {
        if (isWithinReach(point) && (chain.empty() || areApart(chain.back(), narrowed(point))))
            chain.push_back(narrowed(point));
    }
    while (close && chain.size() > 2 && !areApart(chain.back(), chain.front()))
        chain.pop_back();
    if (close && chain.size() > 2)
        chain.push_back(chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i)
        addEdge(chain[i - 1], chain[i]);
}

void Fixtures::finish() {
    setMaterial(m_body, m_material);
    if (m_body.GetType() != b2_dynamicBody)
        return;

    b2MassData mass{.mass = 1, .center = {0, 0}, .I = 0};
    const double area = massOf(m_body, 1).mass;
    if (area > 0 && m_material.density > 0) {
        const WorkingRange densities{massRange.lowest / area, massRange.highest / area};
        mass = massOf(m_body, densities.narrow(m_material.density));
        // Box2D takes the centre's offset out of the inertia again and must find something left, which rounding
        // doesn't grant a small shape far from its body's origin.
        mass.I = std::max(mass.I, mass.mass * b2Dot(mass.center, mass.center) * (1 + roundingShare));
    }
    m_body.SetMassData(&mass);
}

void Fixtures::setMaterial(b2Body& body, const Material& material) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetDensity(densityRange.narrow(material.density));
        fixture->SetRestitution(coefficientRange.narrow(material.restitution));
        fixture->SetFriction(coefficientRange.narrow(material.friction));
        fixture->SetSensor(material.isSensor);
    }
}

void Fixtures::add(const b2Shape& shape) {
    // Without density, so that Box2D leaves the mass to `finish`.
    m_body.CreateFixture(&shape, 0);
}

void Fixtures::addEdge(b2Vec2 from, b2Vec2 to) {
    // Box2D's own chains stop bodies from one side only.
    b2EdgeShape edge;
    edge.SetTwoSided(from, to);
    add(edge);
}
