#pragma once

#include <functional>
#include <vector>

struct DrawnVertex {
    double x, y, z; ///< In host units, to about 1e-5.
    float red, green, blue, alpha;
    float s, t;
};

/// One vertex for a point, two for a line, three for a triangle. OpenGL hands quads and strips back as triangles,
/// cut at the edges of the view.
using DrawnPrimitive = std::vector<DrawnVertex>;

/// What `draw` sends to the current context, read back through OpenGL's feedback mode. Positions are taken back
/// through the matrices and the viewport that were current before the call: on a canvas, the frame's view.
std::vector<DrawnPrimitive> drawnBy(const std::function<void()>& draw, std::size_t maxVertices = 100'000);

/// The vertices of all the primitives, in order.
std::vector<DrawnVertex> verticesOf(const std::vector<DrawnPrimitive>& primitives);
