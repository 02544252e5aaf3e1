/*
 * Runs a Box2D simulation as a patch whose number of object inputs can be changed in the settings.
 * m_held runs parallel to m_objectInputs, one slot for each port, so setObjectsInputs resizes both
 * together. The world exists from enableExecution to disableExecution, and execute needs it.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/ports/PortFamily.h"
#include "physics/model/QVBox2DWorld.h"

/// Owns a world while it is enabled, keeps the objects on its inputs in it and steps it once a frame.
class QVBox2DWorldPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "qv.Box2D World",
        .description = "Creates a Box2D World and manages objects (bodies, joints, forces, ...) in it. "
                       "Add objects inputs from the settings panel.\n\nPhysics by Box2D.",
        .example = "Simple_Body_With_Mouse.qtz",
        .executionMode = ExecutionMode::provider,
        .timeMode = TimeMode::timeBase};

    // Runs before there is a world. That works because no slot holds anything yet, so letGo
    // returns before it looks at m_world.
    QVBox2DWorldPlugIn() { setObjectsInputs(1); }

    void enableExecution(Context& context) override;
    bool execute(Context&, double time, const Arguments&) override;
    void disableExecution(Context&) override;

    std::size_t objectsInputs() const { return m_objectInputs.size(); }
    /// The object of an input that goes leaves the world.
    void setObjectsInputs(std::size_t count);

    std::vector<std::string> plugInKeys() const override { return {"objectsInputs"}; }
    // There is a single key, so its name need not be looked at. The saved value is the number of
    // inputs, not their objects.
    Value serializedValueForKey(std::string_view) const override { return objectsInputs(); }
    bool setSerializedValue(const Value& value, std::string_view) override;
    std::unique_ptr<QCPlugInViewController> createViewController() override;

private:
    using Objects = std::vector<std::shared_ptr<QVBox2DObject>>;

    // Names the port for an index: 0 gives the key "object_0" and the label "Object 1".
    static PortDeclaration objectInput(std::size_t index);

    void takeInObjects(double time);
    /// Takes out of this world those that none of its inputs holds any more.
    void letGo(const Objects& departed);
    // Does what the object's factory message asks, for an object that was already held.
    void obey(QVBox2DObject& object, double time);
    void applySettings();

    BooleanInput inputResetWorld{this, "inputResetWorld", {.name = "Reset"}};
    // An update also resets the world. Until one comes, the world keeps the 32 that
    // enableExecution built it with.
    IndexInput inputPTM{this, "inputPTM", {.name = "Points To Meter", .defaultValue = 8, .min = 1, .max = 300}};
    NumberInput inputTargetFPS{this, "inputTargetFPS", {.name = "Target FPS", .defaultValue = 60, .min = 0}};
    IndexInput inputVelocityIterations{
        this, "inputVelocityIterations", {.name = "Velocity Iterations", .defaultValue = 8, .min = 1}};
    IndexInput inputPositionIterations{
        this, "inputPositionIterations", {.name = "Position Iterations", .defaultValue = 3, .min = 1}};
    NumberInput inputGravityX{this, "inputGravityX", {.name = "Gravity X", .defaultValue = 0}};
    NumberInput inputGravityY{this, "inputGravityY", {.name = "Gravity Y", .defaultValue = -9.8}};
    BooleanInput inputAllowSleep{this, "inputAllowSleep", {.name = "Allow Sleep"}};
    BooleanInput inputContinuous{this, "inputContinuous", {.name = "Continuous Physics"}};
    BooleanInput inputPlay{this, "inputPlay", {.name = "Play", .defaultValue = true}};
    PortFamily<StructureInput> m_objectInputs{this, objectInput};
    StructureOutput outputBodiesData{this, "outputBodiesData", {.name = "Bodies Data"}};
    IndexOutput outputBodyCount{this, "outputBodyCount", {.name = "Bodies Count"}};

    Objects m_held; ///< For each object input, what it brought last, or null.
    // Null while the patch is disabled. Declared after m_held, so it is destroyed before the
    // objects held there.
    std::unique_ptr<QVBox2DWorld> m_world;
};
