#pragma once

#include "particles/engine/values/ZEP_ValueVectorImage.h"
#include "particles/patches/operators/ParticleOperatorPatchAbstract.h"

/// An operator that gives the positions of an image's pixels in turn, from the first one again in every frame.
/// The bundle does not offer it to the user.
class ParticleOperatorVectorImagePatch final : public ParticleOperatorVectorPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Operator: Image Vector",
                                    .description =
                                        "Sets a variable of an object to the position of a pixel, or adds that to it."};

    ParticleOperatorVectorImagePatch() : ParticleOperatorVectorPatchAbstract("Image") {}

    void cleanup(Context& context) override;

private:
    std::unique_ptr<ZEP_Value> makeValue(Context& context) override;

    QCImagePort inputImage{this, "inputImage", {.name = "Image"}};
    ZEP_ValueVectorImage m_value;
};
