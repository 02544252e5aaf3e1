#pragma once

#include "host/api/graphics/CGLContext.h"
#include "host/api/graphics/Rect.h"

#include <cstdint>
#include <vector>

/// The host converts no colours: an image has the same samples in either space.
enum class ColorSpace { genericRGB, genericRGBLinear };

/// RGBAf is four floats a pixel, BGRX8 four bytes.
enum class QCPixelFormat { RGBAf, BGRX8 };

struct PixelRGBAf {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
};

/// An image's pixels as bytes, row 0 on top. They live as long as somebody holds the buffer.
class QCPixelBuffer {
public:
    QCPixelBuffer(std::vector<std::uint8_t> bytes, std::size_t bytesPerRow)
        : m_bytes(std::move(bytes)), m_bytesPerRow(bytesPerRow) {}

    const std::uint8_t* baseAddress() const { return m_bytes.data(); }
    std::size_t bytesPerRow() const { return m_bytesPerRow; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_bytesPerRow;
};

/// Stands for the owner of pixel buffers, which here own themselves.
struct QCImageManager {};

/// A picture that never changes, offered as a float buffer, a byte buffer or a texture, each over its whole bounds
/// only. Every lock that succeeds needs its unlock, and locks nest: see the guards in ImageLocks.h.
class QCImage {
public:
    /// `pixels` are the rows from the top.
    QCImage(std::size_t width, std::size_t height, std::vector<PixelRGBAf> pixels);
    QCImage(const QCImage&) = delete;
    QCImage& operator=(const QCImage&) = delete;
    virtual ~QCImage();

    /// In pixels, from (0, 0).
    Rect imageBounds() const { return {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)}; }
    Rect bounds() const { return imageBounds(); }
    Rect domainOfDefinition() const { return imageBounds(); }
    bool shouldColorMatch() const { return false; }
    ColorSpace imageColorSpace() const { return ColorSpace::genericRGBLinear; }

    /// Refuses any format but RGBAf.
    virtual bool lockBufferRepresentationWithPixelFormat(QCPixelFormat format, ColorSpace, const Rect& bounds);
    /// Row 0 is on top. Null unless locked.
    const void* bufferBaseAddress() const { return m_bufferLocks > 0 ? m_pixels.data() : nullptr; }
    std::size_t bufferBytesPerRow() const { return m_width * sizeof(PixelRGBAf); }
    std::size_t bufferPixelsWide() const { return m_width; }
    std::size_t bufferPixelsHigh() const { return m_height; }
    void unlockBufferRepresentation();

    /// Null for any format but BGRX8.
    std::shared_ptr<const QCPixelBuffer> createPixelBufferForManager(QCImageManager&, QCPixelFormat format,
                                                                     const Rect& bounds, ColorSpace);

    /// A GL_TEXTURE_2D of the current context, upright: the top row is at t = 1. Refused where it doesn't fit.
    virtual bool lockTextureRepresentationWithColorSpace(ColorSpace, const Rect& bounds);
    /// 0 unless locked.
    unsigned textureName() const { return m_textureLocks > 0 ? m_texture : 0; }
    /// Switches texturing on in the unit (GL_TEXTURE0 …). Coordinates run to 1 if normalised, else to the size.
    void bindTextureRepresentationToCGLContext(CGLContext* context, unsigned unit, bool normalizeCoordinates);
    void unbindTextureRepresentationFromCGLContext(CGLContext* context, unsigned unit);
    void unlockTextureRepresentation();

    bool isLocked() const { return m_bufferLocks > 0 || m_textureLocks > 0; }

private:
    bool makeTexture(CGLContext& context);
    void deleteTexture();

    std::size_t m_width;
    std::size_t m_height;
    std::vector<PixelRGBAf> m_pixels;
    int m_bufferLocks = 0;

    unsigned m_texture = 0;
    std::weak_ptr<CGLContext> m_textureContext;
    int m_textureLocks = 0;
};

/// The public interface's name for an image.
using QCPlugInInputImageSource = QCImage;
