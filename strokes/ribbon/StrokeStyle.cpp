/*
 * Logs an OpenGL error under the patch's name.
 */
#include "strokes/ribbon/StrokeStyle.h"

// glGetError clears the flag it returns, which may stem from calls made before this patch drew.
void StrokeStyle::reportError(const Context& context) const {
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        context.logMessage("%s: OpenGL error %04X", m_patch->attributes().name.c_str(), error);
}
