#pragma once

#include <array>
#include <cstdint>
#include <vector>

/// A rendered frame: 8-bit red, green and blue, row 0 on top.
struct Picture {
    using Pixel = std::array<std::uint8_t, 3>;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    const Pixel& at(int column, int row) const { return pixels.at(static_cast<std::size_t>(row) * width + column); }
};
