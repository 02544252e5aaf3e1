#pragma once

#include "host/api/QCPlugIn.h"

// These sit on the wire to a World patch, which destroys an object that no longer arrives.

/// Stops passing a body on when Destroy rises. After Reset it comes back at its initial pose.
class QVBox2DObjectDestroyPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Destroy Body",
                                     .description = "Destroys a body on trigger.\n\nPhysics by Box2D.",
                                     .example = "Destroy.qtz",
                                     .timeMode = TimeMode::idle};

    void enableExecution(Context&) override { m_wasDestroyed = false; }
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputObject{this, "inputObject", {.name = "Object"}};
    BooleanInput inputDestroy{this, "inputDestroy", {.name = "Destroy"}};
    BooleanInput inputReset{this, "inputReset", {.name = "Reset"}};
    StructureOutput outputObject{this, "outputObject", {.name = "Object"}};

    bool m_wasDestroyed = false;
};

/// Stops passing its first object on once that touches the second, until Reset rises.
class QVBox2DObjectDestroyOnTouchPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Destroy On Touch",
                                     .description = "Destroys object 1 on touch with object 2. "
                                                    "Works with groups too (emitters, ...).\n\nPhysics by Box2D.",
                                     .timeMode = TimeMode::idle};

    void enableExecution(Context&) override { m_wasDestroyed = false; }
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputObject1{this, "inputObject1", {.name = "Object 1"}};
    StructureInput inputObject2{this, "inputObject2", {.name = "Object 2"}};
    BooleanInput inputReset{this, "inputReset", {.name = "Reset"}};
    StructureOutput outputObject{this, "outputObject", {.name = "Object 1"}};

    bool m_wasDestroyed = false;
};
