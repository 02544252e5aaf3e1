/*
 * Runs the life cycle shared by the object patches: `setup` makes, wires and publishes the object,
 * `execute` updates it, and `cleanup` lets go of it.
 */
#include "particles/patches/objects/ParticleObjectPatchAbstract.h"

#include "particles/patches/Inspectors.h"

ParticleObjectPatchAbstract::ParticleObjectPatchAbstract(bool hasSelfOperator)
    : m_selfOperators(this, "Self Operator", "operatorArrayCount", hasSelfOperator ? 1 : 0) {}

std::unique_ptr<QCInspector> ParticleObjectPatchAbstract::createInspector() {
    return std::make_unique<ParticleObjectPatchAbstractUI>(*this);
}

bool ParticleObjectPatchAbstract::setup(Context&) {
    m_wrapper = std::make_shared<ParticleObject>(makeObject());
    // The wrapper must exist by now, as `object()` dereferences it.
    m_selfOperators.start(object().m_selfOps);
    outputObject.setObjectValue(m_wrapper);
    return true;
}

void ParticleObjectPatchAbstract::cleanup(Context&) {
    // Stopped while the patch still holds the object whose list they were started on.
    m_selfOperators.stop();
    m_wrapper.reset();
}

void ParticleObjectPatchAbstract::execute() {
    m_selfOperators.update();
    // The sense is inverted: disabling marks the object as done, and enabling it again clears the
    // mark.
    if (inputEnable.wasUpdated())
        object().m_done = !inputEnable.booleanValue();
    copyIfUpdated(inputAgeLimit, object().m_ageLimit);
}
