/*
 * Declares an object with a body that lives briefly by default, unlike the others that share its
 * base.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// Makes a `ZEP_Explosion`.
class ParticleForceExplosionPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Explosion",
                                    .description =
                                        "A ball that grows until its age limit and drives things outwards, by mass."};

    // Gives inherited ports their own starting values, which a port's declaration in the base
    // can't do for one subclass.
    ParticleForceExplosionPatch();

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    QCNumberPort inputRange{this, "inputRange", {.name = "Range", .defaultValue = 1}};
    QCNumberPort inputMagnitude{this, "inputMagnitude", {.name = "Magnitude", .defaultValue = 1}};
};
