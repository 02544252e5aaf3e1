#pragma once

#include "host/api/QCPlugIn.h"

/// Turns lists of coordinates into XYZ records. Without an input the output stays.
class _Halvo_Structure_Convert_Mesh_to_XYZStructurePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Convert_Mesh_to_XYZStructure",
                                     .description = "_Halvo_Structure_Convert_Mesh_to_XYZStructure"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputStructure{this, "inputStructure", {.name = "Mesh Vertices"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};
