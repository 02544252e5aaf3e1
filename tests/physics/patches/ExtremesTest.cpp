/*
 * Feeds a world with random changes and odd numbers, one change before each frame, and demands
 * that the frame succeeds and that each recorded pose is finite. A seed taken from the test
 * parameter fixes the random draws of a run, so a failure can be repeated by its number. The scene
 * is furnished once; after that, patches are restarted, replugged, rewired or given new values but
 * never removed, so the lists of names stay valid.
 */
#include "tests/physics/patches/Scene.h"

#include <random>

namespace {

// Caps the solver's iteration inputs, whose cost grows with their value; a random 1e8 would stall
// the run.
constexpr double affordableIterations = 1000;

/// Box2D ends the process over what it can't compute, and most of that takes bodies in contact and several odd
/// values at once. So this plays at random on a furnished world.
class Extremes : public Scene, public testing::WithParamInterface<unsigned> {
protected:
    void furnish() {
        addFloor(0);
        addEmitter(1, trigger, 0.3);
        addBody("crate", {{"inputShape", box}, {"inputType", dynamic}});
        addBody("outline", {{"inputType", dynamic}}, "QVBox2DBodyWithLineStructurePlugIn");
        addBody("mesh", {{"inputType", dynamic}}, "QVBox2DBodyWithTrianglesPlugIn");
        add("break", "QVBox2DObjectBreakPlugIn");
        add("mouse", "QVBox2DMouseJointPlugIn");
        addWorld("other");
        wire("crate.outputBody", "break.inputObject");
        // Starts at 2 because the floor and the emitter took inputs 0 and 1 when they were added.
        // The order of outputs has to match this.
        for (std::size_t i = 2; i < outputs.size(); ++i)
            plug(outputs[i], int(i));
    }

    // Makes at most one change. Each chance is drawn only if those before it failed, so a replug
    // has odds of 39/40 · 1/20, and most calls reach the single inputs at the end.
    void disturb() {
        const std::string& id = oneOf(ids);
        if (chance(40)) {
            restart(id);
        } else if (chance(20)) {
            plug(oneOf(outputs), int(m_random() % 8), chance(4) ? "other" : "world");
        } else if (chance(40)) {
            const std::string input = chance(2) ? "break.inputObject" : "emitter.inputBody";
            unwire(input);
            wire(oneOf(std::array{"crate", "outline", "mesh"}) + std::string(".outputBody"), input);
        } else if (chance(8)) {
            set(chance(2) ? "outline.inputVertices" : "mesh.inputVertices", anyPoints());
        } else if (QCPort* input = oneOf(patch(id).inputs()); input->type() == PortType::boolean) {
            input->setValue(!input->value().boolValue());
        } else if (input->takes(0)) {
            // A third of the changes restore the default, so that odd values do not pile up until
            // nothing in the scene works.
            input->setValue(chance(3) ? input->attributes().defaultValue : anyNumber());
            if (input->key().ends_with("Iterations"))
                input->setValue(std::min(input->value().doubleValue(), affordableIterations));
        }
    }

private:
    bool chance(unsigned oneIn) { return m_random() % oneIn == 0; }
    double between(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    template <class List>
    typename List::value_type oneOf(const List& list) {
        return list[m_random() % list.size()];
    }

    // One draw in 8 is a special value, among them 3e38, just below the largest float, and 1e300,
    // far beyond it. The rest are small numbers or powers of ten, whose exponents reach 40 at
    // times to pass the range of float at both ends.
    double anyNumber() {
        if (chance(8))
            return oneOf(std::array<double, 7>{0, 1, 2, NAN, INFINITY, 1e300, 3e38});
        if (chance(3))
            return between(-1, 1);
        return (chance(4) ? -1 : 1) * std::pow(10, chance(3) ? between(-40, 40) : between(-8, 8));
    }

    // Makes 0 to 9 points, so empty lists and incomplete triangles occur too. The odd sizes
    // multiply a draw from -1 to 1 and never serve as bounds, which a uniform distribution needs
    // finite and in order.
    QCStructure anyPoints() {
        static const SharedKeyTable keys{"X", "Y"};
        const double width = anyNumber(), height = chance(2) ? width : anyNumber(),
                     offset = chance(2) ? 0 : anyNumber();
        return QCStructure::generate(m_random() % 10, [&](std::size_t) {
            return keys.record(offset + width * between(-1, 1), chance(20) ? anyNumber() : height * between(-1, 1));
        });
    }

    const std::array<std::string, 9> ids{"world",   "floor", "model", "emitter", "crate",
                                         "outline", "mesh",  "break", "mouse"};
    const std::array<std::string, 6> outputs{"floor.outputBody",   "emitter.outputObject", "break.outputObject",
                                             "outline.outputBody", "mesh.outputBody",      "mouse.outputJoint"};
    // Every choice draws from this one generator, so adding, removing or reordering a draw
    // anywhere turns each seed into a different run, including the one picked below for its shared
    // edges.
    std::mt19937 m_random{GetParam()};
};

TEST_P(Extremes, PosesStayFinite) {
    furnish();
    for (int step = 0; step < 1000; ++step) {
        disturb();
        // Asserts rather than expects, since a failure would repeat in the steps that follow.
        ASSERT_TRUE(frame());
        for (std::size_t i = 0; i < data().count(); ++i) {
            for (const char* key : {"X", "Y", "rotationZ"})
                ASSERT_TRUE(std::isfinite(field(i, key).doubleValue())) << key << " at step " << step;
        }
    }
}

// The range excludes its end, so the seeds are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Seeds, Extremes, testing::Range(0U, 8U));
// This one breaks a bullet on the y axis under continuous collision, where rounding leaves gaps of 1e-17 m.
INSTANTIATE_TEST_SUITE_P(SharedEdges, Extremes, testing::Values(754U));

} // namespace
