/*
 * Carries objects from the patch's inputs into a Box2D world and publishes the world's data. A
 * frame compares what the inputs bring with m_held, lets go of what was replaced, then creates the
 * new objects and has obey act on the message of those already held. Settings, step, reset and
 * outputs follow in that order. letGo judges by m_held, so its callers bring that list up to date
 * first.
 */
#include "physics/patches/QVBox2DWorldPlugIn.h"

#include <algorithm>
#include <unordered_set>

void QVBox2DWorldPlugIn::enableExecution(Context& context) {
    m_world = std::make_unique<QVBox2DWorld>(/*ptm=*/32, /*gravityX=*/0, /*gravityY=*/-9.8, /*allowSleep=*/true,
                                             /*autoclearForces=*/false, &context);
}

bool QVBox2DWorldPlugIn::execute(Context&, double time, const Arguments&) {
    takeInObjects(time);
    applySettings();
    if (inputPlay())
        m_world->stepWithVelocityIterations(inputVelocityIterations(), inputPositionIterations());
    // Comes after the step and before the outputs, so that the count and the data describe the
    // world as the reset left it.
    if (inputResetWorld.wasTurnedOn())
        m_world->reset();
    outputBodyCount.set(m_world->bodiesCount());
    outputBodiesData.set(m_world->objectsData());
    return true;
}

void QVBox2DWorldPlugIn::disableExecution(Context&) {
    m_world.reset();
    // Keeps one slot for each port but empties them, so that an object brought after the next
    // enabling counts as new and is created in the new world.
    m_held.assign(m_held.size(), nullptr);
}

void QVBox2DWorldPlugIn::setObjectsInputs(std::size_t count) {
    Objects departed;
    // Going from 3 inputs to 1 collects the objects of slots 1 and 2 before resize drops them. One
    // that slot 0 holds as well stays in the world.
    for (std::size_t i = count; i < m_held.size(); ++i) {
        if (m_held[i])
            departed.push_back(m_held[i]);
    }
    m_held.resize(count);
    m_objectInputs.resize(count);
    letGo(departed);
}

bool QVBox2DWorldPlugIn::setSerializedValue(const Value& value, std::string_view) {
    const std::optional<std::size_t> count = savedPortCount(value);
    if (count)
        setObjectsInputs(*count);
    return count.has_value();
}

std::unique_ptr<QCPlugInViewController> QVBox2DWorldPlugIn::createViewController() {
    return std::make_unique<QCPlugInViewController>(*this, "QVBox2DWorldPlugIn");
}

PortDeclaration QVBox2DWorldPlugIn::objectInput(std::size_t index) {
    return {"object_" + std::to_string(index), {.name = "Object " + std::to_string(index + 1)}};
}

void QVBox2DWorldPlugIn::takeInObjects(double time) {
    struct Delivery {
        QVBox2DObject* object;
        bool isNew;
    };
    // Deliveries wait until all inputs are read and the departed are gone. An object that moves
    // from one input to another in a frame is therefore found in m_held and not thrown out. The
    // raw pointers stay valid because m_held shares ownership.
    std::vector<Delivery> deliveries;
    Objects departed;
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        if (!m_objectInputs[i].wasUpdated())
            continue;
        const auto previous = std::exchange(m_held[i], objectIn(m_objectInputs[i]()));
        if (previous && previous != m_held[i])
            departed.push_back(previous);
        if (m_held[i])
            deliveries.push_back({m_held[i].get(), previous != m_held[i]});
    }

    letGo(departed);
    for (const Delivery& delivery : deliveries) {
        if (delivery.isNew)
            delivery.object->createInWorld(*m_world);
        else
            obey(*delivery.object, time);
    }

    // A group's members expire only by the updates that it asks for, and after a reset it waits to be created again.
    // A patch on the way may keep its last output without setting it again (Destroy Body without an object), so a
    // group that is held is obeyed every frame.
    for (const auto& object : m_held) {
        const auto wasDelivered = [&](const Delivery& delivery) { return delivery.object == object.get(); };
        if (object && object->isGroup() && std::ranges::none_of(deliveries, wasDelivered)) {
            obey(*object, time);
            // Noted as delivered, so that a group held by two inputs is obeyed once here.
            deliveries.push_back({object.get(), false});
        }
    }
}

void QVBox2DWorldPlugIn::letGo(const Objects& departed) {
    if (departed.empty())
        return;
    const std::unordered_set held(m_held.begin(), m_held.end());
    for (const auto& object : departed) {
        // An object that meanwhile belongs to another world is left alone.
        if (object->parentWorld() == m_world.get() && !held.contains(object))
            object->setParentWorld(nullptr);
    }
}

void QVBox2DWorldPlugIn::obey(QVBox2DObject& object, double time) {
    switch (object.factoryMessage()) {
    case FactoryMessage::nothing:
        break;
    case FactoryMessage::update:
        m_world->updateObjectWithID(object.qvObjectID(), time);
        break;
    case FactoryMessage::create:
        object.createInWorld(*m_world);
        break;
    case FactoryMessage::destroy:
        m_world->destroyObjectWithID(object.qvObjectID());
        break;
    }
}

void QVBox2DWorldPlugIn::applySettings() {
    if (inputPTM.wasUpdated()) {
        m_world->setPTM(inputPTM());
        // Follows every update of the scale, even one that brings the same value.
        m_world->reset();
    }
    if (anyUpdated(inputGravityX, inputGravityY))
        m_world->setGravityXY(inputGravityX(), inputGravityY());
    if (inputAllowSleep.wasUpdated())
        m_world->setAllowSleep(inputAllowSleep());
    if (inputContinuous.wasUpdated())
        m_world->setContinuousPhysics(inputContinuous());
    // The default of 60 gives steps of 1/60, whatever time the frame itself reports.
    if (inputTargetFPS.wasUpdated())
        m_world->setTimeStep(1 / inputTargetFPS());
}
