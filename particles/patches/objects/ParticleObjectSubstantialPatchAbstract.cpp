/*
 * Copies changed inputs into the body's fields, after the base has handled operators, enabling and
 * age limit; an input that didn't change leaves its field as it is.
 */
#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

void ParticleObjectSubstantialPatchAbstract::execute() {
    ParticleObjectPatchAbstract::execute();
    ZEP_Particle2& body = object();
    copyIfUpdated(inputVisible, body.m_visible);
    copyIfUpdated(inputUpdateVelocity, body.m_updateVelocity);
    copyIfUpdated(inputLocation, body.m_location);
    copyIfUpdated(inputVelocity, body.m_velocity);
    copyIfUpdated(inputTheta, body.m_rotation);
    copyIfUpdated(inputOmega, body.m_omega);
    copyIfUpdated(inputSize, body.m_size);
    copyIfUpdated(inputMass, body.m_mass);
    copyIfUpdated(inputArea, body.m_area);
    // Runs before a subclass's own settings, so a subclass can still replace the colour.
    copyIfUpdated(inputColor, body.m_color);
}
