#pragma once

#include <cstdint>
#include <string_view>

/// The unsigned integer of up to eight bytes, the most significant first.
inline std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}
