/*
 * Wraps the frame and the saved state for all patches. Both directions of the state go through
 * m_dynamicPorts first or last around the base class's own part.
 */
#include "particles/patches/ParticlePatch.h"

#include "particles/engine/support/Diagnostics.h"
#include "particles/patches/ports/DynamicPorts.h"

#include <algorithm>

bool ParticlePatch::execute(Context& context, double time, const Arguments&) {
    try {
        executeFrame(context, time);
        return true;
    } catch (const ZEP_FatalError&) {
        return false; // The engine has printed its report.
    }
}

QCStructure ParticlePatch::state() const {
    OrderedDictionary state(QCPatch::state());
    for (const DynamicPorts* ports : m_dynamicPorts)
        ports->save(state);
    return std::move(state).structure();
}

bool ParticlePatch::setState(const QCStructure& state) {
    // All counts are checked before any is restored, so a refusal can't leave some ports changed
    // and others not.
    if (!std::ranges::all_of(m_dynamicPorts, [&](const DynamicPorts* ports) { return ports->canRestore(state); }))
        return false;
    for (DynamicPorts* ports : m_dynamicPorts)
        ports->restore(state);
    return QCPatch::setState(state);
}
