#pragma once

#include "host/api/registry/ClassRegistry.h"
#include "host/api/registry/NodeClass.h"

#include <deque>

/// The patch classes that the host knows.
class GFNodeManager {
public:
    bool isNodeRegisteredWithName(std::string_view className) const { return nodeWithName(className) != nullptr; }
    /// Of two classes with one name, the first stays.
    void registerNodeWithClass(NodeClass nodeClass);
    template <class... Patches>
    void registerNodes() {
        (registerNodeWithClass(NodeClass::of<Patches>()), ...);
    }

    /// Null for an unknown class.
    const NodeClass* nodeWithName(std::string_view className) const;
    /// In the order of their registration.
    const std::deque<NodeClass>& nodes() const { return m_nodes; }

    ClassRegistry& classes() { return m_classes; }
    const ClassRegistry& classes() const { return m_classes; }

private:
    std::deque<NodeClass> m_nodes;
    ClassRegistry m_classes;
};

/// The one symbol that a bundle exports. The host calls it once, on loading the bundle.
extern "C" [[gnu::visibility("default")]] void patchhostBundleMain(GFNodeManager& manager);
