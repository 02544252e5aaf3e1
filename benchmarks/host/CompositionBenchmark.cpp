#include "benchmarks/support/Targets.h"
#include "tests/support/Stage.h"

namespace {

constexpr int chainLength = 10'000;

std::string echo(int i) {
    return "e" + std::to_string(i);
}

/// A chain whose patches are listed from its end to its start, with its links in the file's wires or made by cues of
/// the first frame.
std::string chain(bool byCues) {
    std::string text = R"({"patches": [)";
    for (int i = chainLength - 1; i >= 0; --i)
        text += R"({"id": ")" + echo(i) + R"(", "class": "EchoPlugIn"})" + (i > 0 ? ", " : "");
    text += byCues ? R"(], "cues": [)" : R"(], "wires": [)";
    for (int i = 1; i < chainLength; ++i) {
        const std::string link = R"([")" + echo(i - 1) + R"(.outputNumber", ")" + echo(i) + R"(.inputNumber"])";
        text += (i > 1 ? ", " : "") + (byCues ? R"({"frame": 0, "wire": )" + link + "}" : link);
    }
    return text + "]}";
}

template <bool byCues>
void loadChain(benchmark::State& state) {
    const std::string text = chain(byCues);
    for (auto _ : state) {
        Stage stage({"Probe"});
        stage.load(text);
        stage.frame();
    }
}
BENCHMARK(loadChain<false>)->Unit(benchmark::kMillisecond);
BENCHMARK(loadChain<true>)->Unit(benchmark::kMillisecond);

const Target loading({.what = "Loading and running a chain of 10,000 links made by cues against the file's order / "
                              "by the file's wires",
                      .measured = "loadChain<true>",
                      .baseline = "loadChain<false>",
                      .atMost = 3});

} // namespace
