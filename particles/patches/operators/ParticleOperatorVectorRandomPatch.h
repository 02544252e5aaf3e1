#pragma once

#include "particles/patches/operators/ParticleOperatorPatchAbstract.h"
#include "particles/patches/ports/EngineInputs.h"

/// An operator that draws a new point of a box each time that it is applied.
class ParticleOperatorVectorRandomPatch final : public ParticleOperatorVectorPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Operator: Random Vector",
                                    .description =
                                        "Sets a variable of an object to a random vector, or adds one to it."};

    ParticleOperatorVectorRandomPatch() : ParticleOperatorVectorPatchAbstract("Random") {}

private:
    std::unique_ptr<ZEP_Value> makeValue(Context&) override;

    VectorPorts inputMin{this, {"inputMinX", "inputMinY", "inputMinZ"}, "Min"};
    VectorPorts inputMax{this, {"inputMaxX", "inputMaxY", "inputMaxZ"}, "Max", {1, 1, 1}};
};
