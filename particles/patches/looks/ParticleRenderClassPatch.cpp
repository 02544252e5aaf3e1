/*
 * Publishes one shared render class at the start of a run and then edits it in place, so the
 * output is set only once.
 */
#include "particles/patches/looks/ParticleRenderClassPatch.h"

#include "particles/patches/ports/EngineInputs.h"

bool ParticleRenderClassPatch::setup(Context&) {
    m_wrapper = std::make_shared<ParticleRenderClass>(std::make_unique<ZEP_RenderClass>());
    outputRenderClass.setRenderClassValue(m_wrapper);
    return true;
}

void ParticleRenderClassPatch::executeFrame(Context&, double) {
    // Needs the wrapper that `setup` makes.
    ZEP_RenderClass& renderClass = *m_wrapper->renderClass();
    copyIfUpdated(inputAlignment, renderClass.m_align);
    copyIfUpdated(inputLengthScale, renderClass.m_lengthScale);
    copyIfUpdated(inputMaxLengthScale, renderClass.m_maxLengthScale);
}
