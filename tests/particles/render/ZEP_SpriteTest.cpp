/*
 * Checks where a sprite's corners end up for each alignment. A sprite is built from a record, a
 * render class and a size, and then asked for one corner at a time. A table of hand-computed cases
 * pins down the special directions, random records are compared with an independent calculation by
 * rotations, and extreme values probe for overflow and division by zero. The eye is at {0, 0, 2}
 * throughout.
 */
#include "particles/render/ZEP_Sprite.h"

#include "tests/particles/render/Checks.h"

#include <numbers>
#include <random>

namespace {

constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

// Keeps the order of zepQuadCorners, so the comparisons also fix the sequence of the corners
// around the quad.
Points quadOf(const ZEP_ParticleVisualInfo& record, const ZEP_RenderClass& renderClass, float size) {
    const ZEP_Sprite sprite(record, renderClass, size);
    Points corners;
    for (const ZEP_Corner corner : zepQuadCorners)
        corners.push_back(sprite.at(corner));
    return corners;
}

TEST(ZEP_Sprite, LiesAsItsAlignmentSays) {
    // Streaks stretch by twice their speed, held between 1 and 4: speed 1.5 gives 3, speed 5 gives
    // 4 and speed 0.1 gives 1. For the billboard to the left, the eye lies along {3, 0, 4} / 5, so
    // its x axis is the perpendicular {0.8, 0, -0.6}.
    const struct {
        const char* what;
        int align;
        Vector3f location, velocity;
        float rotation;
        Vector3f x, y; ///< From the centre to the middle of two edges, at size 2.
    } cases[]{
        {"billboard ahead", 0, {}, {}, 0, {1, 0, 0}, {0, 1, 0}},
        {"billboard turned", 0, {}, {}, quarterTurn, {0, 1, 0}, {-1, 0, 0}},
        {"billboard to the left", 0, {-3, 0, -2}, {}, 0, {0.8f, 0, -0.6f}, {0, 1, 0}},
        {"billboard under the eye", 0, {0, -1, 2}, {}, 0, {1, 0, 0}, {0, 0, -1}},
        {"billboard at the eye", 0, {0, 0, 2}, {}, 0, {1, 0, 0}, {0, 1, 0}},
        {"slow streak", 1, {}, {0.1f, 0, 0}, 1, {0, -1, 0}, {1, 0, 0}},
        {"streak", 1, {}, {0, 1.5f, 0}, 0, {1, 0, 0}, {0, 3, 0}},
        {"fast streak", 1, {}, {0, 3, 4}, 0, {1, 0, 0}, {0, 2.4f, 3.2f}},
        {"streak at the eye", 1, {}, {0, 0, 1}, 0, {}, {0, 0, 2}},
        {"streak at rest", 1, {1, 2, 3}, {}, 0, {}, {}},
        {"across the view", 2, {}, {1.5f, 0, 9}, 0, {-3, 0, 0}, {0, -1, 0}},
        {"across the view, turned", 2, {}, {9, 0, 0}, quarterTurn, {0, -1, 0}, {4, 0, 0}},
        {"along the view", 2, {}, {0, 0, 1}, 0, {}, {}},
        {"screen, downwards", 3, {}, {0, -1.5f, 9}, 0, {-1, 0, 0}, {0, 3, 0}},
        {"screen, slanting", 3, {}, {0.6f, 0.8f, 0}, 0, {-1.36f, 0.48f, 0}, {-0.48f, 1.64f, 0}},
        {"through the screen", 3, {1, 0, 0}, {0, 0, 1}, 0, {}, {}},
        {"about x", 4, {}, {1, 0, 0}, quarterTurn, {1, 0, 0}, {0, 0, 1}},
        {"about a fast x", 4, {}, {2, 0, 0}, quarterTurn, {4, 0, 0}, {0, 0, 2}},
        {"unknown", 5, {1, 2, 3}, {1, 0, 0}, 0, {}, {}},
    };
    for (const auto& [what, align, p, velocity, rotation, x, y] : cases) {
        // A zero x and y mean that the four corners collapse onto the location.
        EXPECT_THAT(quadOf({.m_location = p, .m_velocity = velocity, .m_rotation = rotation}, {.m_align = align}, 2),
                    AreAt({p - x - y, p - x + y, p + x + y, p + x - y}))
            << what;
    }
}

TEST(ZEP_Sprite, AgreesWithRotationMatricesInGeneralPosition) {
    // Rodrigues' formula, a pure rotation only for an axis of length 1. With a longer axis the
    // result grows too, the part along the axis by the square of its length.
    const auto rotation = [](const Vector3f& axis, float angle, const Vector3f& v) {
        return v * std::cos(angle) + cross(axis, v) * std::sin(angle) + axis * (dot(axis, v) * (1 - std::cos(angle)));
    };
    // The fixed seed repeats the same trials, and braced lists draw their numbers from left to
    // right.
    std::mt19937 generator(1);
    const auto draw = [&] { return std::uniform_real_distribution<float>(-3, 3)(generator); };
    for (int trial = 0; trial < 200; ++trial) {
        const ZEP_ParticleVisualInfo record{
            .m_location = {draw(), draw(), draw()}, .m_velocity = {draw(), draw(), draw()}, .m_rotation = draw()};
        // Dividing by 6 brings the corner into the unit square, from -0.5 to 0.5.
        const ZEP_Corner corner{draw() / 6, draw() / 6};
        const Vector3f flat{corner.x, corner.y, 0};
        const auto offset = [&](int align) {
            return ZEP_Sprite(record, {.m_align = align}, 1).at(corner) - record.m_location;
        };

        const Vector3f e = Vector3f{0, 0, 2} - record.m_location;
        // The order matters: spin in the sprite's own plane, then tilt towards the eye's height,
        // then turn about the vertical axis.
        const Vector3f spun = rotation({0, 0, 1}, record.m_rotation, flat);
        const Vector3f pitched = rotation({1, 0, 0}, -std::atan2(e.y, std::hypot(e.x, e.z)), spun);
        EXPECT_THAT(offset(0), IsAt(rotation({0, 1, 0}, std::atan2(e.x, e.z), pitched)));

        // Removes the part of the velocity that points along the view, leaving the motion the eye
        // can see.
        const Vector3f seen = record.m_velocity - e * (dot(record.m_velocity, e) / dot(e, e));
        const Vector3f backwards = normalised(-seen) * std::clamp(2 * length(seen), 1.f, 4.f);
        EXPECT_THAT(offset(2), IsAt(backwards * spun.x + normalised(cross(seen, e)) * spun.y));

        // The velocity goes in without normalising, so speed enlarges the sprite: in the table,
        // speed 2 makes the half-edge along the axis 4 and the one across it 2.
        EXPECT_THAT(offset(4), IsAt(rotation(record.m_velocity, record.m_rotation, flat)));
    }
}

TEST(ZEP_Sprite, FiniteInputNeverGivesNotANumber) {
    // Squares of 1e-42 vanish to zero and squares of 3e38 overflow to infinity, so lengths and
    // their quotients meet both ends of the range.
    const float extremes[]{0, 1e-42f, -1e-20f, 1, 1e19f, -3e38f};
    std::mt19937 generator(1);
    const auto draw = [&] { return extremes[generator() % std::size(extremes)]; };
    for (int trial = 0; trial < 20'000; ++trial) {
        const ZEP_ParticleVisualInfo record{
            .m_location = {draw(), draw(), draw()}, .m_velocity = {draw(), draw(), draw()}, .m_rotation = draw()};
        // The remainder runs through alignments 0 to 4. Infinite corners are accepted; only
        // not-a-number fails.
        for (const Vector3f& corner : quadOf(record, {0, draw(), draw(), trial % 5}, draw()))
            ASSERT_FALSE(std::isnan(corner.x) || std::isnan(corner.y) || std::isnan(corner.z)) << "trial " << trial;
    }
}

} // namespace
