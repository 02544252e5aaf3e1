#pragma once

#include "host/api/registry/GFNodeManager.h"

#include <set>

/// The bundles that were loaded, and the patch classes that they registered. A bundle's code stays in the process
/// for good, since values that it made may still be about.
class Bundles {
public:
    /// Loading a bundle a second time does nothing. Throws `Unusable`.
    void load(const std::string& path);
    /// Every ".so" file of a folder, by name. A missing folder has none.
    void loadFolder(const std::string& path);

    GFNodeManager& manager() { return m_manager; }
    const GFNodeManager& manager() const { return m_manager; }

    /// The bundle whose code a class is: its file's name without the extension.
    static std::string nameOfBundleWith(const NodeClass& nodeClass);

private:
    GFNodeManager m_manager;
    std::set<void*> m_handles;
};
