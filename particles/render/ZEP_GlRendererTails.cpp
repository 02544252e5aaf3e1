// Tails, through a particle's history or along a spline.

#include "particles/render/ZEP_GlRenderer.h"
#include "particles/render/shapes/ZEP_ShapedParticles.h"

namespace {

/// Tails keep this share of a cell's side away from its edges, so that its neighbours don't bleed in.
constexpr float cellInset = 0.05f;

// Shorter tails are padded to this many knots by repeating their last point.
constexpr int leastSplineKnots = 4;
// Measured in spline time, where neighbouring knots are 1 apart. Four knots span 0 to 3 and so
// give about thirty samples.
constexpr float splineStep = 0.1f;

/// The way that a tail moves at one of its entries.
Vector3f directionAt(const ZEP_TailParticle& tail, unsigned age) {
    // Needs at least one entry, or the unsigned subtraction would wrap around.
    const unsigned oldest = tail.entryCount() - 1;
    // Points from an older entry to the next younger one, which is the way the particle travelled.
    const auto stepFrom = [&](unsigned older) { return tail.entry(older - 1).position - tail.entry(older).position; };
    if (oldest == 0)
        return tail.entry(0).velocity;
    if (age == 0)
        return stepFrom(1);
    if (age == oldest)
        return stepFrom(age);
    // Both steps are normalised so that a long one doesn't outweigh a short one: (10, 0, 0) and
    // (0, 1, 0) give (1, 1, 0). The sum is not of unit length.
    return normalised(stepFrom(age)) + normalised(stepFrom(age + 1));
}

/// The sprite `share` of the way from one entry to the next.
ZEP_ParticleVisualInfo spriteBetween(const ZEP_TailParticle::Entry& a, const ZEP_TailParticle::Entry& b, float share) {
    ZEP_ParticleVisualInfo record{.m_color = zepMix(a.color, b.color, share),
                                  .m_location = (1 - share) * a.position + share * b.position,
                                  .m_velocity = (1 - share) * a.velocity + share * b.velocity};
    record.m_color.m_t = 0.5f;
    return record;
}

/// Lays the spline through `points`, the last of which stands in for those that it lacks.
void fit(ZEP_TCBSpline3& spline, std::span<const Vector3f> points) {
    // There must be at least one point, since the last one is used for padding. Two points a and b
    // become the knots a, b, b, b.
    const int pointCount = static_cast<int>(points.size());
    const int knots = std::max(pointCount, leastSplineKnots);
    for (int knot = 0; knot < knots; ++knot)
        spline.setPoint(knot, points[std::min(knot, pointCount - 1)]);
    spline.setKnots(knots);
    // Has to follow the new points and the knot count, which it works from.
    spline.recompute();
}

} // namespace

/// A strip that faces the eye and shows an object's atlas cell along its length; open for as long as this lives.
class ZEP_GlRenderer::Ribbon {
public:
    Ribbon(const ZEP_GlRenderer& renderer, const ZEP_Object& object)
        : m_renderer(renderer), m_halfWidth(renderer.sizeOf(object)), m_column(renderer.m_subTextureColumn),
          m_row(renderer.m_subTextureRow) {
        // A negative texture keeps the renderer's current cell. With 4 columns, texture 6 is
        // column 2, row 1, and texture 17 wraps round to column 1, row 0.
        if (object.m_texture >= 0) {
            m_column = object.m_texture % renderer.m_atlasColumns;
            m_row = object.m_texture / renderer.m_atlasColumns % renderer.m_atlasColumns;
        }
        if (renderer.m_texturing)
            glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUAD_STRIP);
    }

    // A copy would end the same strip a second time when destroyed.
    Ribbon(const Ribbon&) = delete;

    ~Ribbon() {
        glEnd();
        if (m_renderer.m_texturing)
            glDisable(GL_TEXTURE_2D);
    }

    /// Carries the strip on to `position`, which lies `share` of the way from head to tip.
    void extend(const Vector3f& position, const Vector3f& direction, float share) const {
        // Perpendicular to both the direction of travel and the line to the eye, which turns the
        // strip's flat side to the viewer. The offset goes both ways, so the strip is twice the
        // object's size across.
        const Vector3f side = normalised(cross(direction, m_renderer.m_eye - position)) * m_halfWidth;
        const float along = std::lerp(cellInset, 1 - cellInset, share);
        sendCellCoordinate(along, 1 - cellInset);
        sendVertex(position + side);
        sendCellCoordinate(along, cellInset);
        sendVertex(position - side);
    }

private:
    void sendCellCoordinate(float u, float v) const {
        // With 4 columns a cell is 0.25 wide, so column 2 at u = 0.05 gives 2.05 * 0.25 = 0.5125.
        glTexCoord2f((m_column + u) * m_renderer.m_cellSize, (m_row + v) * m_renderer.m_cellSize);
    }

    // Held by reference, so the renderer must outlive the ribbon.
    const ZEP_GlRenderer& m_renderer;
    float m_halfWidth;
    unsigned m_column;
    unsigned m_row;
};

void ZEP_GlRenderer::renderTailParticle(const ZEP_TailParticle& tail) {
    closePrimitive();
    if (m_particlePrimitive == Primitive::lines)
        renderTailLine(tail);
    else if (m_particlePrimitive == Primitive::points)
        renderTailPoints(tail);
    else if (m_continuousTails)
        renderTailRibbon(tail);
    else
        renderTailSprites(tail);
}

void ZEP_GlRenderer::renderTailLine(const ZEP_TailParticle& tail) {
    // Set before the strip is opened, because the width can't change inside a primitive and holds
    // for the whole tail.
    setLineWidthFor(sizeOf(tail));
    const ScopedGlPrimitive line(GL_LINE_STRIP);
    for (unsigned age = 0; age < tail.entryCount(); ++age) {
        sendColor(tail.entry(age).color, m_alphaMul * tail.m_color.m_a);
        sendVertex(tail.entry(age).position);
    }
}

void ZEP_GlRenderer::renderTailPoints(const ZEP_TailParticle& tail) {
    newMode(Primitive::points);
    for (unsigned age = 0; age < tail.entryCount(); ++age) {
        sendParticleColor(tail.entry(age).color);
        sendVertex(tail.entry(age).position);
    }
}

void ZEP_GlRenderer::renderTailRibbon(const ZEP_TailParticle& tail) {
    const Ribbon ribbon(*this, tail);
    const unsigned count = tail.entryCount();
    Vector3f lastDrawn;
    for (unsigned age = 0; age < count; ++age) {
        const ZEP_TailParticle::Entry& entry = tail.entry(age);
        const bool isEnd = age == 0 || age == count - 1;
        // Entries closer than half the tail's size to the last one drawn are skipped, but both
        // ends are kept. Age 0 counts as an end, so lastDrawn is set before it is first read.
        if (isEnd || length(entry.position - lastDrawn) >= sizeOf(tail) / 2) {
            sendColor(entry.color, m_alphaMul);
            // The test for age 0 avoids dividing 0 by 0 when there is a single entry. With five
            // entries, age 1 gives 0.25.
            ribbon.extend(entry.position, directionAt(tail, age), age == 0 ? 0 : age / (count - 1.f));
            lastDrawn = entry.position;
        }
    }
}

void ZEP_GlRenderer::renderTailSprites(const ZEP_TailParticle& tail) {
    const unsigned count = tail.entryCount();
    const float wantedStep = sizeOf(tail) * m_tailDispersion;
    // The step is widened where needed so that the sprite limit still covers the whole tail: 300
    // entries under a limit of 100 need a step of at least 3. Without a positive wanted step, one
    // sprite goes on each entry.
    const double step = wantedStep > 0 ? std::max<double>(wantedStep, double(count) / maxTailSprites) : 1;
    double place = 0;
    for (int sprite = 0; sprite < maxTailSprites && place < count; ++sprite, place += step) {
        const auto age = static_cast<unsigned>(place);
        // A place of 2.5 lies halfway between entries 2 and 3. Past the last entry there is no
        // next one, so the last is blended with itself.
        const ZEP_ParticleVisualInfo record =
            spriteBetween(tail.entry(age), tail.entry(std::min(age + 1, count - 1)), static_cast<float>(place - age));
        renderVisualInfo(&record);
    }
}

void ZEP_GlRenderer::renderSplineTailParticle(const ZEP_SplineTailParticle& tail) {
    closePrimitive();
    const std::span points(tail.m_tailPoints.data(),
                           std::min<std::size_t>(tail.m_tailPointCount, tail.m_tailPoints.size()));
    // Both the fit and the fade below read a point, so an empty tail must stop here.
    if (points.empty())
        return;
    // The spline is a member that the tails share, so it holds this tail's shape only until the
    // next fit.
    fit(m_spline, points);

    const float distance = length(m_eye - points.front());
    const float fade = distance < m_nearFade ? (m_zNear - distance) / m_nearFadeRange + 1 : 1;
    // The colour is sent once and stays current for the whole tail, with the fade judged by the
    // first point alone.
    sendColor(tail.m_color, m_alphaMul * fade);

    const auto end = static_cast<float>(m_spline.knots() - 1);
    if (m_particlePrimitive == Primitive::lines) {
        const ScopedGlPrimitive line(GL_LINE_STRIP);
        for (float time = 0; time < end; time += splineStep)
            sendVertex(m_spline.position(time));
    } else {
        // Points mode comes here as well, since only lines mode is treated apart.
        const Ribbon ribbon(*this, tail);
        for (float time = 0; time < end; time += splineStep)
            ribbon.extend(m_spline.position(time), m_spline.firstDerivative(time), time / end);
    }
}
