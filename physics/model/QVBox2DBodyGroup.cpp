/*
 * Keeps a list of Box2D bodies made after models and shows them to the world as one object.
 * Members are appended by addBodyWithModelObject, expire in updateAtTime and are read back by
 * objectDataInWindow. The factory message ties these together, asking for updates while there are
 * members to look after. The bodies belong to the world, so each is destroyed through
 * parentWorld() before the list forgets it.
 */
#include "physics/model/QVBox2DBodyGroup.h"

#include "physics/model/QVBox2DBody.h"
#include "physics/model/QVBox2DWorld.h"

#include <algorithm>

bool QVBox2DBodyGroup::createInWorld(QVBox2DWorld& world) {
    // The link has to exist before addGroup, which looks it up to register the group.
    setParentWorld(&world);
    world.addGroup(*this);
    // Members that came while the creation was pending have to expire like any other.
    setFactoryMessage(m_members.empty() ? FactoryMessage::nothing : FactoryMessage::update);
    return true;
}

void QVBox2DBodyGroup::updateAtTime(double time) {
    // Destroying comes before marking, so a member outlives the update that marks it. With an end
    // time of 2, the update at 2.0 sets hasExpired and the one after it removes the body.
    const bool hasDestroyed = destroyExpiredMembers();
    for (Member& member : m_members)
        member.hasExpired = member.hasExpired || (member.endTime > 0 && member.endTime <= time);
    // The update that destroys the last member still asks for another, which then finds the list
    // empty and asks for nothing.
    askForUpdates(hasDestroyed || !m_members.empty());
}

void QVBox2DBodyGroup::reset() {
    destroyMembers();
    m_totalEmitted = 0;
    askForUpdates(false);
}

void QVBox2DBodyGroup::addBodyWithModelObject(const std::shared_ptr<QVBox2DBody>& model, double x, double y,
                                              double endTime) {
    if (!isInWorld())
        return;
    const std::string key = model->qvObjectID() + '_' + std::to_string(m_totalEmitted++);
    b2Body* body = model->bodyAsModelAtXY(x, y, *parentWorld(), *this);
    m_members.push_back({.body = body, .model = model, .endTime = endTime, .record = {key, m_identifier}});
    // The member has to be in the list by now, since the record to fill is looked up there by key.
    setDataOutputWithBody(*model, key);
}

void QVBox2DBodyGroup::setDataOutputWithBody(const QVBox2DBody& model, std::string_view key) {
    const auto hasKey = [key](const Member& member) { return member.record.key() == key; };
    // Searched from the newest end, where a member that was just added is the first one tried.
    const auto member = std::find_if(m_members.rbegin(), m_members.rend(), hasKey);
    if (member != m_members.rend())
        model.describeIn(member->record);
}

std::vector<const DataRecord*> QVBox2DBodyGroup::objectDataInWindow() {
    std::vector<const DataRecord*> records;
    records.reserve(m_members.size());
    for (Member& member : m_members) {
        if (m_outputMode == OutputMode::descriptions) {
            member.record.remove(DataRecord::vertices);
            member.record.remove(DataRecord::triangles);
        }
        recordPose(member.record, *member.body);
        records.push_back(&member.record);
    }
    return records;
}

void QVBox2DBodyGroup::askForUpdates(bool areNeeded) {
    // A reset between a request for creation and the creation itself must not cancel that request.
    if (factoryMessage() != FactoryMessage::create)
        setFactoryMessage(areNeeded ? FactoryMessage::update : FactoryMessage::nothing);
}

void QVBox2DBodyGroup::destroyMembers() {
    // Without a world the list is empty, because additions are refused and leaving a world clears
    // it, so parentWorld() is not null in this loop.
    for (const Member& member : m_members)
        parentWorld()->destroyBody(*member.body);
    m_members.clear();
}

bool QVBox2DBodyGroup::destroyExpiredMembers() {
    // Members stay marked when this returns early, so a later update can still destroy them.
    if (!isInWorld() || parentWorld()->isUpdating())
        return false;
    const auto destroyIfExpired = [this](const Member& member) {
        if (member.hasExpired)
            parentWorld()->destroyBody(*member.body);
        return member.hasExpired;
    };
    return m_members.remove_if(destroyIfExpired) > 0;
}

void QVBox2DModelEmitter::emitModel(const std::shared_ptr<QVBox2DBody>& model, double x, double y, double time,
                                    double lifeTime) {
    if (!model || !isInWorld())
        return;
    // A lifetime of 3 emitted at time 10 ends at 13. The 0 is passed on as it is, because adding
    // the time would turn "never" into "now".
    addBodyWithModelObject(model, x, y, lifeTime == 0 ? 0 : time + lifeTime);
    askForUpdates(true);
}
