/*
 * Holds an image's buffer or texture lock for as long as the lock object lives. Each constructor
 * stores the image only once its lock is granted, so `m_image` doubles as the record that there is
 * something to release. The destructors rely on that and undo nothing after a refusal.
 */
#include "host/api/graphics/ImageLocks.h"

#include "host/api/graphics/OpenGL.h"

ImageBufferLock::ImageBufferLock(std::shared_ptr<QCImage> image) {
    if (image && image->lockBufferRepresentationWithPixelFormat(QCPixelFormat::RGBAf, ColorSpace::genericRGBLinear,
                                                                image->imageBounds()))
        m_image = std::move(image);
}

ImageBufferLock::~ImageBufferLock() {
    if (m_image)
        m_image->unlockBufferRepresentation();
}

std::span<const PixelRGBAf> ImageBufferLock::row(std::size_t index) const {
    // Also covers a lock without an image, whose height is 0, so `m_image` is not null below.
    if (index >= height())
        return {};
    // Steps in bytes because a row may be longer than its pixels: at 64 bytes per row, row 2
    // starts at byte 128.
    const auto* start =
        static_cast<const std::byte*>(m_image->bufferBaseAddress()) + index * m_image->bufferBytesPerRow();
    return {reinterpret_cast<const PixelRGBAf*>(start), width()};
}

ImageTextureLock::ImageTextureLock(const Context& context, std::shared_ptr<QCImage> image)
    : m_context(context.CGLContextObj()) {
    if (!image)
        return;
    // An image that should not be colour matched is locked in its own space, which leaves its
    // values unconverted.
    const ColorSpace space = image->shouldColorMatch() ? context.colorSpace() : image->imageColorSpace();
    if (!image->lockTextureRepresentationWithColorSpace(space, image->imageBounds()))
        return;
    m_image = std::move(image);
    m_image->bindTextureRepresentationToCGLContext(m_context, GL_TEXTURE0, true);
}

ImageTextureLock::~ImageTextureLock() {
    if (!m_image)
        return;
    // Undoes the constructor in reverse: the texture is unbound while it is still locked.
    m_image->unbindTextureRepresentationFromCGLContext(m_context, GL_TEXTURE0);
    m_image->unlockTextureRepresentation();
}
