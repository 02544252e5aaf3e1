/*
 * Creates a renderer for the length of a run, hands it the scene and the port values on each
 * frame, and lets it draw under the GL state that the ports ask for. The setup must come first, as
 * the frame uses the renderer without a check.
 */
#include "particles/patches/renderers/ParticleRendererPatch.h"

#include "particles/render/GlState.h"

bool ParticleRendererPatch::setup(Context& context) {
    const ScopedCGLContext current(context.CGLContextObj());
    zepGl = std::make_unique<ZEP_GlRenderer>(nullptr);
    _lastFrameTime = 0;
    return true;
}

void ParticleRendererPatch::cleanup(Context&) {
    zepGl.reset();
    _scenebox.reset();
}

void ParticleRendererPatch::executeFrame(Context& context, double time) {
    _scenebox = inputScene.engineValue();
    // Set even when it is null, so that the renderer doesn't hold on to a scene that the line
    // above has let go.
    zepGl->m_scene = _scenebox.get();
    if (!_scenebox)
        return;

    // Changed or not: the change may have come in a frame without a scene.
    zepGl->setFloat("size", inputSize.floatValue());
    zepGl->setFloat("alphamul", inputAlpha.floatValue());
    zepGl->setInt("renderorder", inputRenderOrder.indexValue());

    const ScopedCGLContext current(context.CGLContextObj());
    const ScopedOpenGLPorts ports(context, inputZBuffer, inputCulling, inputBlend);
    const ScopedGlAttributes leftByRenderer(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
    // The exchange stores this frame's time and yields the previous one: 2.5 after 2.25 passes
    // 0.25.
    zepGl->paintGL(inputShowBoxes.booleanValue(), 0, 0, static_cast<float>(time - std::exchange(_lastFrameTime, time)));
}
