/*
 * Allocates and edits images in memory, and leaves reading and writing files to registered
 * handlers. Edits of a named channel check it once through requireChannel and then run a lambda
 * over forEachPixel, which hands out raw pointers; results that may leave 0 to 255 pass through
 * toByte. resize sets the measures and the buffer together, and offsetOf relies on their
 * agreement. load and save share one list of handlers for the process and hold its lock while a
 * handler runs.
 */
#include "particles/render/textures/ZEP_Image.h"

#include "particles/engine/maths/ZEP_GradientNoise.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/support/KZ_Mutex.h"
#include "particles/render/textures/ZEP_ImageHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

using Byte = ZEP_Image::Byte;

constexpr unsigned colorChannels = 3;

// Tests the range before the cast, since converting a floating-point number that a byte can't hold
// is undefined. 254.9 gives 254, 300 gives 255 and -3 gives 0; not-a-number fails both comparisons
// and so ends at 0.
template <class Number>
Byte toByte(Number value) {
    return value >= 255 ? 255 : value > 0 ? static_cast<Byte>(value) : 0;
}

/// The process's image handlers. Its mutex is recursive, so that a handler may itself load or save.
class Handlers {
public:
    // Built on first use, so a handler may be registered while other static objects are still
    // being initialised.
    static Handlers& shared() {
        static Handlers handlers;
        return handlers;
    }

    /// Runs `work(list)` under the lock; false if `work` answers false or the lock cannot be had.
    template <class Work>
    bool locked(Work work) {
        if (!m_mutex.lock())
            return false;
        // Adopts the lock taken above, so that it is released on every way out, exceptions
        // included.
        const std::lock_guard guard(m_mutex, std::adopt_lock);
        return work(m_list);
    }

    /// Offers a request to each handler in turn until `accepts(handler)`.
    template <class Accepts>
    bool offer(Accepts accepts) {
        return locked([&](const auto& list) {
            for (std::size_t i = 0; i < list.size(); ++i) { // A handler may change the list.
                if (accepts(*list[i]))
                    return true;
            }
            return false;
        });
    }

private:
    Handlers() { m_mutex.init(/*processShared=*/false, /*priorityInherit=*/true, /*recursive=*/true); }

    KZ_MutexAuto m_mutex;
    std::vector<ZEP_ImageHandler*> m_list;
};

/// Whether something other than a regular file is at the path. A handler that opened a pipe would block.
bool isSpecialFile(const char* path) {
    // The overload with an error code doesn't throw. A path where nothing exists counts as not
    // special, which lets save create a new file.
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    return exists(status) && !is_regular_file(status);
}

bool isAsAsked(unsigned measure, int asked) {
    // Compares by mathematical value: a negative request other than `any` matches no measure,
    // where a plain comparison would turn -2 into 4294967294.
    return asked == ZEP_Image::any || std::cmp_equal(measure, asked);
}

} // namespace

template <class Visit>
void ZEP_Image::forEachPixel(Visit visit) {
    // An image can have a width and height but no bytes: resize(5, 5, 0) on an empty image leaves
    // it 5 by 5. Indexing the buffer would then be out of bounds.
    if (m_data.empty())
        return;
    for (unsigned y = 0; y < m_height; ++y) {
        for (unsigned x = 0; x < m_width; ++x)
            visit(&m_data[offsetOf(x, y)], x, y);
    }
}

// Run before the loop, so the lambdas may index their pixel unchecked. An image of 0 bytes per
// pixel has no valid channel and is refused even though the loop would visit nothing.
void ZEP_Image::requireChannel(const char* operation, unsigned channel) const {
    if (channel >= m_bpp)
        zepFatal("ZEP_Image::%s # no channel %u in %u bytes per pixel", operation, channel, m_bpp);
}

// Each axis is divided by its own length, so equal distances form an ellipse on an image that
// isn't square. At width 4, x = 0 lies 0.5 across, x = 2 lies at 0 and x = 3 at -0.25. The factor
// 0.5 makes the subtraction floating-point; in unsigned it would wrap right of the centre.
double ZEP_Image::distanceFromCentre(unsigned x, unsigned y) const {
    const double across = (0.5 * m_width - x) / m_width;
    const double down = (0.5 * m_height - y) / m_height;
    return std::sqrt(across * across + down * down);
}

std::span<Byte> ZEP_Image::pixel(unsigned x, unsigned y) {
    if (x >= m_width || y >= m_height)
        zepFatal("ZEP_Image::pixel");
    return bytes().subspan(offsetOf(x, y), m_bpp);
}

std::span<const Byte> ZEP_Image::pixelConst(unsigned x, unsigned y) const {
    if (x >= m_width || y >= m_height)
        zepFatal("ZEP_Image::pixelConst");
    return bytes().subspan(offsetOf(x, y), m_bpp);
}

void ZEP_Image::resize(unsigned width, unsigned height, unsigned bytesPerPixel) {
    const std::uint64_t stride = std::uint64_t{width} * bytesPerPixel;
    const std::uint64_t byteCount = stride * height;
    // Two 32-bit factors can't overflow the 64-bit stride. The byte count might wrap, but only if
    // the stride is already beyond 32 bits, and that is refused first.
    if (!std::in_range<unsigned>(stride) || !std::in_range<unsigned>(byteCount))
        zepFatal("FATAL ZEP_Image::resize");

    // With an equal count the bytes are reinterpreted, not converted: 64 by 64 RGBA and 128 by 128
    // luminance both take 16384 bytes, so such a change keeps the buffer as it is.
    if (byteCount != m_data.size()) {
        if (bytesPerPixel > rgba)
            zepError("ZEP_Image::resize # %u bytes per pixel", bytesPerPixel);
        try {
            m_data = std::vector<Byte>(byteCount);
        } catch (const std::bad_alloc&) {
            zepFatal("FATAL ZEP_Image::resize");
        }
        if (byteCount == 0)
            width = height = 0;
    }
    m_bpp = bytesPerPixel;
    m_width = width;
    m_height = height;
    // Computed from the width as it now stands, which may have just become 0. The product fits, as
    // the check above covered the larger value.
    m_stride = width * bytesPerPixel;
}

void ZEP_Image::fill(Byte value) {
    std::fill(m_data.begin(), m_data.end(), value);
}

void ZEP_Image::setChannel(unsigned channel, Byte value) {
    requireChannel("setChannel", channel);
    forEachPixel([&](Byte* pixel, unsigned, unsigned) { pixel[channel] = value; });
}

void ZEP_Image::copyChannel(unsigned destination, unsigned source) {
    requireChannel("copyChannel", std::max(destination, source));
    forEachPixel([&](Byte* pixel, unsigned, unsigned) { pixel[destination] = pixel[source]; });
}

// The product is computed as int, where 255 * 255 = 65025 fits. 255 acts as one: 255 and 90 give
// 90, while 128 and 128 give 64.
void ZEP_Image::multiplyChannels(unsigned destination, unsigned first, unsigned second) {
    requireChannel("multiplyChannels", std::max({destination, first, second}));
    forEachPixel([&](Byte* pixel, unsigned, unsigned) { pixel[destination] = pixel[first] * pixel[second] / 255; });
}

void ZEP_Image::scale(float factor) {
    for (Byte& byte : m_data)
        byte = toByte(byte * factor);
}

// An amplitude up to 128 only brightens, as the draws reach at most 127. With 201, a draw of 200
// becomes -56, which takes a pixel of 30 down to 0. Amplitude 0 must stop here, as it would divide
// by zero.
void ZEP_Image::addChannelNoise(unsigned channel, Byte amplitude) {
    requireChannel("addChannelNoise", channel);
    if (amplitude == 0)
        zepFatal("ZEP_Image::addChannelNoise # amplitude 0");
    forEachPixel([&](Byte* pixel, unsigned, unsigned) {
        pixel[channel] = toByte(pixel[channel] + static_cast<std::int8_t>(random() % amplitude));
    });
}

bool ZEP_Image::add(const ZEP_Image& other) {
    if (m_width != other.m_width || m_height != other.m_height || m_bpp != other.m_bpp)
        return false;
    // The sum is an int, so 200 + 100 reaches toByte as 300 and becomes 255. Alpha is added like
    // any other channel.
    for (std::size_t i = 0; i < m_data.size(); ++i)
        m_data[i] = toByte(m_data[i] + other.m_data[i]);
    return true;
}

void ZEP_Image::alphaFromLuminance(const ZEP_Image& source) {
    requireChannel("alphaFromLuminance", alpha);
    // Keeps the divisor below from being 0.
    source.requireChannel("alphaFromLuminance", 0);
    const unsigned channels = std::min(source.m_bpp, colorChannels);
    forEachPixel([&](Byte* pixel, unsigned x, unsigned y) {
        // A source smaller than this image stops in pixelConst; of a larger one, the top left part
        // is used. Alpha is never among three channels, so reading from this same image doesn't
        // see values just written. Channels 10, 20 and 31 give 61 / 3 = 20.
        const std::span<const Byte> color = source.pixelConst(x, y).first(channels);
        pixel[alpha] = std::accumulate(color.begin(), color.end(), 0U) / channels;
    });
}

void ZEP_Image::addBrightness(int amount) {
    // One or two bytes per pixel mean luminance first, so just that byte changes and a second one,
    // alpha, stays.
    const unsigned channels = m_bpp < colorChannels ? 1 : colorChannels;
    forEachPixel([&](Byte* pixel, unsigned, unsigned) {
        // Widened to 64 bits because a byte plus the largest int would overflow an int.
        for (unsigned channel = 0; channel < channels; ++channel)
            pixel[channel] = toByte(pixel[channel] + std::int64_t{amount});
    });
}

void ZEP_Image::fillNoise(unsigned channel, double persistence, unsigned octaves, double scale, double z,
                          double amplitude) {
    requireChannel("fillNoise", channel);
    forEachPixel([&](Byte* pixel, unsigned x, unsigned y) {
        // Maps the first column to -scale / 2 and the last to scale / 2: 257 columns at scale 4
        // run from -2 to 2, a 64th apart.
        const auto u = static_cast<float>((x / (m_width - 1.0) - 0.5) * scale);
        const auto v = static_cast<float>((y / (m_height - 1.0) - 0.5) * scale);
        const float noise = zepFractalNoise(u, v, static_cast<float>(z), static_cast<float>(persistence), octaves);
        // Noise of 0 gives 128. At amplitude 1, noise of 0.25 gives 192, and 0.5 or more saturates
        // at 255.
        pixel[channel] = toByte((amplitude * noise + 0.5) * 256);
    });
}

// Size 0.5 brings the rim to the middle of the image's edges. There, with power 1, a pixel of 200
// at distance 0.25 is halfway out and becomes 100; from the rim outwards the channel is cleared.
void ZEP_Image::radialFalloff(unsigned channel, float power, float size) {
    requireChannel("radialFalloff", channel);
    forEachPixel([&](Byte* pixel, unsigned x, unsigned y) {
        const double distance = distanceFromCentre(x, y) / size;
        pixel[channel] = distance < 1 ? toByte(pixel[channel] * std::pow(1 - distance, power)) : 0;
    });
}

// Overwrites the channel, where radialFalloff scales what is there. With power 1 the centre
// computes 256 and saturates at 255, and halfway to the rim cos(45°) * 256 gives 181. Size 0
// leaves the channel all 0, since infinity and not-a-number both fail the test.
void ZEP_Image::cosineFalloff(unsigned channel, float power, float size) {
    requireChannel("cosineFalloff", channel);
    forEachPixel([&](Byte* pixel, unsigned x, unsigned y) {
        const double distance = distanceFromCentre(x, y) / std::abs(size);
        pixel[channel] = distance < 1 ? toByte(std::pow(std::cos(distance * std::numbers::pi / 2), power) * 256) : 0;
    });
}

void ZEP_Image::copyPart(const ZEP_Image& source, unsigned row0, unsigned row1, unsigned column0, unsigned column1,
                         unsigned destinationColumn, unsigned destinationRow) {
    if (&source == this) // The two rectangles may overlap.
        return copyPart(ZEP_Image(source), row0, row1, column0, column1, destinationColumn, destinationRow);
    // Comes before the test for a reversed rectangle, so one that reaches outside the source stops
    // even when reversed.
    if (std::max(row0, row1) >= source.m_height || std::max(column0, column1) >= source.m_width)
        zepFatal("ZEP_Image::copyPart # %u %u %u %u", row0, row1, column0, column1);
    if (row0 > row1 || column0 > column1)
        return;

    const unsigned columns = column1 - column0 + 1;
    const unsigned rows = row1 - row0 + 1;
    // Grows to the rectangle's size alone, without the destination offset: four columns copied to
    // column 1 of an empty image stop below, as 1 + 4 > 4. If the byte count changes, the old
    // pixels are lost to zeros, for instance when an RGB image receives RGBA.
    resize(std::max(m_width, columns), std::max(m_height, rows), source.m_bpp);
    if (std::uint64_t{destinationColumn} + columns > m_width || std::uint64_t{destinationRow} + rows > m_height)
        zepFatal("ZEP_Image::pixel");
    for (unsigned row = 0; row < rows; ++row) {
        std::copy_n(source.m_data.data() + source.offsetOf(column0, row0 + row), columns * m_bpp,
                    m_data.data() + offsetOf(destinationColumn, destinationRow + row));
    }
}

void ZEP_Image::stripes(unsigned lineWidth, unsigned period, std::span<const Byte> lineColor,
                        std::span<const Byte> groundColor) {
    static constexpr Byte white[]{255, 255, 255, 255};
    static constexpr Byte black[]{0, 0, 0, 255};
    if (lineColor.empty())
        lineColor = white;
    if (groundColor.empty())
        groundColor = black;
    if (period == 0)
        zepFatal("ZEP_Image::stripes # period 0");
    // Longer colours are allowed, and their extra bytes ignored.
    if (std::min(lineColor.size(), groundColor.size()) < m_bpp)
        zepFatal("ZEP_Image::stripes # no colour for %u bytes per pixel", m_bpp);

    forEachPixel([&](Byte* pixel, unsigned x, unsigned y) {
        // Width 1 and period 8 mark rows and columns 0, 8, 16 and so on. Width 0 draws no line,
        // and a width of at least the period covers everything.
        const bool isOnLine = y % period < lineWidth || x % period < lineWidth;
        std::copy_n((isOnLine ? lineColor : groundColor).begin(), m_bpp, pixel);
    });
}

bool ZEP_Image::load(ZEP_Image& image, const char* fileName, int width, int height, int bytesPerPixel) {
    if (isSpecialFile(fileName))
        return false;
    return Handlers::shared().offer([&](ZEP_ImageHandler& handler) {
        // Each handler gets a fresh copy, so what a failing one wrote reaches neither the caller
        // nor the next handler. A handler that reports success with the wrong measures is passed
        // over too.
        ZEP_Image loaded = image;
        if (!handler.load(loaded, fileName, width, height, bytesPerPixel) || !isAsAsked(loaded.m_width, width) ||
            !isAsAsked(loaded.m_height, height) || !isAsAsked(loaded.m_bpp, bytesPerPixel))
            return false;
        image = std::move(loaded);
        return true;
    });
}

bool ZEP_Image::save(const ZEP_Image& image, const char* fileName) {
    if (isSpecialFile(fileName))
        return false;
    return Handlers::shared().offer([&](ZEP_ImageHandler& handler) { return handler.save(image, fileName); });
}

void ZEP_Image::addHandler(ZEP_ImageHandler& handler) {
    Handlers::shared().locked([&](auto& list) {
        list.push_back(&handler);
        return true;
    });
}

// Removes every entry of the handler, also if it was added twice. Taking the lock waits for a load
// or save running on another thread.
void ZEP_Image::removeHandler(ZEP_ImageHandler& handler) {
    Handlers::shared().locked([&](auto& list) { return std::erase(list, &handler) > 0; });
}
