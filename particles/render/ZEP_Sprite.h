#pragma once

#include "particles/engine/looks/ZEP_ParticleVisualInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

// Where the corners of a particle lie, for every renderer. Free of OpenGL, and inline because it runs per particle.

/// How a particle is turned: the values of `ZEP_RenderClass::m_align`.
enum class ZEP_Alignment : int {
    billboard,     ///< Faces the eye.
    alongVelocity, ///< Stretched along the velocity, and turned about it towards the eye. Ignores the rotation.
    acrossView,    ///< Faces the eye, stretched along the velocity as the eye sees it.
    screenPlane,   ///< Parallel to the screen, stretched by the velocity's share in that plane.
    aboutVelocity, ///< The x-y plane, turned about the velocity by the rotation.
};

constexpr bool zepIsAlignment(int align) {
    return align >= int(ZEP_Alignment::billboard) && align <= int(ZEP_Alignment::aboutVelocity);
}

/// The eye that particles are turned to, and the unit axes of its screen.
struct ZEP_Viewpoint {
    Vector3f eye{0, 0, 2};
    Vector3f up{0, 1, 0};
    Vector3f side{-1, 0, 0};
};

/// A corner of a flat shape of size 1 around the origin.
struct ZEP_Corner {
    float x;
    float y;
};

/// A particle's square, in drawing order.
inline constexpr std::array<ZEP_Corner, 4> zepQuadCorners{{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}};

/// A particle drawn as a line trails by the way that it makes in this many seconds, times its length scale.
inline constexpr float zepLineSeconds = 0.3f;

/// The plane of one particle in the scene: every alignment comes down to a centre and two axes.
class ZEP_Sprite {
public:
    /// The sprite of `record`, `size` wide, by the alignment and length scales of `renderClass`; the record's own size
    /// and render class are not read. Where the alignment is unknown, or would divide by a speed or length of 0, or
    /// overflows, all corners fall on the record's location.
    ZEP_Sprite(const ZEP_ParticleVisualInfo& record, const ZEP_RenderClass& renderClass, float size,
               const ZEP_Viewpoint& view = {})
        : m_centre(record.m_location) {
        const Axes axes = axesOf(record, renderClass, view);
        m_axes = {axes.x * size, axes.y * size};
        if (!isFinite(m_axes.x + m_axes.y))
            m_axes = {};
    }

    /// Where a corner of the unit shape lies in the scene.
    Vector3f at(ZEP_Corner corner) const { return m_centre + m_axes.x * corner.x + m_axes.y * corner.y; }

private:
    struct Axes {
        Vector3f x;
        Vector3f y;
    };

    static Axes axesOf(const ZEP_ParticleVisualInfo& record, const ZEP_RenderClass& renderClass,
                       const ZEP_Viewpoint& view) {
        const Vector3f toEye = view.eye - record.m_location;
        switch (ZEP_Alignment(renderClass.m_align)) {
        case ZEP_Alignment::billboard:
            return turned(billboard(toEye), record.m_rotation);
        case ZEP_Alignment::alongVelocity:
            return alongVelocity(record.m_velocity, toEye, renderClass);
        case ZEP_Alignment::acrossView:
            return turned(acrossView(record.m_velocity, toEye, renderClass), record.m_rotation);
        case ZEP_Alignment::screenPlane:
            return turned(screenPlane(record.m_velocity, view, renderClass), record.m_rotation);
        case ZEP_Alignment::aboutVelocity:
            return aboutVelocity(record.m_velocity, record.m_rotation);
        }
        return {};
    }

    /// The axes that turn a shape counter-clockwise within their plane.
    static Axes turned(const Axes& axes, float angle) {
        if (angle == 0)
            return axes;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        return {axes.x * cosine + axes.y * sine, axes.y * cosine - axes.x * sine};
    }

    /// Yaw, then pitch, towards the eye. Their sines and cosines are ratios of the components of `toEye`.
    static Axes billboard(const Vector3f& toEye) {
        const float level = std::sqrt(toEye.x * toEye.x + toEye.z * toEye.z);
        const float distance = length(toEye);
        const float sinYaw = level > 0 ? toEye.x / level : 0;
        const float cosYaw = level > 0 ? toEye.z / level : 1;
        const float sinPitch = distance > 0 ? toEye.y / distance : 0;
        const float cosPitch = distance > 0 ? level / distance : 1;
        return {{cosYaw, 0, -sinYaw}, {-sinPitch * sinYaw, cosPitch, -sinPitch * cosYaw}};
    }

    static Axes alongVelocity(const Vector3f& velocity, const Vector3f& toEye, const ZEP_RenderClass& renderClass) {
        const float speed = length(velocity);
        if (speed == 0)
            return {};
        const float stretch = std::max(std::min(speed * renderClass.m_lengthScale, renderClass.m_maxLengthScale), 1.f);
        return {normalised(cross(velocity, toEye)), velocity * (stretch / speed)};
    }

    static Axes acrossView(const Vector3f& velocity, const Vector3f& toEye, const ZEP_RenderClass& renderClass) {
        const Vector3f side = cross(velocity, toEye);
        const Vector3f along = normalised(cross(side, toEye));
        const float wanted = std::abs(dot(velocity, along)) * renderClass.m_lengthScale;
        const float stretch = wanted < 1 ? 1 : std::min(wanted, renderClass.m_maxLengthScale);
        return {along * stretch, normalised(side)};
    }

    static Axes screenPlane(const Vector3f& velocity, const ZEP_Viewpoint& view, const ZEP_RenderClass& renderClass) {
        const float up = std::abs(dot(velocity, view.up)) * renderClass.m_lengthScale;
        const float side = std::abs(dot(velocity, view.side)) * renderClass.m_lengthScale;
        const float wanted = std::sqrt(up * up + side * side);
        if (wanted == 0)
            return {};
        const float stretch =
            wanted > renderClass.m_maxLengthScale ? renderClass.m_maxLengthScale : std::max(wanted, 1.f);
        const float upShare = up / wanted;
        const float sideShare = side / wanted;
        const Vector3f growth = (view.up * upShare + view.side * sideShare) * (stretch - 1);
        return {view.side + growth * sideShare, view.up + growth * upShare};
    }

    /// Rodrigues' formula with the velocity as it is, so any speed but 1 also skews the shape.
    static Axes aboutVelocity(const Vector3f& v, float angle) {
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        const Vector3f along = v * (1 - cosine);
        return {Vector3f{cosine, sine * v.z, -sine * v.y} + along * v.x,
                Vector3f{-sine * v.z, cosine, sine * v.x} + along * v.y};
    }

    Vector3f m_centre;
    Axes m_axes;
};
