/*
 * Declares a force without a body, set by a direction, a strength and two ports for its gusts.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

/// Makes a `ZEP_Wind`, which is not drawn.
class ParticleForceWindPatch final : public ParticleObjectVolumetricPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Force: Wind",
                                    .description = "A gusting wind that carries things along, by area."};

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    VectorPorts inputDirection{this, {"inputNx", "inputNy", "inputNz"}, "Direction", {1, 0, 0}};
    // Has no minimum, so a negative strength can be entered and is passed on.
    QCNumberPort inputStrength{this, "inputStrength", {.name = "Strength", .defaultValue = 1}};
    // Declared without a default; `makeObject` starts the wind with a gustiness of 0.
    QCNumberPort inputGustStrength{this, "inputGustStrength", {.name = "Gust Strength"}};
    QCNumberPort inputGustFrequency{this, "inputGustFrequency", {.name = "Gust Frequency", .defaultValue = 0.5}};
};
