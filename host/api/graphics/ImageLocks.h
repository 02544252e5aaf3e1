#pragma once

#include "host/api/Context.h"
#include "host/api/graphics/QCImage.h"

#include <span>

/// An image's pixels as linear floats, locked for a scope. Without an image, or with the lock refused, it is
/// false and 0 × 0.
class ImageBufferLock {
public:
    explicit ImageBufferLock(std::shared_ptr<QCImage> image);
    ImageBufferLock(const ImageBufferLock&) = delete;
    ImageBufferLock& operator=(const ImageBufferLock&) = delete;
    ~ImageBufferLock();

    explicit operator bool() const { return m_image != nullptr; }
    std::size_t width() const { return m_image ? m_image->bufferPixelsWide() : 0; }
    std::size_t height() const { return m_image ? m_image->bufferPixelsHigh() : 0; }

    /// Row 0 is on top; a row beyond the height is empty.
    std::span<const PixelRGBAf> row(std::size_t index) const;

private:
    std::shared_ptr<QCImage> m_image;
};

/// An image as the texture of unit 0, with coordinates from 0 to 1, locked and bound for a scope. Without an image,
/// or with the lock refused, it is false and does nothing.
class ImageTextureLock {
public:
    ImageTextureLock(const Context& context, std::shared_ptr<QCImage> image);
    ImageTextureLock(const ImageTextureLock&) = delete;
    ImageTextureLock& operator=(const ImageTextureLock&) = delete;
    ~ImageTextureLock();

    explicit operator bool() const { return m_image != nullptr; }

private:
    CGLContext* m_context;
    std::shared_ptr<QCImage> m_image;
};
