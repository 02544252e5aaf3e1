/*
 * Makes an attractor and applies its five settings after the body's.
 */
#include "particles/patches/forces/ParticleForceGravitatePatch.h"

#include "particles/engine/forces/ZEP_Gravitate.h"

std::unique_ptr<ZEP_Particle2> ParticleForceGravitatePatch::makeObject() const {
    return std::make_unique<ZEP_Gravitate>();
}

void ParticleForceGravitatePatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    auto& attractor = object<ZEP_Gravitate>();
    copyIfUpdated(inputEpsilon, attractor.m_epsilon);
    copyIfUpdated(inputMagnitude, attractor.m_magnitude);
    copyIfUpdated(inputRange, attractor.m_range);
    copyIfUpdated(inputDecayPower, attractor.m_decayPower);
    // The limit goes through a key, the same one that the vortex uses, while the other four
    // settings are written directly to fields.
    sendIfUpdated(inputMaxForce, attractor, "maxforce");
}
