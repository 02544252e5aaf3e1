/*
 * Declares a force without a body, so beside the base's enabling, age limit and self operators it
 * has a single setting.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

/// Makes a `ZEP_Damping`, which is not drawn.
class ParticleForceDampingPatch final : public ParticleObjectVolumetricPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Force: Damping", .description = "Slows things down, by area."};

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    // Spans both signs, so the setter gets negative values too.
    QCNumberPort inputMagnitude{this, "inputMagnitude", {.name = "Magnitude", .defaultValue = 1, .min = -5, .max = 5}};
};
