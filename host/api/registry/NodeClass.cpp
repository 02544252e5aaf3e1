/*
 * Builds a patch and points it back at its class.
 */
#include "host/api/registry/NodeClass.h"

#include "host/api/Node.h"

std::unique_ptr<Node> NodeClass::instantiate() const {
    std::unique_ptr<Node> node = construct();
    node->m_class = this;
    return node;
}
