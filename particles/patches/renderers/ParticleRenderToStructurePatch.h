#pragma once

#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "particles/patches/renderers/SceneVertices.h"

/// Gives out a scene as a vertex structure: XYZRGBA for points and lines, XYZUVRGBA for triangles and quads. A frame
/// without a scene leaves the output as it is.
class ParticleRenderToStructurePatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Render: Structure",
                                    .description =
                                        "A scene's particles as the vertices of points, lines, triangles or quads.",
                                    .timeMode = PatchInfo::usesTime};

private:
    void executeFrame(Context&, double) override;

    QCIndexPort inputStructureType{this, "inputStructureType", {.name = "Structure Type", .menu = itemShapeMenu()}};
    ParticleScenePort inputScene{this, "inputScene", {.name = "Scene"}};
    QCNumberPort inputSize{this, "inputSize", {.name = "Size", .defaultValue = 0.5, .min = 0}};
    QCStructurePort outputStructure{this, "outputStructure", {.name = "Structure"}};

    SceneVertices m_vertices;
};
