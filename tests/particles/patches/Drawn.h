#pragma once

#include "particles/engine/maths/Vector3T.h"
#include "tests/support/Feedback.h"
#include "tests/support/Stage.h"

#include <gtest/gtest.h>

/// The vertices of a frame at time 0, in which nothing moves.
inline std::vector<DrawnVertex> stillFrame(Stage& stage) {
    return verticesOf(drawnBy([&] { EXPECT_TRUE(stage.frameAt(0)); }));
}

inline Vector3f positionOf(const DrawnVertex& vertex) {
    return {static_cast<float>(vertex.x), static_cast<float>(vertex.y), static_cast<float>(vertex.z)};
}
