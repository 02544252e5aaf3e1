#pragma once

#include "host/api/QCPlugIn.h"
#include "structures/images/PixelWalk.h"

/// The red of every pixel as text with six decimals, under keys that count up from the start index.
class _Halvo_Structure_ImageToLumaArrayPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_ImageToLumaArray",
        .description = "Reads the pixels from the incoming image and outputs a structure containing R values."};
    bool execute(Context&, double time, const Arguments&) override;

private:
    /// Kept from frame to frame, because the keys of a video cost more than its values.
    const SharedKeyTable& keys(std::size_t first, std::size_t count);

    IndexInput inputMode{this, "inputMode", PixelWalk::modeAttributes()};
    IndexInput inputStartIndex{this, "inputStartIndex", {.name = "Start Index", .defaultValue = 1}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    ImageInput inputImage{this, "inputImage", {.name = "Image"}};

    SharedKeyTable m_keys;
    std::size_t m_firstKey = 0;
    std::size_t m_keyCount = 0;
};

/// An RGB record for every pixel.
class _Halvo_Structure_ImageToColorArrayPlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{
        .name = "_Halvo_Structure_ImageToColorArray",
        .description = "Reads all the pixels from the incoming image and outputs a structure containing RGB values."};
    bool execute(Context&, double time, const Arguments&) override;

private:
    IndexInput inputMode{this, "inputMode", PixelWalk::modeAttributes()};
    ImageInput inputImage{this, "inputImage", {.name = "Image"}};
    StructureOutput outputStructure{this, "outputStructure", {.name = "RGB Structure"}};
};

/// A point for every pixel whose red exceeds the threshold, the image lying upright on a rectangle centred on the
/// offsets. Without an image the output stays.
class _Halvo_Structure_ImageToStructurePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_Structure_ImageToStructure",
                                     .description =
                                         "Converts an RGB image into and XYZ vertex structure.\n"
                                         "Pixels are converted to Vertices based on R value, if R>threshold"};
    bool execute(Context&, double time, const Arguments&) override;

private:
    IndexInput inputMode{this, "inputMode", PixelWalk::modeAttributes()};
    StructureOutput outputStructure{this, "outputStructure", {.name = "XYZ Structure"}};
    ImageInput inputImage{this, "inputImage", {.name = "Image"}};
    NumberInput inputWidth{this, "inputWidth", {.name = "Width", .defaultValue = 2}};
    NumberInput inputHeight{this, "inputHeight", {.name = "Height", .defaultValue = 1.66}};
    NumberInput inputThreshold{this, "inputThreshold", {.name = "Threshold", .defaultValue = 0.5, .min = 0, .max = 1}};
    NumberInput inputOffsetX{this, "inputOffsetX", {.name = "X Offset"}};
    NumberInput inputOffsetY{this, "inputOffsetY", {.name = "Y Offset"}};
    NumberInput inputOffsetZ{this, "inputOffsetZ", {.name = "Z Offset"}};
};
