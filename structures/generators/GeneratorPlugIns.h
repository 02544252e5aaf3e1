/*
 * Declares five patches that turn numbers into XYZ structures. Each holds its ports as members,
 * bound to the patch through `this` and a key, and describes itself in a static `info`. execute
 * reads the inputs and replaces the output as a whole. There are no members besides the ports, so
 * a result depends on nothing but the current inputs.
 */
#pragma once

#include "host/api/QCPlugIn.h"

/// Points on a circle in the plane z = 0, counter-clockwise from (radius, 0).
class _Halvo_Structure_CirclePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Circle",
                                     .description = "Generates a structure of XYZ positions on a circle"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    // Zero puts all the points on the centre.
    NumberInput inputRadius{this, "inputRadius", {.name = "Radius", .defaultValue = 0.5, .min = 0}};
    // The number of points, which is also the number of arcs between them, because the circle
    // closes without a repeated point.
    IndexInput inputSubdivisions{
        this, "inputSubdivisions", {.name = "Subdivisions", .defaultValue = 20, .min = 2, .max = 500}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};

/// Segments + 1 points on a sine wave from x = -scale to x = scale. The time shifts its phase, in radians.
class _Halvo_Structure_WavePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Wave",
                                     .description = "generates a WAVEFORM structure of XYZ values"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    // Counts the intervals: the default of 80 gives 81 points.
    IndexInput inputSegments{this, "inputSegments", {.name = "Segments", .defaultValue = 80, .min = 10, .max = 300}};
    // Multiplies the height as well as x, so it resizes the wave without changing its proportions.
    NumberInput inputScale{this, "inputScale", {.name = "Scale", .defaultValue = 1, .min = 0, .max = 10}};
    // The height of a crest before the scale: amplitude 0.12 at scale 2 peaks at 0.24.
    NumberInput inputAmplitude{
        this, "inputAmplitude", {.name = "Amplitude", .defaultValue = 0.12F, .min = 0, .max = 2}};
    // In radians over the whole width, not in periods: 20 makes 20 / 2π, or about 3.2 waves.
    NumberInput inputFrequency{this, "inputFrequency", {.name = "Frequency", .defaultValue = 20}};
    // The wave moves only when this port changes, because execute ignores the time that the host
    // passes.
    NumberInput inputTime{this, "inputTime", {.name = "Time"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};

/// Evenly spaced points from a start to an end, both included.
class _Halvo_Structure_LinearSpreadPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_LinearSpread",
                                     .description = "Generates a structure of XYZ positions on a line."};
    bool execute(Context&, double time, const Arguments&) override;

private:
    // Counts points, not intervals. The minimum of 2 keeps the step finite, since it is one over
    // the count less one.
    IndexInput inputSubdivisions{
        this, "inputSubdivisions", {.name = "Subdivisions", .defaultValue = 20, .min = 2, .max = 500}};
    // Start and end are free to coincide on an axis, which then stays constant, or to run
    // downwards.
    NumberInput inputStartX{this, "inputStartX", {.name = "X Start"}};
    NumberInput inputStartY{this, "inputStartY", {.name = "Y Start"}};
    NumberInput inputStartZ{this, "inputStartZ", {.name = "Z Start"}};
    NumberInput inputEndX{this, "inputEndX", {.name = "X End"}};
    NumberInput inputEndY{this, "inputEndY", {.name = "Y End"}};
    NumberInput inputEndZ{this, "inputEndZ", {.name = "Z End"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};

/// Subdivisions + 1 points on the cubic Bézier curve of four control points.
class _Halvo_Structure_CurveSpreadPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_CurveSpread",
                                     .description = "Generates a structure of XYZ positions on a curve."};
    bool execute(Context&, double time, const Arguments&) override;

private:
    // Counts intervals, unlike the port of the same name on the line: 40 gives 41 points, with
    // both ends of the curve among them. The points are evenly spaced in the curve's parameter,
    // not in distance along it.
    IndexInput inputSubdivisions{
        this, "inputSubdivisions", {.name = "Subdivisions", .defaultValue = 40, .min = 2, .max = 1000}};
    // The first control point, where the curve starts.
    NumberInput inputX1{this, "inputX1", {.name = "X1 Position", .defaultValue = -0.5}};
    NumberInput inputY1{this, "inputY1", {.name = "Y1 Position", .defaultValue = -0.25}};
    NumberInput inputZ1{this, "inputZ1", {.name = "Z1 Position", .defaultValue = 0}};
    // The second and third control points pull the curve towards them, but it does not pass
    // through them in general. The defaults mirror each other about the origin, which gives an S
    // through (0, 0) at its middle.
    NumberInput inputX2{this, "inputX2", {.name = "X2 Position", .defaultValue = -0.25}};
    NumberInput inputY2{this, "inputY2", {.name = "Y2 Position", .defaultValue = 0.5}};
    NumberInput inputZ2{this, "inputZ2", {.name = "Z2 Position", .defaultValue = 0}};
    NumberInput inputX3{this, "inputX3", {.name = "X3 Position", .defaultValue = 0.25}};
    NumberInput inputY3{this, "inputY3", {.name = "Y3 Position", .defaultValue = -0.5}};
    NumberInput inputZ3{this, "inputZ3", {.name = "Z3 Position", .defaultValue = 0}};
    // The last control point, where the curve ends.
    NumberInput inputX4{this, "inputX4", {.name = "X4 Position", .defaultValue = 0.5}};
    NumberInput inputY4{this, "inputY4", {.name = "Y4 Position", .defaultValue = 0.25}};
    NumberInput inputZ4{this, "inputZ4", {.name = "Z4 Position", .defaultValue = 0}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
};

/// One point, both as an XYZ structure and as the bare record.
class _Halvo_Structure_XYZ_MakerPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_XYZ_Maker",
                                     .description = "Quickly makes an XYZ Structure"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    NumberInput inputX{this, "inputX", {.name = "X", .defaultValue = -0.5}};
    NumberInput inputY{this, "inputY", {.name = "Y", .defaultValue = -0.25}};
    NumberInput inputZ{this, "inputZ", {.name = "Z", .defaultValue = 0}};
    // A list with the point as its single member, the same shape as the other patches' output, so
    // that it fits wherever a list of points is expected.
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    // The record itself, with no list around it.
    StructureOutput outputPlainStructure{this, "outputPlainStructure", {.name = "Plain XYZ Structure"}};
};
