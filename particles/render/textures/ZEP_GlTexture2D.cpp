/*
 * Fills an OpenGL texture from an image, with or without mipmaps, or allocates one without
 * content. Both ways start with `bindFor`, because the sampling and upload calls act on whichever
 * texture is bound. A GL context must be current, and the texture is still bound afterwards.
 */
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
constexpr unsigned largestSide = 1U << 30;

void setSampling(GLint minification, GLint magnification) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    // Unlike the settings above, this one belongs to the texture unit, not to the bound texture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

/// Makes pixel rows tightly packed for a scope, whatever the context's owner has set up for its own.
class ScopedTightRows {
public:
    ScopedTightRows() {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        // GL's default alignment is 4: it would take the 9 bytes of a row of three RGB pixels for
        // 12 and skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (const GLenum setting : {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                                     GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
            glPixelStorei(setting, 0);
    }
    // A copy would pop the attribute stack a second time.
    ScopedTightRows(const ScopedTightRows&) = delete;
    ~ScopedTightRows() { glPopClientAttrib(); }
};

/// The power of two nearest to `side` that a texture can have.
unsigned mipmapSide(unsigned side) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    side = std::min<unsigned>(side, limit);
    // Adding a third moves the rounding point to midway between two powers: 96 becomes 128 and
    // gives 128, while 95 becomes 126 and gives 64.
    return std::bit_floor(side + side / 3);
}

/// Answers the GLU error, or 0.
GLint buildMipmaps(const ZEP_Image& image, GLenum format) {
    const auto build = [format](const ZEP_Image& base) {
        return gluBuild2DMipmaps(GL_TEXTURE_2D, format, base.width(), base.height(), format, GL_UNSIGNED_BYTE,
                                 base.bytes().data());
    };
    if (image.width() == image.height())
        return build(image);

    // Left to scale only one of the two sides, Mesa's mipmap builder blanks an edge or reads past the image.
    ZEP_Image scaled(mipmapSide(image.width()), mipmapSide(image.height()), image.bytesPerPixel());
    const GLint error = gluScaleImage(format, image.width(), image.height(), GL_UNSIGNED_BYTE, image.bytes().data(),
                                      scaled.width(), scaled.height(), GL_UNSIGNED_BYTE, scaled.bytes().data());
    // The mipmaps are built only if scaling succeeded; otherwise its error is passed on.
    return error != 0 ? error : build(scaled);
}

} // namespace

bool ZEP_GlTexture2D::genTexture(const ZEP_Image& image, bool mipmaps) {
    if (image.width() != image.height() && !mipmaps) {
        zepError("%s # %d != %d (will use mipmaps)", genTextureName, image.width(), image.height());
        mipmaps = true;
    }
    // Comes before the format check, so a refused image still leaves a texture bound and its size
    // recorded.
    bindFor(image.width(), image.height());

    const unsigned channels = image.bytesPerPixel();
    if (channels < 1 || channels > formats.size()) {
        zepError("%s # Bad image format 0 %d bpp", genTextureName, channels);
        return false;
    }
    const GLenum format = formats[channels - 1];
    // Has to last until the upload is done. Scaling also writes pixels to memory, which is why the
    // pack settings are covered too.
    const ScopedTightRows tightRows;
    if (!mipmaps) {
        glTexImage2D(GL_TEXTURE_2D, 0, format, image.width(), image.height(), 0, format, GL_UNSIGNED_BYTE,
                     image.bytes().data());
    } else if (const GLint error = buildMipmaps(image, format)) {
        // Reported, but the method still returns true; false is kept for an unusable pixel format.
        zepError("%s # Error building mipmaps %s", genTextureName, glErrorText(error));
    }
    setSampling(mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
    // GL keeps an error until it is read, so this one may stem from a call made before this
    // method.
    if (const char* error = takeGlError())
        zepError("%s # GL ERROR ALREADY \"%s\"", genTextureName, error);
    return true;
}

void ZEP_GlTexture2D::makeEmpty(int width, int height, GLenum format) {
    // A negative side would turn into a huge unsigned one. Two zeros end up as a 1 by 1 texture.
    bindFor(std::max(width, 0), std::max(height, 0));
    // No further levels are supplied, and under GL's default minification filter, which expects
    // mipmaps, the texture would be incomplete.
    setSampling(GL_NEAREST, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, format, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, nullptr);
}

void ZEP_GlTexture2D::bindFor(unsigned width, unsigned height) {
    // The name is generated once; later calls refill the same texture.
    if (m_glId == noGlTexture)
        glGenTextures(1, &m_glId);
    glBindTexture(GL_TEXTURE_2D, m_glId);
    // Records a square that holds both sides: 640 by 480 gives 1024. `makeEmpty` allocates this
    // size, whereas `genTexture` uploads by the image's own. The cap keeps the rounded value
    // within an int.
    m_width = m_height = static_cast<int>(std::bit_ceil(std::min(std::max(width, height), largestSide)));
}
