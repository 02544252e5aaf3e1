#pragma once

#include "host/api/graphics/ImageLocks.h"

/// Spreads an image's pixels over the view, with row 0 on top. Each stands at its upper left corner.
class PixelGrid {
public:
    PixelGrid(const ImageBufferLock& image, const Rect& bounds)
        : m_columns(static_cast<float>(image.width())), m_rows(static_cast<float>(image.height())),
          m_width(static_cast<float>(bounds.width)), m_height(static_cast<float>(bounds.height)) {}

    float x(std::size_t column) const { return static_cast<float>(column) / m_columns * m_width - m_width / 2; }
    float y(std::size_t row) const { return m_height / 2 - static_cast<float>(row) / m_rows * m_height; }

private:
    float m_columns;
    float m_rows;
    float m_width;
    float m_height;
};

inline float brightnessOf(const PixelRGBAf& pixel) {
    return (pixel.red + pixel.green + pixel.blue) / 3;
}
