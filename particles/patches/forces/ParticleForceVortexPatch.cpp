/*
 * Makes a vortex and drives it from its own ports and from three of the base's: rotation, spin and
 * size are taken twice, by the base for the body and here for the whirl.
 */
#include "particles/patches/forces/ParticleForceVortexPatch.h"

#include "particles/engine/forces/ZEP_Vortex.h"

namespace {

/// The whirl turns this many times faster than the body.
constexpr double whirlRatio = 4;

// Rotation and spin both pass through here, which keeps angle and speed in step: a spin of 1 gives
// 4, a rotation of 0.5 gives 2.
float whirlOf(const QCNumberPort& port) {
    return static_cast<float>(whirlRatio * port.doubleValue());
}

} // namespace

ParticleForceVortexPatch::ParticleForceVortexPatch() {
    // The base declares spin without a minimum.
    inputOmega.setMinDoubleValue(0);
    inputOmega.setDoubleValue(1);
    inputColor.setRedGreenBlueAlpha({0.8, 1, 0.8, 0.5});
}

std::unique_ptr<ZEP_Particle2> ParticleForceVortexPatch::makeObject() const {
    return std::make_unique<ZEP_Vortex>();
}

void ParticleForceVortexPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    auto& vortex = object<ZEP_Vortex>();
    steer(inputAxis, vortex.m_axes);
    copyIfUpdated(inputEpsilon, vortex.m_epsilon);
    copyIfUpdated(inputRange, vortex.m_range);
    sendIfUpdated(inputStrength, vortex, "strength");
    sendIfUpdated(inputFadeRange, vortex, "faderange");
    sendIfUpdated(inputMaxForce, vortex, "maxforce");
    sendIfUpdated(inputRadialForce, vortex, "gravitate");
    sendIfUpdated(inputMinRadius, vortex, "minradius");
    // The base has already taken this change for `m_rotation`, so this relies on `wasUpdated`
    // still being true afterwards.
    if (inputTheta.wasUpdated())
        vortex.setFloat("vortexed", whirlOf(inputTheta));
    if (inputOmega.wasUpdated())
        vortex.m_magnitude = whirlOf(inputOmega);
    // Goes over unscaled, so a size of 2 is also a height of 2.
    sendIfUpdated(inputSize, vortex, "height");
}
