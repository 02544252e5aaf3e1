// The symbols of forces.

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/forces/ZEP_Explosion.h"
#include "particles/engine/forces/ZEP_Vortex.h"
#include "particles/engine/forces/ZEP_Wind.h"
#include "particles/engine/maths/ZEP_Random.h"
#include "particles/render/ZEP_GlRenderer.h"

#include <numbers>

namespace {

// Draws forces as symbols: a turning cylinder with vanes for a vortex, a burst of spikes for an
// explosion, a point for other kinds and nothing for wind. Control enters at renderForce, which
// closes the open primitive, picks the symbol by the force's dynamic type and then, if asked,
// joins the force to its boxes with lines. The helpers draw in local coordinates, so the matrix
// must be placed before they run. State and matrix changes come before a primitive is opened,
// because OpenGL rejects them between glBegin and glEnd.
constexpr float symbolLineWidth = 2;

constexpr int vaneCount = 4;
constexpr float vaneInnerRadius = 0.8f;
constexpr int cylinderStacks = 2;
constexpr int wireCylinderSlices = 8;
constexpr int texturedCylinderSlices = 32;

/// A vortex's symbol turns a quarter as fast as the vortex.
constexpr double symbolDegreesPerRadian = 45 / std::numbers::pi;

constexpr int spikeCount = 18;
constexpr float spikeFootRadius = 0.06f;

using Spikes = std::array<std::array<Vector3f, 3>, spikeCount>;

// The draws are separate statements so that z, y and x leave the generator in that order. Another
// order would turn the same numbers into other directions.
Vector3f randomDirection() {
    const float z = zepRandom.next();
    const float y = zepRandom.next();
    const float x = zepRandom.next();
    return normalised(Vector3f{x, y, z});
}

// Takes 18 * 3 * 3 = 162 numbers from the shared generator, so a change to spikeCount also shifts
// what later users of that generator receive.
Spikes randomSpikes() {
    Spikes spikes;
    for (auto& spike : spikes)
        spike = {randomDirection() * spikeFootRadius, randomDirection() * spikeFootRadius, randomDirection()};
    return spikes;
}

/// Thin triangles from near the origin to the unit sphere. Drawn from the shared generator when the library loads, so
/// a scene runs the same whether or not an explosion is ever shown.
const Spikes spikes = randomSpikes();

void drawExplosion(const ZEP_Explosion& explosion) {
    const ScopedGlAttributes attributes;
    const ScopedGlMatrix matrix;
    translateGl(explosion.m_location);
    // The spikes have unit length, so scaling by the shock range alone makes the burst grow. At a
    // range of 50 the tips lie 50 from the centre and the feet 3.
    const float radius = explosion.m_currentShockRange;
    glScalef(radius, radius, radius);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    sendColor(explosion.m_color);

    const ScopedGlPrimitive triangles(GL_TRIANGLES);
    for (const auto& spike : spikes) {
        for (const Vector3f& corner : spike)
            sendVertex(corner);
    }
}

/// Turns +z onto `direction`, by half a turn about the line midway between the two.
void turnZOnto(const Vector3f& direction) {
    // A half turn about the bisector swaps the two directions. For (1, 0, 0) the bisector is
    // (0.71, 0, 0.71), and half a turn about it takes +z to +x.
    const Vector3f midway = normalised(normalised(direction) + Vector3f{0, 0, 1});
    if (midway == zepZeroVector) // Opposites have a whole plane between them.
        glRotatef(180, 1, 0, 0);
    else
        glRotatef(180, midway.x, midway.y, midway.z);
}

void drawVanes(float radius, float length) {
    for (int vane = 0; vane < vaneCount; ++vane) {
        // The turns add up, and four of 90 degrees bring the matrix back to where it began, so the
        // cylinder drawn next is not affected.
        glRotatef(360.f / vaneCount, 0, 0, 1);
        const ScopedGlPrimitive quad(GL_QUADS);
        glVertex3f(vaneInnerRadius * radius, 0, 0);
        glVertex3f(radius, 0, 0);
        glVertex3f(radius, 0, length);
        glVertex3f(vaneInnerRadius * radius, 0, length);
    }
}

void drawCylinder(GLUquadric* quadric, const ZEP_GlMaterial& material, float radius, float length) {
    const bool textured = material.isTextured();
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, material.texture);
        glEnable(GL_TEXTURE_2D);
    }
    // A quadric keeps its settings between calls, so both are set on each call, whichever way the
    // last cylinder was drawn.
    gluQuadricDrawStyle(quadric, textured ? GLU_FILL : GLU_LINE);
    gluQuadricTexture(quadric, textured);
    gluCylinder(quadric, radius, radius, length, textured ? texturedCylinderSlices : wireCylinderSlices,
                cylinderStacks);
}

} // namespace

void ZEP_GlRenderer::renderForce(const ZEP_ForceObject* force) {
    if (!force->m_visible || !m_drawForces)
        return;
    closePrimitive();
    glLineWidth(symbolLineWidth);

    // Returning here also skips the links, so wind shows none even when they are switched on.
    if (dynamic_cast<const ZEP_Wind*>(force))
        return;
    if (const auto* vortex = dynamic_cast<const ZEP_Vortex*>(force)) {
        renderVortex(*vortex);
    } else if (const auto* explosion = dynamic_cast<const ZEP_Explosion*>(force)) {
        drawExplosion(*explosion);
    } else {
        newMode(Primitive::points);
        sendVertex(*force->getLocation());
    }
    if (m_showForceLinks)
        renderForceLinks(*force);
}

void ZEP_GlRenderer::renderVortex(const ZEP_Vortex& vortex) {
    const ScopedGlMatrix matrix;
    translateGl(vortex.m_location);
    turnZOnto(vortex.m_axes);
    // The height is half of the symbol's length. Stepping back by it lets the parts run from z = 0
    // to twice the height and still be centred on the location.
    glTranslatef(0, 0, -vortex.m_height);
    // Whole turns go first, or single precision would make an old vortex turn in jerks.
    glRotated(std::fmod(vortex.m_vortexed * symbolDegreesPerRadian, 360), 0, 0, 1);

    const ScopedGlAttributes attributes;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    sendColor(vortex.m_color);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The translucent parts still get tested against the depth buffer but don't write to it, so
    // they can't hide what is drawn behind them later.
    glDepthMask(GL_FALSE);

    const float length = 2 * vortex.m_height;
    drawVanes(vortex.m_range, length);
    drawCylinder(m_quadric.get(), m_materials.get(ZEP_GlMaterialBank::vortex), vortex.m_range, length);
    // Declared last and so destroyed first: the primitive ends before the attributes and the
    // matrix are put back.
    const ScopedGlPrimitive axis(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, length);
}

void ZEP_GlRenderer::renderForceLinks(const ZEP_ForceObject& force) {
    newMode(Primitive::lines);
    sendColor(zepWhite);
    // Vertices pair up into separate lines, so the location is sent again for each box.
    for (const ZEP_SceneBox* box : force.m_boxes) {
        sendVertex(*force.getLocation());
        sendVertex(box->m_bounds.centre());
    }
}
