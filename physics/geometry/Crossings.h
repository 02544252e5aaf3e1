#pragma once

#include <polyclipping/clipper.hpp>

#include <cstddef>

/// Whether a closed path crosses itself more than `limit` times, counted exactly. A crossing is a point inside two
/// edges at which each passes from one side of the other to the other: edges that meet at a corner, touch or overlap
/// don't cross. Coordinates lie within Clipper's range. Takes O((n + limit) log n) time for n points.
bool crossesItselfMoreThan(const ClipperLib::Path& outline, std::size_t limit);
