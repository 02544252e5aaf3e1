#pragma once

#include "tests/support/Stage.h"

/// Where the fuzzed compositions are taken to be saved: beside a few images.
inline const std::string fuzzedCompositionLocation = SOURCE_DIRECTORY "/tests/host/runtime/images/composition.json";

/// The six bundles, and the test bundles, so that the patches that need the 3D plug-in register too.
inline void loadFuzzedBundles(Bundles& bundles) {
    for (const std::string& name : productBundles)
        bundles.load(bundlePath(name));
    for (const char* name : {"Vorlek3D", "Probe"})
        bundles.load(bundlePath(name));
}
