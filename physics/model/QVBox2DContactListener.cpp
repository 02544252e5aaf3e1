/*
 * Turns Box2D's contact callbacks into records kept by the owners of both bodies.
 * QVContactListener forwards each callback to QVBox2DContactListener, which works out one record
 * at the beginning and has one taken from each side at the end. Contacts count only if both bodies
 * have registered owners.
 */
#include "physics/model/QVBox2DContactListener.h"

#include "physics/model/QVBox2DCollider.h"
#include "physics/model/QVBox2DWorld.h"

namespace {

/// Sensors have no manifold, and touch half way between the bodies' centres.
b2Vec2 pointOf(const b2Contact& contact) {
    // Box2D leaves the world manifold unfilled when there are no points, so it cannot be read for
    // sensors. Centres at (0, 0) and (4, 2) give (2, 1).
    if (contact.GetManifold()->pointCount == 0) {
        return 0.5f * (contact.GetFixtureA()->GetBody()->GetWorldCenter() +
                       contact.GetFixtureB()->GetBody()->GetWorldCenter());
    }
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    return manifold.points[0];
}

} // namespace

void QVContactListener::BeginContact(b2Contact* contact) {
    m_listener.beginContact(*contact);
}

void QVContactListener::EndContact(b2Contact* contact) {
    m_listener.endContact(*contact);
}

void QVContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    m_listener.preSolve(*contact, *oldManifold);
}

void QVContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    m_listener.postSolve(*contact, *impulse);
}

void QVBox2DContactListener::beginContact(b2Contact& contact) {
    b2Body& bodyA = *contact.GetFixtureA()->GetBody();
    b2Body& bodyB = *contact.GetFixtureB()->GetBody();
    QVBox2DCollider* a = m_world.registeredOwnerOf(bodyA);
    QVBox2DCollider* b = m_world.registeredOwnerOf(bodyB);
    if (!a || !b)
        return;
    const b2Vec2 point = pointOf(contact);
    // Includes the bodies' spin at that point. With A moving at 3 m/s and B at -1 along x, the
    // difference is 4.
    const b2Vec2 velocity = bodyA.GetLinearVelocityFromWorldPoint(point) - bodyB.GetLinearVelocityFromWorldPoint(point);
    const ContactRecord record{.point = {m_world.convertToScreen(point.x), m_world.convertToScreen(point.y)},
                               .normal = {velocity.x, velocity.y}};
    // Both sides get the same record, A relative to B, not mirrored for B. Two members of one
    // group make a and b the same object, which then gets two records and loses two at the end.
    a->addContact(record, *b);
    b->addContact(record, *a);
}

void QVBox2DContactListener::endContact(b2Contact& contact) {
    // Box2D also reports the end when a touching body is destroyed, so an owner has to be
    // registered still at that moment for its record to go.
    QVBox2DCollider* a = m_world.registeredOwnerOf(*contact.GetFixtureA()->GetBody());
    QVBox2DCollider* b = m_world.registeredOwnerOf(*contact.GetFixtureB()->GetBody());
    if (!a || !b)
        return;
    a->removeContactWith(*b);
    b->removeContactWith(*a);
}
