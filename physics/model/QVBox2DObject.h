#pragma once

#include "physics/geometry/Identifier.h"
#include "physics/model/DataRecord.h"

class QVBox2DWorld;

/// What an object asks of the World patch when that next receives it.
enum class FactoryMessage { nothing = 0, update = 1, create = 2, destroy = 3 };

/// Whatever can live in a world. The patch that made an object shares it with the world while it is registered there.
/// The link to a world is known at both its ends, so either may be freed first.
class QVBox2DObject : public QCObject, public std::enable_shared_from_this<QVBox2DObject> {
public:
    QVBox2DObject() = default;
    QVBox2DObject(const QVBox2DObject&) = delete;
    QVBox2DObject& operator=(const QVBox2DObject&) = delete;
    ~QVBox2DObject() override;

    const std::string& qvObjectID() const { return m_qvObjectID; }

    virtual bool isBody() const { return false; }
    virtual bool isGroup() const { return false; }
    virtual bool isMouseJoint() const { return false; }

    FactoryMessage factoryMessage() const { return m_message; }
    void setFactoryMessage(FactoryMessage message) { m_message = message; }

    bool isInWorld() const { return m_parentWorld != nullptr; }
    QVBox2DWorld* parentWorld() const { return m_parentWorld; }
    /// Links the object to a world, or to none, without registering it. It first leaves the world that it was in,
    /// with its members and joints.
    void setParentWorld(QVBox2DWorld* world);

    /// Creates the object, or creates it again. It has to be held by a shared pointer.
    virtual bool createInWorld(QVBox2DWorld& world) = 0;
    virtual void updateAtTime(double /*time*/) {}
    virtual void reset() {}

    /// The object's entries of Bodies Data, brought up to date, whether in view or not. They stay the object's.
    virtual std::vector<const DataRecord*> objectDataInWindow() { return {}; }

private:
    /// Destroys all that the object has in its world's Box2D.
    virtual void leaveWorld() = 0;

    std::string m_qvObjectID = identifierOf(this);
    FactoryMessage m_message = FactoryMessage::nothing;
    QVBox2DWorld* m_parentWorld = nullptr;
};

/// The structure in which an object crosses a wire.
QCStructure objectReference(std::shared_ptr<QVBox2DObject> object);

/// Null when the structure refers to no object of that kind.
template <class Kind = QVBox2DObject>
std::shared_ptr<Kind> objectIn(const QCStructure& reference) {
    return reference.memberForKey("object").objectAs<Kind>();
}
