#pragma once

#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"

/// The base of the patches that make an operator: a value for one variable of an object, chosen from a menu. The
/// operator is the same for a whole run, and gets a new value in every frame.
class ParticleOperatorPatchAbstract : public ParticlePatch {
public:
    /// The name follows the menu.
    NodeAttributes attributes() const override;

    bool setup(Context&) override;
    void cleanup(Context&) override { m_wrapper.reset(); }

protected:
    /// An item of the menu.
    struct Target {
        std::string menuName;
        std::string patchName;
        ZEP_Key key;
    };

    explicit ParticleOperatorPatchAbstract(std::vector<Target> targets);

private:
    virtual std::unique_ptr<ZEP_Value> makeValue(Context& context) = 0;

    void executeFrame(Context& context, double) final;
    std::vector<std::string> menu() const;
    const Target& target() const { return m_targets[inputType.indexValue()]; }

    std::vector<Target> m_targets;
    QCIndexPort inputType{this, "inputType", {.name = "Type", .menu = menu()}};
    ParticleOperatorPort outputOperator{this, "outputOperator", {.name = "Operator"}};
    std::shared_ptr<ParticleOperator> m_wrapper; ///< Null outside a run.
};

/// The base of the operator patches whose value is a vector.
class ParticleOperatorVectorPatchAbstract : public ParticleOperatorPatchAbstract {
protected:
    /// `operatorName` says where the vectors come from, as in "Add Random Object Velocity".
    explicit ParticleOperatorVectorPatchAbstract(const std::string& operatorName);

private:
    static std::vector<Target> targets(const std::string& operatorName);
};
