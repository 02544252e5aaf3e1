/*
 * Builds one boid per run and, in each frame, writes the changed inputs straight into its fields
 * once the base has written the body's.
 */
#include "particles/patches/forces/ParticleForceBoidPatch.h"

#include "particles/engine/forces/ZEP_Boid.h"

std::unique_ptr<ZEP_Particle2> ParticleForceBoidPatch::makeObject() const {
    return std::make_unique<ZEP_Boid>();
}

void ParticleForceBoidPatch::execute() {
    ParticleObjectSubstantialPatchAbstract::execute();
    // This cast is unchecked, so the type named here must be the one that `makeObject` makes.
    auto& boid = object<ZEP_Boid>();
    copyIfUpdated(inputEpsilon, boid.m_epsilon);
    copyIfUpdated(inputRange, boid.m_range);
    copyIfUpdated(inputSeparation, boid.m_separation);
    copyIfUpdated(inputAlignment, boid.m_alignment);
    copyIfUpdated(inputCohesion, boid.m_cohesion);
    copyIfUpdated(inputMaxForce, boid.m_maxForce);
}
