/*
 * Draws a scene's items as textured squares, all sent within a single OpenGL primitive.
 */
#include "particles/patches/renderers/ParticleRenderWithTexturePatch.h"

#include "particles/patches/renderers/Orientation.h"
#include "particles/render/GlState.h"
#include "particles/render/ZEP_Sprite.h"

namespace {

/// The corners are turned here and not by OpenGL, so that all the squares go in one primitive.
void sendSquare(const ZEP_ParticleVisualInfo& item, float size) {
    const Matrix3f orientation = orientationOf(item);
    // Comes before the corners, because `glVertex3f` takes the colour and texture coordinate that
    // are current when it is called.
    glColor4f(item.m_color.m_r, item.m_color.m_g, item.m_color.m_b, item.m_color.m_a);
    for (const auto& [x, y] : zepQuadCorners) {
        const Vector3f position = item.m_location + orientation * Vector3f{x * size, y * size, 0};
        // Taken from the unscaled corner, so the size does not matter: -0.5 gives 0, and 0.5 gives
        // 1.
        glTexCoord2f(x + 0.5f, y + 0.5f);
        glVertex3f(position.x, position.y, position.z);
    }
}

} // namespace

void ParticleRenderWithTexturePatch::executeFrame(Context& context, double) {
    const std::shared_ptr<ZEP_SceneBox> scene = inputScene.engineValue();
    if (!scene)
        return;
    const ScopedCGLContext current(context.CGLContextObj());
    const ScopedOpenGLPorts ports(context, inputImage, inputBlending, inputDepth, inputCulling);
    const ScopedGlAttributes attributes(GL_CURRENT_BIT);
    // Opened last, since OpenGL allows no changes of state such as blending or texture binding
    // inside a primitive.
    const ScopedGlPrimitive quads(GL_QUADS);
    m_items.forEach(*scene, [size = inputSize.floatValue()](const ZEP_ParticleVisualInfo& item, SceneItems::Kind) {
        sendSquare(item, size);
    });
}
