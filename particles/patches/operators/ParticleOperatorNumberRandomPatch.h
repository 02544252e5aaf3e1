/*
 * Declares the operator patch for random numbers, which supplies a target list and a value and
 * leaves the rest to its base.
 */
#pragma once

#include "particles/patches/operators/ParticleOperatorPatchAbstract.h"

/// An operator that draws a new number each time that it is applied.
class ParticleOperatorNumberRandomPatch final : public ParticleOperatorPatchAbstract {
public:
    static constexpr PatchInfo info{.name = "Operator: Random Number",
                                    .description = "Sets a variable of an object to a random number."};

    ParticleOperatorNumberRandomPatch() : ParticleOperatorPatchAbstract(targets()) {}

private:
    // Static because the constructor calls it for the base's argument, before any part of this
    // object exists.
    static std::vector<Target> targets();
    std::unique_ptr<ZEP_Value> makeValue(Context&) override;

    QCNumberPort inputMin{this, "inputMin", {.name = "Min"}};
    QCNumberPort inputMax{this, "inputMax", {.name = "Max", .defaultValue = 1}};
};
