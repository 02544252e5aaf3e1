#pragma once

#include "physics/model/QVBox2DObject.h"

#include <deque>

class b2Body;

/// How two fixtures met.
struct ContactRecord {
    std::array<double, 2> point;  ///< In host units.
    std::array<double, 2> normal; ///< Not a unit normal: the velocity of one body against the other there, in m/s.
};

/// A body or a group: an object that owns Box2D bodies, keeps the book of their contacts and may be dragged.
class QVBox2DCollider : public QVBox2DObject {
public:
    bool isDraggable() const { return m_isDraggable; }
    void setIsDraggable(bool isDraggable) { m_isDraggable = isDraggable; }

    void addContact(const ContactRecord& record, const QVBox2DObject& other);
    /// Removes the oldest of the records shared with that object.
    void removeContactWith(const QVBox2DObject& other);
    bool hits(std::string_view otherID) const;

    /// The [x, y] of every record, object by object and oldest first.
    QCStructure contactsPoints() const;
    QCStructure contactsPoints(std::string_view otherID) const;
    /// Point, normal, point, normal …
    QCStructure contactsNormals() const;
    QCStructure contactsNormals(std::string_view otherID) const;

protected:
    explicit QVBox2DCollider(bool isDraggable) : m_isDraggable(isDraggable) {}

    /// Writes where one of its Box2D bodies is now.
    void recordPose(DataRecord& record, const b2Body& body) const;

private:
    struct Partner {
        std::string id;
        std::deque<ContactRecord> records; ///< Never empty.
    };
    enum class Detail { points, pointsAndNormals };

    /// Of the records shared with one object, or of all.
    QCStructure list(Detail detail, std::optional<std::string_view> otherID) const;
    std::vector<Partner>::iterator findPartner(std::string_view id);

    std::vector<Partner> m_partners;
    mutable QCStructure m_allPoints; ///< Kept until a contact begins or ends.
    bool m_isDraggable;
};
