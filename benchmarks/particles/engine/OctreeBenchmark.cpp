/*
 * Checks that a deeper octree makes a scene of many particles and short-ranged forces faster
 * without changing the result. The same swarm is stepped with one level and with five, first for
 * time and then side by side for the difference in velocity.
 */
#include "benchmarks/support/Targets.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/maths/ZEP_Random.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// 50,000 drifting particles spread among 200 forces of range 1; the same ones every time.
class Swarm {
public:
    // Both vectors get their full size here and must not grow later, because the scene is given
    // pointers to their elements.
    explicit Swarm(int levels) : m_levels(levels), m_particles(50'000), m_forces(200) {
        // A fixed seed, drawn from in a fixed order, makes particle i start alike in any two
        // swarms, which swarmAgreement relies on.
        ZEP_RandomUniform random(1);
        const auto within = [&random](float reach) {
            return Vector3f{random.next(), random.next(), random.next()} * reach;
        };
        for (ZEP_Gravitate& force : m_forces) {
            force.m_location = within(9);
            m_scene.addNewObject(&force);
        }
        for (ZEP_Particle2& particle : m_particles) {
            particle.m_location = within(9);
            particle.m_velocity = within(0.5f);
            m_scene.addNewObject(&particle);
        }
        // The first step after the objects are added is taken here, outside the timed loops.
        step();
    }

    void step() { m_scene.step(30, 20, m_levels, 1.0f / 60); }
    const std::vector<ZEP_Particle2>& particles() const { return m_particles; }

private:
    int m_levels;
    std::vector<ZEP_Particle2> m_particles;
    std::vector<ZEP_Gravitate> m_forces;
    ZEP_SceneBox m_scene;
};

void swarmStep(benchmark::State& state) {
    Swarm swarm(static_cast<int>(state.range(0)));
    for (auto _ : state)
        swarm.step();
}
BENCHMARK(swarmStep)->Arg(1)->Arg(5);

void swarmAgreement(benchmark::State& state) {
    Swarm flat(1);
    Swarm deep(5);
    for (auto _ : state) {
        flat.step();
        deep.step();
    }
    float worst = 0;
    for (std::size_t i = 0; i < flat.particles().size(); ++i) {
        const float difference = length(flat.particles()[i].m_velocity - deep.particles()[i].m_velocity);
        // std::max(worst, NaN) would return worst and hide the NaN. Infinity stays the maximum
        // from then on and fails the target.
        worst = std::isnan(difference) ? std::numeric_limits<float>::infinity() : std::max(worst, difference);
    }
    state.counters["millionths"] = worst * 1e6;
}
// The count is fixed because differences can build up with each step, and the limit is meant for
// this many.
BENCHMARK(swarmAgreement)->Iterations(20)->Repetitions(1);

const Target speedUp({.what = "50,000 particles, 200 forces: step with 1 level / with 5 levels",
                      .measured = "swarmStep/1",
                      .baseline = "swarmStep/5",
                      .atLeast = 5});
const Target agreement({.what = "50,000 particles, 200 forces: worst difference in velocity, millionths",
                        .measured = "swarmAgreement",
                        .counter = "millionths",
                        .atMost = 10});

} // namespace
