#pragma once

#include "particles/engine/maths/Vector3T.h"

/// An axis-aligned box, closed on all sides. A coordinate that is not a number lies in no box.
struct ZEP_BoundingBox {
    Vector3f m_low;
    Vector3f m_high;

    /// The cube that reaches `radius` from `centre` along each axis.
    static constexpr ZEP_BoundingBox around(const Vector3f& centre, float radius) {
        const Vector3f reach{radius, radius, radius};
        return {centre - reach, centre + reach};
    }

    constexpr Vector3f centre() const { return (m_low + m_high) * 0.5f; }
    constexpr ZEP_BoundingBox movedBy(const Vector3f& offset) const { return {m_low + offset, m_high + offset}; }

    constexpr bool contains(const Vector3f& point) const { return isOrdered(m_low, point) && isOrdered(point, m_high); }
    constexpr bool contains(const ZEP_BoundingBox& box) const {
        return isOrdered(m_low, box.m_low) && isOrdered(box.m_high, m_high);
    }
    constexpr bool overlaps(const ZEP_BoundingBox& box) const {
        return isOrdered(m_low, box.m_high) && isOrdered(box.m_low, m_high);
    }

    friend constexpr bool operator==(const ZEP_BoundingBox&, const ZEP_BoundingBox&) = default;

private:
    static constexpr bool isOrdered(const Vector3f& a, const Vector3f& b) {
        return a.x <= b.x && a.y <= b.y && a.z <= b.z;
    }
};
