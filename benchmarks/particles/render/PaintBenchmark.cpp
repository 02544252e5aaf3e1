/*
 * Measures how much the particle renderer adds to the bare sending of quads, for each draw order
 * and alignment, and counts its heap allocations. The benchmarks share one cloud of particles, its
 * canvas and its renderer, so each sets the alignment, and the order where it matters, before it
 * draws. The baseline works out the same sprites ahead of time and then only sends them. The
 * targets pair the two by names built from the same argument numbers as the registrations.
 */
#include "benchmarks/support/Targets.h"
#include "host/runtime/Canvas.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/render/ZEP_GlRenderer.h"
#include "particles/render/ZEP_Sprite.h"
#include "tests/support/AllocationCount.h"

#include <random>

namespace {

constexpr int particleCount = 100'000;
constexpr int orderCount = 4;
constexpr int alignmentCount = 5;

/// Moving, turned particles of a pixel or two, all in view, in an octree.
class Cloud {
public:
    /// Ready for a frame of additive particles.
    static Cloud& shared(int align) {
        // Built on first use and kept, so the settings of one benchmark are still there when the
        // next begins; the alignment is therefore set on every call.
        static Cloud cloud;
        cloud.renderer.m_renderClass.m_align = align;
        cloud.m_canvas->beginFrame();
        glEnable(GL_BLEND);
        // The drawn colour is added to what is there, unscaled by alpha, so a colour must come
        // already multiplied by its alpha.
        glBlendFunc(GL_ONE, GL_ONE);
        return cloud;
    }

    ZEP_SceneBox scene;
    ZEP_GlRenderer renderer{&scene};

private:
    Cloud() {
        std::mt19937 generator(1);
        const auto draw = [&] { return std::uniform_real_distribution<float>(-1, 1)(generator); };
        for (int index = 0; index < particleCount; ++index) {
            // Held by pointer, so that a particle's address, which the scene is given, stays valid
            // while the vector grows.
            ZEP_Particle2& particle = *m_particles.emplace_back(std::make_unique<ZEP_Particle2>());
            particle.m_location = Vector3f{draw(), draw(), draw()} * 0.5f;
            particle.m_velocity = {draw(), draw(), draw()};
            // A draw from -1 to 1 becomes a red from 0 to 1.
            particle.m_color = {0.5f + draw() / 2, 0.5f, 0.2f, 0.5f, 0.5f};
            particle.m_rotation = 3 * draw();
            particle.m_size = 0.004f;
            scene.addNewObject(&particle);
        }
        // The time step is 0, so the scene can sort the particles into its octree without moving
        // them, though they keep their velocities.
        scene.step(/*splitThreshold=*/30, /*collapseThreshold=*/20, /*recursionLevels=*/2, 0);
    }

    std::shared_ptr<Canvas> m_canvas = std::make_shared<Canvas>(640, 480);
    std::vector<std::unique_ptr<ZEP_Particle2>> m_particles;
};

void paint(benchmark::State& state) {
    ZEP_GlRenderer& renderer = Cloud::shared(int(state.range(1))).renderer;
    renderer.setInt("renderorder", int(state.range(0)));
    for (auto _ : state) {
        renderer.paintGL(false);
        // Waits until the drawing is done; otherwise an iteration could end with its work still
        // queued. Processor time would leave out such waiting, hence UseRealTime.
        glFinish();
    }
}
// The first argument is the order and the second the alignment, so paint/2/3 is order 2 with
// alignment 3.
BENCHMARK(paint)
    ->ArgsProduct({benchmark::CreateDenseRange(0, orderCount - 1, 1),
                   benchmark::CreateDenseRange(0, alignmentCount - 1, 1)})
    ->UseRealTime();

void sendReadyMade(benchmark::State& state) {
    struct Quad {
        std::array<float, 4> color;
        std::array<Vector3f, 4> corners;
    };
    const Cloud& cloud = Cloud::shared(int(state.range(0)));
    std::vector<Quad> quads;
    // Positions and colours are worked out before the timed loop, which leaves only the sending of
    // vertices in the baseline.
    cloud.scene.visitObjects([&](const ZEP_Object* object) {
        const auto [r, g, b, a, t] = object->m_color;
        const ZEP_Sprite sprite(*object, cloud.renderer.m_renderClass, object->m_size);
        // With a and t both 0.5, a green of 0.5 is stored as 0.25, and the alpha as (1 - 0.5) *
        // 0.5 = 0.25.
        Quad& quad = quads.emplace_back(Quad{{r * a, g * a, b * a, (1 - t) * a}});
        for (std::size_t corner = 0; corner < quad.corners.size(); ++corner)
            quad.corners[corner] = sprite.at(zepQuadCorners[corner]);
    });

    for (auto _ : state) {
        glBegin(GL_QUADS);
        for (const Quad& quad : quads) {
            glColor4fv(quad.color.data());
            for (const Vector3f& corner : quad.corners)
                glVertex3fv(&corner.x);
        }
        glEnd();
        glFinish();
    }
}
BENCHMARK(sendReadyMade)->DenseRange(0, alignmentCount - 1)->UseRealTime();

void recordAllocations(benchmark::State& state) {
    Cloud& cloud = Cloud::shared(int(ZEP_Alignment::acrossView));
    const auto drawRecords = [&] {
        cloud.scene.visitObjects([&](const ZEP_Object* object) { cloud.renderer.renderVisualInfo(object); });
    };
    cloud.renderer.beginFrame();
    drawRecords(); // The driver compiles its shaders.
    for (auto _ : state)
        state.counters["allocations"] += double(allocationsOf(drawRecords));
    cloud.renderer.endFrame();
}
// The counter adds up over iterations, so a single one keeps it the count for one pass over the
// records.
BENCHMARK(recordAllocations)->Iterations(1);

std::vector<Target> paintTargets() {
    std::vector<Target> targets;
    for (int order = 0; order < orderCount; ++order) {
        // Relies on the sorted orders coming last in the enumeration. They are allowed twice the
        // baseline's time, since sorting is work that the baseline does not do.
        const bool isSorted = ZEP_GlRenderer::Order(order) >= ZEP_GlRenderer::Order::objectsFarToNear;
        for (int align = 0; align < alignmentCount; ++align) {
            const std::string orderText = std::to_string(order);
            const std::string alignText = std::to_string(align);
            targets.push_back(
                Target({.what = "paintGL in order " + orderText + ", alignment " + alignText + " / ready-made quads",
                        .measured = "paint/" + orderText + "/" + alignText,
                        .baseline = "sendReadyMade/" + alignText,
                        .atMost = isSorted ? 2 : 1.5}));
        }
    }
    return targets;
}

const std::vector<Target> paintSpeeds = paintTargets();
const Target noAllocations({.what = "Allocations of renderVisualInfo for 100,000 records",
                            .measured = "recordAllocations",
                            .counter = "allocations",
                            .atMost = 0});

} // namespace
