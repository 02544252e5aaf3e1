/*
 * Saves and restores a patch's plain input values under "inputs", and maps the host's start and
 * stop to the four steps that a subclass may override.
 */
#include "host/api/QCPatch.h"

#include "host/api/values/OrderedDictionary.h"

NodeClass PatchInfo::nodeClass() const {
    return {.attributes = {.name = std::string(name), .description = std::string(description)},
            .executionMode = executionMode,
            .timeMode = timeMode,
            .executesEveryFrame = true};
}

QCStructure QCPatch::state() const {
    OrderedDictionary values;
    for (const QCPort* input : inputs()) {
        // Other values are left out of the saved state, so restoring leaves those inputs as they
        // are.
        if (input->holdsPlainValue())
            values.setObject(input->value(), input->key());
    }
    return SharedKeyTable{"inputs"}.record(std::move(values).structure());
}

bool QCPatch::setState(const QCStructure& state) {
    const QCStructure values = state.memberForKey("inputs").structure();
    for (QCPort* input : inputs()) {
        const Value& saved = values.memberForKey(input->key());
        // An input whose value is absent from the state, or of a kind it does not take, keeps its
        // current value; neither makes the restore fail.
        if (!saved.isEmpty() && input->takes(saved))
            input->setValue(saved);
    }
    return true;
}

bool QCPatch::startAndEnable(Context& context) {
    // After a declined setup `Node::stop` does nothing, so `cleanup` is not called for it.
    if (!setup(context))
        return false;
    enable(context);
    return true;
}

void QCPatch::disableAndStop(Context& context) {
    disable(context);
    cleanup(context);
}
