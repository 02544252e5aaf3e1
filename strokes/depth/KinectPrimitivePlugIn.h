#pragma once

#include "host/api/QCPlugIn.h"
#include "strokes/common/Blending.h"
#include "strokes/common/Rgb.h"
#include "strokes/common/Vec3f.h"

/// A point for each pixel of a depth image that lies in a range. Without the image, the last cloud stays. The patch
/// sets a blend function but leaves blending on or off as it finds it.
class _Halvo_KinectPrimitivePlugIn final : public QCPlugIn {
public:
    static constexpr PlugInInfo info{.name = "_Halvo_KinectPrimitivePoints",
                                     .description = "Uses a Kinect-provided Zdepth image to generate points.\n"
                                                    "Fiddle Zmin and Zmax to extract relevant depth.\n"
                                                    "Fiddle Noise values to disperse points",
                                     .executionMode = ExecutionMode::consumer};

    bool execute(Context&, double time, const Arguments&) override;

private:
    void makeRoomFor(std::size_t pixels);
    void buildCloud(const Rect& bounds);
    void drawCloud() const;

    ImageInput inputImage{this, "inputImage", {.name = "Depth Image"}};
    ImageInput inputColorImage{this, "inputColorImage", {.name = "Color Image"}};
    NumberInput inputNoiseZ{this, "inputNoiseZ", {.name = "Noise Z"}};
    NumberInput inputNoiseXY{this, "inputNoiseXY", {.name = "Noise XY"}};
    NumberInput inputAmplitude{this, "inputAmplitude", {.name = "Z Amplitude"}};
    NumberInput inputOffset{this, "inputOffset", {.name = "Z Offset"}};
    NumberInput inputZmin{this, "inputZmin", {.name = "Z minZ"}};
    NumberInput inputZmax{this, "inputZmax", {.name = "Z max"}};
    IndexInput inputPointSize{this, "inputPointSize", {.name = "Point Size"}};
    BlendingInput inputBlendMode{this, "Blending Mode", Blending::add};

    // The first `count` positions and colours are the cloud.
    std::vector<Vec3f> prim;
    std::vector<Rgb> col;
    std::size_t count = 0;
};
