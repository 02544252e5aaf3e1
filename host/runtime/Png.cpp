/*
 * Decodes PNG files through libpng into images of float samples, and encodes rendered frames as
 * 8-bit RGB files. Reading has two stages: `read` leaves 16-bit RGBA rows in a byte buffer, and
 * `image` then scales them to floats, so `image` may be called only after `read` has answered
 * true. A libpng error jumps back into `read` with its message kept, and `readPng` throws that as
 * `Unusable`. A failed write is logged and answered with false.
 */
#include "host/runtime/Png.h"

#include "host/api/Log.h"
#include "host/runtime/Unusable.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t maxSide = 16384;
constexpr std::size_t maxPixels = 1 << 25;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

/// Any PNG file as 16-bit RGBA. libpng leaves by longjmp, so all that needs a destructor lives here.
class PngReader {
public:
    PngReader() = default;
    // Not copyable: libpng holds the address of `m_error`, and a copy would destroy the same
    // structs twice.
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    bool read(std::FILE* file) {
        // `fail` jumps back to here from the libpng calls below, and `setjmp` then returns
        // nonzero. The jump runs no destructors, so the rows go into a member and not a local
        // vector.
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_init_io(m_png, file);
        png_read_info(m_png, m_info);
        // Checked before the buffer is allocated, which bounds it to 2^25 pixels of 8 bytes, or
        // 256 MiB.
        if (width() > maxSide || height() > maxSide || width() * height() > maxPixels)
            png_error(m_png, "the image is too large");
        // Palettes, grey and low bit depths all become four 16-bit channels; opaque alpha is added
        // only where there is none. `png_read_update_info` has to come after these requests for
        // them to count.
        png_set_expand_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_add_alpha(m_png, 0xFFFF, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);

        m_bytes.resize(width() * height() * bytesPerPixel);
        for (int pass = 0; pass < passes; ++pass) {
            // An interlaced file takes several passes over the same rows, each filling in more
            // pixels, so the buffer must keep its contents between them.
            for (std::size_t row = 0; row < height(); ++row)
                png_read_row(m_png, &m_bytes[row * width() * bytesPerPixel], nullptr);
        }
        return true;
    }

    std::shared_ptr<QCImage> image() const {
        std::vector<PixelRGBAf> pixels(width() * height());
        for (std::size_t index = 0; index < pixels.size(); ++index)
            pixels[index] = {sample(index, 0), sample(index, 1), sample(index, 2), sample(index, 3)};
        return std::make_shared<QCImage>(width(), height(), std::move(pixels));
    }

    const std::string& error() const { return m_error; }

private:
    static constexpr std::size_t bytesPerPixel = 8;

    static void fail(png_structp png, const char* message) {
        *static_cast<std::string*>(png_get_error_ptr(png)) = message;
        png_longjmp(png, 1);
    }
    static void ignoreWarning(png_structp, const char*) {}

    std::size_t width() const { return png_get_image_width(m_png, m_info); }
    std::size_t height() const { return png_get_image_height(m_png, m_info); }
    float sample(std::size_t pixel, std::size_t channel) const {
        // PNG stores the high byte first. 0xFFFF becomes 1, and 0x8000 about 0.50001.
        return static_cast<float>(png_get_uint_16(&m_bytes[pixel * bytesPerPixel + 2 * channel])) / 0xFFFF;
    }

    // Must stay declared before `m_png`, whose initialiser passes its address to libpng.
    std::string m_error;
    std::vector<png_byte> m_bytes;
    png_structp m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_error, fail, ignoreWarning);
    png_infop m_info = png_create_info_struct(m_png);
};

} // namespace

std::shared_ptr<QCImage> readPng(const std::string& path) {
    std::error_code error;
    // `fopen` would stop at an embedded NUL and open another file than the one named.
    const bool isFile = path.find('\0') == std::string::npos && std::filesystem::is_regular_file(path, error);
    const File file(isFile ? std::fopen(path.c_str(), "rb") : nullptr);
    if (!file)
        throw Unusable(path + ": no readable file");
    PngReader reader;
    if (!reader.read(file.get()))
        throw Unusable(path + ": " + reader.error());
    return reader.image();
}

bool writePng(const Picture& picture, const std::string& path) {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(picture.width),
                    .height = static_cast<png_uint_32>(picture.height),
                    .format = PNG_FORMAT_RGB};
    const File file(std::fopen(path.c_str(), "wb"));
    // Flushed here because an error in writing out the buffer would go unnoticed in the deleter's
    // `fclose`.
    if (file && png_image_write_to_stdio(&image, file.get(), 0, picture.pixels.data(), 0, nullptr) &&
        std::fflush(file.get()) == 0)
        return true;
    logMessage("patchhost: %s: cannot be written: %s", path.c_str(), std::strerror(errno));
    return false;
}
