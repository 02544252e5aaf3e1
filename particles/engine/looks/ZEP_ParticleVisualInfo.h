#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/engine/maths/Vector3T.h"

/// How a renderer shapes the particles that name it.
struct ZEP_RenderClass {
    int m_shader = 0;
    float m_lengthScale = 2;    ///< Stretch along the velocity, per unit of speed.
    float m_maxLengthScale = 4; ///< The longest stretch.
    int m_align = 2;            ///< The renderers' alignment mode, 0 to 4.
};

/// All that a renderer needs to draw a particle. Plain data, copied by the collectors.
struct ZEP_ParticleVisualInfo {
    ZEP_Rgba m_color = zepWhite;
    Vector3f m_location;
    Vector3f m_velocity; ///< Units per second.
    int m_texture = -1;  ///< -1 for none.
    float m_size = 0;
    float m_rotation = 0; ///< Radians.
    float m_omega = 0;    ///< Radians per second.
    /// Null means the renderer's own settings. Set an object's with `ZEP_Object::setRenderClass`, which keeps it alive.
    const ZEP_RenderClass* m_renderClass = nullptr;
};
