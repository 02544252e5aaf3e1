/*
 * Makes a wind, then steers its direction and sends its other settings by key whenever their ports
 * change.
 */
#include "particles/patches/forces/ParticleForceWindPatch.h"

#include "particles/engine/forces/ZEP_Wind.h"

std::unique_ptr<ZEP_Particle2> ParticleForceWindPatch::makeObject() const {
    // Direction, strength and gust frequency repeat the defaults of the ports in the header, so
    // change them together.
    auto wind = std::make_unique<ZEP_Wind>(Vector3f{1, 0, 0}, /*strength=*/1, /*gustiness=*/0, /*gustFrequency=*/0.5f);
    wind->m_visible = false;
    return wind;
}

void ParticleForceWindPatch::execute() {
    ParticleObjectVolumetricPatchAbstract::execute();
    auto& wind = object<ZEP_Wind>();
    steer(inputDirection, wind.m_direction);
    sendIfUpdated(inputStrength, wind, "strength");
    sendIfUpdated(inputGustStrength, wind, "gustiness");
    sendIfUpdated(inputGustFrequency, wind, "gustfreq");
}
