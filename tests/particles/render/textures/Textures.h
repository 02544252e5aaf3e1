#pragma once

#include "particles/render/GlState.h"
#include "tests/particles/render/textures/Images.h"

/// A parameter of the bound texture.
inline GLint textureParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

/// A parameter of one level of the bound texture.
inline GLint levelParameter(GLenum name, int level = 0) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

/// Binds a texture and reads its largest level back.
inline ZEP_Image contentOfTexture(GLuint texture, GLenum format = GL_RGBA, unsigned bytesPerPixel = 4) {
    glBindTexture(GL_TEXTURE_2D, texture);
    ZEP_Image image(levelParameter(GL_TEXTURE_WIDTH), levelParameter(GL_TEXTURE_HEIGHT), bytesPerPixel);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, image.bytes().data());
    return image;
}
