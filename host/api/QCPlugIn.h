#pragma once

#include "host/api/Node.h"
#include "host/api/ports/PropertyPorts.h"

class QCPlugInViewController;

enum class ExecutionMode { provider = 1, processor = 2, consumer = 3 };
enum class TimeMode { none = 0, idle = 1, timeBase = 2 };

/// The class side of a `QCPlugIn`: each concrete class has one as `static constexpr PlugInInfo info`.
struct PlugInInfo {
    std::string_view name;
    std::string_view description;
    std::string_view example; ///< The name of an example composition, if there is one.
    ExecutionMode executionMode = ExecutionMode::processor;
    TimeMode timeMode = TimeMode::none;

    NodeClass nodeClass() const;
};

/// The host's public plug-in interface. A consumer, or a patch with a time mode, executes on every frame; any other
/// only when an input changed.
class QCPlugIn : public Node {
public:
    ExecutionMode executionMode() const { return static_cast<ExecutionMode>(nodeClass().executionMode); }
    TimeMode timeMode() const { return static_cast<TimeMode>(nodeClass().timeMode); }
    /// Null for a key that names no port.
    const PortAttributes* attributesForPropertyPortWithKey(std::string_view key) const;

    // Called in this order, with the executions in the middle.
    virtual bool startExecution(Context&) { return true; }
    virtual void enableExecution(Context&) {}
    virtual void disableExecution(Context&) {}
    virtual void stopExecution(Context&) {}

    /// A port's own `wasUpdated` says the same without the look-up.
    bool didValueForInputKeyChange(std::string_view key) const;
    const Value& valueForInputKey(std::string_view key) const;
    QCPort& addInputPortWithType(PortType type, std::string key, PortAttributes attributes);
    void removeInputPortForKey(std::string_view key) { deleteInputForKey(key); }

    /// The settings that are saved with the composition.
    virtual std::vector<std::string> plugInKeys() const { return {}; }
    /// Asked for plug-in keys only.
    virtual Value serializedValueForKey(std::string_view /*key*/) const { return {}; }
    /// Called for plug-in keys only. False refuses the value.
    virtual bool setSerializedValue(const Value&, std::string_view /*key*/) { return false; }
    /// The settings view, which must not outlive the patch; null if it has none.
    virtual std::unique_ptr<QCPlugInViewController> createViewController();

    /// The values of the plug-in keys.
    QCStructure state() const final;
    /// Refuses a state that has any other key.
    bool setState(const QCStructure& state) final;

private:
    bool startAndEnable(Context& context) final;
    void disableAndStop(Context& context) final;
};

/// The settings view of a `QCPlugIn`, which edits its plug-in keys. Nothing is drawn.
class QCPlugInViewController {
public:
    QCPlugInViewController(QCPlugIn& plugIn, std::string viewNibName)
        : m_plugIn(plugIn), m_viewNibName(std::move(viewNibName)) {}

    QCPlugIn& plugIn() const { return m_plugIn; }
    const std::string& viewNibName() const { return m_viewNibName; }

    /// What entering a value into the key's field does. False if the patch refuses it.
    bool edit(std::string_view key, const Value& value) const {
        return m_plugIn.setState(SharedKeyTable{key}.record(value));
    }

private:
    QCPlugIn& m_plugIn;
    std::string m_viewNibName;
};
