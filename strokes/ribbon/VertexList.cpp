/*
 * Emits two vertices for each stored point, one on either side along y, which the caller's
 * triangle strip joins into a ribbon. The two draw forms differ only in the x they hand to
 * drawEdges. One ramp value per point sets its colour, width and texture coordinate together.
 */
#include "strokes/ribbon/VertexList.h"

#include "strokes/noise/SimplexNoise.h"
#include "strokes/ribbon/StrokeStyle.h"

void VertexList::draw(const Color& colour, double thickness) const {
    for (std::size_t k = 0; k < m_items.size(); ++k)
        drawEdges(colour, thickness, k, m_items[k].x);
}

void VertexList::drawNoised(const Color& colour, double thickness, double amount, double octaves, double persistence,
                            double scale) const {
    const auto range = static_cast<float>(amount);
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const Vec3f point = m_items[k];
        // The one-based index is the third noise coordinate, so points at the same x and y can
        // still shift differently.
        const float shift =
            simplexScaledNoise(static_cast<float>(octaves), static_cast<float>(persistence), static_cast<float>(scale),
                               -range, range, point.x, point.y, static_cast<float>(k + 1));
        drawEdges(colour, thickness, k, point.x + shift);
    }
}

void VertexList::drawEdges(const Color& colour, double thickness, std::size_t index, float x) const {
    const Vec3f point = m_items[index];
    const double ramp = rampAt(index);
    setRampedColour(colour, ramp);
    glTexCoord2d(ramp, 0);
    // A thickness of 0.2 and a ramp of 0.5 put the edges 0.1 to either side.
    glVertex3f(x, static_cast<float>(point.y + thickness * ramp), point.z);
    glTexCoord2d(ramp, 1);
    glVertex3f(x, static_cast<float>(point.y - thickness * ramp), point.z);
}
