/*
 * Passes the pointer's place and button to one mouse joint, which lives as long as the patch, and
 * publishes a reference to it.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "physics/model/QVBox2DMouseJoint.h"

/// Drags the body under the pointer while the button is down.
class QVBox2DMouseJointPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Mouse Joint",
                                     .description = "Allows mouse interaction with Box2D bodies.\n\nPhysics by Box2D."};

    bool execute(Context&, double, const Arguments&) override {
        // Set before the button, so that a press acts at the place of this run and not of the
        // last.
        m_joint->setPoint({inputX(), inputY()});
        // Only changes are passed on: a button held for thirty runs gives one call at the press
        // and one at the release.
        if (inputClick() != m_joint->isClicked())
            m_joint->setIsClicked(inputClick());
        outputJoint.set(objectReference(m_joint));
        return true;
    }

private:
    NumberInput inputX{this, "inputX", {.name = "X Position"}};
    NumberInput inputY{this, "inputY", {.name = "Y Position"}};
    BooleanInput inputClick{this, "inputClick", {.name = "Button"}};
    StructureOutput outputJoint{this, "outputJoint", {.name = "Object"}};

    std::shared_ptr<QVBox2DMouseJoint> m_joint =
        std::make_shared<QVBox2DMouseJoint>(QVPoint(), /*frequency=*/5, /*dampingRatio=*/0.7);
};
