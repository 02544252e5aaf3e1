#pragma once

#include "host/api/values/QCObject.h"

#include <memory>
#include <vector>

class Node;

/// How a patch presents itself to the user.
struct NodeAttributes {
    std::string name;
    std::string description;
    std::vector<std::string> examples;
};

/// What the host knows of a class of patches without having one.
struct NodeClass {
    std::string className;
    NodeAttributes attributes;
    int executionMode = 0; ///< Both modes as the patch's own interface numbers them.
    int timeMode = 0;
    bool executesEveryFrame = false;
    std::unique_ptr<Node> (*construct)() = nullptr;

    /// Read from the name and the `info` of a patch class.
    template <class Patch>
    static NodeClass of() {
        NodeClass described = Patch::info.nodeClass();
        described.className = classNameOf(typeid(Patch));
        described.construct = []() -> std::unique_ptr<Node> { return std::make_unique<Patch>(); };
        return described;
    }

    /// A new patch, which must not outlive this object.
    std::unique_ptr<Node> instantiate() const;
};
