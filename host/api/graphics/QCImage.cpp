/*
 * Keeps a picture as floats and lends them out in place, copies them into a byte buffer or uploads
 * them as a texture on first need. The texture belongs to one context at a time; a lock under
 * another context replaces it, and unlocking keeps it for later. Users lock, bind, draw, unbind
 * and unlock in that order, because the texture's name reads as 0 without a lock.
 */
#include "host/api/graphics/QCImage.h"

#include "host/api/graphics/OpenGL.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128. A negative sample or NaN fails the
// comparison and gives 0, which keeps the cast within a byte.
std::uint8_t toByte(float sample) {
    return sample > 0 ? static_cast<std::uint8_t>(std::min(sample, 1.0f) * 255 + 0.5f) : 0;
}

} // namespace

QCImage::QCImage(std::size_t width, std::size_t height, std::vector<PixelRGBAf> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    // An image of 0 by 0 would match its size with no pixels, hence the separate test. Later
    // divisions by width and height rely on it.
    if (m_pixels.empty() || m_pixels.size() != width * height)
        throw std::invalid_argument("an image needs its width times its height of pixels, and at least one");
}

QCImage::~QCImage() {
    deleteTexture();
}

bool QCImage::lockBufferRepresentationWithPixelFormat(QCPixelFormat format, ColorSpace, const Rect& bounds) {
    if (format != QCPixelFormat::RGBAf || bounds != imageBounds())
        return false;
    ++m_bufferLocks;
    return true;
}

void QCImage::unlockBufferRepresentation() {
    m_bufferLocks = std::max(m_bufferLocks - 1, 0);
}

std::shared_ptr<const QCPixelBuffer> QCImage::createPixelBufferForManager(QCImageManager&, QCPixelFormat format,
                                                                          const Rect& bounds, ColorSpace) {
    if (format != QCPixelFormat::BGRX8 || bounds != imageBounds())
        return nullptr;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * m_pixels.size());
    // Alpha is dropped: the fourth byte is 255 whatever the pixel holds.
    for (const PixelRGBAf& pixel : m_pixels)
        bytes.insert(bytes.end(), {toByte(pixel.blue), toByte(pixel.green), toByte(pixel.red), UINT8_MAX});
    return std::make_shared<QCPixelBuffer>(std::move(bytes), 4 * m_width);
}

bool QCImage::lockTextureRepresentationWithColorSpace(ColorSpace, const Rect& bounds) {
    CGLContext* context = CGLContext::current();
    if (!context || bounds != imageBounds())
        return false;
    // A context that is gone gives null here, so the texture is made anew.
    if (m_textureContext.lock().get() != context && !makeTexture(*context))
        return false;
    ++m_textureLocks;
    return true;
}

void QCImage::bindTextureRepresentationToCGLContext(CGLContext* context, unsigned unit, bool normalizeCoordinates) {
    const ScopedCGLContext current(context);
    const ScopedTextureUnit active(unit);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); // Its last user may have asked for mipmaps.
    // This is the unit's texture matrix, and it stays pushed until the unbind pops it.
    // Unnormalised coordinates are scaled down: 50 in an image 200 wide becomes 0.25.
    glPushMatrix();
    glLoadIdentity();
    if (!normalizeCoordinates)
        glScaled(1 / imageBounds().width, 1 / imageBounds().height, 1);
}

void QCImage::unbindTextureRepresentationFromCGLContext(CGLContext* context, unsigned unit) {
    const ScopedCGLContext current(context);
    const ScopedTextureUnit active(unit);
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void QCImage::unlockTextureRepresentation() {
    m_textureLocks = std::max(m_textureLocks - 1, 0);
}

bool QCImage::makeTexture(CGLContext& context) {
    if (std::max(m_width, m_height) > currentEnum(GL_MAX_TEXTURE_SIZE))
        return false;
    deleteTexture();

    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * m_pixels.size());
    // OpenGL takes the first row as the bottom one, so rows go in reverse: 2, 1, 0 for a height of
    // 3. Testing before the decrement lets the unsigned counter stop at 0.
    for (std::size_t row = m_height; row-- > 0;) {
        for (std::size_t column = 0; column < m_width; ++column) {
            const PixelRGBAf& pixel = m_pixels[row * m_width + column];
            bytes.insert(bytes.end(),
                         {toByte(pixel.red), toByte(pixel.green), toByte(pixel.blue), toByte(pixel.alpha)});
        }
    }

    const GLuint bound = currentEnum(GL_TEXTURE_BINDING_2D);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The default filter expects mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, bytes.data());
    glBindTexture(GL_TEXTURE_2D, bound);
    m_textureContext = context.weak_from_this();
    return true;
}

void QCImage::deleteTexture() {
    // Clearing the context makes a second call do nothing and the next lock build a new texture.
    if (const std::shared_ptr<CGLContext> context = std::exchange(m_textureContext, {}).lock()) {
        const ScopedCGLContext current(context.get());
        glDeleteTextures(1, &m_texture);
    }
}
