/*
 * Makes a damping object and hands a changed magnitude to its setter.
 */
#include "particles/patches/forces/ParticleForceDampingPatch.h"

#include "particles/engine/forces/ZEP_Damping.h"

std::unique_ptr<ZEP_Particle2> ParticleForceDampingPatch::makeObject() const {
    auto damping = std::make_unique<ZEP_Damping>();
    // Setting this once is enough, as this patch has no Visible port that could overwrite it.
    damping->m_visible = false;
    return damping;
}

void ParticleForceDampingPatch::execute() {
    ParticleObjectVolumetricPatchAbstract::execute();
    if (inputMagnitude.wasUpdated())
        object<ZEP_Damping>().setMagnitude(inputMagnitude.floatValue());
}
