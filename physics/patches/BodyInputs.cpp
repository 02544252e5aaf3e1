/*
 * Hands the inputs that changed since the last run to a body and leaves its other settings alone.
 * Inputs that share a setter are tested together, and the setter then gets the current value of
 * each. Type and pose can reset the body first, while physics and drawing settings are applied
 * without a reset.
 */
#include "physics/patches/BodyInputs.h"

void TypeInput::applyTo(QVBox2DBody& body, bool isInPlace) const {
    if (inputType.wasUpdated()) {
        if (!isInPlace)
            body.reset();
        // The menu position is the enumerator's number, so the menu and BodyType must keep the
        // same order.
        body.setBodyType(static_cast<BodyType>(inputType()));
    }
}

void PoseInputs::applyTo(QVBox2DBody& body, bool isInPlace) const {
    if (anyUpdated(inputX, inputY)) {
        if (!isInPlace)
            body.reset();
        body.setXY(inputX(), inputY());
    }
    // Rotation is tested apart from position, so turning a body does not set its X and Y again.
    if (inputZRotation.wasUpdated()) {
        if (!isInPlace)
            body.reset();
        body.setAngle(inputZRotation());
    }
}

void PhysicsInputs::applyTo(QVBox2DBody& body) const {
    if (anyUpdated(inputDensity, inputRestitution, inputFriction, inputSensor))
        body.setDensityRestitutionFrictionIsSensor(inputDensity(), inputRestitution(), inputFriction(), inputSensor());
    if (anyUpdated(inputLinearDamping, inputAngularDamping))
        body.setLinearDampingAngularDamping(inputLinearDamping(), inputAngularDamping());
    if (inputGravityScale.wasUpdated())
        body.setGravityScale(inputGravityScale());
    if (inputIsDraggable.wasUpdated())
        body.setIsDraggable(inputIsDraggable());
    if (inputBullet.wasUpdated())
        body.setIsBullet(inputBullet());
}

void DrawingInputs::applyTo(QVBox2DBody& body) const {
    if (anyUpdated(inputLineWidth, inputLineColor, inputFillColor))
        body.setLineWidthLineColorFillColor(inputLineWidth(), inputLineColor.value(), inputFillColor.value());
}
