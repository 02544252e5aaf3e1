/*
 * Declares the patch that emits copies of a model body. It keeps its own copy of the input body
 * and an emitter that holds what was emitted; the output refers to the emitter, not to single
 * bodies. Place, lifetime and mode are read anew on each execution.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "physics/model/QVBox2DBody.h"
#include "physics/model/QVBox2DBodyGroup.h"

/// Puts copies of a body into the world that holds its output.
class QVBox2DModelEmitterPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Model Emitter",
                                     .description =
                                         "Emits Box2D bodies according to the input model body.\n\nPhysics by Box2D.",
                                     .example = "Emitter.qtz",
                                     .timeMode = TimeMode::idle};

    bool startExecution(Context&) override;
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override;

private:
    // Compared directly with the menu position, so the order must match the menu: Trigger is 0,
    // Continuous is 1.
    enum Mode { trigger, continuous };

    void takeModel();

    NumberInput inputX{this, "inputX", {.name = "X Position"}};
    NumberInput inputY{this, "inputY", {.name = "Y Position"}};
    BooleanInput inputEmit{this, "inputEmit", {.name = "Emit"}};
    IndexInput inputEmitContinuous{
        this, "inputEmitContinuous", {.name = "Mode", .min = 0, .menu = {"Trigger", "Continuous"}}};
    NumberInput inputLifeTime{this, "inputLifeTime", {.name = "Lifetime", .defaultValue = 1, .min = 0}};
    IndexInput inputRenderingMode{
        this, "inputRenderingMode", {.name = "Output Mode", .min = 0, .menu = {"Render", "Descriptions"}}};
    StructureInput inputBody{this, "inputBody", {.name = "Object"}};
    StructureOutput outputObject{this, "outputObject", {.name = "Object"}};
    IndexOutput outputBodiesCount{this, "outputBodiesCount", {.name = "Bodies Count"}};

    std::shared_ptr<QVBox2DBody> m_bodyModel;
    // Null outside startExecution and stopExecution; execute uses it without a test.
    std::shared_ptr<QVBox2DModelEmitter> m_emitter;
    // Each coordinate is kept on its own: with X not a number and Y at 2, x stays and y becomes 2.
    QVPoint m_place; ///< The last finite X and Y.
};
