/*
 * Declares the patch that draws a single ribbon behind a point given by three number ports. The
 * ports are read anew in each frame, while the points and their thicknesses last from frame to
 * frame until they are trimmed, cleared through the port or dropped when execution stops.
 */
#pragma once

#include "host/api/QCPlugIn.h"
#include "strokes/ribbon/StrokeStyle.h"
#include "strokes/ribbon/Vertex.h"

/// A ribbon behind a moving point: one new point a frame, pulled by gravity and displaced by simplex noise.
class _Halvo_RibbonPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Ribbon", .description = "Renders an openGL Ribbon", .executionMode = ExecutionMode::consumer};

    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override { clear(); }

private:
    void clear();
    void appendPoint();
    // Shifts every stored point by the same step each frame; no velocity builds up.
    void applyGravity();
    /// The point at `fullRampIndex` has the whole colour and thickness.
    void drawStrip(const Color& colour, std::size_t fullRampIndex) const;

    IndexInput inputLength{this, "inputLength", {.name = "Length", .defaultValue = 30, .min = 2, .max = 1000}};
    // Half the height of the strip at full ramp, as it is laid off both above and below the point.
    NumberInput inputThickness{this, "inputThickness", {.name = "Thickness", .defaultValue = 0.05}};
    NumberInput inputNoiseThicknessAmount{this, "inputNoiseThicknessAmount", {.name = "Thickness Jitter Amount"}};
    NumberInput inputX{this, "inputX", {.name = "X Position"}};
    NumberInput inputY{this, "inputY", {.name = "Y Position"}};
    NumberInput inputZ{this, "inputZ", {.name = "Z Position"}};
    NumberInput inputGravX{this, "inputGravX", {.name = "X Gravity"}};
    NumberInput inputGravY{this, "inputGravY", {.name = "Y Gravity"}};
    NumberInput inputGravZ{this, "inputGravZ", {.name = "Z Gravity"}};
    NumberInput inputNoiseAmount{this, "inputNoiseAmount", {.name = "Jitter Amount"}};
    NumberInput inputNoiseRatioX{this, "inputNoiseRatioX", {.name = "Noise Amount X"}};
    // Unlike the amounts for X and Z, this one varies the height of the strip and not its
    // position.
    NumberInput inputNoiseRatioY{this, "inputNoiseRatioY", {.name = "Noise Amount Y"}};
    NumberInput inputNoiseRatioZ{this, "inputNoiseRatioZ", {.name = "Noise Amount Z"}};
    // At 1 all octaves weigh the same; at 0 only the first one counts.
    NumberInput inputPersistence{
        this, "inputPersistence", {.name = "Noise Persistence", .defaultValue = 1, .min = 0, .max = 10}};
    // At 0 all points sample the noise at the origin and so get the same value.
    NumberInput inputScale{this, "inputScale", {.name = "Noise Scale", .defaultValue = 1, .min = 0, .max = 10}};
    NumberInput inputOctaves{this, "inputOctaves", {.name = "Noise Octaves", .defaultValue = 1, .min = 1, .max = 10}};
    BooleanInput inputProgressive{this, "inputProgressive", {.name = "Progressive Start"}};
    BooleanInput inputClear{this, "inputClear", {.name = "Clear"}};
    // Constructed after the inputs above, since members are initialised in the order of their
    // declaration.
    StrokeStyle m_style{this};

    std::vector<Vertex> mVec; ///< Oldest first.
    std::vector<double> mTh;  ///< The thickness that each point was appended with.
};
