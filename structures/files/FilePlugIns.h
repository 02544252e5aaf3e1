#pragma once

#include "host/api/QCPlugIn.h"

/// Each time that Write is turned on, asks for a file and saves the coordinates of the points as a property list.
class _Halvo_Structure_WritePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Write",
                                     .description = "_Halvo_Structure_Write",
                                     .executionMode = ExecutionMode::consumer};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};
    BooleanInput inputWrite{this, "inputWrite", {.name = "Write to File"}};
};

/// Loads a property list whenever the path changes. One that can't be read gives no structure.
class _Halvo_Structure_ReadPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Read", .description = "_Halvo_Structure_Read"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StringInput inputPath{this, "inputPath", {.name = "XYZ Structure Path"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};

    std::string pathURL;
};

/// On every execution, reads the first row of a CSV file as x, y, z, x, y, z … While the file can't be opened, the
/// output stays.
class _Halvo_Structure_CSV_to_VertexPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_CSV_to_Vertex",
        .description = "Parses a CSV file -typically exported from 3dsmax- into structures containing 3-elements "
                       "floats, XYZ data\n"
                       "If -from 3dsMax- is enabled, the plugin switches:\nYaxis to Zaxis\nZaxis to -Yaxis"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StringInput inputPath{this, "inputPath", {.name = "CSV Path"}};
    BooleanInput input3dsMax{this, "input3dsMax", {.name = "from 3dsMax"}};
    NumberInput inputScale{this, "inputScale", {.name = "Scale", .defaultValue = 1}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};

    std::string pathURL;
};
