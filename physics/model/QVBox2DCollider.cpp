/*
 * Keeps a queue of contact records for each object being touched and turns the queues into lists
 * of points and normals. The contact listener adds a record when a contact begins and has one
 * removed when it ends. The list of all points is cached in m_allPoints, which both changes clear,
 * while the other lists are built on each call.
 */
#include "physics/model/QVBox2DCollider.h"

#include "physics/model/Angles.h"
#include "physics/model/QVBox2DWorld.h"

#include <algorithm>

void QVBox2DCollider::addContact(const ContactRecord& record, const QVBox2DObject& other) {
    auto partner = findPartner(other.qvObjectID());
    // The insertion may move the vector's storage, so the iterator is replaced by the one it
    // returns. New partners go last, which keeps the lists in order of first contact.
    if (partner == m_partners.end())
        partner = m_partners.insert(partner, {.id = other.qvObjectID()});
    partner->records.push_back(record);
    m_allPoints = {};
}

void QVBox2DCollider::removeContactWith(const QVBox2DObject& other) {
    const auto partner = findPartner(other.qvObjectID());
    // A contact may have begun before both objects were registered, and then its end finds no
    // partner here.
    if (partner == m_partners.end())
        return;
    // Records do not name their fixtures, so with two contacts open the older record goes,
    // whichever contact ended.
    partner->records.pop_front();
    // A partner without records has to go, because hits() looks only for its presence.
    if (partner->records.empty())
        m_partners.erase(partner);
    m_allPoints = {};
}

bool QVBox2DCollider::hits(std::string_view otherID) const {
    return std::ranges::find(m_partners, otherID, &Partner::id) != m_partners.end();
}

QCStructure QVBox2DCollider::contactsPoints() const {
    if (!m_allPoints)
        m_allPoints = list(Detail::points, {});
    return m_allPoints;
}

QCStructure QVBox2DCollider::contactsPoints(std::string_view otherID) const {
    return list(Detail::points, otherID);
}

QCStructure QVBox2DCollider::contactsNormals() const {
    return list(Detail::pointsAndNormals, {});
}

QCStructure QVBox2DCollider::contactsNormals(std::string_view otherID) const {
    return list(Detail::pointsAndNormals, otherID);
}

void QVBox2DCollider::recordPose(DataRecord& record, const b2Body& body) const {
    record.set(DataRecord::X, parentWorld()->convertToScreen(body.GetPosition().x));
    record.set(DataRecord::Y, parentWorld()->convertToScreen(body.GetPosition().y));
    record.set(DataRecord::rotationZ, toDegrees(body.GetAngle()));
}

QCStructure QVBox2DCollider::list(Detail detail, std::optional<std::string_view> otherID) const {
    GFList members;
    for (const Partner& partner : m_partners) {
        // No ID at all means every partner; an ID that is given has to match exactly.
        if (otherID && partner.id != *otherID)
            continue;
        for (const ContactRecord& record : partner.records) {
            members.push_back(QCStructure::list({record.point[0], record.point[1]}));
            // Two records give two entries for points alone, and four, alternating, with normals.
            if (detail == Detail::pointsAndNormals)
                members.push_back(QCStructure::list({record.normal[0], record.normal[1]}));
        }
    }
    return QCStructure(std::move(members));
}

std::vector<QVBox2DCollider::Partner>::iterator QVBox2DCollider::findPartner(std::string_view id) {
    return std::ranges::find(m_partners, id, &Partner::id);
}
