/*
 * Answers questions about objects that already live in a world: the data of one body, the data of
 * a group, or the contact between two objects. Both info patches look up their object through
 * livingObjectIn, clear their outputs if there is none, and otherwise pass setOutputs a way to
 * read a field. They only read the simulation, so they show its state at the moment they run.
 */
#include "physics/patches/QueryPlugIns.h"

#include "physics/model/QVBox2DBody.h"
#include "physics/model/QVBox2DBodyGroup.h"

namespace {

/// Null unless the structure refers to an object of that kind which is in a world.
template <class Kind>
std::shared_ptr<Kind> livingObjectIn(const QCStructure& reference) {
    const std::shared_ptr<Kind> object = objectIn<Kind>(reference);
    return object && object->isInWorld() ? object : nullptr;
}

QCStructure column(const std::vector<const DataRecord*>& records, DataRecord::Field field) {
    GFList values;
    values.reserve(records.size());
    for (const DataRecord* record : records) {
        // Lists of different fields can differ in length. If the second of three records lacks the
        // field, entry 1 belongs to the third.
        if (record->has(field))
            values.push_back((*record)[field]);
    }
    return QCStructure(std::move(values));
}

} // namespace

bool QVBox2DBodyInfoPlugIn::execute(Context&, double, const Arguments&) {
    const auto body = livingObjectIn<QVBox2DBody>(inputObject());
    if (!body) {
        clearOutputs();
        return true;
    }
    // With several records the last one stays on the outputs. With none, the outputs keep their
    // values.
    for (const DataRecord* record : body->objectDataInWindow()) {
        outputID.set((*record)[DataRecord::id]);
        outputContactPoints.set((*record)[DataRecord::contacts]);
        setOutputs([record](DataRecord::Field field) { return (*record)[field]; });
    }
    return true;
}

bool QVBox2DGroupInfoPlugIn::execute(Context&, double, const Arguments&) {
    const auto group = livingObjectIn<QVBox2DBodyGroup>(inputObject());
    if (!group) {
        clearOutputs();
        return true;
    }
    const std::vector<const DataRecord*> records = group->objectDataInWindow();
    outputID.set(QCStructure::generate(records.size(), [&](std::size_t i) { return records[i]->key(); }));
    outputContactPoints.set(group->contactsPoints());
    setOutputs([&](DataRecord::Field field) { return column(records, field); });
    return true;
}

bool QVBox2DObjectHitTestPlugIn::execute(Context&, double, const Arguments&) {
    const auto first = livingObjectIn<QVBox2DObject>(inputObject1());
    const auto second = livingObjectIn<QVBox2DObject>(inputObject2());
    // With a mouse joint on either side the outputs keep what the last test set.
    if (first && second && (first->isMouseJoint() || second->isMouseJoint()))
        return true;
    // Null for a missing first object as well as for one that is no collider, and both count as
    // not touching. The second object only lends its ID.
    const auto* collider = dynamic_cast<const QVBox2DCollider*>(first.get());
    const bool touches = collider && second && collider->hits(second->qvObjectID());
    outputTouch.set(touches);
    outputContactPoints.set(touches ? collider->contactsPoints(second->qvObjectID()) : QCStructure());
    outputNormals.set(touches ? collider->contactsNormals(second->qvObjectID()) : QCStructure());
    return true;
}
