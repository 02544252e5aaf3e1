#pragma once

#include "particles/patches/ports/AttachingPorts.h"
#include "particles/patches/ports/EngineInputs.h"

/// The base of the patches that make one object for a scene. Each run has a new object.
class ParticleObjectPatchAbstract : public ParticlePatch {
public:
    using ParticlePatch::execute;

    std::unique_ptr<QCInspector> createInspector() override;
    bool setup(Context&) override;
    void cleanup(Context&) override;

    void addOperator() { m_selfOperators.add(); }
    void removeOperator() { m_selfOperators.remove(); }

protected:
    explicit ParticleObjectPatchAbstract(bool hasSelfOperator = true);

    /// Takes this frame's changes to the object. An override calls its base's first.
    virtual void execute();

    /// The object of this run, as the class that `makeObject` made.
    template <class Object = ZEP_Particle2>
    Object& object() const {
        return static_cast<Object&>(*m_wrapper->object());
    }

    QCBooleanPort inputEnable{this, "inputEnable", {.name = "Enable", .defaultValue = true}};
    QCNumberPort inputAgeLimit{this, "inputAgeLimit", {.name = "Age Limit", .defaultValue = 1e10, .min = 0}};

private:
    virtual std::unique_ptr<ZEP_Particle2> makeObject() const = 0;

    void executeFrame(Context&, double) final { execute(); }

    ParticleObjectPort outputObject{this, "outputObject", {.name = "Object"}};

    OperatorListPorts m_selfOperators;
    std::shared_ptr<ParticleObject> m_wrapper; ///< Null outside a run.
};

/// The base of the patches whose force fills a volume and has no body.
class ParticleObjectVolumetricPatchAbstract : public ParticleObjectPatchAbstract {};
