/*
 * Lists the numbers that can be randomised, and wraps the two bounds in a random value for the
 * base to put into its operator.
 */
#include "particles/patches/operators/ParticleOperatorNumberRandomPatch.h"

#include "particles/engine/values/ZEP_ValueRandom.h"

auto ParticleOperatorNumberRandomPatch::targets() -> std::vector<Target> {
    // "Object Size" becomes the menu item "Object Size" and the patch name "Random Object Size",
    // with the key "size".
    const auto setting = [](const std::string& variable, ZEP_Key key) {
        return Target{variable, "Random " + variable, key};
    };
    // The chosen menu index picks from this list, so inserting or moving an item changes what an
    // existing index means. Only the key reaches the operator: "Vortex Strength" and "Wind
    // Strength" share "strength" and differ in name alone.
    return {
        setting("Object Age Limit", "agelimit"),
        setting("Object Age", "age"),
        setting("Object θ", "rotation"),
        setting("Object ω", "omega"),
        setting("Object Size", "size"),
        setting("Object Mass", "mass"),
        setting("Object Area", "area"),
        setting("Emitter Rate", "rate"),
        setting("Emitter Max Child Count", "maxcount"),
        setting("Vortex ε", "epsilon"),
        setting("Vortex Range", "range"),
        setting("Vortex Strength", "strength"),
        setting("Vortex Fade Range", "faderange"),
        setting("Vortex Max Force", "maxforce"),
        setting("Vortex Radial Force", "gravitate"),
        setting("Vortex Min Radius", "minradius"),
        setting("Damping Magnitude", "magnitude"),
        setting("Wind Strength", "strength"),
        setting("Wind Gust Strength", "gustiness"),
        setting("Wind Gust Frequency", "gustfreq"),
    };
}

// The base calls this in each frame, so changed bounds apply from the next one.
std::unique_ptr<ZEP_Value> ParticleOperatorNumberRandomPatch::makeValue(Context&) {
    return std::make_unique<ZEP_ValueRandomFloat>(inputMin.floatValue(), inputMax.floatValue());
}
