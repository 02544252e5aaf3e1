/*
 * Wraps a Box2D world and keeps account of the objects that live in it. setParentWorld gives an
 * object an entry in m_links, which m_linksByID finds by ID; enrol then adds a shared pointer, the
 * registration. Lookups by ID, contacts, dragging and data see registered objects only. Requests
 * for an ID that is not registered do nothing or return an empty result. Joints are always taken
 * off a body before destroyBody removes it, so that no mouse joint keeps a stale pointer.
 */
#include "physics/model/QVBox2DWorld.h"

#include "host/api/Context.h"
#include "physics/model/QVBox2DBody.h"
#include "physics/model/QVBox2DBodyGroup.h"
#include "physics/model/QVBox2DMouseJoint.h"
#include "physics/model/WorkingRange.h"

namespace {

double aspectRatioOf(const Context* context) {
    // Bounds of 800 by 400 give 2. A width of 0 gives 0, which falls back to 1, as does a missing
    // context.
    const double ratio = context ? context->bounds().width / context->bounds().height : 1;
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

bool covers(const b2Body& body, b2Vec2 point) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(point))
            return true;
    }
    return false;
}

} // namespace

QVBox2DWorld::QVBox2DWorld(unsigned ptm, double gravityX, double gravityY, bool allowSleep, bool autoclearForces,
                           const Context* context)
    : m_ptm(ptm), m_aspectRatio(aspectRatioOf(context)) {
    setGravityXY(gravityX, gravityY);
    setAllowSleep(allowSleep);
    m_box2DWorld.SetAutoClearForces(autoclearForces);
    setContactListener(m_listener);
}

QVBox2DWorld::~QVBox2DWorld() {
    // Each call unlinks the object and so shortens the list, which is why the loop takes the last
    // one instead of iterating. The Box2D world still exists here, so the objects can destroy
    // their bodies in it.
    while (!m_links.empty())
        m_links.back().object->setParentWorld(nullptr);
}

void QVBox2DWorld::setGravityXY(double x, double y) {
    assignIfFinite(m_gravityX, x);
    assignIfFinite(m_gravityY, y);
    m_box2DWorld.SetGravity({rateRange.narrow(m_gravityX), rateRange.narrow(m_gravityY)});
}

void QVBox2DWorld::setContactListener(QVBox2DContactListener& listener) {
    m_box2DWorld.SetContactListener(&listener.box2DListener());
}

b2Vec2 QVBox2DWorld::placeInWorld(double x, double y) const {
    return {placeRange.narrow(convertToWorld(x)), placeRange.narrow(convertToWorld(y))};
}

void QVBox2DWorld::stepWithVelocityIterations(int velocityIterations, int positionIterations) {
    const auto step = static_cast<float>(m_timeStep);
    // Tested after the conversion, because a tiny positive double can become 0 as a float. No step
    // is taken then, nor for a negative or NaN time step.
    if (std::isfinite(step) && step > 0)
        m_box2DWorld.Step(stepRange.narrow(step), velocityIterations, positionIterations);
}

void QVBox2DWorld::reset() {
    // A group may have members without being registered, and they must not outlast a change of scale either.
    std::vector<std::shared_ptr<QVBox2DObject>> objects;
    // Shared pointers are collected first, because destroying objects changes m_links and may drop
    // their last other reference.
    for (const Link& link : m_links) {
        if (link.registration || link.object->isGroup())
            objects.push_back(link.object->shared_from_this());
    }
    // Everything is destroyed before anything is made again, so no new body meets an old one.
    for (const auto& object : objects)
        destroyObjectWithID(object->qvObjectID());
    for (const auto& object : objects) {
        // This empties the unregistered groups, which the pass above does not find by ID. The
        // message is set afterwards, since a group's reset may replace it with nothing.
        object->reset();
        object->setFactoryMessage(FactoryMessage::create);
    }
    for (const auto& object : objects) {
        // Bodies are made at once; groups and mouse joints wait until their create message is
        // acted on.
        if (object->isBody())
            object->createInWorld(*this);
    }
}

bool QVBox2DWorld::createObjectWithDefinition(const QCStructure& reference) {
    const std::shared_ptr<QVBox2DObject> object = objectIn(reference);
    return object && object->createInWorld(*this);
}

void QVBox2DWorld::updateObjectWithID(std::string_view id, double time) {
    if (QVBox2DObject* object = objectWithID(id))
        object->updateAtTime(time);
}

void QVBox2DWorld::destroyObjectWithID(std::string_view id) {
    QVBox2DObject* object = objectWithID(id);
    if (!object)
        return;
    // A body loses its link altogether, while a mouse joint or group loses only its registration
    // and stays linked.
    if (object->isBody()) {
        destroyBodyWithID(id);
    } else if (object->isMouseJoint()) {
        destroyMouseJointWithID(id);
    } else {
        // Destroying the members ends their contacts, and the listener clears those from both
        // sides only while the group is registered.
        object->reset();
        strikeOff(*object);
    }
}

void QVBox2DWorld::destroyBodyWithID(std::string_view id) {
    if (auto* body = dynamic_cast<QVBox2DBody*>(objectWithID(id)))
        body->setParentWorld(nullptr);
}

void QVBox2DWorld::destroyMouseJointWithID(std::string_view id) {
    if (auto* joint = dynamic_cast<QVBox2DMouseJoint*>(objectWithID(id))) {
        // The joint goes before its anchor, because Box2D frees the joints of a body it destroys
        // and this pointer would then be stale. Striking off comes last, as it may free the
        // object.
        m_box2DWorld.DestroyJoint(joint->box2DPointer());
        joint->destroy();
        strikeOff(*joint);
    }
}

void QVBox2DWorld::destroyJointsAttachedToBodyWithID(std::string_view id) {
    if (b2Body* body = bodyWithID(id))
        destroyJointsAttachedTo(*body);
}

b2Body* QVBox2DWorld::addBodyDefinition(const b2BodyDef& definition, QVBox2DBody& body) {
    enrol(body);
    return m_box2DWorld.CreateBody(&definition);
}

b2MouseJoint* QVBox2DWorld::addMouseJointDefinition(const b2MouseJointDef& definition, QVBox2DMouseJoint& joint) {
    auto* created = static_cast<b2MouseJoint*>(m_box2DWorld.CreateJoint(&definition));
    // Box2D returns null when asked for a joint during a step; nothing is registered then.
    if (created) {
        // destroyJointsAttachedTo reads this pointer to get from a Box2D joint back to its owner.
        created->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&joint);
        enrol(joint);
    }
    return created;
}

void QVBox2DWorld::addGroup(QVBox2DBodyGroup& group) {
    enrol(group);
}

b2Body* QVBox2DWorld::createBodyFromGroupWithDefinition(const b2BodyDef& definition) {
    // Nothing is enrolled here, since the group is registered on behalf of its members.
    return m_box2DWorld.CreateBody(&definition);
}

b2Body* QVBox2DWorld::fakeGroundWithDefinition(const b2BodyDef& definition) {
    return m_box2DWorld.CreateBody(&definition);
}

void QVBox2DWorld::destroyBody(b2Body& body) {
    destroyJointsAttachedTo(body);
    m_box2DWorld.DestroyBody(&body);
}

QVBox2DObject* QVBox2DWorld::objectWithID(std::string_view id) const {
    const auto found = m_linksByID.find(id);
    // An object that is linked but not registered gives null, just like an unknown ID.
    return found != m_linksByID.end() ? found->second->registration.get() : nullptr;
}

b2Body* QVBox2DWorld::bodyWithID(std::string_view id) const {
    const auto* body = dynamic_cast<const QVBox2DBody*>(objectWithID(id));
    return body ? body->box2DPointer() : nullptr;
}

QVBox2DCollider* QVBox2DWorld::registeredOwnerOf(b2Body& body) const {
    // The user data has to hold the address of the QVBox2DCollider itself, or 0, and the owner has
    // to be alive, as its ID is read next.
    auto* owner = reinterpret_cast<QVBox2DCollider*>(body.GetUserData().pointer);
    return owner && objectWithID(owner->qvObjectID()) ? owner : nullptr;
}

b2Body* QVBox2DWorld::bodyAtPoint(double x, double y) {
    const b2Vec2 point = placeInWorld(x, y);
    // Box2D lists the newest body first, so of several that overlap at the point the newest is
    // taken.
    for (b2Body* body = m_box2DWorld.GetBodyList(); body; body = body->GetNext()) {
        const QVBox2DCollider* owner = registeredOwnerOf(*body);
        // Kinematic bodies do not respond to forces, so a joint could not pull them.
        if (owner && owner->isDraggable() && body->GetType() != b2_kinematicBody && covers(*body, point))
            return body;
    }
    return nullptr;
}

QCStructure QVBox2DWorld::objectData(std::string_view id) {
    QVBox2DObject* object = objectWithID(id);
    return object && !object->isMouseJoint() ? dictionaryOf(object->objectDataInWindow()) : QCStructure();
}

QCStructure QVBox2DWorld::objectsData() {
    std::vector<const DataRecord*> records;
    for (const Link& link : m_links) {
        if (link.registration) {
            const std::vector<const DataRecord*> own = link.object->objectDataInWindow();
            records.insert(records.end(), own.begin(), own.end());
        }
    }
    return dictionaryOf(records);
}

void QVBox2DWorld::link(QVBox2DObject& object) {
    // The map keeps list iterators, which stay valid while other links come and go.
    m_linksByID.emplace(object.qvObjectID(), m_links.insert(m_links.end(), {.object = &object}));
}

void QVBox2DWorld::unlink(const QVBox2DObject& object) {
    // The object must be linked, or there is no entry to extract. Erasing the link also drops the
    // registration, so the caller has to keep the object alive through this call.
    m_links.erase(m_linksByID.extract(object.qvObjectID()).mapped());
}

void QVBox2DWorld::enrol(QVBox2DObject& object) {
    // The lookup throws for an object that is not linked, and shared_from_this for one that no
    // shared pointer holds.
    m_linksByID.at(object.qvObjectID())->registration = object.shared_from_this();
}

void QVBox2DWorld::strikeOff(const QVBox2DObject& object) {
    // Released only after its link is left alone: an object that is freed erases that.
    const auto last = std::move(m_linksByID.at(object.qvObjectID())->registration);
}

void QVBox2DWorld::destroyJointsAttachedTo(b2Body& body) {
    // The head is read again each time, because destroying a joint removes its edge. This relies
    // on each joint being a registered mouse joint; otherwise nothing would be removed and the
    // loop would not end.
    while (const b2JointEdge* edge = body.GetJointList())
        destroyMouseJointWithID(reinterpret_cast<QVBox2DMouseJoint*>(edge->joint->GetUserData().pointer)->qvObjectID());
}

QCStructure QVBox2DWorld::dictionaryOf(const std::vector<const DataRecord*>& records) {
    // The key table is rebuilt only when the keys or their order change. Bodies that merely move
    // keep it, while a third member after "a_0" and "a_1" makes a new table of three.
    if (!std::ranges::equal(records, m_dataKeyTexts, {}, &DataRecord::key)) {
        m_dataKeyTexts.resize(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            m_dataKeyTexts[i] = records[i]->key();
        m_dataKeys = SharedKeyTable(KeyTable(m_dataKeyTexts));
    }
    return QCStructure::generate(
        records.size(), [&](std::size_t i) { return records[i]->structure(); }, m_dataKeys);
}
