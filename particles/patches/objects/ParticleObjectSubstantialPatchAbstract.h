/*
 * Declares the ports that describe a body, protected so that subclasses can give them other
 * starting values or read them again for settings of their own.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

/// The base of the patches whose object has a body: it is somewhere, moves, and can be seen.
class ParticleObjectSubstantialPatchAbstract : public ParticleObjectPatchAbstract {
protected:
    void execute() override;

    QCBooleanPort inputVisible{this, "inputVisible", {.name = "Visible", .defaultValue = true}};
    QCBooleanPort inputUpdateVelocity{this, "inputUpdateVelocity", {.name = "Moved by Forces", .defaultValue = true}};
    VectorPorts inputLocation{this, {"inputX", "inputY", "inputZ"}, "Location"};
    VectorPorts inputVelocity{this, {"inputVx", "inputVy", "inputVz"}, "Velocity"};
    QCNumberPort inputTheta{this, "inputTheta", {.name = "Rotation (radians)"}};
    QCNumberPort inputOmega{this, "inputOmega", {.name = "Spin (radians a second)"}};
    QCNumberPort inputSize{this, "inputSize", {.name = "Size", .defaultValue = 1, .min = 0}};
    // The boid, explosion, gravitate and gravity forces are described as acting by mass; damping,
    // vortex and wind by area.
    QCNumberPort inputMass{this, "inputMass", {.name = "Mass", .defaultValue = 1}};
    QCNumberPort inputArea{this, "inputArea", {.name = "Area", .defaultValue = 1}};
    // Declared without a default; the explosion, vortex, emitter and particle patches set one in
    // their constructors.
    QCColorPort inputColor{this, "inputColor", {.name = "Color"}};
};
