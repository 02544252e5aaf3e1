#include "host/api/Log.h"
#include "host/runtime/CompositionFile.h"
#include "tests/fuzz/CompositionRewriter.h"
#include "tests/fuzz/FuzzedCompositions.h"

#include <cstdlib>

namespace {

/// The bundles and one canvas for every input, with the log silenced.
Venue& venue() {
    static const LogSink quiet{[](const std::string&) {}};
    static Venue venue(fuzzedTestBundles);
    return venue;
}

/// Writes each input's value as a trace would, for what writing it may find.
void writeEveryInputAsJson(const Node& patch) {
    for (const QCPort* input : patch.inputs())
        textOfJson(jsonOfPortValue(*input));
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Bytes changed at random seldom leave a composition that reads, so most mutations rewrite one that parses and reach
/// the patches. One in sixteen, and any rewrite that cannot be made, change bytes and reach the reader. (A mutation
/// is one of a chain of up to five, and a change of bytes mostly leaves no JSON for the rest of the chain.)
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Dice dice(seed);
    if (!dice.oneIn(16)) {
        Json file = Json::parse(data, data + size, nullptr, false);
        if (!file.is_discarded() && rewriteComposition(file, venue(), dice)) {
            const std::string text = textOfJson(file);
            if (text.size() <= maxSize) {
                std::ranges::copy(text, data);
                return text.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

/// Only reading may refuse: what was read must run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The patches draw from the C library's generators: each input starts them afresh, so that a finding repeats.
    std::srand(1);
    srand48(1);
    venue().openGLErrors.clear(); // The sweep reads them; here they would only pile up.
    Composition composition(venue().bundles.manager(), {.canvas = venue().canvas,
                                                        .location = fuzzedCompositionLocation,
                                                        .chooseFile = [](const SavePanel&) { return std::nullopt; }});
    Cues cues;
    try {
        cues = readComposition(text, composition);
    } catch (const Unusable&) {
        return 0;
    }
    for (std::uint64_t frame = 0; frame < fuzzedFrameCount; ++frame) {
        cues.apply(frame, composition);
        composition.runFrame(static_cast<double>(frame) / 60);
    }
    const Json file = parseJson(text);
    for (const Json& patch : file.at("patches"))
        writeEveryInputAsJson(composition.patch(patch.at("id")));
    return 0;
}
