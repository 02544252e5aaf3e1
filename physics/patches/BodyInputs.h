/*
 * Bundles input ports with the code that applies them, so that several patches can hold the same
 * run of ports as one member. A patch writes, for example, TypeInput m_type{this}, which sets the
 * node and lets the ports below it attach themselves to that patch. In its configure step the
 * patch then calls applyTo with its body.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "physics/model/QVBox2DBody.h"

// The runs of inputs that the body patches share. Each hands the body what changed; a change that is not in place
// resets the body first.

struct TypeInput {
    void applyTo(QVBox2DBody& body, bool isInPlace = true) const;

    // Must stay the first member: the initializers of the ports read it, and members are
    // initialized in the order of their declaration.
    Node* node;
    IndexInput inputType{node, "inputType", {.name = "Type", .min = 0, .menu = {"Static", "Dynamic", "Kinematic"}}};
};

struct PoseInputs {
    void applyTo(QVBox2DBody& body, bool isInPlace = true) const;

    // Set by the patch's {this}, before the ports that use it.
    Node* node;
    NumberInput inputX{node, "inputX", {.name = "X Position"}};
    NumberInput inputY{node, "inputY", {.name = "Y Position"}};
    NumberInput inputZRotation{node, "inputZRotation", {.name = "Z Rotation"}};
};

struct PhysicsInputs {
    void applyTo(QVBox2DBody& body) const;

    Node* node;
    NumberInput inputDensity{node, "inputDensity", {.name = "Density", .defaultValue = 1, .min = 0}};
    NumberInput inputRestitution{node, "inputRestitution", {.name = "Restitution", .defaultValue = 0.3, .min = 0}};
    NumberInput inputFriction{node, "inputFriction", {.name = "Friction", .defaultValue = 0.3, .min = 0}};
    NumberInput inputLinearDamping{
        node, "inputLinearDamping", {.name = "Linear Damping", .defaultValue = 0.3, .min = 0}};
    NumberInput inputAngularDamping{
        node, "inputAngularDamping", {.name = "Angular Damping", .defaultValue = 0.3, .min = 0}};
    // Has no minimum, unlike density and damping, so a negative scale gets through to the body.
    NumberInput inputGravityScale{node, "inputGravityScale", {.name = "Gravity Scale", .defaultValue = 1}};
    BooleanInput inputSensor{node, "inputSensor", {.name = "Sensor"}};
    BooleanInput inputBullet{node, "inputBullet", {.name = "Bullet"}};
    BooleanInput inputIsDraggable{node, "inputIsDraggable", {.name = "Draggable", .defaultValue = true}};
};

struct DrawingInputs {
    void applyTo(QVBox2DBody& body) const;

    Node* node;
    // The minimum holds for this port only; the triangles patch has no such port and sets a width
    // of 0 itself.
    NumberInput inputLineWidth{node, "inputLineWidth", {.name = "Line Width", .defaultValue = 1, .min = 0.4}};
    ColorInput inputLineColor{node, "inputLineColor", {.name = "Line Color"}};
    ColorInput inputFillColor{node, "inputFillColor", {.name = "Fill Color"}};
};
