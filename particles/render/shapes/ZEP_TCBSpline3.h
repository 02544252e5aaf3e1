#pragma once

#include "particles/engine/maths/Vector3T.h"

#include <vector>

/// A Kochanek-Bartels spline through knots at the times 0, 1, 2 …, with one tension, continuity and bias for all.
class ZEP_TCBSpline3 {
public:
    /// Starts with all its knots (at least one) in use, at the origin.
    ZEP_TCBSpline3(int capacity, float tension, float continuity, float bias);

    int knots() const { return m_knotsInUse; }

    /// Uses the first `count` knots, at least one. More than the capacity is reported and changes nothing.
    void setKnots(int count);

    /// Moves a knot. One outside the capacity is reported and changes nothing.
    void setPoint(int index, const Vector3f& point);

    /// Makes the curve follow the knots as they are now. The end knots stand in for their missing neighbours.
    void recompute();

    /// The curve and its velocity at `time`, which is first brought between the end knots.
    Vector3f position(float time) const;
    Vector3f firstDerivative(float time) const;

private:
    /// a + b u + c u^2 + d u^3, for u from 0 to 1.
    struct Segment {
        Vector3f a, b, c, d;
    };

    struct Place {
        const Segment& segment;
        float u;
    };

    int capacity() const { return static_cast<int>(m_points.size()); }
    const Vector3f& nearestPoint(int index) const;

    /// The curve's direction at a knot. Negated continuity gives the arriving one in place of the leaving one.
    Vector3f tangent(int index, float continuity) const;

    Place placeOf(float time) const;

    std::vector<Vector3f> m_points;
    std::vector<Segment> m_segments; ///< Never empty.
    int m_knotsInUse;
    float m_tension;
    float m_continuity;
    float m_bias;
};
