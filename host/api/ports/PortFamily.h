#pragma once

#include "host/api/Node.h"

#include <functional>

/// The most inputs that one family may have.
constexpr std::size_t maxFamilyPorts = 10'000;

/// A saved count of ports, its fraction cut off. None for one that is negative, no number or too large.
inline std::optional<std::size_t> savedPortCount(const Value& saved) {
    const double count = saved.doubleValue();
    if (saved.kind() != Value::Kind::number || !(count >= 0 && count <= maxFamilyPorts))
        return {};
    return static_cast<std::size_t>(count);
}

struct PortDeclaration {
    std::string key;
    PortAttributes attributes;
};

/// Inputs of one class whose number the user chooses.
template <class Port>
class PortFamily {
public:
    /// Declares the port at a position, counted from 0.
    using Declare = std::function<PortDeclaration(std::size_t index)>;

    PortFamily(Node* node, Declare declare, std::size_t count = 0) : m_node(*node), m_declare(std::move(declare)) {
        resize(count);
    }

    std::size_t size() const { return m_ports.size(); }
    Port& operator[](std::size_t index) const { return *m_ports[index]; }
    auto begin() const { return m_ports.begin(); }
    auto end() const { return m_ports.end(); }

    /// Adds or deletes ports at the end; the others keep their values and wires.
    void resize(std::size_t count) {
        for (; size() > count; m_ports.pop_back())
            m_node.deleteInputForKey(m_ports.back()->key());
        while (size() < count) {
            PortDeclaration next = m_declare(size());
            m_ports.push_back(&m_node.createInputWithPortClass<Port>(std::move(next.key), std::move(next.attributes)));
        }
    }

private:
    Node& m_node;
    Declare m_declare;
    std::vector<Port*> m_ports;
};
