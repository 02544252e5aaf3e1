/*
 * Builds the panels that change how many ports a patch has. Each constructor names its actions and
 * pairs them with an adding and a removing method of its patch, and addControl turns such a pair
 * into a handler for a segmented control.
 */
#include "particles/patches/Inspectors.h"

#include "particles/patches/ParticleScenePatch.h"
#include "particles/patches/looks/ParticleLooksColorTablePatch.h"
#include "particles/patches/objects/ParticleEmitterPatch.h"

namespace {
// The values are the segment positions in the control, so their order must match the panel's.
enum Segment { addSegment, removeSegment };
}

std::string PortCountInspector::viewNibName() const {
    // typeid of the dereferenced object gives the most derived class, so each subclass gets its
    // own name without overriding this.
    return classNameOf(typeid(*this));
}

template <class Patch>
void PortCountInspector::addControl(const std::string& action, void (Patch::*add)(), void (Patch::*remove)()) {
    // The cast is unchecked: Patch must be the type, or a base, of the patch given to the
    // constructor. The handler holds a reference to it, so the patch has to live as long as the
    // action can be called.
    addAction(action, [&inspected = static_cast<Patch&>(patch()), add, remove](const SegmentedControl& sender) {
        if (sender.isSelectedForSegment(addSegment))
            (inspected.*add)();
        else if (sender.isSelectedForSegment(removeSegment))
            (inspected.*remove)();
    });
}

ParticleScenePatchUI::ParticleScenePatchUI(ParticleScenePatch& patch)
    : PortCountInspector(patch, "Particle Scene Objects") {
    addControl("updateObjects", &ParticleScenePatch::addObject, &ParticleScenePatch::removeObject);
}

ParticleObjectPatchAbstractUI::ParticleObjectPatchAbstractUI(ParticleObjectPatchAbstract& patch)
    : PortCountInspector(patch, "Particle Object Operators") {
    addControl("updateOperators", &ParticleObjectPatchAbstract::addOperator,
               &ParticleObjectPatchAbstract::removeOperator);
}

ParticleEmitterPatchUI::ParticleEmitterPatchUI(ParticleEmitterPatch& patch)
    : PortCountInspector(patch, "Particle Emitter Operators") {
    addControl("updateOperators", &ParticleEmitterPatch::addOperator, &ParticleEmitterPatch::removeOperator);
    addControl("updateChildOperators", &ParticleEmitterPatch::addChildOperator,
               &ParticleEmitterPatch::removeChildOperator);
}

ParticleLooksColorTablePatchUI::ParticleLooksColorTablePatchUI(ParticleLooksColorTablePatch& patch)
    : PortCountInspector(patch, "Particle Color Table") {
    addControl("updateColors", &ParticleLooksColorTablePatch::addColor, &ParticleLooksColorTablePatch::removeColor);
}
