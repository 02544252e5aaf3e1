#pragma once

#include "particles/engine/looks/ZEP_ParticleVisualInfo.h"
#include "particles/engine/maths/Matrix.h"

/// Turns a shape's +y axis along the item's velocity, and then the whole about the x axis by the item's rotation.
/// An item at rest is turned like one that moves straight up.
Matrix3f orientationOf(const ZEP_ParticleVisualInfo& item);
