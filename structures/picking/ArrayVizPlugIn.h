#pragma once

#include "host/api/QCPlugIn.h"

/// Draws a grid's outline and handles, and any points in white. A handle is red, yellow under the mouse, magenta when
/// grabbed and white when both. The colour, line width and point size are left as they were set.
class _Halvo_Structure_ArrayVizPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_ArrayViz",
                                     .description = "_Halvo_Structure_Array Visualizer",
                                     .executionMode = ExecutionMode::consumer};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    StructureInput inputVizStructure{this, "inputVizStructure", {.name = "Viz Structure"}};
};
