#pragma once

#include <cstddef>

/// How much of a property list is read, in either form. libplist recurses once for each level of nesting in XML. A
/// binary list may share objects, so that a hundred bytes can stand for gigabytes: it is measured as the tree that it
/// expands to, every reference anew, which is what its XML form would hold and what those who read the structure walk.
struct PropertyListLimits {
    std::size_t depth = 256;                    ///< Levels of nodes; the root is the first.
    std::size_t nodes = 8'000'001;              ///< Keys included: a million XYZ points and their root.
    std::size_t bytes = std::size_t{512} << 20; ///< Of the list, and of all the texts and data that it expands to.
};
