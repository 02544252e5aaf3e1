/*
 * Declares an object with a body and a whirl around it; the ports here shape the whirl, while its
 * angle, speed and height come from the base's ports.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// Makes a `ZEP_Vortex`. Its rotation, spin and size also set how far it has turned, how fast it turns and its height.
class ParticleForceVortexPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Vortex",
                                    .description = "Whirls what is inside a cylinder about its axis, by area."};

    // Sets the starting spin and colour, and the spin's minimum, on ports that the base declares.
    ParticleForceVortexPatch();

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    VectorPorts inputAxis{this, {"inputNx", "inputNy", "inputNz"}, "Axis", {0, 0, 1}};
    // Epsilon, strength and fade range are declared with a range of 0 to 1; the other number ports
    // here have a minimum but no upper bound.
    QCNumberPort inputEpsilon{this, "inputEpsilon", {.name = "Epsilon", .defaultValue = 0.2, .min = 0, .max = 1}};
    QCNumberPort inputRange{this, "inputRange", {.name = "Range", .defaultValue = 1, .min = 0}};
    QCNumberPort inputStrength{this, "inputStrength", {.name = "Strength", .defaultValue = 1, .min = 0, .max = 1}};
    QCNumberPort inputFadeRange{
        this, "inputFadeRange", {.name = "Fade Range", .defaultValue = 0.7, .min = 0, .max = 1}};
    // The default is so large that the force is practically unlimited until this is lowered.
    QCNumberPort inputMaxForce{this, "inputMaxForce", {.name = "Max Force", .defaultValue = 1e10, .min = 0}};
    QCNumberPort inputRadialForce{this, "inputRadialForce", {.name = "Radial Force", .defaultValue = 1, .min = 0}};
    QCNumberPort inputMinRadius{this, "inputMinRadius", {.name = "Min Radius", .min = 0}};
};
