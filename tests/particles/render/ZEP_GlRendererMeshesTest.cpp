/*
 * Exercises three ways triangles reach the screen: a collider's faces, a mesh handed straight to
 * renderMesh, and rigid particles that look their mesh up by id. Each test captures the primitives
 * OpenGL receives or reads pixels back. OpenGL state is checked afterwards as well, because
 * blending, lighting and texture bindings outlive the call that changed them.
 */
#include "particles/engine/collision/ZEP_OpcodeCollision.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/render/shapes/ZEP_ShapedParticles.h"
#include "tests/particles/render/RendererTest.h"
#include "tests/particles/render/textures/Images.h"

#include <numbers>
#include <sstream>

namespace {

using namespace testing;

class Meshes : public RendererTest {
protected:
    void renderMesh() {
        inFrame([&] { renderer.renderMesh(&mesh); });
    }

    const Vector3f a{0, 0, 0}, b{8, 0, 0}, c{0, 8, 0};
    // Three vertices allow indices 0 to 2, so {0, 1, 3} is out of range. The tests expect it to be
    // left out and {2, 0, 1} to be drawn as c, a, b.
    ZEP_TexturedMesh mesh{.m_vertices = {a, b, c},
                          .m_texCoords = {{0, 0}, {1, 0}, {0.25f, 0.75f}},
                          .m_triangles = {{0, 1, 3}, {2, 0, 1}}};
};

TEST_F(Meshes, AColliderIsDrawnWhereItCollides) {
    const Vector3f location{1, 2, 3};
    add({0, 0, -9}).m_size = 1e-3f; // Leaves quads open.
    auto& collider = add<ZEP_OpcodeCollision>(location);
    collider.m_color = {1, 0.5f, 0, 0.5f};
    collider.addTriangle(a, b, c);
    collider.meshCommit(false, {});
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // The collider's face comes last in the frame, so back() passes over the quads of the tiny
    // particle.
    const DrawnPrimitive face = paint().back();
    EXPECT_THAT(positionsOf({face}), AreAt({location + a, location + b, location + c}));
    EXPECT_THAT(face, ElementsAre(HasColor(1, 0.5f, 0, 0.2f), HasColor(1, 0.5f, 0, 0.5f), HasColor(1, 0.5f, 0, 0.2f)));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The blend function chosen before painting must survive, although the face itself is drawn
    // additively.
    EXPECT_EQ(glNumber(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.paintGL(false);
    EXPECT_THAT(pixelAt(5, 3), ElementsAre(AllOf(Gt(80), Lt(100)), _, 255)) << "it adds to what is behind it";
}

TEST_F(Meshes, AMeshIsNothingOrWiresOrTriangles) {
    const auto draw = [&](Primitive mode) {
        renderer.m_meshMode = mode;
        return drawnBy([&] { renderMesh(); });
    };
    EXPECT_THAT(draw(renderer.m_meshMode), IsEmpty());
    EXPECT_THAT(positionsOf(draw(Primitive::lines)), AreAt({c, a, a, b, b, c}));

    struct Orange : ZEP_Looks {
        ZEP_Rgba getColor() const override { return {1, 0.5f, 0, 0.5f}; }
        std::unique_ptr<ZEP_Looks> clone() const override { return nullptr; }
    } looks;
    mesh.m_looks = &looks;
    // Only alpha is scaled: 0.5 * 0.5 = 0.25, while red stays 1.
    renderer.setFloat("alphamul", 0.5f);
    const Drawn drawn = draw(Primitive::triangles);
    EXPECT_THAT(positionsOf(drawn), AreAt({c, a, b}));
    EXPECT_THAT(vertexAt(drawn, c), AllOf(HasColor(1, 0.5f, 0, 0.25f), HasTexCoord(0.25f, 0.75f)));

    // Two coordinates for three vertices make the whole mesh disappear, not just the corner
    // without one.
    mesh.m_texCoords.pop_back();
    EXPECT_THAT(draw(Primitive::triangles), IsEmpty());
}

TEST_F(Meshes, AMeshShowsItsMaterialsTexture) {
    ZEP_GlTexture2D green, red;
    green.genTexture(imageOf(1, 1, 3, {0, 255, 0}), false);
    red.genTexture(imageOf(1, 1, 3, {255, 0, 0}), false);
    renderer.m_materials.set(7, {green.m_glId});
    renderer.m_meshMode = Primitive::triangles;
    // This texture must be bound again after the mesh is drawn, in place of the material's.
    renderer.m_restoreTexture = red.m_glId;

    renderMesh();
    EXPECT_THAT(pixelAt(2, 2), ElementsAre(255, 255, 255)) << "material 0 was never set";

    mesh.m_material = 7;
    renderMesh();
    EXPECT_THAT(pixelAt(2, 2), ElementsAre(0, 255, 0));
    EXPECT_EQ(glNumber(GL_TEXTURE_BINDING_2D), red.m_glId);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    renderer.m_texturing = false;
    renderMesh();
    EXPECT_THAT(pixelAt(2, 2), ElementsAre(255, 255, 255));
}

TEST_F(Meshes, TheDefaultMeshIsOneTriangle) {
    std::ostringstream text;
    renderer.m_meshes.at(0).dump(text);
    EXPECT_EQ(text.str(), "TRIANGLEMESH\nVERTICES\n"
                          "0   TRIMESH::VERTEX  p = -0.5   -0.5   0     n = 0   0   1     u = 0   0   \n"
                          "1   TRIMESH::VERTEX  p = 0.5   -0.5   0     n = 0   0   1     u = 1   0   \n"
                          "2   TRIMESH::VERTEX  p = 0.5   1   0     n = 0   0   1     u = 0.5   1   \n"
                          "TRIANGLES\n"
                          "0   TRIMESH::TRIANGLE  0   1   2\n");
}

TEST_F(Meshes, ARigidParticleIsItsMeshPlacedAndLit) {
    auto& particle = add<ZEP_RigidParticle>({1, 2, 3});
    particle.m_meshId = 5;
    particle.m_size = 2;
    particle.m_rotation = std::numbers::pi_v<float> / 2;
    // Mesh 0's corner {-0.5, -0.5} doubles to {-1, -1}, a quarter turn makes it {1, -1}, and the
    // location moves it to {2, 1, 3}.
    EXPECT_THAT(positionsOf(paint()), AreAt({{2, 1, 3}, {2, 3, 3}, {-1, 3, 3}})) << "mesh 0 stands in";

    Brakka::GraphicTriangleMesh& own = renderer.m_meshes[5];
    for (const Vector3f& corner : {a, b, c})
        own.addVertex({corner, {0, 0, 1}, 0.25f, 0.5f});
    // Indices 3 and -1 lie outside the three vertices, so just the last of these triangles is
    // drawn.
    own.addTriangle(0, 1, 3);
    own.addTriangle(-1, 1, 2);
    own.addTriangle(2, 0, 1);
    // Size zero means unscaled, not invisible: c lands on {0, 8, 0} + {1, 2, 3} = {1, 10, 3}.
    particle.m_size = particle.m_rotation = 0;
    particle.m_color = {0.5f, 0.25f, 0, 1};
    const Drawn drawn = paint();
    EXPECT_THAT(positionsOf(drawn), AreAt({{1, 10, 3}, {1, 2, 3}, {9, 2, 3}}));
    EXPECT_THAT(verticesOf(drawn), Each(AllOf(HasColor(0.6f, 0.3f, 0, 1), HasTexCoord(0, 0)))); // A fifth is ambient.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    particle.m_texture = 3;
    Drawn textured;
    EXPECT_THAT(reportsOf([&] { textured = drawnBy([&] { renderer.paintGL(false); }); }),
                StartsWith("ZEP TRACE # ZEP_GlRenderer::renderRigidParticle # 3\n"));
    // The mesh's own coordinates are sent once a texture is set; the untextured frame above sent
    // zeros.
    EXPECT_THAT(textured.at(0), Each(HasTexCoord(0.25f, 0.5f)));

    // Unknown ids fall back to mesh 0, so with no meshes left there is nothing to fall back on and
    // painting throws.
    renderer.m_meshes.clear();
    EXPECT_THAT(reportsOf([&] { EXPECT_THROW(renderer.paintGL(false), ZEP_FatalError); }),
                HasSubstr("ZEP_GlRenderer::renderRigidParticle # No meshes"));
}

} // namespace
