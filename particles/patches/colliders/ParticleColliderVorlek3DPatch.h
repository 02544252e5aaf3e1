#pragma once

#include "particles/patches/Vorlek3D.h"
#include "particles/patches/colliders/SurfacePorts.h"
#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// A collider from a mesh of the 3D plug-in. When the mesh leaves its port, the collider keeps its shape.
class ParticleColliderVorlek3DPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Collider: Vorlek3D",
                                    .description = "A 3D object for things to bounce off."};

    ParticleColliderVorlek3DPatch() { inputUpdateVelocity.setBooleanValue(false); }

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override { return std::make_unique<ZEP_OpcodeCollision>(); }
    void execute() override;
    /// Skips the faces that name a vertex which isn't there.
    void buildMesh(ZEP_OpcodeCollision& collider, const Vorlek3DObject& mesh) const;

    Vorlek3DObjectPort inputObject{this, "inputObject", {.name = "3D Object"}};
    SurfacePorts m_surface{this};
};
