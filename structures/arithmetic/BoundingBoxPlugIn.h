#pragma once

#include "host/api/QCPlugIn.h"
#include "host/api/values/VertexStructure.h"

/// The centre and size of the box around the last points that arrived; all zeros without any. A coordinate that is
/// not a number is passed over.
class _Halvo_Structure_BoundingBoxPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_BoundingBox",
                                     .description = "Finds the bounding box of a XYZ Structure"};
    bool execute(Context&, double time, const Arguments&) override;
    void stopExecution(Context&) override { vec.clear(); }

private:
    void measure(float mox::Vec3<float>::*axis, NumberOutput& centre, NumberOutput& size) const;

    StructureInput inputXYZStructure{this, "inputXYZStructure", {.name = "XYZ Structure"}};
    NumberOutput outputX{this, "outputX", {.name = "Center X"}};
    NumberOutput outputY{this, "outputY", {.name = "Center Y"}};
    NumberOutput outputZ{this, "outputZ", {.name = "Center Z"}};
    NumberOutput outputW{this, "outputW", {.name = "Width"}};
    NumberOutput outputH{this, "outputH", {.name = "Height"}};
    NumberOutput outputD{this, "outputD", {.name = "Depth"}};

    std::vector<mox::Vec3<float>> vec;
};
