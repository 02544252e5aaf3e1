/*
 * Declares the plainest object with a body, the engine's base particle itself, with two optional
 * inputs for how it is drawn.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// One particle. Looks, while there are any, take the place of its colour.
class ParticleParticlePatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Particle",
                                    .description = "A particle, for a scene or for an emitter to copy."};

    // Shortens the base's age limit of 1e10 to 10 and sets a starting colour.
    ParticleParticlePatch();

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override { return std::make_unique<ZEP_Particle2>(); }
    void execute() override;

    ParticleLooksPort inputLooks{this, "inputLooks", {.name = "Color Table"}};
    ParticleRenderClassPort inputRenderClass{this, "inputRenderClass", {.name = "Render Settings"}};
};
