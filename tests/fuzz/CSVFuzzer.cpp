/*
 * Parses each input twice, in chunks of 7 and of 4096 bytes, and aborts if the rows differ, which
 * the fuzzer reports as a crash.
 */
#include "structures/formats/CSVParser.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

std::vector<CSVParser::Row> rowsOf(const FileHandle& file, int chunkBytes) {
    CSVParser parser;
    parser.setBufferSize(chunkBytes);
    // The path opens the in-memory file anew, so reading starts at 0 although the write moved the
    // descriptor's own offset.
    if (!parser.openFileWithPath("/proc/self/fd/" + std::to_string(file.descriptor())))
        std::abort();
    return parser.parseFile();
}

} // namespace

/// The rows must not depend on where the chunks end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FileHandle file(memfd_create("csv", 0));
    if (write(file.descriptor(), data, size) < 0 || rowsOf(file, 7) != rowsOf(file, 4096))
        std::abort();
    return 0;
}
