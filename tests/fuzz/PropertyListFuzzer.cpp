/*
 * Feeds arbitrary bytes to the property list parser, ignoring its result.
 */
#include "structures/formats/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    parsePropertyList({reinterpret_cast<const char*>(data), size});
    return 0;
}
