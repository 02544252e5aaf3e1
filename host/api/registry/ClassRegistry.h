#pragma once

#include "host/api/values/QCObject.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

/// Posted after each bundle that the host loads.
struct BundleDidLoadNotification {
    std::vector<std::string> loadedClasses;
};

class BundleObserver {
public:
    virtual ~BundleObserver() = default;
    virtual void bundleDidLoad(const BundleDidLoadNotification& notification) = 0;
};

/// The classes that bundles offer by name, so that one bundle can use another without linking it.
class ClassRegistry {
public:
    /// Makes an object of the class.
    using Class = std::function<std::shared_ptr<QCObject>()>;

    /// Offers a class under a name, unless another has it.
    template <class Object>
    void addClass(const std::string& name) {
        if (m_classes.emplace(name, [] { return std::make_shared<Object>(); }).second)
            m_unannounced.push_back(name);
    }
    /// Null for a class that no bundle brought.
    const Class* classFromString(const std::string& name) const;

    /// The registry keeps an observer until it is removed, which it may be while it is being notified.
    void addObserver(std::shared_ptr<BundleObserver> observer) { m_observers.push_back(std::move(observer)); }
    void removeObserver(const BundleObserver& observer);

    /// Tells the observers which classes were added since the last bundle.
    void postBundleDidLoad();

private:
    std::map<std::string, Class> m_classes;
    std::vector<std::string> m_unannounced;
    std::vector<std::shared_ptr<BundleObserver>> m_observers;
};
