#pragma once

#include "strokes/common/Vec3f.h"

/// A point in double precision that can draw itself.
struct Vertex : Vec3d {
    Vertex(double x, double y, double z = 0) : Vec3d{x, y, z} {}

    /// As a single OpenGL point.
    void draw() const;
};
