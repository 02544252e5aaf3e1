#include "benchmarks/support/Targets.h"
#include "host/api/graphics/OpenGL.h"
#include "particles/patches/renderers/SceneVertices.h"
#include "tests/particles/patches/ParticleStage.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace {

/// Freed memory stays with the process. Otherwise the baselines would mostly measure page faults, and flatter the
/// patches.
[[maybe_unused]] const bool isHeapKept = mallopt(M_TRIM_THRESHOLD, -1) && mallopt(M_MMAP_MAX, 0);

/// An OpenGL context starts threads, as it does in the host, and from a process's second thread on, the allocator and
/// shared pointers take their locked paths for good. Every benchmark here runs so from the start, and none is measured
/// by whether a context was made before it.
[[maybe_unused]] const bool isMultiThreaded = [] {
    std::thread([] {}).join();
    return true;
}();

constexpr int population = 100'000;
constexpr double frameTime = 1.0 / 60;

/// A scene of `population` particles that drift slowly within the view and never die.
class Cloud : public ParticleStage {
public:
    explicit Cloud(const Options& options = {}) : ParticleStage(options) {
        emit("ParticleParticlePatch", {{"inputRate", population}, {"inputMaxCount", population}},
             {{"inputAgeLimit", 1e10}});
        place("gravity", "ParticleForceGravityPatch", {{"inputGy", 0}});
        click("emitter", "updateChildOperators", plus);
        scatter("location", 3, 0.5, "emitter.Child Operator 1");
        scatter("velocity", 4, 0.001, "emitter.Child Operator 2");
        frames(61);
    }

    /// Runs one patch's frame and nothing else.
    void visit(Node& node) { node.visit(composition().context(), m_time += frameTime); }

private:
    void scatter(const std::string& id, int type, double reach, const std::string& port) {
        add(id, "ParticleOperatorVectorRandomPatch", {{"inputType", type}});
        for (const char* axis : {"X", "Y", "Z"}) {
            set(id + ".inputMin" + axis, -reach);
            set(id + ".inputMax" + axis, reach);
        }
        wire(id + ".outputOperator", port);
    }

    double m_time = 1;
};

/// One for both sides of the ratio: where the particles lie in memory matters more than anything that the patch does.
Cloud& steppedCloud() {
    static Cloud cloud;
    return cloud;
}

void scenePatchFrame(benchmark::State& state) {
    Cloud& cloud = steppedCloud();
    for (auto _ : state)
        cloud.visit(cloud.patch("scene"));
}
BENCHMARK(scenePatchFrame);

void bareStep(benchmark::State& state) {
    ZEP_SceneBox& scene = steppedCloud().scene();
    for (auto _ : state)
        scene.step(30, 20, 1, frameTime);
}
BENCHMARK(bareStep);

using Clock = std::chrono::steady_clock;

/// Seconds that `work` takes.
template <class Work>
double secondsOf(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A shared allocation for each of a frame's records, all alive at once as the patch's are.
template <std::size_t fields>
class SharedRecords {
public:
    explicit SharedRecords(std::size_t count) : m_records(count) {}

    void remake() {
        std::ranges::fill(m_records, nullptr);
        std::ranges::generate(m_records, [] { return std::make_shared<Record>(); });
        benchmark::DoNotOptimize(m_records.data());
    }

private:
    using Record = std::array<double, fields>;
    std::vector<std::shared_ptr<Record>> m_records;
};

/// The patch's frames, each followed by remaking a shared record of as many fields for each vertex, so that both meet
/// the same heap and the same load on the machine. The time is the patch's; "ratio" is a vertex's to a record's in the
/// fastest of these pairs, since whatever else the machine does can only add time.
template <std::size_t fields>
void structureFrame(benchmark::State& state) {
    Cloud cloud;
    cloud.render("ParticleRenderToStructurePatch", {{"inputStructureType", state.range(0)}});
    cloud.frames(2);
    const std::size_t vertices = cloud.structure("draw.outputStructure").count();
    SharedRecords<fields> records(vertices);
    records.remake();
    double fastestPair = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const double frame = secondsOf([&] { cloud.visit(cloud.patch("draw")); });
        state.SetIterationTime(frame);
        const double remaking = secondsOf([&] { records.remake(); });
        if (frame + remaking < fastestPair) {
            fastestPair = frame + remaking;
            state.counters["ratio"] = frame / remaking;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vertices));
}
BENCHMARK(structureFrame<7>)->Name("structureFrame")->Arg(0)->UseManualTime(); // XYZRGBA
BENCHMARK(structureFrame<9>)->Name("structureFrame")->Arg(3)->UseManualTime(); // XYZUVRGBA

// Shapes of a pixel or two, so that filling them hides as little as may be of the patch's own work.
const Stage::Options screen{.width = 960, .height = 540};
constexpr float pointPixels = 1;
constexpr float quadWidth = 0.003f;

void bufferObjectFrame(benchmark::State& state) {
    const bool isPoints = state.range(0) == 0;
    Cloud cloud(screen);
    cloud.render(
        "ParticleRendererVBOPatch",
        {{"inputRenderType", state.range(0)}, {"inputSize", isPoints ? pointPixels : quadWidth}, {"inputDepth", 0}});
    cloud.frames(2);
    glFinish();
    for (auto _ : state) {
        cloud.visit(cloud.patch("draw"));
        glFinish();
    }
}
BENCHMARK(bufferObjectFrame)->Arg(0)->Arg(3);

template <class Element>
void upload(GLuint buffer, std::span<const Element> elements, GLenum array) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(elements.size_bytes()), elements.data(), GL_STREAM_DRAW);
    glEnableClientState(array);
}

void bareUploadAndDraw(benchmark::State& state) {
    const bool isPoints = state.range(0) == 0;
    Cloud cloud(screen);
    SceneVertices vertices;
    vertices.build(cloud.scene(), isPoints ? ItemShape::point : ItemShape::quad, quadWidth);
    std::vector<TexCoord> texCoords;
    while (texCoords.size() < vertices.count())
        texCoords.insert(texCoords.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    setCapability(GL_POINT_SMOOTH, isPoints);
    glPointSize(pointPixels);

    const auto draw = [&] {
        upload(buffers[0], vertices.positions(), GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        upload(buffers[1], vertices.colors(), GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, nullptr);
        if (!isPoints) {
            upload<TexCoord>(buffers[2], texCoords, GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        }
        glDrawArrays(isPoints ? GL_POINTS : GL_QUADS, 0, static_cast<GLsizei>(vertices.count()));
        glFinish();
    };
    draw(); // The first one compiles shaders.
    for (auto _ : state)
        draw();
}
BENCHMARK(bareUploadAndDraw)->Arg(0)->Arg(3);

const Target targets[] = {
    Target({.what = "Buffer-object renderer, 100,000 points: frame / bare upload and draw",
            .measured = "bufferObjectFrame/0",
            .baseline = "bareUploadAndDraw/0",
            .atMost = 1.4}),
    Target({.what = "Buffer-object renderer, 100,000 quads: frame / bare upload and draw",
            .measured = "bufferObjectFrame/3",
            .baseline = "bareUploadAndDraw/3",
            .atMost = 1.4}),
    Target({.what = "Structure renderer, 100,000 points: vertex / shared allocation",
            .measured = "structureFrame/0",
            .counter = "ratio",
            .atMost = 4}),
    Target({.what = "Structure renderer, 100,000 quads: vertex / shared allocation",
            .measured = "structureFrame/3",
            .counter = "ratio",
            .atMost = 4}),
    Target({.what = "Scene patch, 100,000 particles: frame / bare step",
            .measured = "scenePatchFrame",
            .baseline = "bareStep",
            .atMost = 1.1}),
};

} // namespace
