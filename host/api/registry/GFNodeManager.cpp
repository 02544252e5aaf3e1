/*
 * Looks patch classes up by name, one after another, in a deque whose growth at the back leaves
 * pointers already handed out valid.
 */
#include "host/api/registry/GFNodeManager.h"

#include <algorithm>

void GFNodeManager::registerNodeWithClass(NodeClass nodeClass) {
    if (!isNodeRegisteredWithName(nodeClass.className))
        m_nodes.push_back(std::move(nodeClass));
}

const NodeClass* GFNodeManager::nodeWithName(std::string_view className) const {
    const auto found = std::ranges::find(m_nodes, className, &NodeClass::className);
    return found != m_nodes.end() ? &*found : nullptr;
}
