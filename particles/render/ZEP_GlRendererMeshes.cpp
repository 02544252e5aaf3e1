// Colliders, textured meshes and rigid particles.

#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/render/ZEP_GlRenderer.h"
#include "particles/render/shapes/ZEP_ShapedParticles.h"

#include <utility>

namespace {

// Draws colliders, textured meshes and rigid particles from indexed triangles in immediate mode.
// The render methods set up colour, texture and matrix state, then pass their triangles through
// one filter that drops those with an index out of range. Textured meshes go through beginTextured
// and endTextured, which must be called as a pair and keep m_mode in step with the primitive that
// is really open. Colliders and rigid particles close the open primitive first and use scope
// guards instead.
constexpr float degreesPerRadian = 57.295776f;

/// Two corners of each of a collider's triangles are this much fainter, which sets the faces apart.
constexpr float colliderShading = 0.3f;

/// Calls `visit` with every triangle whose three indices each name a vertex.
template <class Triangle, class Visit>
void forEachWholeTriangle(const std::vector<Triangle>& triangles, std::size_t vertexCount, Visit visit) {
    // The test for negative indices is needed because cmp_less compares true values and would
    // accept -1. With 10 vertices, 0 to 9 pass.
    const auto namesVertex = [&](auto index) { return index >= 0 && std::cmp_less(index, vertexCount); };
    for (const Triangle& triangle : triangles) {
        // A bad triangle is dropped as a whole. Leaving out a single corner would shift the
        // grouping into threes for the triangles after it.
        if (std::all_of(triangle.begin(), triangle.end(), namesVertex))
            visit(triangle);
    }
}

// Sends six vertices per triangle, as three separate lines, so an edge shared by two triangles is
// sent twice.
void sendEdges(const ZEP_TexturedMesh& mesh) {
    forEachWholeTriangle(mesh.m_triangles, mesh.m_vertices.size(), [&](const auto& triangle) {
        for (const int corner : {0, 1, 1, 2, 2, 0})
            sendVertex(mesh.m_vertices[triangle[corner]]);
    });
}

void sendTriangles(const ZEP_TexturedMesh& mesh) {
    // A vertex without a texture coordinate counts as missing. With 10 vertices and 8 coordinates,
    // triangles that use index 8 or 9 are left out.
    const std::size_t vertexCount = std::min(mesh.m_vertices.size(), mesh.m_texCoords.size());
    forEachWholeTriangle(mesh.m_triangles, vertexCount, [&](const auto& triangle) {
        for (const std::uint32_t index : triangle) {
            glTexCoord2fv(mesh.m_texCoords[index].data());
            sendVertex(mesh.m_vertices[index]);
        }
    });
}

void sendTriangles(const Brakka::GraphicTriangleMesh& mesh, bool textured) {
    forEachWholeTriangle(mesh.triangles(), mesh.vertices().size(), [&](const auto& triangle) {
        for (const int index : triangle) {
            const Brakka::GraphicTriangleMesh::Vertex& vertex = mesh.vertices()[index];
            if (textured)
                glTexCoord2f(vertex.u, vertex.v);
            // The normal and the texture coordinate must come before the vertex, which takes on
            // whatever values are current when it is sent.
            glNormal3f(vertex.normal.x, vertex.normal.y, vertex.normal.z);
            sendVertex(vertex.position);
        }
    });
}

} // namespace

void ZEP_GlRenderer::renderCollision(const ZEP_OpcodeCollision* collider) {
    closePrimitive();
    const ZEP_Rgba& color = collider->m_color;
    const ScopedGlGlow glow;
    const ScopedGlPrimitive triangles(GL_TRIANGLES);
    forEachWholeTriangle(collider->m_triangles, collider->m_vertices.size(), [&](const auto& triangle) {
        for (const int corner : {0, 1, 2}) {
            // An alpha of 1 gives corners 0 and 2 an alpha of 0.7. One below 0.3 goes negative
            // there, which OpenGL clamps to 0.
            glColor4f(color.m_r, color.m_g, color.m_b, corner == 1 ? color.m_a : color.m_a - colliderShading);
            // The vertex is turned about the collider's own origin first and moved afterwards; the
            // other order would swing it around the scene's origin.
            sendVertex(collider->m_location + collider->m_orientation * collider->m_vertices[triangle[corner]]);
        }
    });
}

// Modes other than lines and triangles draw nothing. A mesh without looks is white, and the alpha
// multiplier applies to filled triangles only.
void ZEP_GlRenderer::renderMesh(const ZEP_TexturedMesh* mesh) {
    if (m_meshMode == Primitive::lines) {
        newMode(Primitive::lines);
        sendColor(zepWhite);
        sendEdges(*mesh);
    } else if (m_meshMode == Primitive::triangles) {
        beginTextured(m_materials.get(mesh->m_material));
        sendColor(mesh->m_looks ? mesh->m_looks->getColor() : zepWhite, m_alphaMul);
        sendTriangles(*mesh);
        endTextured();
    }
}

void ZEP_GlRenderer::beginTextured(const ZEP_GlMaterial& material) {
    if (m_mode != Primitive::none)
        glEnd();
    const bool textured = material.isTextured() && m_texturing;
    setGlEnabled(GL_TEXTURE_2D, textured);
    if (textured)
        glBindTexture(GL_TEXTURE_2D, material.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Errors are taken before glBegin, since OpenGL doesn't allow them to be queried while a
    // primitive is open.
    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::beginTextured # GL ERROR \"%s\"", error);
    glBegin(GL_TRIANGLES);
    m_mode = Primitive::triangles;
}

void ZEP_GlRenderer::endTextured() {
    glEnd();
    // Records that nothing is open, so that the next drawing call doesn't end the primitive a
    // second time.
    m_mode = Primitive::none;
    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::endTextured # GL ERROR 1 %s", error);
    glDisable(GL_TEXTURE_2D);
    if (m_restoreTexture != noGlTexture)
        glBindTexture(GL_TEXTURE_2D, m_restoreTexture);
    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::endTextured # GL ERROR 2 %s", error);
}

void ZEP_GlRenderer::renderRigidParticle(const ZEP_RigidParticle& particle) {
    closePrimitive();
    // An unknown mesh id falls back to mesh 0, so the fatal error below is reached only when mesh
    // 0 is absent too.
    const auto mesh = m_meshes.find(m_meshes.contains(particle.m_meshId) ? particle.m_meshId : 0);
    if (mesh == m_meshes.end())
        zepFatal("ZEP_GlRenderer::renderRigidParticle # No meshes");

    const ScopedGlAttributes attributes;
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat color[]{particle.m_color.m_r, particle.m_color.m_g, particle.m_color.m_b, particle.m_color.m_a};
    // With lighting on, the colour comes from the material rather than from glColor, unless colour
    // tracking is enabled.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, color);
    glDisable(GL_BLEND);

    const bool textured = particle.m_texture >= 0;
    if (textured)
        zepTrace("ZEP_GlRenderer::renderRigidParticle # %d", particle.m_texture);
    else
        glDisable(GL_TEXTURE_2D);

    // Transformations apply to a vertex in reverse order: scale, turn, move. With size 2, a
    // quarter turn about z and location (5, 0, 0), the vertex (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0), then (5, 2, 0).
    const ScopedGlMatrix matrix;
    const Vector3f& axis = particle.m_rotationAxis;
    const float size = sizeOf(particle);
    translateGl(particle.m_location);
    glRotatef(particle.m_rotation * degreesPerRadian, axis.x, axis.y, axis.z);
    glScalef(size, size, size);

    const ScopedGlPrimitive triangles(GL_TRIANGLES);
    sendTriangles(mesh->second, textured);
}
