#pragma once

#include "physics/geometry/QVPoint.h"

/// The corners of the triangles that fill a polygon, three to a triangle and counter-clockwise. The rings don't repeat
/// their first point and may run either way. One without holes that is refused for touching or crossing itself is
/// repaired, keeping what its outline encloses, and each part of the repair is filled whole on its own. Empty for a
/// polygon that cannot be triangulated even so, or whose holes don't lie inside it and apart.
QVPointList constrainedDelaunay(const QVPointList& outline, const std::vector<QVPointList>& holes = {});
