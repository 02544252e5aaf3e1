/*
 * Times geometry code against clipping the same outlines and limits each ratio. Functions with a
 * static local build an outline at its first use and keep it for later repetitions. The timed
 * functions hand it to QVGeom or straight to Clipper, keep the last result and report an error if
 * that is empty or refused. The goals at namespace scope name their two benchmarks as text, so a
 * renamed function or a changed argument must be changed in those strings too, or the goal finds
 * no measurement.
 */
#include "benchmarks/support/Targets.h"
#include "physics/geometry/Crossings.h"
#include "physics/geometry/Grid.h"
#include "physics/geometry/QVGeom.h"
#include "tests/physics/geometry/NoisyCircle.h"
#include "tests/physics/geometry/SpiralBand.h"

#include <map>
#include <string>
#include <vector>

namespace {

/// 50,000 teeth, each 0.0004 wide and 0.5 tall, narrower than the grid, on a bar: 100,003 points, no crossing.
const QVPointList& comb() {
    static const QVPointList points = [] {
        constexpr int teeth = 50'000;
        constexpr double width = 0.0004;
        QVPointList comb;
        // Tooth i adds its left foot and its peak, half a width further on; the next tooth's left
        // foot ends it. Tooth 2 adds (0.0008, 0) and (0.001, 0.5).
        for (int i = 0; i < teeth; ++i)
            comb.insert(comb.end(), {{i * width, 0}, {(i + 0.5) * width, 0.5}});
        // The last tooth still lacks its right foot, at x = 50,000 * 0.0004 = 20. The two points
        // after it form the underside of the bar.
        comb.insert(comb.end(), {{teeth * width, 0}, {teeth * width, -0.1}, {0, -0.1}});
        return comb;
    }();
    return points;
}

/// What the triangulation pays before it clips.
void combGuard(benchmark::State& state) {
    bool refused = false;
    for (auto _ : state) {
        // The conversion to the grid is part of the measured cost. It may yield nothing, so the
        // path is tested before it is dereferenced.
        const std::optional<ClipperLib::Path> path = onGrid(comb());
        refused = !path || crossesItselfMoreThan(*path, QVGeom::maxCrossings);
    }
    if (refused)
        state.SkipWithError("the comb was refused");
}
BENCHMARK(combGuard)->Unit(benchmark::kMillisecond);

void combClip(benchmark::State& state) {
    // Outlives the loop, so that a clip without polygons is reported as an error and does not pass
    // for a fast run.
    std::size_t polygons = 0;
    for (auto _ : state)
        polygons = QVGeom::clip(&comb(), &comb(), QVGeom::ClipOperation::intersect, QVGeom::FillRule::nonZero)->size();
    if (polygons == 0)
        state.SkipWithError("the comb clipped to nothing");
}
BENCHMARK(combClip)->Unit(benchmark::kMillisecond);

// A limit of 1 means that the guard may take no longer than the clipping that it precedes.
const Target guard({.what = "Crossing guard on a comb of 100,000 points / clipping it",
                    .measured = "combGuard",
                    .baseline = "combClip",
                    .atMost = 1});

/// Spikes narrower than the grid, which cross each other there: 4,000 points on a circle of radius 0.5.
const QVPointList& noisy() {
    static const QVPointList circle = noisyCircle(4000, 0.5);
    return circle;
}

/// Clipper's own intersection of an outline with itself on the grid, and nothing else.
std::size_t clipperPolygons(const QVPointList& outline) {
    // value() throws if the outline could not be put on the grid. timeClip calls this function
    // inside its loop, so the conversion counts towards the baseline.
    const ClipperLib::Path path = onGrid(outline).value();
    ClipperLib::Clipper clipper;
    // The same closed path is both subject and clip, so under the nonzero rule the result is the
    // area that the outline itself fills.
    clipper.AddPath(path, ClipperLib::ptSubject, true);
    clipper.AddPath(path, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero);
    return solution.size();
}

/// The baseline of a triangulation: clipping the same outline.
void timeClip(benchmark::State& state, const QVPointList& outline) {
    std::size_t polygons = 0;
    for (auto _ : state)
        polygons = clipperPolygons(outline);
    if (polygons == 0)
        state.SkipWithError("the outline clipped to nothing");
}

// The measured side of the fill goals. The outline arrives ready made, because the callers'
// arguments are evaluated before the timed loop starts.
void timeTriangulate(benchmark::State& state, const QVPointList& outline) {
    std::size_t corners = 0;
    for (auto _ : state)
        corners = QVGeom::triangulate(outline).size();
    if (corners == 0)
        state.SkipWithError("the outline gave no triangles");
}

void noisyCircleClip(benchmark::State& state) {
    timeClip(state, noisy());
}
BENCHMARK(noisyCircleClip)->Unit(benchmark::kMillisecond);

void noisyCircleTriangulate(benchmark::State& state) {
    timeTriangulate(state, noisy());
}
BENCHMARK(noisyCircleTriangulate)->Unit(benchmark::kMillisecond);

// The 0.02 s keep a short baseline from making the limit too strict. If clipping takes 10 ms, they
// are worth 0.02 / 0.01 = 2 more times, so triangulating may take up to 5 times as long.
const Target noisyFill({.what = "Triangulating a noisy circle of 4,000 points / clipping it",
                        .measured = "noisyCircleTriangulate",
                        .baseline = "noisyCircleClip",
                        .atMost = 3,
                        .plusSeconds = 0.02});

/// Dense noisy circles, whose spikes run back along rows of the grid. Each takes a few tenths of a second.
constexpr int denseCircles = 30;

const QVPointList& dense(std::int64_t index) {
    // The first call builds the whole set, whichever index it asks for. at() throws for an index
    // outside 0 to 29, so the DenseRange of both benchmarks has to stay within denseCircles.
    static const std::vector<QVPointList> circles = [] {
        std::vector<QVPointList> all;
        for (int i = 0; i < denseCircles; ++i)
            all.push_back(denseNoisyCircle(std::uint32_t(i)));
        return all;
    }();
    return circles.at(std::size_t(index));
}

void denseCircleClip(benchmark::State& state) {
    timeClip(state, dense(state.range(0)));
}
// The counts set here replace the command line's defaults: each circle is clipped once in a run,
// in three runs, and the reporter keeps the fastest.
BENCHMARK(denseCircleClip)
    ->DenseRange(0, denseCircles - 1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void denseCircleTriangulate(benchmark::State& state) {
    timeTriangulate(state, dense(state.range(0)));
}
BENCHMARK(denseCircleTriangulate)
    ->DenseRange(0, denseCircles - 1)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

/// The slowest of them meets it when each does.
const std::vector<Target> denseFill = [] {
    std::vector<Target> targets;
    // One goal for each circle. The names join function and argument with a slash, as the reporter
    // does: circle 7 divides denseCircleTriangulate/7 by denseCircleClip/7.
    for (int i = 0; i < denseCircles; ++i) {
        const std::string index = std::to_string(i);
        targets.emplace_back(Goal{.what = "Triangulating dense noisy circle " + index + " / clipping it",
                                  .measured = "denseCircleTriangulate/" + index,
                                  .baseline = "denseCircleClip/" + index,
                                  .atMost = 3,
                                  .plusSeconds = 0.02});
    }
    return targets;
}();

/// Bands 0.02 wide wound 20, 40 and 80 times: simple polygons of 4,002, 8,002 and 16,002 points, whose triangulation
/// once took time that grew with the cube of the points.
const QVPointList& spiral(std::int64_t turns) {
    // The keys must cover the values given to Arg below, since at() throws for any other number of
    // turns.
    static const std::map<std::int64_t, QVPointList> bands{
        {20, spiralBand(20)}, {40, spiralBand(40)}, {80, spiralBand(80)}};
    return bands.at(turns);
}

void spiralClip(benchmark::State& state) {
    timeClip(state, spiral(state.range(0)));
}
BENCHMARK(spiralClip)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void spiralTriangulate(benchmark::State& state) {
    timeTriangulate(state, spiral(state.range(0)));
}
BENCHMARK(spiralTriangulate)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

const std::vector<Target> spiralFill = [] {
    std::vector<Target> targets;
    // Text, because the turns serve only to build names here. They must match the Arg values
    // above.
    for (const char* turns : {"20", "40", "80"}) {
        targets.emplace_back(
            Goal{.what = std::string("Triangulating a spiral band of ") + turns + " turns / clipping it",
                 .measured = std::string("spiralTriangulate/") + turns,
                 .baseline = std::string("spiralClip/") + turns,
                 .atMost = 3,
                 .plusSeconds = 0.02});
    }
    return targets;
}();

} // namespace
