/*
 * Passes the input to a command queue and then publishes the whole queue on every execution,
 * changed or not.
 */
#include "structures/buffers/QueuePlugIns.h"

bool _Halvo_Structure_QueuePlugIn::execute(Context&, double, const Arguments&) {
    const QCStructure incoming = inputXYZStructure();
    // Without a structure these commands count as off, while Clear and the maximum size still take
    // effect.
    m_queue.obey(pointsByKey<float>(incoming), [&](const BooleanInput& command) { return incoming && command(); });
    outputStructure.set(xyzStructure(m_queue.items()));
    return true;
}

bool _Halvo_Structure_NumberQueuePlugIn::execute(Context&, double, const Arguments&) {
    const double incoming[]{inputValue()};
    m_queue.obey(incoming, [](const BooleanInput& command) { return command.wasTurnedOn(); });
    outputStructure.set(QCStructure(GFList(m_queue.items().begin(), m_queue.items().end())));
    return true;
}
