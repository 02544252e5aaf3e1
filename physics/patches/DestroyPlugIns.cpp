/*
 * Takes an object off the wire by sending an empty structure in its place. A flag remembers this
 * between runs, until Reset rises or execution is enabled again. Reset is tested last, so it wins
 * when both happen in one run.
 */
#include "physics/patches/DestroyPlugIns.h"

#include "physics/model/QVBox2DBody.h"

bool QVBox2DObjectDestroyPlugIn::execute(Context&, double, const Arguments&) {
    if (!inputObject())
        return true;
    if (const auto body = inputDestroy.wasTurnedOn() ? objectIn<QVBox2DBody>(inputObject()) : nullptr) {
        body->reset();
        // Asks for the body to be created anew once it arrives at a World patch again.
        body->setFactoryMessage(FactoryMessage::create);
        m_wasDestroyed = true;
    }
    if (inputReset.wasTurnedOn())
        m_wasDestroyed = false;
    outputObject.set(m_wasDestroyed ? QCStructure() : inputObject());
    return true;
}

bool QVBox2DObjectDestroyOnTouchPlugIn::execute(Context&, double, const Arguments&) {
    const auto first = objectIn<QVBox2DCollider>(inputObject1());
    // Any kind of object will do here, since only its identifier is needed.
    const auto second = objectIn(inputObject2());
    if (first && second && first->hits(second->qvObjectID()))
        m_wasDestroyed = true;
    if (inputReset.wasTurnedOn())
        m_wasDestroyed = false;
    outputObject.set(m_wasDestroyed ? QCStructure() : inputObject1());
    return true;
}
