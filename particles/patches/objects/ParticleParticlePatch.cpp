/*
 * Applies the body's inputs first, then the looks and render class.
 */
#include "particles/patches/objects/ParticleParticlePatch.h"

ParticleParticlePatch::ParticleParticlePatch() {
    inputAgeLimit.setDoubleValue(10);
    inputColor.setRedGreenBlueAlpha({0.8, 0.8, 1, 0.5});
}

void ParticleParticlePatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    if (inputLooks.wasUpdated()) {
        const std::shared_ptr<ZEP_ValueLooks> looks = inputLooks.engineValue();
        // The local shared pointer keeps the looks alive during this call; without looks, null is
        // sent.
        object().setValue("looks", looks.get());
        // The base copies the colour only when its port changes, so it has to be put back here
        // once the looks are gone.
        if (!looks)
            object().m_color = engineColorOf(inputColor);
    }
    if (inputRenderClass.wasUpdated())
        object().setRenderClass(inputRenderClass.engineValue());
}
