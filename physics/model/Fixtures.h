#pragma once

#include "physics/geometry/QVPoint.h"

#include <box2d/b2_fixture.h>

#include <array>

/// What all the fixtures of a body are made of.
struct Material {
    double density = 1; ///< Kilograms to a square metre.
    double restitution = 0.3;
    double friction = 0.3;
    bool isSensor = false;
};

/// Gives a Box2D body its fixtures, in metres from its origin, and leaves out whatever Box2D would reject.
class Fixtures {
public:
    Fixtures(b2Body& body, const Material& material);

    void addCircle(double radius);
    void addBox(double width, double height);
    void addTriangle(const std::array<QVPoint, 3>& corners);
    /// Segments that stop bodies from both sides.
    void addChain(const QVPointList& points, bool close);

    /// Gives the body the mass of the fixtures added; without any, 1 kg and no inertia.
    void finish();

    /// Changes the material of a body's fixtures. Its mass stays.
    static void setMaterial(b2Body& body, const Material& material);

private:
    void add(const b2Shape& shape);
    void addEdge(b2Vec2 from, b2Vec2 to);

    b2Body& m_body;
    Material m_material;
};
