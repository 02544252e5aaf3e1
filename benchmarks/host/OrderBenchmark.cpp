#include "benchmarks/support/Targets.h"
#include "tests/support/CompositionText.h"
#include "tests/support/Stage.h"

namespace {

/// Loads a composition and runs its first frame, where its cues apply, as `patchhost run` does.
void run(benchmark::State& state, const std::string& composition) {
    for (auto _ : state) {
        Stage stage({"Probe"});
        stage.load(composition);
        if (!stage.frame())
            state.SkipWithError("a patch failed the frame");
    }
}

/// `h` feeds as many inputs as the argument says, through the file's wires. 10,000 times a later patch is wired into
/// h by a cue and unwired by the next.
void wireIntoAFanOut(benchmark::State& state) {
    constexpr int family = 10'000;
    const auto fanOut = static_cast<int>(state.range());
    std::vector<std::string> patches{echoPatch("h"), countPatch("t0", family), countPatch("t1", family)};
    std::vector<std::string> wires;
    std::vector<std::string> cues;
    for (int i = 0; i < fanOut; ++i)
        wires.push_back(
            wire("h.outputStructure", "t" + std::to_string(i / family) + ".In " + std::to_string(i % family)));
    for (int j = 0; j < 10'000; ++j) {
        const std::string later = "p" + std::to_string(j);
        patches.push_back(echoPatch(later));
        cues.insert(cues.end(), {wireCue(later + ".outputNumber", "h.inputNumber"), unwireCue("h.inputNumber")});
    }
    run(state, compositionOf(patches, wires, cues));
}
BENCHMARK(wireIntoAFanOut)->Arg(0)->Arg(20'000)->Unit(benchmark::kMillisecond);

/// The order in which cues at frame 0 unwire each input of a fan-out and wire it again.
enum class Rewiring { lastFirstThenAsMade, asMadeThenAsMade, lastFirstThenLastFirst };

/// `h` feeds 80,000 inputs through the file's wires, and cues unwire them all and wire them again, in the order that
/// the argument names.
void rewireAFanOut(benchmark::State& state) {
    constexpr int family = 10'000;
    constexpr int fanOut = 80'000;
    std::vector<std::string> patches{echoPatch("h")};
    for (int k = 0; k < fanOut / family; ++k)
        patches.push_back(countPatch("t" + std::to_string(k), family));
    const auto input = [](int i) { return "t" + std::to_string(i / family) + ".In " + std::to_string(i % family); };
    std::vector<std::string> wires;
    std::vector<int> asMade;
    for (int i = 0; i < fanOut; ++i) {
        wires.push_back(wire("h.outputStructure", input(i)));
        asMade.push_back(i);
    }
    const std::vector<int> lastFirst(asMade.rbegin(), asMade.rend());
    const auto order = static_cast<Rewiring>(state.range());
    std::vector<std::string> cues;
    for (const int i : order == Rewiring::asMadeThenAsMade ? asMade : lastFirst)
        cues.push_back(unwireCue(input(i)));
    for (const int i : order == Rewiring::lastFirstThenLastFirst ? lastFirst : asMade)
        cues.push_back(wireCue("h.outputStructure", input(i)));
    run(state, compositionOf(patches, wires, cues));
}
BENCHMARK(rewireAFanOut)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

/// `a` feeds `b` and `b` feeds `c`; then, for as many cues as the argument says, each of the patches after them is
/// wired into b by one cue and unwired by the next, which moves each into the same gap, before b.
void moveIntoOneGap(benchmark::State& state) {
    std::vector<std::string> patches{echoPatch("a"), echoPatch("b"), echoPatch("c")};
    std::vector<std::string> cues;
    for (std::int64_t j = 0; j < state.range() / 2; ++j) {
        const std::string later = "x" + std::to_string(j);
        patches.push_back(echoPatch(later));
        cues.insert(cues.end(), {wireCue(later + ".outputNumber", "b.inputIndex"), unwireCue("b.inputIndex")});
    }
    run(state, compositionOf(patches,
                             {wire("a.outputNumber", "b.inputNumber"), wire("b.outputNumber", "c.inputNumber")}, cues));
}
BENCHMARK(moveIntoOneGap)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

const Target fanOut({.what = "Wiring later patches into one that feeds 20,000 inputs / into one that feeds none",
                     .measured = "wireIntoAFanOut/20000",
                     .baseline = "wireIntoAFanOut/0",
                     .atMost = 2});
const Target unwireAsMade({.what = "Unwiring 80,000 inputs of a fan-out in the order made / last first",
                           .measured = "rewireAFanOut/1",
                           .baseline = "rewireAFanOut/0",
                           .atMost = 2});
const Target rewireLastFirst({.what = "Wiring 80,000 inputs of a fan-out again last first / in the order made",
                              .measured = "rewireAFanOut/2",
                              .baseline = "rewireAFanOut/0",
                              .atMost = 2});
// Linear is 4.
const Target gap({.what = "80,000 cues that move patches into one gap / 20,000",
                  .measured = "moveIntoOneGap/80000",
                  .baseline = "moveIntoOneGap/20000",
                  .atMost = 6});

} // namespace
