#pragma once

#include "physics/geometry/QVPoint.h"

/// The corners of the triangles that fill a polygon, three to a triangle and counter-clockwise. The rings don't repeat
/// their first point and may run either way. Only a valid polygon is triangulated: one without holes whose ring
/// touches, crosses or runs back along itself is repaired first, keeping what its outline encloses, and each part of
/// the repair is filled whole on its own. Empty for a polygon that cannot be triangulated even so, or whose holes
/// don't lie inside it and apart.
QVPointList constrainedDelaunay(const QVPointList& outline, const std::vector<QVPointList>& holes = {});
