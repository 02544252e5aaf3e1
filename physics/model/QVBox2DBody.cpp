#include "physics/model/QVBox2DBody.h"

#include "physics/model/Angles.h"
#include "physics/model/QVBox2DBodyGroup.h"
#include "physics/model/QVBox2DWorld.h"
#include "physics/model/Structures.h"
#include "physics/model/WorkingRange.h"

namespace {

b2BodyType box2DType(BodyType type) {
    switch (type) {
    case BodyType::dynamic:
        return b2_dynamicBody;
    case BodyType::kinematic:
        return b2_kinematicBody;
    default:
        return b2_staticBody;
    }
}

float angleInWorld(double degrees) {
    return placeRange.narrow(toRadians(degrees));
}

void setOrRemove(DataRecord& record, DataRecord::Field field, Value value) {
    if (value.isEmpty())
        record.remove(field);
    else
        record.set(field, std::move(value));
}

} // namespace

QVBox2DBody::QVBox2DBody(BodyShape shape, BodyType type, const BodyPhysics& physics)
    : QVBox2DCollider(/*isDraggable=*/false), m_shape(std::move(shape)), m_type(type), m_physics(physics) {
    updateDataOutput();
}

std::shared_ptr<QVBox2DBody> QVBox2DBody::copyWithZone() const {
    const auto copy = std::make_shared<QVBox2DBody>(m_shape, m_type, m_physics);
    copy->m_isShapeComplete = m_isShapeComplete;
    copy->setLineWidthLineColorFillColor(m_lineWidth, m_lineColor, m_fillColor);
    return copy;
}

bool QVBox2DBody::createInWorld(QVBox2DWorld& world) {
    const std::shared_ptr<QVBox2DObject> keptAlive = shared_from_this();
    const b2Vec2 velocity = liveBody() ? m_body->GetLinearVelocity() : b2Vec2_zero;
    const float spin = liveBody() ? m_body->GetAngularVelocity() : 0;
    setParentWorld(nullptr);
    setParentWorld(&world);

    const b2BodyType type = m_shape.fill ? box2DType(m_type) : b2_staticBody;
    m_body = world.addBodyDefinition(definition(type, world.placeInWorld(m_pose.x, m_pose.y), *this), *this);
    addFixtures(*m_body, world);
    m_body->SetLinearVelocity(velocity);
    m_body->SetAngularVelocity(spin);

    setFactoryMessage(FactoryMessage::nothing);
    updateDataOutput();
    return true;
}

b2Body* QVBox2DBody::bodyAsModelAtXY(double x, double y, QVBox2DWorld& world, QVBox2DBodyGroup& group) {
    const b2BodyType type = m_type == BodyType::stationary ? b2_staticBody : b2_dynamicBody;
    b2Body* member = world.createBodyFromGroupWithDefinition(definition(type, world.placeInWorld(x, y), group));
    addFixtures(*member, world);
    setFactoryMessage(FactoryMessage::nothing);
    return member;
}

void QVBox2DBody::setXY(double x, double y) {
    assignIfFinite(m_initialPose.x, x);
    assignIfFinite(m_initialPose.y, y);
    m_pose.x = m_initialPose.x;
    m_pose.y = m_initialPose.y;
    if (!liveBody())
        return;
    const b2Vec2 target = parentWorld()->placeInWorld(m_pose.x, m_pose.y);
    if (m_type == BodyType::kinematic) {
        const b2Vec2 way = target - m_body->GetPosition();
        m_body->SetLinearVelocity({rateRange.narrow(way.x), rateRange.narrow(way.y)});
    } else {
        m_pose.rotation = toDegrees(m_body->GetAngle());
        m_body->SetTransform(target, m_body->GetAngle());
    }
}

void QVBox2DBody::setAngle(double degrees) {
    assignIfFinite(m_initialPose.rotation, degrees);
    const float target = angleInWorld(m_initialPose.rotation);
    if (liveBody() && m_type == BodyType::kinematic) {
        m_body->SetAngularVelocity(rateRange.narrow(target - m_body->GetAngle()));
    } else if (liveBody()) {
        takePose();
        m_body->SetTransform(m_body->GetPosition(), target);
    }
    m_pose.rotation = m_initialPose.rotation;
}

void QVBox2DBody::setShapeType(ShapeType type) {
    m_shape.type = type;
    m_isShapeComplete = false;
    if (m_shape.isCircleOrBox())
        completeShape();
    setFactoryMessage(FactoryMessage::create);
}

void QVBox2DBody::setFill(bool fill, bool close) {
    const bool isChanged = fill != m_shape.fill || close != m_shape.close;
    if (fill ? !m_shape.fill : isChanged && m_shape.vertices) {
        m_isShapeComplete = false;
        setFactoryMessage(FactoryMessage::create);
    }
    if (!fill && m_shape.vertices)
        m_shape.triangles = {};
    m_shape.fill = fill;
    m_shape.close = close;
    updateDataOutput();
}

void QVBox2DBody::setBodyType(BodyType type) {
    m_type = type;
    takePose();
    setFactoryMessage(FactoryMessage::create);
}

void QVBox2DBody::setWidthHeight(double widthOrRadius, double height) {
    assignIfFinite(m_shape.widthOrRadius, widthOrRadius);
    assignIfFinite(m_shape.height, height);
    if (m_shape.isCircleOrBox()) {
        m_isShapeComplete = false;
        if (!liveBody())
            completeShape();
        takePose();
        setFactoryMessage(FactoryMessage::create);
    }
    updateDataOutput();
}

void QVBox2DBody::setVertices(QCStructure lineStructure) {
    replaceGeometry(m_shape.vertices, std::move(lineStructure), ShapeType::polygon);
}

void QVBox2DBody::setTriangles(QCStructure trianglesStructure) {
    replaceGeometry(m_shape.triangles, std::move(trianglesStructure), ShapeType::triangles);
}

void QVBox2DBody::setDensityRestitutionFrictionIsSensor(double density, double restitution, double friction,
                                                        bool isSensor) {
    assignIfFinite(m_physics.material.density, density);
    assignIfFinite(m_physics.material.restitution, restitution);
    assignIfFinite(m_physics.material.friction, friction);
    m_physics.material.isSensor = isSensor;
    if (liveBody())
        Fixtures::setMaterial(*m_body, m_physics.material);
}

void QVBox2DBody::setLinearDampingAngularDamping(double linear, double angular) {
    assignIfFinite(m_physics.linearDamping, linear);
    assignIfFinite(m_physics.angularDamping, angular);
    if (liveBody()) {
        m_body->SetLinearDamping(coefficientRange.narrow(m_physics.linearDamping));
        m_body->SetAngularDamping(coefficientRange.narrow(m_physics.angularDamping));
    }
}

void QVBox2DBody::setGravityScale(double scale) {
    assignIfFinite(m_physics.gravityScale, scale);
    if (liveBody())
        m_body->SetGravityScale(rateRange.narrow(m_physics.gravityScale));
}

void QVBox2DBody::setIsBullet(bool isBullet) {
    m_physics.isBullet = isBullet;
    if (liveBody())
        m_body->SetBullet(isBullet);
}

void QVBox2DBody::setLineWidthLineColorFillColor(double lineWidth, Value lineColor, Value fillColor) {
    m_lineWidth = lineWidth;
    m_lineColor = std::move(lineColor);
    m_fillColor = std::move(fillColor);
    updateDataOutput();
}

void QVBox2DBody::describeIn(DataRecord& record) const {
    record.set(DataRecord::widthOrRadius, width());
    record.set(DataRecord::height, height());
    setOrRemove(record, DataRecord::vertices, vertices());
    setOrRemove(record, DataRecord::triangles, triangles());
    setOrRemove(record, DataRecord::lineWidth, m_lineColor.isEmpty() ? Value() : m_lineWidth);
    setOrRemove(record, DataRecord::lineColor, m_lineColor);
    setOrRemove(record, DataRecord::fillColor, m_fillColor);
}

std::vector<const DataRecord*> QVBox2DBody::objectDataInWindow() {
    if (!m_body)
        return {};
    recordPose(m_dataOutput, *m_body);
    m_dataOutput.set(DataRecord::contacts, contactsPoints());
    return {&m_dataOutput};
}

void QVBox2DBody::leaveWorld() {
    if (m_body)
        parentWorld()->destroyBody(*std::exchange(m_body, nullptr));
}

void QVBox2DBody::takePose() {
    if (liveBody()) {
        m_pose = {.x = parentWorld()->convertToScreen(m_body->GetPosition().x),
                  .y = parentWorld()->convertToScreen(m_body->GetPosition().y),
                  .rotation = toDegrees(m_body->GetAngle())};
    }
}

void QVBox2DBody::completeShape() {
    if (!std::exchange(m_isShapeComplete, true))
        m_shape.complete();
}

void QVBox2DBody::replaceGeometry(QCStructure& geometry, QCStructure replacement, ShapeType usedBy) {
    geometry = withoutObjects(replacement);
    m_isShapeComplete = false;
    takePose();
    if (!geometry && liveBody())
        setFactoryMessage(FactoryMessage::destroy);
    else if (m_shape.type == usedBy)
        setFactoryMessage(FactoryMessage::create);
    updateDataOutput();
}

b2BodyDef QVBox2DBody::definition(b2BodyType type, b2Vec2 position, QVBox2DCollider& owner) const {
    b2BodyDef definition;
    definition.type = type;
    definition.position = position;
    definition.angle = angleInWorld(m_pose.rotation);
    definition.linearDamping = coefficientRange.narrow(m_physics.linearDamping);
    definition.angularDamping = coefficientRange.narrow(m_physics.angularDamping);
    definition.gravityScale = rateRange.narrow(m_physics.gravityScale);
    definition.bullet = m_physics.isBullet;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    return definition;
}

void QVBox2DBody::addFixtures(b2Body& body, const QVBox2DWorld& world) {
    completeShape();
    Fixtures fixtures(body, m_physics.material);
    m_shape.addFixtures(fixtures, world);
    fixtures.finish();
}

void QVBox2DBody::updateDataOutput() {
    describeIn(m_dataOutput);
    m_dataOutput.set(DataRecord::vertices, vertices());
    m_dataOutput.set(DataRecord::triangles, triangles());
}
