/*
 * Declares a patch that reads a scene and a size and draws under the OpenGL settings of its other
 * inputs.
 */
#pragma once

#include "host/api/ports/OpenGLPorts.h"
#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "particles/patches/renderers/SceneItems.h"

/// Draws a square for each item of a scene, all of one size whatever the items' own.
class ParticleRenderWithTexturePatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Render: Textured",
                                    .description = "Draws each particle as an image that points where it is going.",
                                    .executionMode = PatchInfo::draws,
                                    .timeMode = PatchInfo::usesTime};

private:
    // Without a scene it returns before it touches any OpenGL state.
    void executeFrame(Context& context, double) override;

    ParticleScenePort inputScene{this, "inputScene", {.name = "Scene"}};
    // Scales the corners about the item's location, so 0 shrinks each square to a point.
    QCNumberPort inputSize{this, "inputSize", {.name = "Size", .defaultValue = 0.5, .min = 0}};
    QCOpenGLPort_Image inputImage{this, "inputImage", {.name = "Image"}};
    QCOpenGLPort_Blending inputBlending{this, "inputBlending", {.name = "Blending"}};
    // Starts at 1, while the other OpenGL inputs here keep their ports' own defaults.
    QCOpenGLPort_ZBuffer inputDepth{this, "inputDepth", {.name = "Depth Testing", .defaultValue = 1}};
    QCOpenGLPort_Culling inputCulling{this, "inputCulling", {.name = "Face Culling"}};

    // Walks the scene's items and hands each one to the drawing function.
    SceneItems m_items;
};
