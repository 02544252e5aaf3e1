/*
 * Compares a frame of the world patch with a bare Box2D step on the same heap of boxes, and
 * measures how much heap an emitter gains over many frames. Both piles take their walls and
 * starting places from bin and boxAt, settle for the same number of steps and are then timed for
 * the same number, so that the ratio shows what the patches add. The piles are static and carry on
 * from one repetition to the next, whereas the memory run makes a scene of its own.
 */
#include "benchmarks/support/Targets.h"
#include "tests/support/Stage.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr int boxCount = 2000;
constexpr int settlingFrames = 180;
/// Fixed, so that both piles go through the same steps.
constexpr int timedFrames = 60;

// Centre and full size in the patches' units. BarePile scales and halves them for Box2D.
struct Box {
    double x, y, width, height;
};

// A floor whose top is at y = -0.1 + 0.1 = 0, and two walls whose inner faces are at x = -3 and x
// = 3. The places from boxAt must lie between them.
constexpr Box bin[] = {{0, -0.1, 7, 0.2}, {-3.1, 2, 0.2, 4}, {3.1, 2, 0.2, 4}};

/// Staggered rows, which fall into a heap and not into columns.
Box boxAt(int index) {
    constexpr int columns = 80;
    // Box 163 is in row 2, column 3: x = -2.9 + 0.216 + 0.046 = -2.638 and y = 0.05 + 0.14 = 0.19.
    // The 2,000 boxes fill rows 0 to 24, and the rightmost centre is at 2.857, inside the wall.
    const int row = index / columns;
    return {-2.9 + 0.072 * (index % columns) + 0.023 * (row % 4), 0.05 + 0.07 * row, 0.05, 0.05};
}

/// A bin, and an emitter of boxes that is off.
class EmitterScene : public Stage {
public:
    explicit EmitterScene(double lifeTime) : Stage({"qvBox2D"}) {
        // One input for each wall in bin and a last one, object_3, for the emitter. Another wall
        // would need a higher count here and another number in the emitter's wire.
        add("world", "QVBox2DWorldPlugIn").setState(fromJson(R"({"objectsInputs": 4})").structure());
        int input = 0;
        for (const Box& wall : bin) {
            const std::string id = "wall" + std::to_string(input);
            addBox(id, wall);
            wire(id + ".outputBody", "world.object_" + std::to_string(input++));
        }
        // Wired to the emitter and not to the world. It has the same size as the boxes of
        // BarePile.
        addBox("model", boxAt(0));
        set("model.inputType", 1);
        add("emitter", "QVBox2DModelEmitterPlugIn", {{"inputEmitContinuous", 1}, {"inputLifeTime", lifeTime}});
        wire("model.outputBody", "emitter.inputBody");
        wire("emitter.outputObject", "world.object_3");
        frames(2);
    }

    void emitAt(double x, double y) {
        set("emitter.inputX", x);
        set("emitter.inputY", y);
        set("emitter.inputEmit", true);
        // The emitter sees the input on for exactly this frame. Switching it off afterwards keeps
        // the settling and timed frames from adding boxes.
        frame();
        set("emitter.inputEmit", false);
    }

private:
    void addBox(const std::string& id, const Box& box) {
        add(id, "QVBox2DBodySimplePlugIn",
            {{"inputShape", 1},
             {"inputX", box.x},
             {"inputY", box.y},
             {"inputWidthOrRadius", box.width},
             {"inputHeight", box.height}});
    }
};

struct PatchPile : EmitterScene {
    PatchPile() : EmitterScene(0) {
        set("world.inputPlay", false);
        // The world is paused while 2,000 frames emit one box each. Otherwise the first boxes
        // would have fallen long before the last, and the pile would differ from BarePile's.
        for (int i = 0; i < boxCount; ++i)
            emitAt(boxAt(i).x, boxAt(i).y);
        set("world.inputPlay", true);
        frames(settlingFrames);
    }
};

/// The same pile with the patches' defaults, on Box2D alone.
struct BarePile {
    BarePile() {
        // Resting boxes would otherwise fall asleep and make the later steps cheaper.
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetAutoClearForces(false);
        for (const Box& wall : bin)
            add(wall, b2_staticBody);
        for (int i = 0; i < boxCount; ++i)
            add(boxAt(i), b2_dynamicBody);
        for (int i = 0; i < settlingFrames; ++i)
            step();
    }

    void add(const Box& box, b2BodyType type) {
        // 3 units are 16 metres, so a box 0.05 wide becomes about 0.267 m.
        const auto metres = [](double units) { return float(units * 16 / 3); };
        b2BodyDef body;
        body.type = type;
        body.position = {metres(box.x), metres(box.y)};
        body.linearDamping = body.angularDamping = 0.3F;
        b2PolygonShape shape;
        // SetAsBox takes half the width and height. CreateFixture copies the shape, so the local
        // one may go afterwards.
        shape.SetAsBox(metres(box.width / 2), metres(box.height / 2));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = fixture.restitution = 0.3F;
        world.CreateBody(&body)->CreateFixture(&fixture);
    }

    void step() { world.Step(1.0F / 60, 8, 3); }

    b2World world{{0, -9.8F}};
};

void pileFrame(benchmark::State& state) {
    // Built and settled at the first repetition, before the timing. With a fixed number of
    // iterations, both piles have taken equally many steps when their repetitions of the same
    // number begin.
    static PatchPile pile;
    for (auto _ : state)
        pile.frame();
    // 2,000 boxes and 3 walls. A box that was not emitted, or that was removed, would make the
    // frame cheaper than the step it is compared with.
    if (pile.structure("world.outputBodiesData").count() != boxCount + std::size(bin))
        state.SkipWithError("the pile is not complete");
}
BENCHMARK(pileFrame)->Iterations(timedFrames);

void pileStepAlone(benchmark::State& state) {
    static BarePile pile;
    for (auto _ : state)
        pile.step();
}
BENCHMARK(pileStepAlone)->Iterations(timedFrames);

void emitterMemory(benchmark::State& state) {
    EmitterScene scene(3);
    const auto run = [&scene](int frames) {
        for (int i = 0; i < frames; ++i)
            scene.emitAt(0.5 * std::sin(i), 0.6);
    };
    // Lets the heap reach its working size first, so that this growth is not taken for a leak.
    run(2'000);
    const auto before = double(heapBytes());
    for (auto _ : state)
        run(10'000);
    // In KiB. The goal finds the counter by this name.
    state.counters["growth"] = (double(heapBytes()) - before) / 1024;
}
BENCHMARK(emitterMemory)->Iterations(1)->Repetitions(1);

const Target pile({.what = "World patch's frame on a pile of 2,000 boxes, against b2World::Step alone",
                   .measured = "pileFrame",
                   .baseline = "pileStepAlone",
                   .atMost = 1.3});
// One lost contact record to a frame would come to 300 KiB.
const Target memory({.what = "KiB of heap gained in 10,000 frames of an emitter with a lifetime",
                     .measured = "emitterMemory",
                     .counter = "growth",
                     .atMost = 64});

} // namespace
