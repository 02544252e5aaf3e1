/*
 * Drives the scene patch frame by frame and checks its clock, its counts, its tree of boxes, and
 * which objects it holds. The fixture's particle "a" moves at speed 1 along x, so its position
 * shows how much time the scene has stepped. Other tests change wires between frames and then ask
 * the engine scene, an object's box or the captured output what happened. The closing test makes
 * random changes to a whole graph of patches and finally checks that no wrapper survives the
 * stage.
 */
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

#include <random>

namespace {

class Scene : public testing::Test {
protected:
    Scene() { stage.place("a", "ParticleParticlePatch", {{"inputVx", 1}}); }

    // Compares by address, so it asks for the patch's own engine object and not for an emitted
    // copy.
    bool holds(const std::string& id) { return stage.scene().m_objects.contains(&stage.object(id)); }

    ParticleStage stage;
};

TEST_F(Scene, StepsByTheTimeSinceThePreviousFrameOrSinceZero) {
    // The steps are 2, 0.5, 0 and -1.5. A repeated time must not move the particle, and a time
    // that runs backwards must take it back.
    for (const double time : {2.0, 2.5, 2.5, 1.0}) {
        ASSERT_TRUE(stage.frameAt(time));
        EXPECT_THAT(stage.object("a").m_location, IsAt(time, 0, 0));
    }
    // The restart forgets the previous time, so the frame at 3 steps by the full 3. The particle
    // itself was not restarted and goes on from x = 1.
    stage.restart("scene");
    ASSERT_TRUE(stage.frameAt(3));
    EXPECT_THAT(stage.object("a").m_location, IsAt(1 + 3, 0, 0));
}

TEST_F(Scene, CountsWhatItHoldsAfterTheStep) {
    stage.place("gravity", "ParticleForceGravityPatch");
    // In one second this rate would give far more than four objects, so the maximum count decides.
    // The three placed objects and four emitted ones make 7. The forces are gravity and the four
    // dampings, which makes 5. The prototype is not counted.
    stage.emit("ParticleForceDampingPatch", {{"inputRate", 1000}, {"inputMaxCount", 4}});
    ASSERT_TRUE(stage.frameAt(1));
    EXPECT_EQ(stage.objectCount(), 3 + 4);
    EXPECT_EQ(stage.number("scene.outputForceCount"), 1 + 4);

    // Port 2 is gravity, since "a" took port 1. The next frame has the same time, so the step is 0
    // and only the removal shows in the counts.
    stage.unwire("scene.Object 2");
    ASSERT_TRUE(stage.frameAt(1));
    EXPECT_EQ(stage.objectCount(), 2 + 4);
    EXPECT_EQ(stage.number("scene.outputForceCount"), 4);
}

TEST_F(Scene, ShapesItsTreeByItsInputs) {
    stage.set("scene.inputAllowRecursionLevels", 0);
    stage.set("scene.inputSplitThreshold", 1);
    stage.set("scene.inputCollapseThreshold", 0);
    ASSERT_TRUE(stage.frame());
    // A level count of 0 is raised to 1, and the input itself shows the corrected value. One level
    // means the root box alone, so it cannot split even with a threshold of 1.
    EXPECT_EQ(stage.number("scene.inputAllowRecursionLevels"), 1);
    EXPECT_TRUE(stage.scene().children().empty());

    stage.set("scene.inputAllowRecursionLevels", 2);
    stage.set("scene.inputBoundUpperY", 4);
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(stage.scene().m_bounds, (ZEP_BoundingBox{{-10, -10, -10}, {10, 4, 10}}));
    // With a second level allowed, the single particle reaches the split threshold of 1, and the
    // root gets its eight children.
    EXPECT_EQ(stage.scene().children().size(), 8U);

    // Now one object satisfies both thresholds, and the collapse has to win.
    stage.set("scene.inputCollapseThreshold", 1);
    ASSERT_TRUE(stage.frame());
    EXPECT_TRUE(stage.scene().children().empty());
}

TEST_F(Scene, StepsOnAfterItsBoundsMoveAmongThousandsOfForces) {
    stage.set("scene.inputAllowRecursionLevels", 3);
    stage.emit("ParticleForceGravitatePatch",
               {{"inputX", 5}, {"inputY", 5}, {"inputZ", 5}, {"inputRate", 6000}, {"inputMaxCount", 2400}},
               {{"inputX", 2.5}, {"inputY", 2.5}, {"inputZ", 2.5}, {"inputRange", 0.3}});
    // Type 3 sets the location. Spreading the copies from -9 to 9 keeps them inside the bounds of
    // 10 and divides them among the boxes. That is needed because 2400 forces are more than the
    // 1999 that a single box takes.
    stage.add("spread", "ParticleOperatorVectorRandomPatch",
              {{"inputType", 3},
               {"inputMinX", -9},
               {"inputMaxX", 9},
               {"inputMinY", -9},
               {"inputMaxY", 9},
               {"inputMinZ", -9},
               {"inputMaxZ", 9}});
    stage.wire("spread.outputOperator", "emitter.Child Operator 1");
    ASSERT_TRUE(stage.frames(30));
    ASSERT_EQ(stage.number("scene.outputForceCount"), 2400);

    // Moving one bound shifts the borders between the boxes, so objects must be sorted in again.
    // Child 7 lies at the upper end of x and shows the new bound, and each object's box must
    // contain it afterwards.
    stage.set("scene.inputBoundUpperX", 11);
    EXPECT_TRUE(stage.frames(2));
    ASSERT_EQ(stage.scene().children().size(), 8U);
    EXPECT_EQ(stage.scene().m_children[7].m_bounds.m_high.x, 11);
    stage.scene().visitObjects(
        [](const ZEP_Object* object) { ASSERT_TRUE(object->m_box->m_bounds.contains(object->m_location)); });
}

TEST_F(Scene, KeepsTwoObjectsThatChangePlaces) {
    stage.place("b", "ParticleParticlePatch");
    ASSERT_TRUE(stage.frame());
    // Both ports change in the same frame. Each object is still held on behalf of one port when
    // the other asks for it, so the scene has to let go of the old objects before it takes the new
    // ones.
    stage.unwire("scene.Object 1");
    stage.unwire("scene.Object 2");
    stage.wire("b.outputObject", "scene.Object 1");
    stage.wire("a.outputObject", "scene.Object 2");
    ASSERT_TRUE(stage.frame());
    EXPECT_TRUE(holds("a") && holds("b"));
}

TEST_F(Scene, RefusesAnObjectOnASecondPortOnceAndLosesItWithEitherPort) {
    stage.click("scene", "updateObjects", ParticleStage::plus);
    stage.wire("a.outputObject", "scene.Object 2");
    // Google Test allows only one open capture of a stream, so each one is ended by its Get call
    // before the next begins.
    testing::internal::CaptureStdout();
    stage.frame();
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("is already in a scene"));
    EXPECT_EQ(stage.objectCount(), 1);

    testing::internal::CaptureStdout();
    // The conflict still exists in this frame, but it has been reported and must not be reported
    // again.
    stage.frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Port 2 is still wired to the particle, yet losing port 1 is enough to take it out of the
    // scene.
    stage.unwire("scene.Object 1");
    stage.frame();
    EXPECT_EQ(stage.objectCount(), 0);
}

TEST_F(Scene, TakesAnObjectThatAnotherSceneHeldOnceThatOneLetsGo) {
    stage.add("later", "ParticleScenePatch"); // Runs after "scene" in every frame.
    stage.unwire("scene.Object 1");
    stage.wire("a.outputObject", "later.Object 1");
    ASSERT_TRUE(stage.frame());

    // "scene" is offered the particle while "later" still holds it.
    stage.unwire("later.Object 1");
    stage.wire("a.outputObject", "scene.Object 1");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("is already in a scene"));
    // By now "later" has let go, having run after the refusal in the previous frame. The scene
    // must therefore offer the refused object again by itself, without any new change to the
    // wires.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(holds("a"));
    EXPECT_EQ(stage.objectCount(), 1);

    // Wanted by both, it waits in "later" until "scene" lets it go, and then moves within the frame.
    stage.wire("a.outputObject", "later.Object 1");
    ASSERT_TRUE(stage.frames(3));
    EXPECT_EQ(stage.number("later.outputObjectCount"), 0);
    stage.unwire("scene.Object 1");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(stage.frame());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(stage.objectCount(), 0);
    EXPECT_EQ(stage.number("later.outputObjectCount"), 1);
}

TEST_F(Scene, FreesItsObjectsEvenIfTheOldSceneLivesOn) {
    ASSERT_TRUE(stage.frame());
    // Keeps the old engine scene alive across the restart. The particle can enter the new scene
    // only if the old one has released it when stopped, not when destroyed.
    const Value beforeRestart = stage.value("scene.outputScene");
    stage.restart("scene");
    ASSERT_TRUE(stage.frame());
    EXPECT_TRUE(holds("a"));

    // Destroyed without having been stopped.
    stage.unwire("scene.Object 1");
    ASSERT_TRUE(stage.frame());
    // Made outside the composition, so the test decides when it dies. The particle had to leave
    // "scene" first, or this one would be refused it.
    std::unique_ptr<Node> other = stage.patch("scene").nodeClass().instantiate();
    other->portForKey("Object 1")->setValue(stage.value("a.outputObject"));
    other->start(stage.composition().context());
    other->visit(stage.composition().context(), 0);
    // Holds the engine scene beyond its patch. The particle's box must still become null when the
    // patch is destroyed, although the scene lives on.
    const Value orphan = other->portForKey("outputScene")->value();
    EXPECT_NE(stage.object("a").m_box, nullptr);
    other.reset();
    EXPECT_EQ(stage.object("a").m_box, nullptr);
}

TEST_F(Scene, AFatalReportFailsOneFrameAndDoesNotLengthenTheNext) {
    // Ten thousand forces fall due in the first second, with the default of a single box. A
    // damping magnitude of 0 leaves the speed of "a" alone, so the distance checked at the end
    // stays exact.
    stage.emit("ParticleForceDampingPatch", {{"inputRate", 10'000}}, {{"inputMagnitude", 0}});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(stage.frameAt(1));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("m_forces.size() >= 2000"));
    EXPECT_THAT(stage.log, testing::IsEmpty()) << "nothing is thrown at the host";

    stage.set("emitter.inputRate", 0);
    const float before = stage.object("a").m_location.x;
    // The failed frame still counts as the previous one, so the step is 0.25 and not 1.25 or more.
    // With the rate at 0, no new forces bring the failure back.
    EXPECT_TRUE(stage.frameAt(1.25));
    EXPECT_FLOAT_EQ(stage.object("a").m_location.x, before + 0.25f);
}

TEST_F(Scene, TurnsAwayForcesPastTheLimitUntilThereIsRoomAndStepsMeanwhile) {
    // The forces have no strength, a tiny range, and a place off the path of "a", so the
    // particle's position still tells the time. Force i ends up on port i + 2.
    const auto placeForces = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            stage.place("f" + std::to_string(i), "ParticleForceGravitatePatch",
                        {{"inputX", 3}, {"inputY", 3}, {"inputZ", 3}, {"inputRange", 0.01}, {"inputMagnitude", 0}});
    };
    // Counts how often the marker occurs, searching on from one character past the last hit.
    const auto reports = [](const std::string& output) {
        int count = 0;
        for (std::size_t at = output.find("ZEP FATAL #"); at != std::string::npos;
             at = output.find("ZEP FATAL #", at + 1))
            ++count;
        return count;
    };
    // One box, whose limit is 1999 forces: the 1990 and then 9 of the next 15 fit.
    placeForces(0, 1990);
    ASSERT_TRUE(stage.frameAt(1));
    ASSERT_EQ(stage.number("scene.outputForceCount"), 1990);
    placeForces(1990, 15);
    for (const double time : {2.0, 3.0}) {
        // The six forces left over are tried and reported again in every frame, and each time the
        // frame returns false.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(stage.frameAt(time));
        EXPECT_EQ(reports(testing::internal::GetCapturedStdout()), 6) << "time " << time;
        EXPECT_EQ(stage.number("scene.outputForceCount"), 1999);
        EXPECT_THAT(stage.object("a").m_location, IsAt(time, 0, 0)) << "the scene steps all the same";
    }

    // Forces 0 to 3 are on ports 2 to 5.
    for (int port = 2; port <= 5; ++port)
        stage.unwire("scene.Object " + std::to_string(port));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(stage.frameAt(4));
    // Four places have become free for six waiting forces, so two are still turned away.
    EXPECT_EQ(reports(testing::internal::GetCapturedStdout()), 2);
    EXPECT_EQ(stage.number("scene.outputForceCount"), 1999);
    // Two more places let the last two in. Of 2005 forces six are now unwired, which leaves
    // exactly 1999, and the frame succeeds again.
    stage.unwire("scene.Object 6");
    stage.unwire("scene.Object 7");
    EXPECT_TRUE(stage.frameAt(5));
    EXPECT_EQ(stage.number("scene.outputForceCount"), 1999);
    EXPECT_THAT(stage.object("a").m_location, IsAt(5, 0, 0));
    for (int i = 1990; i < 2005; ++i)
        EXPECT_TRUE(holds("f" + std::to_string(i))) << "force " << i;
}

/// What dangles is for the sanitizers to find; what leaks shows here.
TEST(Lifetimes, AnyPatchMayBeUnwiredRestartedOrReplacedAtAnyFrame) {
    const std::vector<std::pair<std::string, std::string>> patches{{"scene", "ParticleScenePatch"},
                                                                   {"rocket", "ParticleEmitterPatch"},
                                                                   {"trail", "ParticleEmitterPatch"},
                                                                   {"spark", "ParticleParticlePatch"},
                                                                   {"vortex", "ParticleForceVortexPatch"},
                                                                   {"floor", "ParticleColliderQuadPatch"},
                                                                   {"random", "ParticleOperatorVectorRandomPatch"},
                                                                   {"colors", "ParticleLooksColorTablePatch"},
                                                                   {"settings", "ParticleRenderClassPatch"},
                                                                   {"draw", "ParticleRendererPatch"},
                                                                   {"quads", "ParticleRenderToStructurePatch"}};
    const std::vector<std::pair<std::string, std::string>> wires{
        {"rocket.outputObject", "scene.Object 1"},
        {"vortex.outputObject", "scene.Object 2"},
        {"floor.outputObject", "scene.Object 3"},
        {"spark.outputObject", "scene.Object 4"},
        {"trail.outputObject", "rocket.inputEmittedObject"},
        {"spark.outputObject", "trail.inputEmittedObject"},
        {"random.outputOperator", "trail.Child Operator 1"},
        {"random.outputOperator", "spark.Self Operator 1"},
        {"colors.outputLooks", "spark.inputLooks"},
        {"settings.outputRenderClass", "spark.inputRenderClass"},
        {"scene.outputScene", "draw.inputScene"},
        {"scene.outputScene", "quads.inputScene"}};

    // Weak pointers, so that the list can name the wrappers without keeping any of them alive.
    std::vector<std::weak_ptr<QCObject>> wrappers;
    {
        // The inner scope destroys the stage, and with it every patch and port, before the
        // wrappers are checked.
        ParticleStage stage({.width = 16, .height = 12});
        // A new patch comes without wires, and the main loop restores them over the following
        // frames. A new scene has one object port, but the wires need four, so its count is set
        // through the state.
        const auto replace = [&](const std::string& id, const std::string& className) {
            stage.remove(id);
            Node& patch = stage.add(id, className);
            if (id == "scene")
                patch.setState(SharedKeyTable{"objectArrayCount"}.record(4));
            if (id == "quads")
                stage.set("quads.inputStructureType", 3);
        };
        // The stage has already made "scene", so only the others are added. Sending each one
        // through replace gives the scene its four ports and "quads" its type before the first
        // wire is drawn.
        for (const auto& [id, className] : patches) {
            if (id != "scene")
                stage.add(id, className);
            replace(id, className);
        }

        // A fixed seed, used through plain remainders, gives the same sequence with any standard
        // library, so a failing frame number can be reproduced.
        std::mt19937 random(5);
        int mostObjects = 0;
        for (int frame = 0; frame < 1500; ++frame) {
            for (const auto& [output, input] : wires) {
                // An open input is wired again with a chance of one in three per frame, so the
                // graph stays mostly connected but passes through many partial states.
                if (!stage.composition().port(input).source() && random() % 3 == 0)
                    stage.wire(output, input);
                wrappers.push_back(stage.value(output).object());
            }
            const auto& [id, className] = patches[random() % patches.size()];
            // Unwiring, restarting and replacing each come up in one frame out of eight on
            // average, and the other five cases change nothing. The wire chosen may already be
            // open, so unwiring has to tolerate that.
            switch (random() % 8) {
            case 0:
                stage.unwire(wires[random() % wires.size()].second);
                break;
            case 1:
                stage.restart(id);
                break;
            case 2:
                replace(id, className);
            }
            ASSERT_TRUE(stage.frame()) << "frame " << frame;
            mostObjects = std::max(mostObjects, stage.objectCount());
        }
        // Proves that the emitters really ran. Without this, a graph that never got going would
        // pass just as well.
        EXPECT_GT(mostObjects, 100);
    }
    // With the stage gone nothing may own a wrapper any more, so one that has not expired has
    // leaked.
    EXPECT_TRUE(std::ranges::all_of(wrappers, &std::weak_ptr<QCObject>::expired));
}

} // namespace
