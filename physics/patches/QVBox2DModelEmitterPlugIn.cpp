/*
 * Feeds an emitter with copies of the incoming body and puts the emitter on the output. The
 * emitter lives from startExecution to stopExecution, and the model is copied again when the
 * object input changes.
 */
#include "physics/patches/QVBox2DModelEmitterPlugIn.h"

#include "physics/model/WorkingRange.h"

bool QVBox2DModelEmitterPlugIn::startExecution(Context&) {
    m_emitter = std::make_shared<QVBox2DModelEmitter>();
    m_emitter->setFactoryMessage(FactoryMessage::create);
    return true;
}

bool QVBox2DModelEmitterPlugIn::execute(Context&, double time, const Arguments&) {
    if (inputBody.wasUpdated())
        takeModel();
    assignIfFinite(m_place.x, inputX());
    assignIfFinite(m_place.y, inputY());
    // Trigger mode emits once when Emit rises, continuous mode on each execution while it is on:
    // held for ten runs, that makes one call against ten.
    if (inputEmitContinuous() == continuous ? inputEmit() : inputEmit.wasTurnedOn())
        m_emitter->emitModel(m_bodyModel, m_place.x, m_place.y, time, inputLifeTime());
    if (inputRenderingMode.wasUpdated())
        m_emitter->setOutputMode(static_cast<QVBox2DBodyGroup::OutputMode>(inputRenderingMode()));
    outputObject.set(objectReference(m_emitter));
    outputBodiesCount.set(m_emitter->count());
    return true;
}

void QVBox2DModelEmitterPlugIn::stopExecution(Context&) {
    m_emitter.reset();
    m_bodyModel.reset();
}

void QVBox2DModelEmitterPlugIn::takeModel() {
    // Copied before the old model goes, which could otherwise leave it its address and so its identifier.
    const auto body = objectIn<QVBox2DBody>(inputBody());
    // Anything but a body on the input clears the model.
    m_bodyModel = body ? body->copyWithZone() : nullptr;
    if (m_bodyModel)
        m_bodyModel->setIsModel(true);
}
