/*
 * Gives plug-ins access to ports by key, makes their run-time inputs and saves their settings. The
 * saved state is built from `plugInKeys`, and `setState` takes back only those keys, one
 * `setSerializedValue` at a time. Start and stop become the execution steps, with enabling inside
 * starting and disabling ahead of stopping.
 */
#include "host/api/QCPlugIn.h"

#include "host/api/values/OrderedDictionary.h"

#include <algorithm>

NodeClass PlugInInfo::nodeClass() const {
    NodeAttributes attributes{.name = std::string(name), .description = std::string(description)};
    if (!example.empty())
        attributes.examples.emplace_back(example);
    // `Node::visit` reads `executesEveryFrame`. A processor without a time mode gets false and
    // waits for a changed input; a consumer without one, or a provider with `idle`, gets true.
    return {.attributes = std::move(attributes),
            .executionMode = static_cast<int>(executionMode),
            .timeMode = static_cast<int>(timeMode),
            .executesEveryFrame = executionMode == ExecutionMode::consumer || timeMode != TimeMode::none};
}

const PortAttributes* QCPlugIn::attributesForPropertyPortWithKey(std::string_view key) const {
    const QCPort* port = portForKey(key);
    return port ? &port->attributes() : nullptr;
}

bool QCPlugIn::didValueForInputKeyChange(std::string_view key) const {
    const QCPort* port = portForKey(key);
    // An unknown key and an output's key both answer false, not an error.
    return port && !port->isOutput() && port->wasUpdated();
}

const Value& QCPlugIn::valueForInputKey(std::string_view key) const {
    const QCPort* port = portForKey(key);
    // The result is a reference, so a key without an input yields the shared `Value::none` and not
    // a temporary.
    return port && !port->isOutput() ? port->value() : Value::none;
}

QCPort& QCPlugIn::addInputPortWithType(PortType type, std::string key, PortAttributes attributes) {
    // The switch has no default, so a compiler can warn when a new port type is not handled.
    switch (type) {
    case PortType::number:
        return createInputWithPortClass<NumberInput>(std::move(key), std::move(attributes));
    case PortType::index:
        return createInputWithPortClass<IndexInput>(std::move(key), std::move(attributes));
    case PortType::boolean:
        return createInputWithPortClass<BooleanInput>(std::move(key), std::move(attributes));
    case PortType::string:
        return createInputWithPortClass<StringInput>(std::move(key), std::move(attributes));
    case PortType::color:
        return createInputWithPortClass<ColorInput>(std::move(key), std::move(attributes));
    case PortType::structure:
        return createInputWithPortClass<StructureInput>(std::move(key), std::move(attributes));
    case PortType::image:
        return createInputWithPortClass<ImageInput>(std::move(key), std::move(attributes));
    case PortType::object:
        return createInputWithPortClass<QCObjectPort>(std::move(key), std::move(attributes));
    case PortType::any:
        // Leaves the switch for the virtual port made below it.
        break;
    }
    return createInputWithPortClass<QCVirtualPort>(std::move(key), std::move(attributes));
}

std::unique_ptr<QCPlugInViewController> QCPlugIn::createViewController() {
    return nullptr;
}

QCStructure QCPlugIn::state() const {
    OrderedDictionary values;
    // The subclass decides the order and the number of entries; without plug-in keys the state is
    // empty.
    for (const std::string& key : plugInKeys())
        values.setObject(serializedValueForKey(key), key);
    return std::move(values).structure();
}

bool QCPlugIn::setState(const QCStructure& state) {
    const std::vector<std::string> known = plugInKeys();
    const OrderedDictionary values(state);
    const auto isKnown = [&](std::string_view key) { return std::ranges::count(known, key) > 0; };
    const auto restore = [&](std::string_view key) { return setSerializedValue(values.objectForKey(key), key); };
    // Every key is checked before the first value is set. With the keys "a" and "b", a state
    // holding "a" and "c" is refused before "a" is touched. The second pass stops at the first
    // value refused. Keys absent from the state keep their settings, which lets the view
    // controller's `edit` send just one, and an empty state succeeds.
    return std::ranges::all_of(values.keyEnumerator(), isKnown) && std::ranges::all_of(values.keyEnumerator(), restore);
}

bool QCPlugIn::startAndEnable(Context& context) {
    // A plug-in that declines here is not enabled, and `Node::stop` will not call its disable and
    // stop steps.
    if (!startExecution(context))
        return false;
    enableExecution(context);
    return true;
}

void QCPlugIn::disableAndStop(Context& context) {
    disableExecution(context);
    stopExecution(context);
}
