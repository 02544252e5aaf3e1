#pragma once

#include "host/api/Context.h"
#include "host/api/ports/QCPort.h"
#include "host/api/registry/NodeClass.h"

#include <unordered_map>

/// What the host has to tell a patch beyond the time. It has nothing.
using Arguments = QCStructure;

/// What the two patch interfaces, `QCPatch` and `QCPlugIn`, have in common: ports, saved state and a life that the
/// host leads.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    /// Known once the constructor has returned.
    const NodeClass& nodeClass() const { return *m_class; }
    /// The class's, unless a patch names itself after its settings.
    virtual NodeAttributes attributes() const { return m_class->attributes; }

    /// One evaluation, at a time in seconds. False reports a failed frame.
    virtual bool execute(Context& context, double time, const Arguments& arguments) = 0;

    /// What is saved with the composition.
    virtual QCStructure state() const = 0;
    /// False refuses the state.
    virtual bool setState(const QCStructure& state) = 0;

    /// The declared inputs in their order, then those made at run time.
    const std::vector<QCPort*>& inputs() const { return m_inputs; }
    const std::vector<QCPort*>& outputs() const { return m_outputs; }
    /// The inputs that are wired, in no particular order.
    const std::vector<QCPort*>& wiredInputs() const { return m_wiredInputs; }
    QCPort* portForKey(std::string_view key) const;

    /// Makes an input at run time, under a key that is not in use. The patch owns it.
    template <class Port>
    Port& createInputWithPortClass(std::string key, PortAttributes attributes = {}) {
        return static_cast<Port&>(adopt(std::make_unique<Port>(nullptr, std::move(key), std::move(attributes))));
    }
    /// Deletes an input that was made at run time, and its wire.
    void deleteInputForKey(std::string_view key);

    // The host's side.

    /// Starts and enables the patch. False if it declines to start.
    bool start(Context& context);
    /// Executes the patch if it runs on every frame or an input changed.
    bool visit(Context& context, double time);
    /// Disables and stops a patch that was started.
    void stop(Context& context);

protected:
    Node() = default;

private:
    friend class QCPort;
    friend struct NodeClass;

    virtual bool startAndEnable(Context& context) = 0;
    virtual void disableAndStop(Context& context) = 0;

    void enterDeclared(QCPort& port);
    QCPort& adopt(std::unique_ptr<QCPort> port);
    void enterKey(QCPort& port);
    void forget(const QCPort& port);
    void enterWired(QCPort& input);
    void forgetWired(const QCPort& input);
    void settleInputs();

    const NodeClass* m_class = nullptr;
    std::vector<QCPort*> m_inputs;
    std::vector<QCPort*> m_outputs;
    std::vector<QCPort*> m_wiredInputs;
    std::unordered_map<std::string_view, QCPort*> m_portsByKey;
    std::vector<std::unique_ptr<QCPort>> m_createdInputs;
    bool m_isRunning = false;
    bool m_isFresh = false; ///< From the start until the end of the first execution.
    bool m_isDue = false;   ///< Whether the next visit executes although no input that the patch now has changed.
};
