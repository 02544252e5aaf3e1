/*
 * Declares a patch whose object has a body and also steers its neighbours; the body's ports and
 * the life cycle of a run come from the base classes, and the ports here add the flocking
 * settings.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// Makes a `ZEP_Boid`.
class ParticleForceBoidPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Boid",
                                    .description =
                                        "Makes its neighbours flock with it around the middle of its life, by mass."};

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    // Private, yet reached in each frame: the base's final `executeFrame` calls it virtually.
    void execute() override;

    // Starts at a twentieth of the 0.2 that the gravitate and vortex patches use.
    QCNumberPort inputEpsilon{this, "inputEpsilon", {.name = "Epsilon", .defaultValue = 0.01, .min = 0}};
    QCNumberPort inputRange{this, "inputRange", {.name = "Range", .defaultValue = 1, .min = 0}};
    QCNumberPort inputSeparation{this, "inputSeparation", {.name = "Separation", .defaultValue = 1, .min = 0}};
    QCNumberPort inputAlignment{this, "inputAlignment", {.name = "Alignment", .defaultValue = 1, .min = 0}};
    QCNumberPort inputCohesion{this, "inputCohesion", {.name = "Cohesion", .defaultValue = 1, .min = 0}};
    QCNumberPort inputMaxForce{this, "inputMaxForce", {.name = "Max Force", .defaultValue = 1, .min = 0}};
};
