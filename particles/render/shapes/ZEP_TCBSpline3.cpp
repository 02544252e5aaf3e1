/*
 * Turns a row of knots into one cubic polynomial for each pair of neighbours and evaluates these.
 * Moving knots or changing their number does not touch the curve until `recompute` runs;
 * evaluation reads nothing but the stored segments.
 */
#include "particles/render/shapes/ZEP_TCBSpline3.h"

#include "particles/engine/maths/Clamp.h"
#include "particles/engine/support/Diagnostics.h"

#include <algorithm>

// `this->` reaches the method rather than the parameter; it reads the size of `m_points`, which is
// declared, and so built, first.
ZEP_TCBSpline3::ZEP_TCBSpline3(int capacity, float tension, float continuity, float bias)
    : m_points(std::max(capacity, 1)), m_knotsInUse(this->capacity()), m_tension(tension), m_continuity(continuity),
      m_bias(bias) {
    recompute();
}

void ZEP_TCBSpline3::setKnots(int count) {
    if (count > capacity())
        zepError("ZEP_TCBSpline3::setKnots # %d > %d", count, capacity());
    else
        m_knotsInUse = std::max(count, 1);
}

void ZEP_TCBSpline3::setPoint(int index, const Vector3f& point) {
    if (index < 0 || index >= capacity())
        zepError("ZEP_TCBSpline3::setPoint # knot %d out of range (%d)", index, capacity());
    else
        m_points[index] = point;
}

void ZEP_TCBSpline3::recompute() {
    m_segments.clear();
    // A single knot still gets a segment, whose chord and tangents are zero, so the curve rests
    // there. `placeOf` relies on there being at least one.
    for (int knot = 0; knot < std::max(m_knotsInUse - 1, 1); ++knot) {
        const Vector3f chord = nearestPoint(knot + 1) - m_points[knot];
        const Vector3f leaving = tangent(knot, m_continuity);
        const Vector3f arriving = tangent(knot + 1, -m_continuity);
        // The cubic Hermite curve, by powers of u.
        m_segments.push_back(
            {m_points[knot], leaving, 3 * chord - 2 * leaving - arriving, leaving + arriving - 2 * chord});
    }
}

Vector3f ZEP_TCBSpline3::position(float time) const {
    const auto [segment, u] = placeOf(time);
    return segment.a + u * (segment.b + u * (segment.c + u * segment.d));
}

Vector3f ZEP_TCBSpline3::firstDerivative(float time) const {
    const auto [segment, u] = placeOf(time);
    return segment.b + u * (2 * segment.c + 3 * u * segment.d);
}

const Vector3f& ZEP_TCBSpline3::nearestPoint(int index) const {
    return m_points[std::clamp(index, 0, m_knotsInUse - 1)];
}

Vector3f ZEP_TCBSpline3::tangent(int index, float continuity) const {
    const Vector3f before = nearestPoint(index) - nearestPoint(index - 1);
    const Vector3f after = nearestPoint(index + 1) - nearestPoint(index);
    // With all three settings at 0 this is the mean of the two chords; tension 1 makes it zero. At
    // an end knot the missing chord is zero.
    return (1 - m_tension) / 2 * ((1 + continuity) * (1 + m_bias) * before + (1 - continuity) * (1 - m_bias) * after);
}

ZEP_TCBSpline3::Place ZEP_TCBSpline3::placeOf(float time) const {
    time = zepClamp(time, 0, static_cast<float>(m_segments.size()));
    // The end time belongs to the last segment: with 3 segments, time 2.25 gives segment 2 and u =
    // 0.25, and time 3 gives segment 2 and u = 1.
    const std::size_t index = std::min(static_cast<std::size_t>(time), m_segments.size() - 1);
    return {m_segments[index], time - static_cast<float>(index)};
}
