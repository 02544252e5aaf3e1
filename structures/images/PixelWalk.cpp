/*
 * Cuts the image to its limits and collects its rows once. The lock must stay the first member,
 * since the sizes and rows come from it.
 */
#include "structures/images/PixelWalk.h"

#include <algorithm>

namespace {

constexpr std::size_t maxWidth = 640;
constexpr std::size_t maxHeight = 480;

} // namespace

PixelWalk::PixelWalk(std::shared_ptr<QCImage> image, int mode)
    : m_lock(std::move(image)), m_isByColumn(mode != 0), m_width(std::min(m_lock.width(), maxWidth)),
      m_rows(std::min(m_lock.height(), maxHeight)) {
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_rows[row] = m_lock.row(row);
}
