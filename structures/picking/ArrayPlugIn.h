#pragma once

#include "host/api/QCPlugIn.h"
#include "structures/picking/Mouse.h"
#include "structures/picking/VizRecord.h"

/// A grid between four corners that the mouse drags: a free quadrilateral with perspective, else a rectangle. With
/// perspective, rows step from the top to the bottom; without, from the left to the right.
class _Halvo_Structure_2dArrayStructurePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_2d_Array",
                                     .description = "Generates a manipulable 2d array structure"};
    bool startExecution(Context&) override;
    void enableExecution(Context&) override { m_viz.corner = cleanCorner; }
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override { isMoving = false; }

private:
    static constexpr VizRecord::Corners cleanCorner{{{-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}}};

    void dragCorners(const Mouse& mouse);
    void outputGrid();

    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    StructureOutput outputStructureViz{this, "outputStructureViz", {.name = "Viz Structure"}};
    NumberInput inputMouseX{this, "inputMouseX", {.name = "Mouse X"}};
    NumberInput inputMouseY{this, "inputMouseY", {.name = "Mouse Y"}};
    BooleanInput inputClick{this, "inputClick", {.name = "Click"}};
    BooleanInput inputPerspective{this, "inputPerspective", {.name = "Perspective"}};
    BooleanInput inputReset{this, "inputReset", {.name = "Reset"}};
    IndexInput inputRow{this, "inputRow", {.name = "Rows", .defaultValue = 5, .min = 1}};
    IndexInput inputColumn{this, "inputColumn", {.name = "Columns", .defaultValue = 5, .min = 1}};
    NumberInput inputSelectionThreshold{
        this, "inputSelectionThreshold", {.name = "Selection Threshold", .defaultValue = 0.1, .min = 0}};

    VizRecord m_viz;
    bool isMoving = false; ///< From the grab of a corner until the click ends.
};
