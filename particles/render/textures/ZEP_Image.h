#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ZEP_ImageHandler;

/// Pixels of one byte a channel, row by row without padding: luminance, luminance and alpha, RGB or RGBA.
///
/// A request for a pixel or channel that the image doesn't have stops through `zepFatal`. Computed bytes are
/// truncated and saturate; not-a-number becomes 0.
class ZEP_Image {
public:
    using Byte = std::uint8_t;

    /// The channels of an RGBA image.
    enum Channel : unsigned { red, green, blue, alpha };
    static constexpr unsigned rgba = 4;

    /// In a load request: a measure that the caller leaves to the file.
    static constexpr int any = -1;

    ZEP_Image() = default;
    ZEP_Image(unsigned width, unsigned height, unsigned bytesPerPixel) { resize(width, height, bytesPerPixel); }

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    unsigned bytesPerPixel() const { return m_bpp; }
    std::span<Byte> bytes() { return m_data; }
    std::span<const Byte> bytes() const { return m_data; }
    std::span<Byte> pixel(unsigned x, unsigned y);
    std::span<const Byte> pixelConst(unsigned x, unsigned y) const;

    /// Keeps the bytes if their count stays the same, else starts from zeros. The count must fit 32 bits.
    void resize(unsigned width, unsigned height, unsigned bytesPerPixel);

    void fill(Byte value);
    void setChannel(unsigned channel, Byte value);
    void copyChannel(unsigned destination, unsigned source);

    /// destination = first * second / 255.
    void multiplyChannels(unsigned destination, unsigned first, unsigned second);

    /// Multiplies every byte.
    void scale(float factor);

    /// Adds a random number below `amplitude` (at least 1), taken as a signed byte: 128 and more subtract.
    void addChannelNoise(unsigned channel, Byte amplitude);

    /// Adds byte to byte. False, and no change, unless the two images are of one size and format.
    bool add(const ZEP_Image& other);

    /// Sets alpha to the mean of the first three (or fewer) channels of `source`, which may be this image.
    void alphaFromLuminance(const ZEP_Image& source);

    /// Adds to every channel but alpha.
    void addBrightness(int amount);

    /// Sets the channel to a square of fractal noise, `scale` noise cells wide, around mid-grey.
    void fillNoise(unsigned channel, double persistence, unsigned octaves, double scale, double z, double amplitude);

    /// Multiplies the channel by a cone, raised to `power`, whose radius is `size` times the image's side.
    void radialFalloff(unsigned channel, float power, float size);

    /// Sets the channel to a cosine dome, raised to `power`, whose radius is `size` times the image's side.
    void cosineFalloff(unsigned channel, float power, float size);

    /// Copies a rectangle, both ends included, after taking the source's format and growing to the rectangle's size.
    /// A reversed rectangle changes nothing.
    void copyPart(const ZEP_Image& source, unsigned row0, unsigned row1, unsigned column0, unsigned column1,
                  unsigned destinationColumn, unsigned destinationRow);

    /// Paints a grid with a line every `period` (at least 1) pixels. An empty colour is opaque white for the lines,
    /// opaque black for the ground.
    void stripes(unsigned lineWidth, unsigned period, std::span<const Byte> lineColor = {},
                 std::span<const Byte> groundColor = {});

    /// Asks the handlers in turn until one delivers the size and format asked for. False leaves `image` as it was.
    static bool load(ZEP_Image& image, const char* fileName, int width, int height, int bytesPerPixel);

    /// Asks the handlers in turn until one accepts. Like `load`, refuses a folder, a pipe or a device.
    static bool save(const ZEP_Image& image, const char* fileName);

    /// Appends a handler to the process's list. It stays the caller's, who removes it before destroying it.
    static void addHandler(ZEP_ImageHandler& handler);
    static void removeHandler(ZEP_ImageHandler& handler);

private:
    std::size_t offsetOf(unsigned x, unsigned y) const { return std::size_t{y} * m_stride + std::size_t{x} * m_bpp; }
    void requireChannel(const char* operation, unsigned channel) const;

    /// The distance of a pixel from the image's centre, in units of the image's width and height.
    double distanceFromCentre(unsigned x, unsigned y) const;

    /// Calls `visit(bytes, x, y)` for every pixel in storage order.
    template <class Visit>
    void forEachPixel(Visit visit);

    std::vector<Byte> m_data;
    unsigned m_stride = 0;
    unsigned m_bpp = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
};
