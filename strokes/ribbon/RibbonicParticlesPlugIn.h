#pragma once

#include "strokes/ribbon/MemberStrokesPlugIn.h"
#include "strokes/ribbon/StrokeStyle.h"
#include "strokes/ribbon/VParticleList.h"

/// Lines of drifting particles behind each member of a structure, one particle longer each time it changes.
class _Halvo_RibbonicParticlesPlugIn final : public MemberStrokesPlugIn<VParticleList> {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_RibbonicParticles",
                                     .description = "EXPERIMENTAL !\n"
                                                    "Uses an input structure (composed of sub-structures containing "
                                                    "X,Y and Z elements) and renders corresponding ribbonic particles.",
                                     .executionMode = ExecutionMode::consumer};

    bool execute(Context&, double time, const Arguments&) override;

private:
    std::size_t trailsPerMember() const { return static_cast<std::size_t>(inputPAmount()); }
    /// Whether the trails asked for are few enough. Logs the first of a run of refusals.
    bool acceptTrailCount(const Context& context);
    void extendTrails();
    void drawTrails(const Color& colour) const;

    IndexInput inputPAmount{this, "inputPAmount", {.name = "Particle Amount", .defaultValue = 2, .min = 1}};
    IndexInput inputLength{this, "inputLength", {.name = "Length", .defaultValue = 30, .min = 2, .max = 1000}};
    NumberInput inputParticleSpread{this, "inputParticleSpread", {.name = "Particle Spread"}};
    NumberInput inputNoiseRatio{this, "inputNoiseRatio", {.name = "Noise Amount"}};
    BooleanInput inputClear{this, "inputClear", {.name = "Clear"}};
    StrokeStyle m_style{this};

    bool m_isRefusing = false;
};
