/*
 * Turns a chosen menu item and a subclass's value into an operator. `setup` publishes one
 * operator, and each frame then gives it the current key and a new value. The vector base adds a
 * shared list of targets, worded for where the vectors come from.
 */
#include "particles/patches/operators/ParticleOperatorPatchAbstract.h"

// `m_targets` must stay declared before `inputType`, whose initialiser calls `menu()` and reads
// it.
ParticleOperatorPatchAbstract::ParticleOperatorPatchAbstract(std::vector<Target> targets)
    : m_targets(std::move(targets)) {}

NodeAttributes ParticleOperatorPatchAbstract::attributes() const {
    NodeAttributes attributes = ParticlePatch::attributes();
    attributes.name = target().patchName;
    return attributes;
}

bool ParticleOperatorPatchAbstract::setup(Context&) {
    m_wrapper = std::make_shared<ParticleOperator>(std::make_unique<ZEP_ValueOperator>());
    outputOperator.setOperatorValue(m_wrapper);
    return true;
}

void ParticleOperatorPatchAbstract::executeFrame(Context& context, double) {
    // Runs whether or not an input changed, so a new choice in the menu takes effect in the next
    // frame.
    m_wrapper->op()->setKeyValue(target().key, makeValue(context));
}

// Called while the patch is still being constructed, so it may use nothing but `m_targets`.
std::vector<std::string> ParticleOperatorPatchAbstract::menu() const {
    std::vector<std::string> items;
    for (const Target& each : m_targets)
        items.push_back(each.menuName);
    return items;
}

ParticleOperatorVectorPatchAbstract::ParticleOperatorVectorPatchAbstract(const std::string& operatorName)
    : ParticleOperatorPatchAbstract(targets(operatorName)) {}

auto ParticleOperatorVectorPatchAbstract::targets(const std::string& operatorName) -> std::vector<Target> {
    const auto setting = [&](const std::string& variable, ZEP_Key key) {
        return Target{variable, operatorName + " " + variable, key};
    };
    // "Add" goes before the operator's name: with "Random", "Object Velocity" gives the menu item
    // "Add Object Velocity" and the patch name "Add Random Object Velocity".
    const auto adding = [&](const std::string& variable, ZEP_Key key) {
        return Target{"Add " + variable, "Add " + operatorName + " " + variable, key};
    };
    // Read across, row by row, this is the order of the menu.
    return {
        adding("Object Location", "addlocation"), adding("Object Velocity", "addvelocity"),
        setting("Object Color", "color"),         setting("Object Location", "location"),
        setting("Object Velocity", "velocity"),   setting("Gravity", "gravity"),
        setting("Vortex Axis", "axes"),           setting("Wind Direction", "direction"),
    };
}
