#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>

/// Makes a matrix current and pushes it; at the end of the scope pops it and goes back to the matrix mode of before.
class ScopedMatrix {
public:
    explicit ScopedMatrix(GLenum mode = GL_MODELVIEW);
    ScopedMatrix(const ScopedMatrix&) = delete;
    ScopedMatrix& operator=(const ScopedMatrix&) = delete;
    ~ScopedMatrix();

private:
    GLenum m_mode;
    GLenum m_previousMode;
};

/// Switches a capability on or off for a scope.
class ScopedCapability {
public:
    explicit ScopedCapability(GLenum capability, bool enabled = true);
    ScopedCapability(const ScopedCapability&) = delete;
    ScopedCapability& operator=(const ScopedCapability&) = delete;
    ~ScopedCapability();

private:
    GLenum m_capability;
    bool m_wasEnabled;
};

/// Makes a texture unit (GL_TEXTURE0 …) active and its matrix current for a scope.
class ScopedTextureUnit {
public:
    explicit ScopedTextureUnit(GLenum unit);
    ScopedTextureUnit(const ScopedTextureUnit&) = delete;
    ScopedTextureUnit& operator=(const ScopedTextureUnit&) = delete;
    ~ScopedTextureUnit();

private:
    GLenum m_previousUnit;
    GLenum m_previousMode;
};

void setCapability(GLenum capability, bool enabled);

/// A piece of state that is one enumerator, such as GL_MATRIX_MODE.
GLenum currentEnum(GLenum name);
