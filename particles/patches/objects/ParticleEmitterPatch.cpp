#include "particles/patches/objects/ParticleEmitterPatch.h"

#include "particles/engine/ZEP_Emitter.h"
#include "particles/patches/Inspectors.h"

#include <limits>

namespace {

constexpr float initialRate = 100;
constexpr float never = std::numeric_limits<float>::infinity();

/// The key "rate" won't do: it knows no rate of 0, and would let out the copy that is pending.
void setRate(ZEP_Emitter& emitter, double rate) {
    emitter.m_period = rate > 0 ? static_cast<float>(1 / rate) : never;
    // A wait that began under a rate of 0, or close to it, must not outlast that rate.
    if (emitter.m_period == never || !(emitter.m_countdown <= emitter.m_period))
        emitter.m_countdown = emitter.m_period;
}

} // namespace

ParticleEmitterPatch::ParticleEmitterPatch() {
    inputUpdateVelocity.setBooleanValue(false);
    inputColor.setRedGreenBlueAlpha({1, 0.8, 0.8, 0.5});
}

std::unique_ptr<QCInspector> ParticleEmitterPatch::createInspector() {
    return std::make_unique<ParticleEmitterPatchUI>(*this);
}

bool ParticleEmitterPatch::setup(Context& context) {
    ParticleObjectSubstantialPatchAbstract::setup(context);
    m_childOperators.start(object<ZEP_Emitter>().m_childOps);
    return true;
}

void ParticleEmitterPatch::cleanup(Context& context) {
    object<ZEP_Emitter>().m_prototype.reset();
    m_childOperators.stop();
    ParticleObjectSubstantialPatchAbstract::cleanup(context);
}

std::unique_ptr<ZEP_Particle2> ParticleEmitterPatch::makeObject() const {
    return std::make_unique<ZEP_Emitter>(nullptr, initialRate);
}

void ParticleEmitterPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    auto& emitter = object<ZEP_Emitter>();
    if (inputEmittedObject.wasUpdated())
        emitter.m_prototype = inputEmittedObject.engineValue();
    m_childOperators.update();
    if (inputRate.wasUpdated())
        setRate(emitter, inputRate.doubleValue());
    if (inputMaxCount.wasUpdated())
        emitter.setInt("maxcount", inputMaxCount.indexValue());
    copyIfUpdated(inputInheritVelocity, emitter.m_inheritVelocity);
}
