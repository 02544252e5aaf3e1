/*
 * Draws one mesh for each item of a scene with a renderer that is made in `enable` and dropped in
 * `disable`. Each frame prepares the mesh's normals, sets up OpenGL and hands over the mesh if
 * needed, before it draws the items.
 */
#include "particles/patches/renderers/ParticleRenderAsVorlek3DObjectsPatch.h"

#include "host/api/registry/ClassRegistry.h"
#include "particles/patches/renderers/Orientation.h"
#include "particles/render/GlState.h"

namespace {

void drawAt(const ZEP_ParticleVisualInfo& item, Vorlek3DRenderer& renderer) {
    // OpenGL reads a matrix column by column. The rows of the transpose are the columns of the
    // rotation, and the location follows as the fourth.
    const auto [x, y, z] = orientationOf(item).transposed().m;
    const Vector3f& p = item.m_location;
    const GLfloat columns[] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
    const ScopedGlMatrix matrix;
    glMultMatrixf(columns);
    glColor4f(item.m_color.m_r, item.m_color.m_g, item.m_color.m_b, item.m_color.m_a);
    renderer.render();
}

} // namespace

void ParticleRenderAsVorlek3DObjectsPatch::enable(Context& context) {
    // If the class is not registered or the cast fails, the renderer stays null and `executeFrame`
    // draws nothing.
    if (const ClassRegistry::Class* make = context.classes().classFromString(vorlek3DRendererClassName))
        _v3drenderer = std::dynamic_pointer_cast<Vorlek3DRenderer>((*make)());
    if (_v3drenderer)
        _v3drenderer->initWithCGLContextObj(context.CGLContextObj());
}

void ParticleRenderAsVorlek3DObjectsPatch::disable(Context&) {
    _v3drenderer.reset();
    m_selected.reset();
}

void ParticleRenderAsVorlek3DObjectsPatch::executeFrame(Context& context, double) {
    const std::shared_ptr<ZEP_SceneBox> scene = inputScene.engineValue();
    const std::shared_ptr<Vorlek3DObject> mesh = inputObject.Vorlek3DObjectValue();
    // Forgetting the mesh makes the comparison below fail, so an updated input reaches the
    // renderer even if it is the same object.
    if (inputObject.wasUpdated())
        m_selected.reset();
    if (!scene || !mesh || !_v3drenderer)
        return;
    // This changes the mesh on the port itself, not a copy.
    if (inputNormals.indexValue() == flatNormals)
        mesh->calculateNormals();
    else if (inputNormals.indexValue() == smoothNormals)
        mesh->smoothNormals();

    const ScopedCGLContext current(context.CGLContextObj());
    const ScopedOpenGLPorts ports(context, inputImage, inputBlending, inputDepth, inputCulling);
    const ScopedGlAttributes attributes(GL_CURRENT_BIT);
    if (std::exchange(m_selected, mesh) != mesh)
        _v3drenderer->setObject(mesh);
    m_items.forEach(*scene,
                    [this](const ZEP_ParticleVisualInfo& item, SceneItems::Kind) { drawAt(item, *_v3drenderer); });
}
