#pragma once

#include "physics/geometry/QVPoint.h"

/// The corners of the triangles that fill a polygon, three to a triangle and counter-clockwise. The rings don't repeat
/// their first point and may run either way. Empty for a polygon that cannot be triangulated.
QVPointList constrainedDelaunay(const QVPointList& outline, const std::vector<QVPointList>& holes = {});
