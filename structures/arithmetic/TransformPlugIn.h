/*
 * Declares a plug-in that turns a structure of points into another of the same length, with one
 * scale and one offset per axis. It keeps no points of its own between executions, so a result
 * depends on the current port values alone.
 */
#pragma once

#include "host/api/QCPlugIn.h"

/// Scales points, then offsets them. Without an input the output stays.
class _Halvo_Structure_TransformPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Transform",
                                     .description =
                                         "_Halvo_Structure_Transform\n Scale and offset a structure in input "};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    NumberInput inputOffsetX{this, "inputOffsetX", {.name = "Offset X"}};
    NumberInput inputOffsetY{this, "inputOffsetY", {.name = "Offset Y"}};
    NumberInput inputOffsetZ{this, "inputOffsetZ", {.name = "Offset Z"}};
    // A scale of 1 leaves the coordinate as it is, whereas 0 would collapse the points onto the
    // offset.
    NumberInput inputScaleX{this, "inputScaleX", {.name = "Scale X", .defaultValue = 1}};
    NumberInput inputScaleY{this, "inputScaleY", {.name = "Scale Y", .defaultValue = 1}};
    NumberInput inputScaleZ{this, "inputScaleZ", {.name = "Scale Z", .defaultValue = 1}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};
