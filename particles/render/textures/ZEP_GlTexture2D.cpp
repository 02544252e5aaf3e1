#include "particles/render/textures/ZEP_GlTexture2D.h"

#include "particles/engine/support/Diagnostics.h"
#include "particles/render/textures/ZEP_Image.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr const char* genTextureName = "ZEP_GlTexture2D::genTexture";

/// The formats of 1 to 4 bytes a pixel.
constexpr std::array<GLenum, 4> formats{GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};

/// The largest power of two that an int holds.
constexpr unsigned largestSide = 1u << 30;

void setSampling(GLint minification, GLint magnification) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

/// Answers the GLU error, or 0.
GLint upload(const ZEP_Image& image, GLenum format, bool mipmaps) {
    // An image's rows are tightly packed, whatever the context's owner has set up for its own.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const GLenum setting : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS})
        glPixelStorei(setting, 0);

    const auto width = static_cast<GLsizei>(image.width());
    const auto height = static_cast<GLsizei>(image.height());
    const void* pixels = image.bytes().data();
    GLint error = 0;
    if (mipmaps)
        error = gluBuild2DMipmaps(GL_TEXTURE_2D, format, width, height, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    return error;
}

} // namespace

bool ZEP_GlTexture2D::genTexture(const ZEP_Image& image, bool mipmaps) {
    if (image.width() != image.height() && !mipmaps) {
        zepError("%s # %d != %d (will use mipmaps)", genTextureName, image.width(), image.height());
        mipmaps = true;
    }
    bindFor(image.width(), image.height());

    const unsigned channels = image.bytesPerPixel();
    if (channels < 1 || channels > formats.size()) {
        zepError("%s # Bad image format 0 %d bpp", genTextureName, channels);
        return false;
    }
    if (const GLint error = upload(image, formats[channels - 1], mipmaps))
        zepError("%s # Error building mipmaps %s", genTextureName, glErrorText(error));
    setSampling(mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
    if (const char* error = takeGlError())
        zepError("%s # GL ERROR ALREADY \"%s\"", genTextureName, error);
    return true;
}

void ZEP_GlTexture2D::makeEmpty(int width, int height, GLenum format) {
    bindFor(std::max(width, 0), std::max(height, 0));
    setSampling(GL_NEAREST, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, format, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

void ZEP_GlTexture2D::bindFor(unsigned width, unsigned height) {
    if (m_glId == noGlTexture)
        glGenTextures(1, &m_glId);
    glBindTexture(GL_TEXTURE_2D, m_glId);
    m_width = m_height = static_cast<int>(std::bit_ceil(std::min(std::max(width, height), largestSide)));
}
