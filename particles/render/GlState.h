#pragma once

#include "particles/engine/looks/ZEP_Rgba.h"
#include "particles/engine/maths/Vector3T.h"

#include <GL/gl.h>
#include <GL/glu.h>

/// Stands for "no texture" where a GL texture name is expected.
inline constexpr GLuint noGlTexture = ~GLuint{0};

/// Restores the given groups of GL attributes at the end of its scope.
class ScopedGlAttributes {
public:
    explicit ScopedGlAttributes(GLbitfield groups = GL_ALL_ATTRIB_BITS) { glPushAttrib(groups); }
    ScopedGlAttributes(const ScopedGlAttributes&) = delete;
    ~ScopedGlAttributes() { glPopAttrib(); }
};

/// Adds colours, weighted by their alpha, to the frame buffer. Restores blending and every capability at the end of
/// its scope.
class ScopedGlGlow {
public:
    ScopedGlGlow() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }

private:
    ScopedGlAttributes m_saved{GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT};
};

/// Restores the current GL matrix at the end of its scope.
class ScopedGlMatrix {
public:
    ScopedGlMatrix() { glPushMatrix(); }
    ScopedGlMatrix(const ScopedGlMatrix&) = delete;
    ~ScopedGlMatrix() { glPopMatrix(); }
};

/// One run of vertices, from glBegin to the glEnd at the end of its scope.
class ScopedGlPrimitive {
public:
    explicit ScopedGlPrimitive(GLenum primitive) { glBegin(primitive); }
    ScopedGlPrimitive(const ScopedGlPrimitive&) = delete;
    ~ScopedGlPrimitive() { glEnd(); }
};

inline void sendVertex(const Vector3f& point) {
    glVertex3f(point.x, point.y, point.z);
}

/// Makes a colour the current one, with its alpha multiplied by `alphaFactor`.
inline void sendColor(const ZEP_Rgba& color, float alphaFactor = 1) {
    glColor4f(color.m_r, color.m_g, color.m_b, color.m_a * alphaFactor);
}

inline void translateGl(const Vector3f& offset) {
    glTranslatef(offset.x, offset.y, offset.z);
}

inline void setGlEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

inline const char* glErrorText(GLenum error) {
    const GLubyte* text = gluErrorString(error);
    return text ? reinterpret_cast<const char*>(text) : "unknown error";
}

/// Clears the pending GL error and answers its text; null if there is none.
inline const char* takeGlError() {
    const GLenum error = glGetError();
    return error != GL_NO_ERROR ? glErrorText(error) : nullptr;
}
