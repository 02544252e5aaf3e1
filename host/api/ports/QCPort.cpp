/*
 * Stores a port's value, passes it along wires and tells whether it changed between executions. A
 * new value is checked, converted to the port's type and range, stored, and then set on the wired
 * inputs, which do the same in turn. An output's wires form a doubly linked list that runs through
 * the inputs themselves, so connecting and leaving must keep both neighbours and both ends right.
 */
#include "host/api/ports/QCPort.h"

#include "host/api/Node.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps an index within what `indexValue` can cast to an int.
constexpr double maxIndex = INT32_MAX;

bool isNumeric(PortType type) {
    return type == PortType::number || type == PortType::index || type == PortType::boolean;
}

/// Structures and images are not compared: each one that arrives is a change.
bool changesWhenSet(const Value& value) {
    return value.kind() == Value::Kind::structure || value.kind() == Value::Kind::image;
}

} // namespace

QCPort::QCPort(Node* node, std::string key, PortType type, PortAttributes attributes)
    : m_node(node), m_key(std::move(key)), m_type(type), m_attributes(std::move(attributes)) {
    if (m_attributes.name.empty())
        m_attributes.name = m_key;
    // Three items give a maximum of 2; a maximum that was declared wins.
    if (!m_attributes.menu.empty() && !m_attributes.max)
        m_attributes.max = static_cast<double>(m_attributes.menu.size() - 1);
    // The default is converted too, so it obeys the range, and settling makes it the value to
    // compare with. The node is told last, when the port is complete.
    m_value = converted(m_attributes.defaultValue);
    settle();
    if (m_node)
        m_node->enterDeclared(*this);
}

QCPort::~QCPort() {
    if (m_source)
        leaveSource();
    // Each disconnect moves `m_lastTarget` back by one, which ends the loop.
    while (m_lastTarget)
        m_lastTarget->disconnect();
    if (m_node)
        m_node->forget(*this);
}

bool QCPort::setValue(const Value& value) {
    const bool isTaken = takes(value);
    Value next = converted(isTaken ? value : Value::none);
    // The old value counts as well, so that a structure replaced by nothing is a change. The flag
    // stays up until the port settles.
    m_countsAsChanged = m_countsAsChanged || changesWhenSet(next) || changesWhenSet(m_value);
    m_value = std::move(next);
    // Targets receive the converted value: an output with a maximum of 5 that is set to 8 passes
    // on 5.
    for (QCPort* target = m_firstTarget; target; target = target->m_nextSibling)
        target->setValue(m_value);
    return isTaken;
}

bool QCPort::takes(const Value& value) const {
    switch (value.kind()) {
    case Value::Kind::empty:
        return true;
    case Value::Kind::boolean:
    case Value::Kind::number:
        // Numbers and booleans are interchangeable, but text is never parsed into a number.
        return m_type == PortType::any || isNumeric(m_type);
    case Value::Kind::text:
        return m_type == PortType::any || m_type == PortType::string;
    case Value::Kind::color:
        return m_type == PortType::any || m_type == PortType::color;
    case Value::Kind::image:
        return m_type == PortType::any || m_type == PortType::image;
    case Value::Kind::structure:
        return m_type == PortType::any || m_type == PortType::structure;
    case Value::Kind::object:
        return m_type == PortType::any || m_type == PortType::object;
    }
    return false;
}

bool QCPort::wasUpdated() const {
    // A plain value that goes from 1 to 2 and back to 1 between executions is no change.
    // Structures and images rely on the flag alone, as their settled value is empty.
    return (m_node && m_node->m_isFresh) || m_countsAsChanged ||
           (!changesWhenSet(m_value) && m_value != m_settledValue);
}

bool QCPort::canConnectToPort(const QCPort& other) const {
    return m_type == other.m_type || m_type == PortType::any || other.m_type == PortType::any ||
           (isNumeric(m_type) && isNumeric(other.m_type));
}

void QCPort::connectTo(QCPort& output) {
    // An input stands in one list at a time, so the old wire goes first. The new one is added at
    // the end, and becomes the first target if the list was empty.
    disconnect();
    m_source = &output;
    m_previousSibling = std::exchange(output.m_lastTarget, this);
    (m_previousSibling ? m_previousSibling->m_nextSibling : output.m_firstTarget) = this;
    if (m_node)
        m_node->enterWired(*this);
    setValue(output.m_value);
}

void QCPort::disconnect() {
    if (!m_source)
        return;
    leaveSource();
    if (!holdsPlainValue())
        setValue({});
}

void QCPort::leaveSource() {
    // When B leaves A, B, C, A and C are linked to each other. A missing neighbour means that the
    // output's first or last target moves instead.
    QCPort& source = *std::exchange(m_source, nullptr);
    (m_previousSibling ? m_previousSibling->m_nextSibling : source.m_firstTarget) = m_nextSibling;
    (m_nextSibling ? m_nextSibling->m_previousSibling : source.m_lastTarget) = m_previousSibling;
    m_previousSibling = m_nextSibling = nullptr;
    if (m_node)
        m_node->forgetWired(*this);
}

bool QCPort::holdsPlainValue() const {
    return m_value.isNumeric() || m_value.kind() == Value::Kind::text || m_value.kind() == Value::Kind::color;
}

void QCPort::setRange(std::optional<double> min, std::optional<double> max) {
    m_attributes.min = min;
    m_attributes.max = max;
    // The present value is fitted at once: 8 becomes 5 under a new maximum of 5.
    m_value = converted(m_value);
}

Value QCPort::converted(const Value& value) const {
    switch (m_type) {
    case PortType::number:
        return clamped(value.doubleValue());
    case PortType::index: {
        const double number = clamped(value.doubleValue());
        // 2.7 gives 2; anything below 1, and NaN, gives 0.
        return number >= 1 ? std::floor(std::min(number, maxIndex)) : 0;
    }
    case PortType::boolean:
        return value.boolValue();
    case PortType::string:
        return value.isEmpty() ? "" : value;
    case PortType::color:
        return value.isEmpty() ? Color{} : value;
    default:
        return value;
    }
}

double QCPort::clamped(double number) const {
    if (m_attributes.max && number > *m_attributes.max)
        return *m_attributes.max;
    // Written as a negation so that NaN, which fails every comparison, becomes the minimum if
    // there is one.
    if (m_attributes.min && !(number >= *m_attributes.min))
        return *m_attributes.min;
    return number;
}

void QCPort::settle() {
    m_countsAsChanged = false;
    m_settledValue = changesWhenSet(m_value) ? Value::none : m_value; // Or a large structure would outlive its use.
}

bool QCProxyPort::setValue(const Value& value) {
    // The proxy also keeps the value itself, which serves its own wires. The qualified call avoids
    // calling this override again.
    m_original.setValue(value);
    return QCPort::setValue(value);
}

const QCPort& portBehindProxies(const QCPort& port) {
    const QCPort* original = &port;
    while (const auto* proxy = dynamic_cast<const QCProxyPort*>(original))
        original = &proxy->originalPort();
    return *original;
}
