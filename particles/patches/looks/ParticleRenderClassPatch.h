#pragma once

#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"

/// Has one render class for a whole run, so a change reaches the particles that were emitted before it too.
class ParticleRenderClassPatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Object Render Settings",
                                    .description = "How a particle is turned and stretched when it is drawn."};

    bool setup(Context&) override;
    void cleanup(Context&) override { m_wrapper.reset(); }

private:
    void executeFrame(Context&, double) override;

    QCIndexPort inputAlignment{
        this,
        "inputAlignment",
        {.name = "Alignment",
         .defaultValue = 2,
         .menu = {"Billboard", "Along Velocity", "Across View", "Screen Plane", "About Velocity"}}};
    QCNumberPort inputLengthScale{this, "inputLengthScale", {.name = "Length Scale", .defaultValue = 2, .min = 0}};
    QCNumberPort inputMaxLengthScale{
        this, "inputMaxLengthScale", {.name = "Max Length Scale", .defaultValue = 4, .min = 0}};
    ParticleRenderClassPort outputRenderClass{this, "outputRenderClass", {.name = "Render Settings"}};

    std::shared_ptr<ParticleRenderClass> m_wrapper; ///< Null outside a run.
};
