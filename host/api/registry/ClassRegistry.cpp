/*
 * Finds offered classes by name and tells observers about newly added ones.
 */
#include "host/api/registry/ClassRegistry.h"

#include <utility>

const ClassRegistry::Class* ClassRegistry::classFromString(const std::string& name) const {
    const auto found = m_classes.find(name);
    return found != m_classes.end() ? &found->second : nullptr;
}

void ClassRegistry::removeObserver(const BundleObserver& observer) {
    std::erase_if(m_observers, [&](const std::shared_ptr<BundleObserver>& held) { return held.get() == &observer; });
}

void ClassRegistry::postBundleDidLoad() {
    const BundleDidLoadNotification notification{std::exchange(m_unannounced, {})};
    // Observers may remove themselves meanwhile, so the loop runs over a copy, which also keeps
    // each one alive.
    for (const std::shared_ptr<BundleObserver>& observer : std::vector(m_observers))
        observer->bundleDidLoad(notification);
}
