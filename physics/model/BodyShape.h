#pragma once

#include "host/api/values/QCStructure.h"

class Fixtures;
class QVBox2DWorld;

enum class ShapeType { circle = 0, box = 1, polygon = 2, triangles = 3 };

/// The form of a body, in host units from its centre.
struct BodyShape {
    bool isCircleOrBox() const { return type == ShapeType::circle || type == ShapeType::box; }

    /// Works out what follows from the rest: the outline and triangles of a circle or box, the triangles of a filled
    /// polygon, and for an unfilled one the outline without repeats, closed if it is to be.
    void complete();
    /// Of a shape that is complete.
    void addFixtures(Fixtures& fixtures, const QVBox2DWorld& world) const;

    ShapeType type = ShapeType::circle;
    double widthOrRadius = 0;
    double height = 0;
    bool fill = true;      ///< Without it an outline is a chain of segments.
    bool close = true;     ///< Whether that chain is a loop.
    QCStructure vertices;  ///< A Line Structure, or none.
    QCStructure triangles; ///< A Triangles Structure, or none.
};
