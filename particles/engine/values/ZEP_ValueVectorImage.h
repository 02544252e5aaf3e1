#pragma once

#include "particles/engine/values/ZEP_Value.h"

#include <cstdint>

/// Reads as the position of each pixel of an image in turn, the image's width spanning -0.5 to 0.5 in the plane
/// z = 0. A pixel whose first byte is 0 reads as (100, 100, 100), out of sight.
class ZEP_ValueVectorImage final : public ZEP_ValueKind<ZEP_ValueVectorImage> {
public:
    /// Pixels are four bytes each. They are shared with the caller and with every clone, never copied; an aliasing
    /// `std::shared_ptr` keeps whatever holds them alive.
    void setImage(int width, int height, std::shared_ptr<const unsigned char> data, int bytesPerRow);

    /// False while there is no image.
    bool getVector3(Vector3f& out) override;

    std::int64_t m_index = 0; ///< The pixel to be read next, counted row by row.
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerRow = 0;
    std::shared_ptr<const unsigned char> m_data;
};
