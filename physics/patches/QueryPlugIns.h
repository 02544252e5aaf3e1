#pragma once

#include "host/api/QCPlugIn.h"
#include "physics/model/DataRecord.h"

/// The ports of Body Info, which give one value each, and of Group Info, which give lists.
template <class Text, class Number, class Colour>
class QVBox2DInfoPlugIn : public QCPlugIn {
protected:
    static constexpr std::string_view description =
        "Returns data about the body, if it's already living in a World. "
        "Please use Group Info patch for emitters and other groups (break, ...).\n\nPhysics by Box2D.";

    /// Sets each output that stands for a field of the data records to `read(field)`.
    template <class Read>
    void setOutputs(Read read) {
        outputX.set(read(DataRecord::X));
        outputY.set(read(DataRecord::Y));
        outputWidth.set(read(DataRecord::widthOrRadius));
        outputHeight.set(read(DataRecord::height));
        outputZRotation.set(read(DataRecord::rotationZ));
        outputVertices.set(read(DataRecord::vertices));
        outputTriangles.set(read(DataRecord::triangles));
        outputLineWidth.set(read(DataRecord::lineWidth));
        outputLineColor.set(read(DataRecord::lineColor));
        outputFillColor.set(read(DataRecord::fillColor));
    }

    /// Width and height keep their values.
    void clearOutputs() {
        for (QCPort* output : outputs()) {
            if (output != &outputWidth && output != &outputHeight)
                output->setValue({});
        }
    }

    StructureInput inputObject{this, "inputObject", {.name = "Object"}};
    Text outputID{this, "outputID", {.name = "ID"}};
    Number outputX{this, "outputX", {.name = "X Position"}};
    Number outputY{this, "outputY", {.name = "Y Position"}};
    Number outputWidth{this, "outputWidth", {.name = "Radius | Width"}};
    Number outputHeight{this, "outputHeight", {.name = "Height"}};
    Number outputZRotation{this, "outputZRotation", {.name = "Z Rotation"}};
    StructureOutput outputVertices{this, "outputVertices", {.name = "Line Structure"}};
    StructureOutput outputTriangles{this, "outputTriangles", {.name = "Triangles Structure"}};
    StructureOutput outputContactPoints{this, "outputContactPoints", {.name = "Contact Points"}};
    Number outputLineWidth{this, "outputLineWidth", {.name = "Line Width"}};
    Colour outputLineColor{this, "outputLineColor", {.name = "Line Color"}};
    Colour outputFillColor{this, "outputFillColor", {.name = "Fill Color"}};
};

/// The data of a body that lives in a world.
class QVBox2DBodyInfoPlugIn final : public QVBox2DInfoPlugIn<StringOutput, NumberOutput, ColorOutput> {
public:
    static constexpr PlugInInfo info{.name = "qv.Box2D Body Info",
                                     .description = description,
                                     .example = "Changing_At_Runtime.qtz",
                                     .timeMode = TimeMode::timeBase};
    bool execute(Context&, double time, const Arguments&) override;
};

/// The data of a group's members, oldest first. A list passes over the members that lack its entry.
class QVBox2DGroupInfoPlugIn final : public QVBox2DInfoPlugIn<StructureOutput, StructureOutput, StructureOutput> {
public:
    static constexpr PlugInInfo info{
        .name = "qv.Box2D Group Info", .description = description, .timeMode = TimeMode::timeBase};
    bool execute(Context&, double time, const Arguments&) override;
};

/// Whether two bodies or groups touch, where, and how fast they met.
class QVBox2DObjectHitTestPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "qv.Box2D Hit Test",
        .description = "Checks if the 2 inputs object touch and returns data about the contact.\n\nPhysics by Box2D.",
        .timeMode = TimeMode::timeBase};
    bool execute(Context&, double time, const Arguments&) override;

private:
    StructureInput inputObject1{this, "inputObject1", {.name = "Object 1"}};
    StructureInput inputObject2{this, "inputObject2", {.name = "Object 2"}};
    BooleanOutput outputTouch{this, "outputTouch", {.name = "Result"}};
    StructureOutput outputContactPoints{this, "outputContactPoints", {.name = "Contact Points"}};
    StructureOutput outputNormals{this, "outputNormals", {.name = "Contacts With Normals"}};
};
