/*
 * Declares a patch that offers nine sources of numbers behind one set of ports. The Mode port
 * chooses the source and the number of axes, and structureAt turns that choice into a call. The
 * sources are const and leave their results to members, which shapes them alike. Several ports
 * matter to some modes only.
 */
#pragma once

#include "host/api/QCPlugIn.h"

/// On every frame, points or numbers from Perlin noise, simplex noise or one of two random generators.
class _Halvo_Structure_NoisePlugIn final : public QCPlugIn {
public:
    // The time base makes the result depend on time, so the host has to supply one to execute.
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_Noise",
                                     .description = "Generate numbers based on Perlin Noise function.\n"
                                                    "The output suits further processing within an iterator.",
                                     .timeMode = TimeMode::timeBase};
    bool execute(Context&, double time, const Arguments&) override;

private:
    // The order must match the menu of inputMode, because the port's index is cast straight to
    // this type.
    enum class Mode { perlin3D, simplex2D, simplex1D, arcRand3D, arcRand2D, arcRand1D, dRand3D, dRand2D, dRand1D };

    QCStructure structureAt(double time) const;
    QCStructure perlinNoise(double time) const;
    QCStructure simplexNoise(int axes, double time) const;
    // Takes no time, like dRandom: its numbers are new on each call, even at the same time.
    QCStructure arcRandom(int axes) const;
    QCStructure dRandom(int axes) const;

    /// Bare numbers for one axis, else records, of `value(member, axis)`, asked for in order, times the multipliers.
    template <class Source>
    QCStructure members(int axes, Source value) const;

    /// Maps -0.5 … 0.5 onto min … max.
    static double rescaleValue(double value, double min, double max);

    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    IndexInput inputMode{this,
                         "inputMode",
                         {.name = "Mode",
                          .defaultValue = 0,
                          .min = 0,
                          .menu = {"Perlin3D", "Simplex2D", "Simplex1D", "ArcRand3D", "ArcRand2D", "ArcRand1D",
                                   "DRand3D", "DRand2D", "DRand1D"}}};
    // The number of members, not of numbers: 10'000 in a 3D mode takes 30'000 values per frame.
    IndexInput inputIterations{
        this, "inputIterations", {.name = "Iterations", .defaultValue = 1, .min = 1, .max = 10'000}};
    // Applies before the multipliers: with 0 to 1 and an X multiplier of 3, x spans 0 to 3.
    NumberInput inputMin{this, "inputMin", {.name = "Min", .defaultValue = 0}};
    NumberInput inputMax{this, "inputMax", {.name = "Max", .defaultValue = 1}};
    // Used by Perlin noise only.
    IndexInput inputOctaves{this, "inputOctaves", {.name = "Octaves", .defaultValue = 1, .min = 1, .max = 10}};
    // Goes to the Perlin generator as its frequency, but multiplies the time for simplex noise.
    // The random modes ignore it.
    NumberInput inputFreq{this, "inputFreq", {.name = "Frequency", .defaultValue = 1, .min = 0, .max = 200}};
    NumberInput inputX{this, "inputX", {.name = "X multiplier", .defaultValue = 1}};
    // Has no effect in the 1D modes, just as the Z multiplier has none in 1D and 2D.
    NumberInput inputY{this, "inputY", {.name = "Y multiplier", .defaultValue = 1}};
    NumberInput inputZ{this, "inputZ", {.name = "Z multiplier", .defaultValue = 1}};
    // Used by Perlin noise only; the other modes cannot be repeated through it.
    IndexInput inputSeed{this, "inputSeed", {.name = "Seed", .defaultValue = 1, .min = 1, .max = 100'000}};
};
