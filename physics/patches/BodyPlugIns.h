/*
 * Declares the patches that make a single body from a simple shape, an outline or triangles. The
 * base class creates the body with its shape type, and its execute calls the private configure of
 * the concrete patch before it publishes the body. The concrete patches add only their ports and
 * that one method. Their input groups receive the patch itself as the node to attach to.
 */
#pragma once

#include "physics/patches/BodyInputs.h"

/// A patch that owns one body for as long as it lives, and configures it from its inputs.
class QVBox2DBodyPlugIn : public QCPlugIn {
public:
    // Final, so that a derived patch cannot skip publishing the body; what varies goes into
    // configure.
    bool execute(Context&, double time, const Arguments&) final;

protected:
    explicit QVBox2DBodyPlugIn(ShapeType shape);

private:
    // Called on each execution, not just after a change, so an implementation has to test which
    // inputs were updated. It is const because it only reads ports; the body is changed through
    // the argument.
    virtual void configure(QVBox2DBody& body) const = 0;

    StructureOutput outputBody{this, "outputBody", {.name = "Object"}};
    // Created once in the constructor and never replaced, so the output refers to the same object
    // from run to run.
    std::shared_ptr<QVBox2DBody> m_body;
};

/// A circle or a box.
class QVBox2DBodySimplePlugIn final : public QVBox2DBodyPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Simple Body",
                                     .description = "Creates a simple Box or Circle Box2D body.\n\n"
                                                    "Physics by Box2D. Polygons by Clipper and the GLU tessellator.",
                                     .example = "Simple_Body_With_Separate_Rendering.qtz"};
    // The circle matches the first entry of the Shape menu.
    QVBox2DBodySimplePlugIn() : QVBox2DBodyPlugIn(ShapeType::circle) {}

private:
    void configure(QVBox2DBody& body) const override;

    IndexInput inputShape{this, "inputShape", {.name = "Shape", .min = 0, .menu = {"Circle", "Box"}}};
    TypeInput m_type{this};
    // When off, a change of type or pose resets the body before it is applied. Shape, size and
    // physics do not look at this port.
    BooleanInput inputChangeInPlace{this, "inputChangeInPlace", {.name = "Change In Place", .defaultValue = true}};
    PoseInputs m_pose{this};
    // Serves as radius or as width, depending on the shape. It is handed over together with
    // Height, even when only one of them changed.
    NumberInput inputWidthOrRadius{this, "inputWidthOrRadius", {.name = "Radius | Width", .defaultValue = 0.25}};
    NumberInput inputHeight{this, "inputHeight", {.name = "Height", .defaultValue = 0.25}};
    PhysicsInputs m_physics{this};
    DrawingInputs m_drawing{this};
};

/// A solid polygon, or a static chain of segments, from an outline.
class QVBox2DBodyWithLineStructurePlugIn final : public QVBox2DBodyPlugIn {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Body With Line Structure",
                                     .description = "Creates a Box2D body from an input Line Structure.\n\n"
                                                    "Physics by Box2D. Polygons by Clipper and the GLU tessellator.",
                                     .example = "Bodies_From_LineStructures.qtz"};
    QVBox2DBodyWithLineStructurePlugIn() : QVBox2DBodyPlugIn(ShapeType::polygon) {}

private:
    void configure(QVBox2DBody& body) const override;

    // This patch has no Change In Place port, so type and pose use the default of applyTo and
    // never reset the body.
    TypeInput m_type{this};
    PoseInputs m_pose{this};
    BooleanInput inputFill{this, "inputFill", {.name = "Fill", .defaultValue = true}};
    BooleanInput inputClose{this, "inputClose", {.name = "Close Chain", .defaultValue = true}};
    PhysicsInputs m_physics{this};
    StructureInput inputVertices{this, "inputVertices", {.name = "Line Structure"}};
    DrawingInputs m_drawing{this};
};

/// A body of the triangles given.
class QVBox2DBodyWithTrianglesPlugIn final : public QVBox2DBodyPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "qv.Box2D Body With Triangles Structure",
        .description = "Creates a Box2D body from an input Triangles Structure (like the Vorlek GL one). "
                       "The user is responsible for the input Triangle Structure.\n\n"
                       "Physics by Box2D. Polygons by Clipper and the GLU tessellator.",
        .example = "Bodies_From_TriangleStructure.qtz"};
    QVBox2DBodyWithTrianglesPlugIn() : QVBox2DBodyPlugIn(ShapeType::triangles) {}

private:
    void configure(QVBox2DBody& body) const override;

    TypeInput m_type{this};
    PoseInputs m_pose{this};
    PhysicsInputs m_physics{this};
    // May be a list or a keyed structure; the latter is sorted by key before use.
    StructureInput inputVertices{this, "inputVertices", {.name = "Triangles Structure"}};
    // Stands alone instead of DrawingInputs, since this patch offers no line width or line colour.
    ColorInput inputFillColor{this, "inputFillColor", {.name = "Fill Color"}};
};
