/*
 * Publishes a colour table at the start of a run, and a fresh one in each frame in which a colour
 * was updated.
 */
#include "particles/patches/looks/ParticleLooksColorTablePatch.h"

#include "particles/patches/Inspectors.h"

std::unique_ptr<QCInspector> ParticleLooksColorTablePatch::createInspector() {
    return std::make_unique<ParticleLooksColorTablePatchUI>(*this);
}

bool ParticleLooksColorTablePatch::setup(Context&) {
    // Gives the output a value even if no colour is ever updated during the run.
    publishLooks();
    return true;
}

void ParticleLooksColorTablePatch::executeFrame(Context&, double) {
    // Adding or removing a port doesn't publish by itself.
    if (m_colors.wasUpdated())
        publishLooks();
}

void ParticleLooksColorTablePatch::publishLooks() {
    auto value = std::make_unique<ZEP_ValueLooks>();
    value->setLooks(std::make_unique<ZEP_LooksColorTable>(m_colors.table()));
    outputLooks.setLooksValue(std::make_shared<ParticleLooks>(std::move(value)));
}
