/*
 * Measures structure patches, a CSV import and the property list parser, mostly as ratios to a
 * simple baseline. The patches go through runPatch, which warms a stage up, times whole frames,
 * checks the size of the output and reports time and allocations per member. The parser is timed
 * on lists that refer to the same objects many times, in pairs that differ in one respect, such as
 * depth or the place of a long text. The goals at the end pick their results by benchmark name,
 * arguments included.
 */
#include "benchmarks/support/Targets.h"
#include "host/api/values/VertexStructure.h"
#include "structures/formats/PropertyList.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/BinaryPropertyLists.h"
#include "tests/support/Stage.h"
#include "tests/support/TemporaryFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Also the number of items of the baseline, so that both sides of a ratio are costs for one point.
constexpr std::size_t pointCount = 10'000;
constexpr std::size_t csvNumbers = 1'000'000;
constexpr int warmUpFrames = 8; // Until the heap has grown, a frame mostly waits for the kernel to hand out pages.

QCStructure spiral() {
    return xyzStructure(pointCount, [](std::size_t i) {
        const auto t = static_cast<double>(i);
        return mox::Vec3<double>{std::cos(t), std::sin(t), t};
    });
}

/// Runs one patch a frame per iteration, each time with `inputs` set anew.
void runPatch(benchmark::State& state, const std::string& word, const Stage::Inputs& inputs, std::size_t members) {
    // word completes the class name: "Merge" loads _Halvo_Structure_MergePlugIn. members is the
    // size the output must have.
    Stage stage({"Lattiq"});
    stage.add("patch", "_Halvo_Structure_" + word + "PlugIn");
    const auto frame = [&] {
        // Setting the inputs falls within the timed iteration but outside the allocation count,
        // which covers the frame alone.
        for (const auto& [key, value] : inputs)
            stage.set("patch." + key, value);
        return allocationsOf([&] { stage.frame(); });
    };
    for (int i = 0; i < warmUpFrames; ++i)
        frame();
    // Holds the count of the last iteration, not a sum, so it is divided by the members of one
    // frame.
    std::size_t allocations = 0;
    for (auto _ : state)
        allocations = frame();
    if (stage.structure("patch.outputStructure").count() != members)
        state.SkipWithError("the output has the wrong number of members");
    // Makes the reporter compare seconds per member instead of seconds per frame.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(members));
    state.counters["allocations per member"] = static_cast<double>(allocations) / static_cast<double>(members);
}

void sharedAllocations(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop, so that freeing the points is timed as well as allocating
        // them.
        std::vector<std::shared_ptr<mox::Vec3<double>>> points(pointCount);
        for (auto& point : points)
            point = std::make_shared<mox::Vec3<double>>();
        // Keeps the compiler from dropping allocations that nothing reads.
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}
BENCHMARK(sharedAllocations);

void transform(benchmark::State& state) {
    runPatch(state, "Transform", {{"inputStructure", spiral()}}, pointCount);
}
BENCHMARK(transform);

void math3D(benchmark::State& state) {
    runPatch(state, "MATH_3D", {{"inputStructureA", spiral()}, {"inputStructureB", spiral()}, {"inputOperand", 3}},
             pointCount);
}
BENCHMARK(math3D);

void smooth(benchmark::State& state) {
    runPatch(state, "Smooth", {{"inputStructure", spiral()}, {"inputDuration", 5}}, pointCount);
}
BENCHMARK(smooth);

void merge(benchmark::State& state) {
    // Two inputs of 10,000 points make 20,000 members.
    runPatch(state, "Merge", {{"Structure_0", spiral()}, {"Structure_1", spiral()}}, 2 * pointCount);
}
BENCHMARK(merge);

void colourList(benchmark::State& state) {
    const auto width = static_cast<std::size_t>(state.range(0));
    const auto height = static_cast<std::size_t>(state.range(1));
    const auto image = std::make_shared<QCImage>(width, height, std::vector<PixelRGBAf>(width * height));
    // The items are pixels, 3,072 or 307,200, so the goal on the two sizes compares the cost of
    // one pixel and would show growth faster than linear.
    runPatch(state, "ImageToColorArray", {{"inputImage", image}}, width * height);
}
BENCHMARK(colourList)->Args({64, 48})->Args({640, 480});

const std::string& csvRow() {
    static const std::string row = [] {
        std::string text;
        // Six decimals and a comma for each number: i = 1 adds "84.147098,".
        for (std::size_t i = 0; i < csvNumbers; ++i)
            text += std::to_string(100 * std::sin(static_cast<double>(i))) + ',';
        // Turns the last comma into the end of the row. strtodLoop needs a character there too.
        text.back() = '\n';
        return text;
    }();
    return row;
}

void strtodLoop(benchmark::State& state) {
    const std::string& row = csvRow();
    for (auto _ : state) {
        char* end = nullptr;
        // Each number has exactly one character after it, which end + 1 skips. After the last
        // number that is the line break, so next lands on the terminating zero and the loop ends.
        for (const char* next = row.c_str(); *next; next = end + 1)
            benchmark::DoNotOptimize(std::strtod(next, &end));
    }
}
BENCHMARK(strtodLoop);

/// Keeps what the parser prints on every import out of the report.
class SilencedOutput {
public:
    SilencedOutput() { redirectTo(open("/dev/null", O_WRONLY)); }
    ~SilencedOutput() { redirectTo(m_output); }

private:
    static void redirectTo(int descriptor) {
        // Text still in the buffer must go out before the switch, or it would end up at the new
        // destination.
        std::fflush(stdout);
        dup2(descriptor, STDOUT_FILENO);
        // Standard output is a duplicate by now, so the descriptor passed in is no longer needed.
        // The destructor closes m_output in the same way.
        close(descriptor);
    }

    // Initialised before the constructor's body redirects the output, so it refers to the original
    // one.
    int m_output = dup(STDOUT_FILENO);
};

void csvImport(benchmark::State& state) {
    // Declared first and therefore destroyed last: the output comes back after the stage and the
    // folder are gone.
    const SilencedOutput silence;
    const TemporaryFolder folder;
    Stage stage({"Lattiq"});
    stage.add("patch", "_Halvo_Structure_CSV_to_VertexPlugIn", {{"inputPath", folder.write("mesh.csv", csvRow())}});
    int scale = 0;
    for (auto _ : state) {
        // A new scale on each frame, so that no two frames have the same inputs and an earlier
        // result cannot be reused.
        stage.set("patch.inputScale", ++scale);
        stage.frame();
    }
    // Three numbers make a vertex: 1,000,000 / 3 = 333,333, with one number left over.
    if (stage.structure("patch.outputStructure").count() != csvNumbers / 3)
        state.SkipWithError("the output has the wrong number of members");
}
BENCHMARK(csvImport);

void readPropertyLists(benchmark::State& state, const std::string& list) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parsePropertyList(list));
    // One more parse, outside the timing, so that a list refused at once does not count as a fast
    // one.
    if (!parsePropertyList(list))
        state.SkipWithError("the list was not read");
}

/// 7,174,679 nodes on 240 levels: 224 arrays of one item, then 14 levels that each hold the next three times.
void deepSharedList(benchmark::State& state) {
    readPropertyLists(state, binaryTriples(224, 14));
}
BENCHMARK(deepSharedList);

/// The same nodes on 2 levels: a root of 3,587,339 members that share one key and one value.
void flatSharedList(benchmark::State& state) {
    // One root, and a key and a value for each member: 1 + 2 * 3,587,339 = 7,174,679 nodes.
    constexpr std::size_t members = 3'587'339;
    // The words refer to objects by their place in the list below: 0 is the key, 1 the value, and
    // the root comes last.
    const std::string root = binaryContainer('\xDF', members, repeated(word(0), members) + repeated(word(1), members));
    readPropertyLists(state, binaryObjects({{'\x51', 'a'}, "\x09", root}));
}
BENCHMARK(flatSharedList);

/// 510 dictionaries that refer to the same 33 keys and values, one of them a text of 1 MiB: 510 MiB as a tree.
std::string sharedTextList(bool isKey) {
    const std::string text(std::size_t{1} << 20, 'k');
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // 32 short pairs, key0 to key31. The long text goes into the 33rd.
    for (char field = 0; field < 32; ++field) {
        keys.push_back(binaryText("key" + std::to_string(field)));
        values.push_back({'\x10', field});
    }
    // The text of 1 MiB is either the last key or the last value, and the other half of that pair
    // is short. Both lists thus have the same shape and nearly the same size, and the ratio shows
    // what a long key costs beyond a long value.
    keys.push_back(binaryText(isKey ? text : "text"));
    values.push_back(isKey ? "\x09" : binaryText(text));
    return binarySharedDictionaries(510, keys, values);
}

void sharedLongKey(benchmark::State& state) {
    readPropertyLists(state, sharedTextList(true));
}
BENCHMARK(sharedLongKey);

void sharedLongValue(benchmark::State& state) {
    readPropertyLists(state, sharedTextList(false));
}
BENCHMARK(sharedLongValue);

const Target targets[]{
    Target({.what = "Transform of 10,000 points / a shared allocation for each",
            .measured = "transform",
            .baseline = "sharedAllocations",
            .atMost = 5}),
    Target({.what = "3-D arithmetic on 10,000 points / a shared allocation for each",
            .measured = "math3D",
            .baseline = "sharedAllocations",
            .atMost = 5}),
    Target({.what = "Smoothing of 10,000 points / a shared allocation for each",
            .measured = "smooth",
            .baseline = "sharedAllocations",
            .atMost = 5}),
    Target({.what = "Merge: allocations per member",
            .measured = "merge",
            .counter = "allocations per member",
            .atMost = 0.001}),
    Target({.what = "Colour list, cost per member: 640 x 480 / 64 x 48",
            .measured = "colourList/640/480",
            .baseline = "colourList/64/48",
            .atMost = 2}),
    Target({.what = "Import of 1,000,000 numbers from a CSV row / a bare strtod loop",
            .measured = "csvImport",
            .baseline = "strtodLoop",
            .atMost = 3}),
    Target({.what = "Binary list of 7.2 million shared nodes: on 240 levels / on 2",
            .measured = "deepSharedList",
            .baseline = "flatSharedList",
            .atMost = 1.5}),
    Target({.what = "510 dictionaries that share a key of 1 MiB / that share it as a value",
            .measured = "sharedLongKey",
            .baseline = "sharedLongValue",
            .atMost = 2}),
};

} // namespace
