#pragma once

#include "particles/engine/maths/Clamp.h"

#include <cstddef>
#include <vector>

/// A colour, its components nominally in [0, 1]; white unless given.
struct ZEP_Rgba {
    float m_r = 1;
    float m_g = 1;
    float m_b = 1;
    float m_a = 1;
    float m_t = 0; ///< How much additive blending is mixed into normal blending.

    /// Brings all five components into [low, high]; one that is not a number becomes `low`.
    constexpr void clamp(float low, float high) {
        for (float* component : {&m_r, &m_g, &m_b, &m_a, &m_t})
            *component = zepClamp(*component, low, high);
    }

    friend constexpr bool operator==(const ZEP_Rgba&, const ZEP_Rgba&) = default;
};

inline constexpr ZEP_Rgba zepWhite{1, 1, 1, 1, 0};
inline constexpr ZEP_Rgba zepBlack{0, 0, 0, 1, 0};

/// The colour `share` of the way from `a` to `b`.
constexpr ZEP_Rgba zepMix(const ZEP_Rgba& a, const ZEP_Rgba& b, float share) {
    const float rest = 1 - share;
    return {rest * a.m_r + share * b.m_r, rest * a.m_g + share * b.m_g, rest * a.m_b + share * b.m_b,
            rest * a.m_a + share * b.m_a, rest * a.m_t + share * b.m_t};
}

/// A colour ramp: evenly spaced entries over a particle's life.
class ZEP_RgbaTable : public std::vector<ZEP_Rgba> {
public:
    using std::vector<ZEP_Rgba>::vector;

    /// The first entry up to t = 0, the last from t = 1 on or for a t that is not a number; white without entries.
    ZEP_Rgba getColor(float t) const {
        if (empty())
            return zepWhite;
        const auto last = static_cast<float>(std::ssize(*this) - 1);
        const float position = last * (t < 0 ? 0 : t);
        if (!(position < last))
            return back();
        const auto index = static_cast<std::ptrdiff_t>(position);
        return zepMix(begin()[index], begin()[index + 1], position - static_cast<float>(index));
    }
};
