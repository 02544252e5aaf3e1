#pragma once

#include <cstddef>
#include <string_view>

/// How much of a property list libplist may be given. It recurses once for each level of nesting, and it makes a copy
/// for each reference to a shared object of a binary list, so that a hundred bytes can stand for gigabytes.
struct PropertyListLimits {
    std::size_t depth = 256;           ///< Levels of nodes; the root is the first.
    std::size_t nodes = 8'000'001;     ///< Keys included: a million XYZ points and their root.
    std::size_t sharedNodes = 100'000; ///< How many more nodes than bytes a binary list may expand to.
};

/// Whether XML or binary data is complete and within the limits. Whether it makes sense is left to libplist.
bool isSafePropertyList(std::string_view data, const PropertyListLimits& limits = {});
