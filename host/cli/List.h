#pragma once

#include "host/runtime/Bundles.h"

struct ListOptions {
    std::string className; ///< All classes without one.
    bool asJson = false;
};

/// What `patchhost list` prints. Throws `Unusable` for an unknown class.
std::string listing(const Bundles& bundles, const ListOptions& options);
