#pragma once

#include "physics/geometry/QVPoint.h"

#include <polyclipping/clipper.hpp>

/// The loops into which a ring divides where it comes back to a point that it passed, so that none touches itself at a
/// corner; those of fewer than three points are left out.
ClipperLib::Paths loopsOf(const ClipperLib::Path& ring);

/// The corners of the triangles that fill a ring of grid points, three to a triangle and counter-clockwise, in grid
/// steps; the triangles are constrained Delaunay. The ring doesn't repeat its first point, may run either way, and may
/// touch, cross or run back along itself. It is filled where it winds around a place, by the non-zero rule, and
/// solid over the holes that it pinches off: a place that it winds around twice is filled once. Where it crosses
/// itself, the corner lies within 1/512 of a step of the crossing. Empty for a ring that cannot be triangulated.
/// Takes O(n log n) time for n points, except on rings on which thousands of corners each start two edges among
/// thousands of others, whether the sweep runs along x or along y: it looks for their places along a list.
QVPointList constrainedDelaunay(const ClipperLib::Path& ring);

/// As above for the outline, less all that the holes enclose: holes may touch, overlap, lie inside each other or
/// reach out of the outline. A hole that is not a ring takes nothing away.
QVPointList constrainedDelaunay(const ClipperLib::Path& outline, const ClipperLib::Paths& holes);
