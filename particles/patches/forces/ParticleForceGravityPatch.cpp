/*
 * Makes a gravity object and copies a changed vector into it.
 */
#include "particles/patches/forces/ParticleForceGravityPatch.h"

#include "particles/engine/forces/ZEP_Gravity.h"

std::unique_ptr<ZEP_Particle2> ParticleForceGravityPatch::makeObject() const {
    // This pull holds until `execute` copies the port's vector over it.
    auto gravity = std::make_unique<ZEP_Gravity>(0, -9.81f, 0);
    gravity->m_visible = false;
    return gravity;
}

void ParticleForceGravityPatch::execute() {
    ParticleObjectPatchAbstract::execute();
    copyIfUpdated(inputGravity, object<ZEP_Gravity>().m_gravity);
}
