#pragma once

#include "host/api/registry/GFNodeManager.h"

#include <atomic>

/// The bundle's principal class.
class SparkwerkPlugin {
public:
    /// Registers the patches whose names the host doesn't know yet. The two that need the 3D plug-in wait for it.
    static void registerNodesWithManager(GFNodeManager& manager);
};

/// Waits among the host's bundle observers for the 3D plug-in, registers the patches that need it, and goes.
class SparkwerkVorlek3DIntegration final : public BundleObserver {
public:
    GFNodeManager* manager() const { return m_manager; }
    /// The manager outlives its observers.
    void setManager(GFNodeManager* manager) { m_manager = manager; }

    void watchClasses(const BundleDidLoadNotification& notification);

private:
    void bundleDidLoad(const BundleDidLoadNotification& notification) override { watchClasses(notification); }

    std::atomic<GFNodeManager*> m_manager = nullptr;
};
