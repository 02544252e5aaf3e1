#pragma once

#include "physics/model/BodyShape.h"
#include "physics/model/Fixtures.h"
#include "physics/model/QVBox2DCollider.h"

#include <box2d/b2_body.h>

class QVBox2DBodyGroup;

/// In the order of the patches' Type menu.
enum class BodyType { stationary = 0, dynamic = 1, kinematic = 2 };

/// How a body behaves, whatever its shape.
struct BodyPhysics {
    Material material;
    double linearDamping = 0.3;
    double angularDamping = 0.3;
    double gravityScale = 1;
    bool isBullet = false;
};

/// One rigid body, or the model of a group's members. Lengths are in host units and angles in degrees.
/// A setter acts on the Box2D body at once where it can, and otherwise asks by the factory message for a new one.
/// A number that is not finite leaves the value it was to replace.
class QVBox2DBody final : public QVBox2DCollider {
public:
    QVBox2DBody(BodyShape shape, BodyType type, const BodyPhysics& physics = {});

    /// The same shape, physics and colours, at the origin and in no world.
    std::shared_ptr<QVBox2DBody> copyWithZone() const;

    bool isBody() const override { return true; }
    /// Null while the body is in no world.
    b2Body* box2DPointer() const { return m_body; }

    /// At the pose last given or taken. A body that was in a world before keeps its velocities.
    bool createInWorld(QVBox2DWorld& world) override;
    /// Makes a Box2D body after this one, which the group then owns.
    b2Body* bodyAsModelAtXY(double x, double y, QVBox2DWorld& world, QVBox2DBodyGroup& group);
    /// The next creation starts from the pose last given.
    void reset() override { m_pose = m_initialPose; }

    // Pose. A kinematic body doesn't jump, but takes the velocity that brings it there in a second.

    void setXY(double x, double y);
    void setAngle(double degrees);

    // Shape. The body is created again where it is now, except after the first two.

    void setShapeType(ShapeType type);
    void setFill(bool fill, bool close);
    void setBodyType(BodyType type);
    void setWidthHeight(double widthOrRadius, double height);
    /// None asks for a body in a world to be destroyed.
    void setVertices(QCStructure lineStructure);
    /// Likewise.
    void setTriangles(QCStructure trianglesStructure);

    double width() const { return m_shape.widthOrRadius; }
    double height() const { return m_shape.height; }
    const QCStructure& vertices() const { return m_shape.vertices; }
    const QCStructure& triangles() const { return m_shape.triangles; }

    // Physics

    /// The mass stays until the next creation.
    void setDensityRestitutionFrictionIsSensor(double density, double restitution, double friction, bool isSensor);
    void setLinearDampingAngularDamping(double linear, double angular);
    void setGravityScale(double scale);
    void setIsBullet(bool isBullet);

    const BodyPhysics& physics() const { return m_physics; }
    double density() const { return m_physics.material.density; }
    double restitution() const { return m_physics.material.restitution; }
    double friction() const { return m_physics.material.friction; }
    bool isSensor() const { return m_physics.material.isSensor; }
    double linearDamping() const { return m_physics.linearDamping; }
    double angularDamping() const { return m_physics.angularDamping; }
    double gravityScale() const { return m_physics.gravityScale; }
    bool isBullet() const { return m_physics.isBullet; }

    /// The setters of a model never touch a Box2D body.
    void setIsModel(bool isModel) { m_isModel = isModel; }
    bool isModel() const { return m_isModel; }

    // Data

    /// Either colour may be empty.
    void setLineWidthLineColorFillColor(double lineWidth, Value lineColor, Value fillColor);
    double lineWidth() const { return m_lineWidth; }
    const Value& lineColor() const { return m_lineColor; }
    const Value& fillColor() const { return m_fillColor; }

    /// Writes the size, and the colours and geometry that the body has.
    void describeIn(DataRecord& record) const;
    /// Does so in the body's own record, which has a null for geometry that is missing.
    void updateDataOutput();
    std::vector<const DataRecord*> objectDataInWindow() override;

private:
    struct Pose {
        double x = 0;
        double y = 0;
        double rotation = 0;
    };

    void leaveWorld() override;
    /// The Box2D body that setters act on, or null.
    b2Body* liveBody() const { return m_isModel ? nullptr : m_body; }
    void takePose();
    void completeShape();
    void replaceGeometry(QCStructure& geometry, QCStructure replacement, ShapeType usedBy);
    b2BodyDef definition(b2BodyType type, b2Vec2 position, QVBox2DCollider& owner) const;
    void addFixtures(b2Body& body, const QVBox2DWorld& world);

    BodyShape m_shape;
    bool m_isShapeComplete = false;
    BodyType m_type;
    BodyPhysics m_physics;
    Pose m_initialPose;
    Pose m_pose; ///< Where the next creation puts the body.
    bool m_isModel = false;
    b2Body* m_body = nullptr; ///< The world's.

    double m_lineWidth = 1;
    Value m_lineColor;
    Value m_fillColor;
    DataRecord m_dataOutput{qvObjectID(), qvObjectID()};
};
