/*
 * Declares a force without a body, set by one vector.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

/// Makes a `ZEP_Gravity`, which is not drawn.
class ParticleForceGravityPatch final : public ParticleObjectPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Force: Gravity", .description = "The same pull everywhere, by mass."};

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    // Three number ports handled as one vector; the defaults are in the order x, y, z.
    VectorPorts inputGravity{this, {"inputGx", "inputGy", "inputGz"}, "Gravity", {0, -9.8, 0}};
};
