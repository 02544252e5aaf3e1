/*
 * Ties an object to at most one world at a time. setParentWorld leaves the old world before
 * linking to the new one, and the destructor removes a link that is left.
 */
#include "physics/model/QVBox2DObject.h"

#include "physics/model/QVBox2DWorld.h"

QVBox2DObject::~QVBox2DObject() {
    if (m_parentWorld)
        m_parentWorld->unlink(*this);
}

void QVBox2DObject::setParentWorld(QVBox2DWorld* world) {
    if (world == m_parentWorld)
        return;
    // The registry may hold the last reference.
    const std::shared_ptr<QVBox2DObject> keptAlive = weak_from_this().lock();
    if (m_parentWorld) {
        // Comes before the unlinking, while parentWorld() still leads to the Box2D world that has
        // to destroy the object's things.
        leaveWorld();
        m_parentWorld->unlink(*this);
    }
    m_parentWorld = world;
    if (world)
        world->link(*this);
}

QCStructure objectReference(std::shared_ptr<QVBox2DObject> object) {
    static const SharedKeyTable keys{"object"};
    return keys.record(std::move(object));
}
