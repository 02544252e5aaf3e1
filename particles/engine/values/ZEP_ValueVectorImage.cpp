/*
 * Walks an image by one pixel per read. setImage swaps the picture but leaves m_index where it
 * was, so getVector3 has to check the index against the new size before using it.
 */
#include "particles/engine/values/ZEP_ValueVectorImage.h"

#include <utility>

namespace {
constexpr int bytesPerPixel = 4;
constexpr Vector3f outOfSight{100, 100, 100};
} // namespace

void ZEP_ValueVectorImage::setImage(int width, int height, std::shared_ptr<const unsigned char> data, int bytesPerRow) {
    m_width = width;
    m_height = height;
    m_data = std::move(data);
    m_bytesPerRow = bytesPerRow;
}

bool ZEP_ValueVectorImage::getVector3(Vector3f& out) {
    if (m_width <= 0 || m_height <= 0 || !m_data)
        return false;
    // Widened before multiplying, as the product of two ints may not fit in an int.
    const std::int64_t pixelCount = std::int64_t{m_width} * m_height;
    if (m_index >= pixelCount) // A smaller image has been set since the last read.
        m_index = 0;

    const std::int64_t row = m_index / m_width;
    const std::int64_t column = m_index % m_width;
    const auto across = [this](std::int64_t pixels) {
        // Rows are divided by the width too, which keeps pixels square: in a 4 by 2 image, column
        // 3 gives 0.25 and row 1 gives -0.25.
        return static_cast<float>(pixels) / static_cast<float>(m_width) - 0.5f;
    };
    const bool isSet = m_data.get()[row * m_bytesPerRow + column * bytesPerPixel] != 0;
    out = isSet ? Vector3f{across(column), across(row), 0} : outOfSight;
    m_index = (m_index + 1) % pixelCount;
    return true;
}
