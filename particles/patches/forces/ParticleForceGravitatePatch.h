/*
 * Declares an object with a body that pulls or pushes others, with ports for the strength, reach
 * and falloff of its force.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// Makes a `ZEP_Gravitate`.
class ParticleForceGravitatePatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Gravitate",
                                    .description = "Attracts or repels what is within its range, by mass."};

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    QCNumberPort inputEpsilon{this, "inputEpsilon", {.name = "Epsilon", .defaultValue = 0.2, .min = 0}};
    // Has no minimum: the object can repel as well as attract, so both signs are allowed.
    QCNumberPort inputMagnitude{this, "inputMagnitude", {.name = "Magnitude", .defaultValue = 1}};
    QCNumberPort inputRange{this, "inputRange", {.name = "Range", .defaultValue = 1, .min = 0}};
    QCNumberPort inputDecayPower{this, "inputDecayPower", {.name = "Decay Power", .defaultValue = 2}};
    // Starts at 500, where the boid's limit starts at 1 and the vortex's at 1e10.
    QCNumberPort inputMaxForce{this, "inputMaxForce", {.name = "Max Force", .defaultValue = 500, .min = 0}};
};
