/*
 * Keeps a patch's ports and leads the patch through start, visits and stop. Ports come in through
 * `enterDeclared` or `adopt`, and both claim the key in `m_portsByKey` before they list the port.
 * A visit executes a running patch if its class, `m_isDue` or an updated input calls for it, then
 * settles the inputs and clears the flags.
 */
#include "host/api/Node.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// Ports mostly go in the reverse of the order they came in, so the search starts at the end.
template <class Ports, class Matches>
void eraseLast(Ports& ports, Matches matches) {
    const auto found = std::find_if(ports.rbegin(), ports.rend(), matches);
    // The base of a reverse iterator lies one element behind the one it refers to, hence the step
    // before `base()`.
    if (found != ports.rend())
        ports.erase(std::next(found).base());
}

} // namespace

Node::~Node() {
    // Popping destroys the newest input first, an order that the vector's own destructor does not
    // promise.
    while (!m_createdInputs.empty())
        m_createdInputs.pop_back();
}

QCPort* Node::portForKey(std::string_view key) const {
    const auto found = m_portsByKey.find(key);
    return found != m_portsByKey.end() ? found->second : nullptr;
}

void Node::deleteInputForKey(std::string_view key) {
    const QCPort* port = portForKey(key);
    // Worked out before the port is destroyed below. Once the input has left `m_inputs`, no port
    // can report the change, so the flag makes the next visit execute.
    m_isDue = m_isDue || (port && !port->value().isEmpty() && !port->holdsPlainValue());
    eraseLast(m_createdInputs, [port](const std::unique_ptr<QCPort>& input) { return input.get() == port; });
}

bool Node::start(Context& context) {
    // Makes the first visit execute even if no input has changed.
    m_isDue = true;
    m_isFresh = true;
    m_isRunning = startAndEnable(context);
    return m_isRunning;
}

bool Node::visit(Context& context, double time) {
    if (!m_isRunning)
        return false;
    // A visit that has nothing to do is a success, not a failed frame.
    if (!m_class->executesEveryFrame && !m_isDue && std::ranges::none_of(m_inputs, &QCPort::wasUpdated))
        return true;
    try {
        const bool succeeded = execute(context, time, {});
        settleInputs();
        return succeeded;
    } catch (...) {
        // A throw must clear `m_isDue` and `m_isFresh` too, or the next visit would still count as
        // the first execution.
        settleInputs();
        throw;
    }
}

void Node::stop(Context& context) {
    // The flag drops before the call, so a second stop, or one after a declined start, does
    // nothing.
    if (std::exchange(m_isRunning, false))
        disableAndStop(context);
}

void Node::enterDeclared(QCPort& port) {
    enterKey(port);
    // Goes in ahead of the inputs made at run time: with three declared and two created, the new
    // one gets index 3.
    if (port.isOutput())
        m_outputs.push_back(&port);
    else
        m_inputs.insert(m_inputs.end() - std::ssize(m_createdInputs), &port);
}

QCPort& Node::adopt(std::unique_ptr<QCPort> port) {
    // Comes first because it throws on a duplicate key, before the port is tied to this node or
    // listed.
    enterKey(*port);
    port->m_node = this;
    m_inputs.push_back(port.get());
    return *m_createdInputs.emplace_back(std::move(port));
}

void Node::enterKey(QCPort& port) {
    // The map holds only a view of the key, so the entry must be gone before the key's storage is.
    if (!m_portsByKey.emplace(port.key(), &port).second)
        throw std::logic_error("two ports have the key \"" + port.key() + "\"");
}

void Node::forget(const QCPort& port) {
    m_portsByKey.erase(port.key());
    eraseLast(port.isOutput() ? m_outputs : m_inputs, [&](const QCPort* other) { return other == &port; });
}

void Node::enterWired(QCPort& input) {
    input.m_wiredPosition = m_wiredInputs.size();
    m_wiredInputs.push_back(&input);
}

/// The last wired input takes the place of the one that goes, so that an input goes in constant time.
void Node::forgetWired(const QCPort& input) {
    // The input must be wired. With A, B, C wired, dropping A gives C position 0 and leaves C, B;
    // dropping C assigns it to itself and pops it.
    QCPort* last = m_wiredInputs.back();
    last->m_wiredPosition = input.m_wiredPosition;
    m_wiredInputs[input.m_wiredPosition] = last;
    m_wiredInputs.pop_back();
}

void Node::settleInputs() {
    for (QCPort* input : m_inputs)
        input->settle();
    m_isFresh = false;
    m_isDue = false;
}
