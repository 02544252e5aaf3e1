#pragma once

#include "host/api/ports/OpenGLPorts.h"
#include "particles/patches/ParticlePatch.h"
#include "particles/patches/Vorlek3D.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "particles/patches/renderers/SceneItems.h"

/// Has the 3D plug-in's renderer draw a mesh, at its own scale, for each item of a scene.
class ParticleRenderAsVorlek3DObjectsPatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Render: Vorlek3D",
                                    .description = "Draws each particle as a 3D object that points where it is going.",
                                    .executionMode = PatchInfo::draws,
                                    .timeMode = PatchInfo::usesTime};

    void enable(Context& context) override;
    void disable(Context&) override;

private:
    enum Normals { keptNormals, flatNormals, smoothNormals };

    void executeFrame(Context& context, double) override;

    ParticleScenePort inputScene{this, "inputScene", {.name = "Scene"}};
    Vorlek3DObjectPort inputObject{this, "inputObject", {.name = "3D Object"}};
    QCIndexPort inputNormals{this, "inputNormals", {.name = "Normals", .menu = {"Keep", "Calculate", "Smooth"}}};
    QCOpenGLPort_Image inputImage{this, "inputImage", {.name = "Image"}};
    QCOpenGLPort_Blending inputBlending{this, "inputBlending", {.name = "Blending"}};
    QCOpenGLPort_ZBuffer inputDepth{this, "inputDepth", {.name = "Depth Testing"}};
    QCOpenGLPort_Culling inputCulling{this, "inputCulling", {.name = "Face Culling"}};

    std::shared_ptr<Vorlek3DRenderer> _v3drenderer; ///< Null while disabled, or if the plug-in has none.
    std::shared_ptr<Vorlek3DObject> m_selected;     ///< The mesh that the renderer was given last.
    SceneItems m_items;
};
