/*
 * Drags a body with a Box2D mouse joint while the button is held. setIsClicked leaves a factory
 * message, createInWorld looks for a body under the point, and grab ties it to a static anchor
 * made for the occasion. Letting go runs through the world, which destroys the Box2D joint and
 * then calls destroy() here to remove the anchor and clear the pointers.
 */
#include "physics/model/QVBox2DMouseJoint.h"

#include "physics/model/Fixtures.h"
#include "physics/model/QVBox2DWorld.h"
#include "physics/model/WorkingRange.h"

namespace {

/// In newtons to a kilogram, for each point to a metre.
constexpr double strength = 10'000;

constexpr float anchorY = -1000;      ///< In metres.
constexpr double anchorExtent = 0.02; ///< In host units.
// As a sensor, the anchor pushes nothing that overlaps it.
constexpr Material anchorMaterial{.density = 0, .restitution = 0, .friction = 0.2, .isSensor = true};

} // namespace

QVBox2DMouseJoint::QVBox2DMouseJoint(const QVPoint& point, double frequency, double dampingRatio)
    : m_frequency(frequency), m_dampingRatio(dampingRatio) {
    setPoint(point);
}

void QVBox2DMouseJoint::setPoint(const QVPoint& point) {
    assignIfFinite(m_point.x, point.x);
    assignIfFinite(m_point.y, point.y);
}

void QVBox2DMouseJoint::setIsClicked(bool isClicked) {
    // Repeating a state also drops a message that is still waiting: two presses in a row end with
    // nothing asked.
    if (isClicked == m_isClicked)
        setFactoryMessage(FactoryMessage::nothing);
    else
        setFactoryMessage(isClicked ? FactoryMessage::create : FactoryMessage::destroy);
    m_isClicked = isClicked;
}

bool QVBox2DMouseJoint::createInWorld(QVBox2DWorld& world) {
    // Letting go ends the registration, which may hold the last reference, and the members are
    // still used after that.
    const std::shared_ptr<QVBox2DObject> keptAlive = shared_from_this();
    setParentWorld(&world);
    // An earlier grab has to end first, or its joint and anchor would be lost when the pointers
    // are overwritten.
    letGo();
    if (b2Body* body = m_isClicked ? world.bodyAtPoint(m_point.x, m_point.y) : nullptr)
        grab(*body);
    setFactoryMessage(m_mouseJoint ? FactoryMessage::update : FactoryMessage::nothing);
    return true;
}

void QVBox2DMouseJoint::updateAtTime(double) {
    if (m_mouseJoint)
        m_mouseJoint->SetTarget(parentWorld()->placeInWorld(m_point.x, m_point.y));
}

void QVBox2DMouseJoint::destroy() {
    if (m_fakeGround)
        parentWorld()->destroyFakeGround(*std::exchange(m_fakeGround, nullptr));
    m_mouseJoint = nullptr;
    setFactoryMessage(FactoryMessage::nothing);
}

void QVBox2DMouseJoint::letGo() {
    // The lookup finds registered joints only, so this does nothing while no body is held.
    parentWorld()->destroyMouseJointWithID(qvObjectID());
}

void QVBox2DMouseJoint::grab(b2Body& body) {
    QVBox2DWorld& world = *parentWorld();
    createFakeGround();
    b2MouseJointDef definition;
    definition.bodyA = m_fakeGround;
    definition.bodyB = &body;
    definition.target = world.placeInWorld(m_point.x, m_point.y);
    // The limit grows with the mass, so heavy and light bodies can be accelerated alike. At 32
    // points to a metre, a body of 2 kg gets 640,000 N.
    definition.maxForce = static_cast<float>(world.PTM() * strength * body.GetMass());
    // The static anchor has no mass, so the stiffness and damping follow from the grabbed body's
    // mass.
    b2LinearStiffness(definition.stiffness, definition.damping, coefficientRange.narrow(m_frequency),
                      coefficientRange.narrow(m_dampingRatio), m_fakeGround, &body);
    m_mouseJoint = world.addMouseJointDefinition(definition, *this);
}

void QVBox2DMouseJoint::createFakeGround() {
    b2BodyDef definition;
    definition.position = {0, anchorY};
    m_fakeGround = parentWorld()->fakeGroundWithDefinition(definition);

    const double extent = parentWorld()->convertToWorld(anchorExtent);
    Fixtures fixtures(*m_fakeGround, anchorMaterial);
    fixtures.addTriangle({{{extent, -extent}, {0, extent}, {-extent, -extent}}});
    fixtures.finish();
}
