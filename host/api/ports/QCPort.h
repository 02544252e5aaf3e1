#pragma once

#include "host/api/values/QCStructure.h"

#include <optional>

class Node;

enum class PortType { number, index, boolean, string, color, structure, image, object, any };

/// What a port's declaration says of it.
struct PortAttributes {
    std::string name;   ///< The key unless given.
    Value defaultValue; ///< The type's own unless given: 0 or the minimum, off, "", opaque white, nothing.
    std::optional<double> min;
    std::optional<double> max;
    std::vector<std::string> menu; ///< The items of an index; they set its maximum.
};

/// An input or, if its key begins with "output", an output of a patch. Declared as a member, it enters itself with
/// its patch. An output hands each value that it is set to on to the inputs wired to it.
class QCPort {
public:
    QCPort(const QCPort&) = delete;
    QCPort& operator=(const QCPort&) = delete;
    virtual ~QCPort();

    const std::string& key() const { return m_key; }
    const PortAttributes& attributes() const { return m_attributes; }
    PortType type() const { return m_type; }
    bool isOutput() const { return m_key.starts_with("output"); }
    /// Null for a port that stands alone.
    Node* node() const { return m_node; }

    const Value& value() const { return m_value; }
    /// Converts and clamps. The empty value gives the type's own default; so does one that the port can't take,
    /// which answers false.
    virtual bool setValue(const Value& value);
    /// Whether a value is of a kind for this port.
    virtual bool takes(const Value& value) const;

    /// Whether the input changed for this execution of its patch: in the first one, always; a structure or an image
    /// whenever it was set or went; anything else when it differs from what the previous execution saw.
    bool wasUpdated() const;

    /// A wire needs a yes from both its ends.
    virtual bool canConnectToPort(const QCPort& other) const;
    /// Wires this input and gives it the output's value. The wire goes when either port does.
    void connectTo(QCPort& output);
    /// An input without its wire keeps a plain value and loses a structure, an image or an object.
    void disconnect();
    /// The output that this input is wired to, or null.
    const QCPort* source() const { return m_source; }
    /// The first of the inputs that this output is wired to, in the order their wires were made; null for none.
    const QCPort* firstTarget() const { return m_firstTarget; }
    /// Among the inputs wired to the same output, the one after this; null for the last.
    const QCPort* nextSibling() const { return m_nextSibling; }

    /// Whether the value is a boolean, a number, text or a colour.
    bool holdsPlainValue() const;

protected:
    QCPort(Node* node, std::string key, PortType type, PortAttributes attributes);

    void setRange(std::optional<double> min, std::optional<double> max);

private:
    friend class Node;

    Value converted(const Value& value) const;
    double clamped(double number) const;
    /// Ends an execution of the patch: what the input holds now is what later values are compared with.
    void settle();
    /// Takes the wire out at both ends, and leaves the value as it is.
    void leaveSource();

    Node* m_node;
    std::string m_key;
    PortType m_type;
    PortAttributes m_attributes;

    Value m_value;
    Value m_settledValue;
    bool m_countsAsChanged = false;

    QCPort* m_source = nullptr;
    /// The targets are linked through themselves, so that a wire comes and goes in constant time wherever it stands.
    QCPort* m_firstTarget = nullptr;
    QCPort* m_lastTarget = nullptr;
    QCPort* m_previousSibling = nullptr;
    QCPort* m_nextSibling = nullptr;
    std::size_t m_wiredPosition = 0; ///< Among its patch's wired inputs, while it has a wire.
};

template <class... Ports>
bool anyUpdated(const Ports&... ports) {
    return (ports.wasUpdated() || ...);
}

/// Takes any value and connects to any port that will have it.
class QCVirtualPort : public QCPort {
public:
    QCVirtualPort(Node* node, std::string key, PortAttributes attributes = {})
        : QCPort(node, std::move(key), PortType::any, std::move(attributes)) {}
};

/// Stands for another port, which outlives it, and passes its values on to that.
class QCProxyPort : public QCPort {
public:
    QCProxyPort(Node* node, std::string key, QCPort& original)
        : QCPort(node, std::move(key), original.type(), original.attributes()), m_original(original) {}

    QCPort& originalPort() const { return m_original; }

    bool setValue(const Value& value) override;
    bool takes(const Value& value) const override { return m_original.takes(value); }
    bool canConnectToPort(const QCPort& other) const override { return m_original.canConnectToPort(other); }

private:
    QCPort& m_original;
};

/// The port at the end of a chain of proxies.
const QCPort& portBehindProxies(const QCPort& port);
