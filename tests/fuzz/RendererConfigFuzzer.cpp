/*
 * Parses arbitrary bytes as a renderer configuration, then converts the text of each entry read to
 * an integer and a double.
 */
#include "particles/render/textures/ConfigReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ConfigReader reader;
    reader.parse({reinterpret_cast<const char*>(data), size});
    for (const auto& [name, section] : reader.m_sections) {
        for (const auto& [key, text] : section) {
            ConfigReader::toInt(text, 0);
            ConfigReader::toDouble(text, 0);
        }
    }
    return 0;
}
