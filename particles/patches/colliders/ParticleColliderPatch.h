#pragma once

#include "particles/patches/colliders/SurfacePorts.h"
#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// A collider from a number structure. A last triangle that is short of numbers is filled up with 0.
class ParticleColliderPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Collider: Triangle",
                                    .description = "Triangles for things to bounce off, nine numbers to each."};

    ParticleColliderPatch();

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override { return std::make_unique<ZEP_OpcodeCollision>(); }
    void execute() override;
    void buildMesh(ZEP_OpcodeCollision& collider) const;

    QCStructurePort inputFaces{this, "inputFaces", {.name = "Faces"}};
    SurfacePorts m_surface{this};
};
