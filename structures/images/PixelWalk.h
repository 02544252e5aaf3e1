#pragma once

#include "host/api/graphics/ImageLocks.h"
#include "host/api/ports/QCPort.h"

/// The pixels of an image's top left 640 × 480, in the order that a mode asks for. The image stays locked while the
/// walk lives. Without an image, or with the lock refused, there are no pixels.
class PixelWalk {
public:
    struct Step {
        std::size_t row;
        std::size_t column;
        const PixelRGBAf& pixel;
    };

    /// The port whose value is the mode: row by row, or column by column.
    static PortAttributes modeAttributes() { return {.name = "Mode", .defaultValue = 0, .menu = {"X->Y", "Y->X"}}; }

    PixelWalk(std::shared_ptr<QCImage> image, int mode);

    std::size_t width() const { return m_width; }
    std::size_t height() const { return m_rows.size(); }
    std::size_t count() const { return width() * height(); }

    /// `n` is below the count.
    Step operator[](std::size_t n) const {
        const std::size_t row = m_isByColumn ? n % height() : n / width();
        const std::size_t column = m_isByColumn ? n / height() : n % width();
        return {row, column, m_rows[row][column]};
    }

private:
    ImageBufferLock m_lock;
    bool m_isByColumn;
    std::size_t m_width;
    std::vector<std::span<const PixelRGBAf>> m_rows;
};
