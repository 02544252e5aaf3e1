/*
 * Makes an explosion and sends its two settings by key after the base has applied the body's
 * inputs.
 */
#include "particles/patches/forces/ParticleForceExplosionPatch.h"

#include "particles/engine/forces/ZEP_Explosion.h"

ParticleForceExplosionPatch::ParticleForceExplosionPatch() {
    // The port belongs to the base, whose default of 1e10 would let the ball grow practically
    // without end.
    inputAgeLimit.setDoubleValue(1);
    inputColor.setRedGreenBlueAlpha({1, 0.5, 0.5, 0.5});
}

std::unique_ptr<ZEP_Particle2> ParticleForceExplosionPatch::makeObject() const {
    return std::make_unique<ZEP_Explosion>();
}

void ParticleForceExplosionPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    sendIfUpdated(inputRange, object(), "range");
    sendIfUpdated(inputMagnitude, object(), "magnitude");
}
