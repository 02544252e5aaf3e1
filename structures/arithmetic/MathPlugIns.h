#pragma once

#include "host/api/QCPlugIn.h"

/// One operation on two structures, member by member and axis by axis, all read by position. Where only one of them
/// has a member, that is carried over.
class MathPlugIn : public QCPlugIn {
public:
    bool execute(Context&, double time, const Arguments&) final;

protected:
    MathPlugIn(int axes, std::string outputName)
        : m_axes(axes), outputStructure(this, "outputStructure", {.name = std::move(outputName)}) {}

private:
    int m_axes;
    IndexInput inputOperand{
        this,
        "inputOperand",
        {.name = "Operand", .defaultValue = 0, .menu = {"+", "_", "x", "/", ">", ">=", "==", "<", "<=", "!=", "lerp"}}};
    StructureInput inputStructureA{this, "inputStructureA", {.name = "Structure_A"}};
    StructureInput inputStructureB{this, "inputStructureB", {.name = "Structure_B"}};
    NumberInput inputLerp{this, "inputLerp", {.name = "Lerp position"}};
    StructureOutput outputStructure;
};

/// On numbers. The results are text with six decimals.
class _Halvo_Structure_MATH_1DPlugIn final : public MathPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_MATH_1D",
                                     .description =
                                         "_Halvo_Structure_MATH_1D\n"
                                         "Apply a mathematical operation\nbetween 2 structures of numbers.\n"
                                         "The plugin will function regardless of the structures members count."};
    _Halvo_Structure_MATH_1DPlugIn() : MathPlugIn(1, "Result") {}
};

/// On XY records.
class _Halvo_Structure_MATH_2DPlugIn final : public MathPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_MATH_2D",
        .description = "_Halvo_Structure_MATH_2D\nApply a mathematical operation\nbetween 2 structures of numbers."};
    _Halvo_Structure_MATH_2DPlugIn() : MathPlugIn(2, "XY Structure") {}
};

/// On XYZ records.
class _Halvo_Structure_MATH_3DPlugIn final : public MathPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_MATH_3D",
        .description = "_Halvo_Structure_MATH_3D\nApply a mathematical operation\nbetween 2 structures of numbers."};
    _Halvo_Structure_MATH_3DPlugIn() : MathPlugIn(3, "XYZ Structure") {}
};
