#include "particles/patches/ParticleScenePatch.h"

#include "particles/engine/support/Diagnostics.h"
#include "particles/patches/Inspectors.h"

#include <exception>

std::unique_ptr<QCInspector> ParticleScenePatch::createInspector() {
    return std::make_unique<ParticleScenePatchUI>(*this);
}

bool ParticleScenePatch::setup(Context&) {
    m_wrapper = std::make_shared<ParticleScene>(std::make_unique<ZEP_SceneBox>());
    m_objects.start(*m_wrapper->scene());
    m_lastFrameTime = 0;
    outputScene.setSceneValue(m_wrapper);
    return true;
}

void ParticleScenePatch::cleanup(Context&) {
    m_objects.detachAll();
    m_objects.stop();
    m_wrapper.reset();
}

void ParticleScenePatch::executeFrame(Context&, double time) {
    // These come before anything that can be fatal, so that a lost frame neither lengthens the next step nor takes a
    // change of bounds with it.
    ZEP_SceneBox& scene = *m_wrapper->scene();
    const auto dt = static_cast<float>(time - std::exchange(m_lastFrameTime, time));
    if (anyUpdated(inputBoundLower, inputBoundUpper))
        scene.m_bounds = {inputBoundLower.vectorValue(), inputBoundUpper.vectorValue()};
    if (inputAllowRecursionLevels.indexValue() == 0)
        inputAllowRecursionLevels.setIndexValue(1);

    // An object turned away for want of room waits on its port for the next frame, and the scene steps all the same.
    // Both leave the scene fit for use, so the counts are set after a fatal report too.
    std::exception_ptr failure;
    zepCarryOn(failure, [this] { m_objects.update(); });
    zepCarryOn(failure, [&] {
        scene.step(inputSplitThreshold.indexValue(), inputCollapseThreshold.indexValue(),
                   inputAllowRecursionLevels.indexValue(), dt);
    });
    outputObjectCount.setIndexValue(scene.countObjects());
    outputForceCount.setIndexValue(scene.countForces());
    if (failure)
        std::rethrow_exception(failure);
}
