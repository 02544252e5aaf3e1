/*
 * Measures what a structure of XYZ members costs to build, hold in memory, read and send across a
 * wire. The same function of the index supplies the points throughout, so the timings work on
 * equal data. Speed is judged as a ratio of two benchmarks and memory by a counter, and the
 * targets name both as strings, which must follow any renaming.
 */
#include "benchmarks/support/Targets.h"
#include "host/api/values/VertexStructure.h"
#include "tests/support/Stage.h"

namespace {

constexpr std::size_t memberCount = 10'000;

mox::Vec3<double> pointAt(std::size_t index) {
    const auto along = static_cast<double>(index);
    return {along, 2 * along, 3 * along};
}

void sharedAllocations(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::shared_ptr<mox::Vec3<double>>> members;
        // Reserved up front, so that the baseline holds no regrowth of the vector.
        members.reserve(memberCount);
        for (std::size_t index = 0; index < memberCount; ++index)
            members.push_back(std::make_shared<mox::Vec3<double>>(pointAt(index)));
        benchmark::DoNotOptimize(members.data());
    }
}
BENCHMARK(sharedAllocations);

void build(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(xyzStructure(memberCount, pointAt));

    // The structures of the timed loop are gone by now, so the difference is what one live
    // structure holds: 1,200,000 bytes more would give 120 a member.
    const std::size_t before = heapBytes();
    const QCStructure held = xyzStructure(memberCount, pointAt);
    state.counters["bytes"] = static_cast<double>(heapBytes() - before) / memberCount;
}
BENCHMARK(build);

// The reader is a template argument, so the two ways of reading share one loop and differ in the
// call alone.
template <auto readPoint>
void read(benchmark::State& state) {
    const QCStructure structure = xyzStructure(memberCount, pointAt);
    for (auto _ : state) {
        for (std::size_t index = 0; index < memberCount; ++index)
            benchmark::DoNotOptimize(readPoint(structure, index));
    }
}
BENCHMARK(read<pointByKey>);
BENCHMARK(read<pointByPosition>);

void crossWire(benchmark::State& state) {
    Stage stage({"Probe"});
    stage.add("from", "EchoPlugIn");
    stage.add("to", "CountPlugIn");
    stage.wire("from.outputStructure", "to.In 0");
    // Built once, ahead of the loop, so that the time is that of setting the input and running the
    // frame.
    const Value structure = xyzStructure(state.range(), pointAt);
    for (auto _ : state) {
        stage.set("from.inputStructure", structure);
        stage.frame();
    }
}
BENCHMARK(crossWire)->Arg(10)->Arg(1'000'000);

const Target building({.what = "Building 10,000 XYZ members / a shared allocation each",
                       .measured = "build",
                       .baseline = "sharedAllocations",
                       .atMost = 3});
const Target memory({.what = "Bytes an XYZ member", .measured = "build", .counter = "bytes", .atMost = 160});
const Target reading({.what = "Reading points by key / by position",
                      .measured = "read<pointByKey>",
                      .baseline = "read<pointByPosition>",
                      .atMost = 2});
// The same cost, give or take the noise of a measurement.
const Target crossing({.what = "Crossing a wire with 1,000,000 members / with 10",
                       .measured = "crossWire/1000000",
                       .baseline = "crossWire/10",
                       .atMost = 1.1});

} // namespace
