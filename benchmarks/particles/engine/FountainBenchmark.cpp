/*
 * Measures the time and memory of a particle scene in its steady state, where births balance
 * deaths. A fountain joins an emitter and gravity in one scene and runs for several lifetimes
 * before it is handed over, so the benchmarks never see it fill. Its step is set against a bare
 * loop that does similar arithmetic over an array, and against itself at other populations. Memory
 * is read from the heap around a fresh fountain, once steady and again five lifetimes later.
 */
#include "benchmarks/support/Targets.h"
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/forces/ZEP_Gravity.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "particles/engine/values/ZEP_ValueRandom.h"

#include <map>

namespace {

constexpr float dt = 1.0f / 60;
constexpr float life = 2;
// This is life / dt, 2 s at 60 steps a second, and has to be changed along with either of them.
constexpr int stepsPerLife = 120;
constexpr Vector3f gravity{0, -9.8f, 0};
const ZEP_RgbaTable ramp{
    {1, 0.8f, 1, 0.5f, 0.5f}, {0.8f, 1, 1, 0.5f, 0.5f}, {1, 1, 0.8f, 0.5f, 0.5f}, {1, 1, 1, 0, 0.5f}};

/// A scene in which about `population` particles are alive, as many dying in each step as are born.
class Fountain {
public:
    // For 100,000 the emitter is given 0.75 * 100,000 / 2 = 37,500. The number alive need not
    // match the argument exactly, so the benchmarks divide by population() instead.
    explicit Fountain(int population) : m_emitter(prototype(), 0.75f * static_cast<float>(population) / life) {
        auto spray = std::make_unique<ZEP_ValueRandomVector3>();
        spray->m_min = {-2, 6, -2};
        spray->m_max = {2, 10, 2};
        auto launch = std::make_shared<ZEP_ValueOperator>();
        launch->setKeyValue("velocity", std::move(spray));
        m_emitter.m_childOps.appendOperator(launch, "Child Operator 1");
        // The scene is given the addresses of members, so a fountain must stay where it was
        // constructed.
        m_scene.addNewObject(&m_emitter);
        m_scene.addNewObject(&m_gravity);
        // 360 steps, or three lifetimes, so that the first particles have long since died and
        // deaths keep pace with births.
        run(3 * stepsPerLife);
    }

    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            m_scene.step(30, 20, 1, dt);
    }

    int population() const { return m_scene.countObjects(); }

private:
    static std::shared_ptr<ZEP_Object> prototype() {
        auto particle = std::make_shared<ZEP_Particle2>();
        particle->m_ageLimit = life;
        ZEP_ValueLooks looks;
        looks.setLooks(std::make_unique<ZEP_LooksColorTable>(ramp));
        particle->setValue("looks", &looks);
        return particle;
    }

    ZEP_SceneBox m_scene;
    ZEP_Emitter m_emitter;
    ZEP_Gravity m_gravity{gravity.x, gravity.y, gravity.z};
};

void fountainStep(benchmark::State& state) {
    static std::map<int, Fountain> fountains; // Filling one takes far longer than measuring it.
    const auto population = static_cast<int>(state.range(0));
    // The first population is the key and the second the constructor's argument. A later call with
    // the same key gets the fountain already there, and a map's nodes do not move when others are
    // added.
    Fountain& fountain = fountains.try_emplace(population, population).first->second;
    std::int64_t particles = 0;
    for (auto _ : state) {
        fountain.run(1);
        // Summed after each step, because the population wavers and the items must be the
        // particles really stepped.
        particles += fountain.population();
    }
    state.SetItemsProcessed(particles);
}
BENCHMARK(fountainStep)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);

void plainArrayStep(benchmark::State& state) {
    struct Record : ZEP_ParticleVisualInfo {
        float age = 0;
        float ageLimit = life;
        float mass = 1;
    };
    std::vector<Record> records(100'000);
    // Ages are spread evenly over a lifetime, record 50,000 starting at 1 s, so that about as many
    // records wrap round in one step as in another.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].age = life * static_cast<float>(i) / static_cast<float>(records.size());
    for (auto _ : state) {
        for (Record& record : records) {
            record.m_velocity += record.mass * gravity * dt;
            record.m_location += record.m_velocity * dt;
            record.age += dt;
            // Subtracting the limit keeps the overshoot, so the ages stay spread out: 2.01 becomes
            // 0.01, not 0.
            if (record.age > record.ageLimit)
                record.age -= record.ageLimit;
            record.m_color = ramp.getColor(record.age / record.ageLimit);
        }
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(records));
}
BENCHMARK(plainArrayStep);

void fountainMemory(benchmark::State& state) {
    for (auto _ : state) {
        // Converted before subtracting, since a heap that shrank would wrap round in unsigned
        // arithmetic.
        const auto start = static_cast<double>(heapBytes());
        Fountain fountain(100'000);
        const double steady = static_cast<double>(heapBytes()) - start;
        state.counters["bytes"] = steady / fountain.population();
        fountain.run(5 * stepsPerLife);
        // Both readings are relative to the start, so 1 means no growth, and 40.4 MB after a
        // steady 40 MB gives 1.01.
        state.counters["growth"] = (static_cast<double>(heapBytes()) - start) / steady;
    }
}
BENCHMARK(fountainMemory)->Iterations(1)->Repetitions(1);

const Target stepCost({.what = "Fountain of 100,000: scene step / loop over a plain array",
                       .measured = "fountainStep/100000",
                       .baseline = "plainArrayStep",
                       .atMost = 10});
const Target scaling({.what = "Fountain: cost per particle at 1,000,000 / at 10,000",
                      .measured = "fountainStep/1000000",
                      .baseline = "fountainStep/10000",
                      .atMost = 2.5});
const Target size(
    {.what = "Fountain: bytes per live particle", .measured = "fountainMemory", .counter = "bytes", .atMost = 400});
// The population itself wavers by a few parts in a thousand.
const Target growth({.what = "Fountain: memory five lifetimes later / once steady",
                     .measured = "fountainMemory",
                     .counter = "growth",
                     .atMost = 1.01});

} // namespace
