/*
 * Changes OpenGL state for a scope and puts it back at the end. Each constructor reads the state
 * it will restore before it changes it, so scopes can nest if they end in reverse order. The same
 * context has to be current at both ends.
 */
#include "host/api/graphics/OpenGL.h"

ScopedMatrix::ScopedMatrix(GLenum mode) : m_mode(mode), m_previousMode(currentEnum(GL_MATRIX_MODE)) {
    glMatrixMode(m_mode);
    glPushMatrix();
}

ScopedMatrix::~ScopedMatrix() {
    // The pop acts on the stack of the current mode, which code inside the scope may have changed.
    glMatrixMode(m_mode);
    glPopMatrix();
    glMatrixMode(m_previousMode);
}

ScopedCapability::ScopedCapability(GLenum capability, bool enabled)
    : m_capability(capability), m_wasEnabled(glIsEnabled(capability)) {
    // Sets the capability even if it already has that value; the destructor then restores the same
    // one.
    setCapability(m_capability, enabled);
}

ScopedCapability::~ScopedCapability() {
    setCapability(m_capability, m_wasEnabled);
}

ScopedTextureUnit::ScopedTextureUnit(GLenum unit)
    : m_previousUnit(currentEnum(GL_ACTIVE_TEXTURE)), m_previousMode(currentEnum(GL_MATRIX_MODE)) {
    glActiveTexture(unit);
    // Each texture unit has its own texture matrix, so matrix calls in the scope act on the unit
    // just selected.
    glMatrixMode(GL_TEXTURE);
}

ScopedTextureUnit::~ScopedTextureUnit() {
    glActiveTexture(m_previousUnit);
    glMatrixMode(m_previousMode);
}

void setCapability(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

GLenum currentEnum(GLenum name) {
    // A query that OpenGL rejects writes nothing, so the result is then 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return static_cast<GLenum>(value);
}
