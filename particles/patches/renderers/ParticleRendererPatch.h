/*
 * Declares a patch that turns port values into settings of one renderer and has it draw the scene
 * of the scene port. The renderer lives from setup to cleanup. It holds the scene by plain
 * pointer, so the patch shares ownership of that scene from one frame to the next.
 */
#pragma once

#include "host/api/ports/OpenGLPorts.h"
#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "particles/render/ZEP_GlRenderer.h"

/// Draws a scene with a `ZEP_GlRenderer`: the one renderer that also shows emitters, colliders and force symbols.
class ParticleRendererPatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Render: Standard",
                                    .description = "Draws a scene's particles, emitters, forces and colliders.",
                                    .executionMode = PatchInfo::draws,
                                    .timeMode = PatchInfo::usesTime};

    bool setup(Context& context) override;
    void cleanup(Context&) override;

private:
    void executeFrame(Context& context, double time) override;

    ParticleScenePort inputScene{this, "inputScene", {.name = "Scene"}};
    QCBooleanPort inputShowBoxes{this, "inputShowBoxes", {.name = "Show Boxes"}};
    // A size of 0 gets past the port, but the renderer raises it to 0.00001.
    QCNumberPort inputSize{this, "inputSize", {.name = "Size", .defaultValue = 0.5, .min = 0}};
    QCNumberPort inputAlpha{this, "inputAlpha", {.name = "Alpha", .defaultValue = 1, .min = 0}};
    // The chosen index is cast to `ZEP_GlRenderer::Order`, so the menu must keep that enum's
    // order: index 2 is `objectsFarToNear`.
    QCIndexPort inputRenderOrder{
        this,
        "inputRenderOrder",
        {.name = "Render Order", .menu = {"Box by Box", "Gathered", "Objects Far to Near", "Particles Far to Near"}}};
    QCOpenGLPort_ZBuffer inputZBuffer{this, "inputZBuffer", {.name = "Depth Testing", .defaultValue = 2}};
    QCOpenGLPort_Culling inputCulling{this, "inputCulling", {.name = "Face Culling"}};
    QCOpenGLPort_Blending inputBlend{this, "inputBlend", {.name = "Blending", .defaultValue = 2}};

    std::unique_ptr<ZEP_GlRenderer> zepGl;   ///< Null outside a run.
    std::shared_ptr<ZEP_SceneBox> _scenebox; ///< Keeps the renderer's scene alive.
    // The time of the last frame that had a scene; frames without one leave it as it is.
    double _lastFrameTime = 0;
};
