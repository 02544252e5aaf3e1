#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/values/VertexStructure.h"

/// A point that glides towards a target, starting from the origin.
class SmoothObject {
public:
    /// Sets the sixtieths of the remaining distance that one step covers. At 0 a step goes all the way.
    void setDuration(double duration) { rate = duration; }
    /// Takes one step and answers where it led. A coordinate that is not finite could never glide back, so it jumps.
    mox::Vec3<double> smooth(const mox::Vec3<double>& target);

private:
    double rate = 0;
    mox::Vec3<double> value;
};

/// Moves each point one step towards its input on every frame. When their number changes, all start from the origin.
class _Halvo_Structure_SmoothPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_Smooth", .description = "Smooth' a XYZ Structure.", .timeMode = TimeMode::idle};
    void enableExecution(Context&) override { oldCount = 0; }
    bool execute(Context&, double time, const Arguments&) override;
    void disableExecution(Context&) override;

private:
    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    NumberInput inputDuration{this, "inputDuration", {.name = "Duration"}};
    IndexInput inputInterpolation{
        this, "inputInterpolation", {.name = "Interpolation", .defaultValue = 0, .menu = {"Linear"}}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};

    std::vector<SmoothObject> vec;
    std::vector<mox::Vec3<double>> val; ///< The target of each smoother.
    std::size_t oldCount = 0;           ///< The number of points for which the smoothers were made.
};
