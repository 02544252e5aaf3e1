/*
 * Declares an emitter, an object with a body that also has a prototype to copy and a second list
 * of operators. Those child operators follow the same start, update and stop as the base's self
 * operators.
 */
#pragma once

#include "particles/patches/objects/ParticleObjectSubstantialPatchAbstract.h"

/// Puts copies of another object into its scene, and applies the child operators once to each.
class ParticleEmitterPatch final : public ParticleObjectSubstantialPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Object: Emitter",
                                    .description = "Emits copies of a particle, or of any other object, at a rate."};

    ParticleEmitterPatch();

    std::unique_ptr<QCInspector> createInspector() override;
    bool setup(Context& context) override;
    // Lets go of the prototype and stops the child operators before the base's cleanup, because
    // `object()` needs the wrapper that the base resets.
    void cleanup(Context& context) override;

    void addChildOperator() { m_childOperators.add(); }
    void removeChildOperator() { m_childOperators.remove(); }

private:
    std::unique_ptr<ZEP_Particle2> makeObject() const override;
    void execute() override;

    ParticleObjectPort inputEmittedObject{this, "inputEmittedObject", {.name = "Emitted Object"}};
    // A rate of 0 is valid and means an infinite period; the default of 10 gives 0.1.
    QCNumberPort inputRate{this, "inputRate", {.name = "Rate", .defaultValue = 10, .min = 0}};
    QCIndexPort inputMaxCount{this, "inputMaxCount", {.name = "Max Count", .defaultValue = 1'000'000'000}};
    QCBooleanPort inputInheritVelocity{this, "inputInheritVelocity", {.name = "Inherit Velocity"}};

    OperatorListPorts m_childOperators{this, "Child Operator", "childOperatorArrayCount", 1};
};
