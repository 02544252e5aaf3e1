#pragma once

#include "host/api/Node.h"
#include "host/api/QCInspector.h"
#include "host/api/ports/ValuePorts.h"

/// The class side of a `QCPatch`: each concrete class has one as `static constexpr PatchInfo info`.
struct PatchInfo {
    enum ExecutionMode { computes = 0, draws = 1 };
    enum TimeMode { timeless = 0, usesTime = 1 };

    std::string_view name;
    std::string_view description;
    ExecutionMode executionMode = computes;
    TimeMode timeMode = timeless;

    NodeClass nodeClass() const;
};

/// The host's private patch interface. Such a patch executes on every frame, whatever its modes.
class QCPatch : public Node {
public:
    int executionModeWithIdentifier() const { return nodeClass().executionMode; }
    int timeModeWithIdentifier() const { return nodeClass().timeMode; }
    static bool allowsSubpatchesWithIdentifier() { return false; }
    /// An inspector of the patch's inspector class, which must not outlive the patch; null if it has none.
    virtual std::unique_ptr<QCInspector> createInspector() { return nullptr; }

    // Called in this order, with the executions in the middle.
    virtual bool setup(Context&) { return true; }
    virtual void enable(Context&) {}
    virtual void disable(Context&) {}
    virtual void cleanup(Context&) {}

    /// The plain values of the inputs, under "inputs". A subclass adds its own keys.
    QCStructure state() const override;
    /// Restores those values. A subclass remakes its ports first.
    bool setState(const QCStructure& state) override;

private:
    bool startAndEnable(Context& context) final;
    void disableAndStop(Context& context) final;
};
