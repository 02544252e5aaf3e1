/*
 * Declares the patch that trails a ribbon behind each member of a structure. The base class holds
 * the ribbons, remakes them when the number of members changes and drops them when execution
 * stops; this class adds the ports, the work of a frame and the drawing.
 */
#pragma once

#include "strokes/ribbon/MemberStrokesPlugIn.h"
#include "strokes/ribbon/StrokeStyle.h"
#include "strokes/ribbon/VertexList.h"

/// A ribbon behind each member of a structure, one point longer each time the structure changes.
class _Halvo_Ribbon_StructurePlugIn final : public MemberStrokesPlugIn<VertexList> {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Ribbon_Structure",
                                     .description = "Uses an input structure (composed of sub-structures containing "
                                                    "X,Y and Z elements) and renders corresponding ribbons.",
                                     .executionMode = ExecutionMode::consumer};

    bool execute(Context&, double time, const Arguments&) override;

private:
    // Needs one ribbon per member in mVec, so rebuildIfNeeded has to run earlier in the frame.
    void extendRibbons();
    void drawRibbons(const Color& colour) const;

    IndexInput inputLength{this, "inputLength", {.name = "Length", .defaultValue = 30, .min = 2, .max = 1000}};
    NumberInput inputThickness{this, "inputThickness", {.name = "Thickness", .defaultValue = 0.05}};
    // While this is off, the noise amount, octaves, persistence and scale have no effect.
    BooleanInput inputNoise{this, "inputNoise", {.name = "Add Noise"}};
    NumberInput inputNoiseRatio{this, "inputNoiseRatio", {.name = "Noise Amount"}};
    NumberInput inputOctaves{this, "inputOctaves", {.name = "Noise Octaves", .defaultValue = 1, .min = 1, .max = 10}};
    NumberInput inputPersistence{
        this, "inputPersistence", {.name = "Noise Persistence", .defaultValue = 1, .min = 0, .max = 10}};
    NumberInput inputScale{this, "inputScale", {.name = "Noise Scale", .defaultValue = 1, .min = 0, .max = 10}};
    // While this is on, the ribbons are dropped in each frame before the rebuild.
    BooleanInput inputClear{this, "inputClear", {.name = "Clear"}};
    StrokeStyle m_style{this};
};
