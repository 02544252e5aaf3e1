#pragma once

#include "strokes/common/Vec3f.h"
#include "strokes/ribbon/BoundedList.h"

/// The points of one ribbon, which fades and narrows to nothing at the oldest.
class VertexList : public BoundedList<Vec3f> {
public:
    void addVertex(Vec3f point) { m_items.push_back(point); }
    void addVertex(float x, float y, float z) { addVertex({x, y, z}); }

    /// Sends the vertices of a triangle strip that the caller has begun. `thickness` is half the full width, along y.
    void draw(const Color& colour, double thickness) const;
    /// The same with each point moved along x, by up to `amount`, by simplex noise.
    void drawNoised(const Color& colour, double thickness, double amount, double octaves, double persistence,
                    double scale) const;

private:
    void drawEdges(const Color& colour, double thickness, std::size_t index, float x) const;
};
