/*
 * The tests run particle and emitter patches frame by frame and inspect their engine objects. For
 * particles they separate what the inputs dictate from what the simulation has since changed. For
 * emitters they count the emitted copies and check the hold on the prototype when its patch
 * restarts or goes away.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "tests/particles/patches/Matchers.h"
#include "tests/particles/patches/ParticleStage.h"

namespace {

TEST(ParticlePatch, GivesItsInputsToItsObject) {
    ParticleStage stage;
    // The numbers differ from one another, so inputs that reach the wrong field are noticed.
    stage.add("p", "ParticleParticlePatch",
              {{"inputAgeLimit", 2},
               {"inputVisible", false},
               {"inputUpdateVelocity", false},
               {"inputX", 3},
               {"inputY", 4},
               {"inputZ", 5},
               {"inputVx", 6},
               {"inputVy", 7},
               {"inputVz", 8},
               {"inputTheta", 9},
               {"inputOmega", 10},
               {"inputSize", 11},
               {"inputMass", 12},
               {"inputArea", 13},
               {"inputColor", Color{0.1, 0.2, 0.3, 0.4}}});
    ASSERT_TRUE(stage.frame());
    const ZEP_Particle2& p = stage.object("p");
    EXPECT_FALSE(p.m_visible || p.m_updateVelocity || p.m_done);
    EXPECT_THAT(p.m_location, IsAt(3, 4, 5));
    EXPECT_THAT(p.m_velocity, IsAt(6, 7, 8));
    EXPECT_THAT((std::array{p.m_ageLimit, p.m_rotation, p.m_omega, p.m_size, p.m_mass, p.m_area}),
                testing::ElementsAre(2, 9, 10, 11, 12, 13));
    EXPECT_EQ(p.m_color, (ZEP_Rgba{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
}

TEST(ParticlePatch, LeavesToTheSimulationWhatDidNotChange) {
    ParticleStage stage;
    stage.place("p", "ParticleParticlePatch", {{"inputVx", 1}, {"inputVy", 1}, {"inputVz", 1}, {"inputAgeLimit", 3.5}});
    ASSERT_TRUE(stage.frameAt(1));
    stage.set("p.inputY", 5);
    ASSERT_TRUE(stage.frameAt(2));
    // Only y was set: it starts again from 5 and moves on to 6 within the frame, while x and z
    // keep the 2 that the simulation reached.
    EXPECT_THAT(stage.object("p").m_location, IsAt(2, 6, 2));

    stage.set("p.inputEnable", false);
    ASSERT_TRUE(stage.frameAt(3));
    // A disabled particle stands still, though time goes on.
    EXPECT_THAT(stage.object("p").m_location, IsAt(2, 6, 2));
    stage.set("p.inputEnable", true);
    ASSERT_TRUE(stage.frameAt(5));
    // The step from 3 to 5 adds 2; the second spent disabled isn't made up for.
    EXPECT_THAT(stage.object("p").m_location, IsAt(4, 8, 4));

    // Past its age limit now, and being enabled all along doesn't revive it.
    ASSERT_TRUE(stage.frameAt(6));
    EXPECT_THAT(stage.object("p").m_location, IsAt(4, 8, 4));

    stage.restart("p");
    ASSERT_TRUE(stage.frameAt(6));
    // A restart takes the location from the inputs again, without a trace of the earlier flight,
    // and the new object replaces the old one in the scene.
    EXPECT_THAT(stage.object("p").m_location, IsAt(0, 5, 0));
    EXPECT_EQ(stage.objectCount(), 1);
}

TEST(EmitterPatch, EmitsUpToItsCountWithItsVelocityAndChildOperators) {
    ParticleStage stage;
    stage.emit("ParticleParticlePatch",
               {{"inputRate", 50}, {"inputMaxCount", 7}, {"inputVy", 2}, {"inputInheritVelocity", true}});
    stage.add("push", "ParticleOperatorVectorRandomPatch",
              {{"inputType", 1}, {"inputMinX", 1}, {"inputMaxY", 0}, {"inputMaxZ", 0}});
    stage.wire("push.outputOperator", "emitter.Child Operator 1");
    ASSERT_TRUE(stage.frames(60));
    // The period is the inverse of the rate: 1 / 50 = 0.02. A second would thus allow about 50
    // copies, and the maximum of 7 is what stops them.
    EXPECT_EQ(stage.object<ZEP_Emitter>("emitter").m_period, 0.02f);
    ASSERT_EQ(stage.emitted().size(), 7U);
    for (const ZEP_Object* copy : stage.emitted())
        EXPECT_THAT(copy->m_velocity, IsAt(1, 2, 0));
    EXPECT_EQ(stage.object("prototype").m_box, nullptr);
}

TEST(EmitterPatch, ARateOfZeroEmitsNothingAndAHigherOneBringsEmissionBack) {
    // The inverse of these rates is infinite, or too large for a float, so they need handling
    // apart from ordinary rates.
    for (const double zero : {0.0, -0.0, 1e-300}) {
        ParticleStage stage;
        stage.emit("ParticleParticlePatch", {{"inputRate", zero}});
        stage.composition().start();
        const auto emittedInASecondAt = [&](double rate) {
            // Copies from earlier rates are still in the scene, so the difference is what counts.
            const std::size_t before = stage.emitted().size();
            stage.set("emitter.inputRate", rate);
            EXPECT_TRUE(stage.frames(60));
            return stage.emitted().size() - before;
        };
        const auto aboutAHundred = testing::AllOf(testing::Ge(98U), testing::Le(200U)); // Intervals of 5 to 10 ms.
        EXPECT_EQ(emittedInASecondAt(zero), 0U);
        EXPECT_THAT(emittedInASecondAt(100), aboutAHundred);
        EXPECT_EQ(emittedInASecondAt(zero), 0U);
        // One copy in 1000 seconds. The next line shows that the emitter doesn't wait out that
        // interval after the rate has risen.
        EXPECT_EQ(emittedInASecondAt(0.001), 0U);
        EXPECT_THAT(emittedInASecondAt(100), aboutAHundred);
    }
}

TEST(EmitterPatch, HoldsItsPrototypeForAsLongAsItUsesIt) {
    ParticleStage stage;
    stage.emit("ParticleParticlePatch", {});
    ASSERT_TRUE(stage.frames(2));
    const std::weak_ptr<QCObject> first = stage.value("prototype.outputObject").object();
    // A reference taken anew per frame and never released would make this number grow over the
    // next frames.
    const long references = first.use_count();
    ASSERT_TRUE(stage.frames(2));
    EXPECT_EQ(first.use_count(), references);

    stage.restart("prototype");
    // The patch already has a new object, but the emitter learns of it with the next frame and
    // must keep the old one alive until then.
    EXPECT_FALSE(first.expired());
    ASSERT_TRUE(stage.frame());
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(stage.object<ZEP_Emitter>("emitter").m_prototype.get(), &stage.object("prototype"));

    stage.remove("prototype");
    ASSERT_TRUE(stage.frame());
    // A removed prototype must leave null behind, not a pointer to an object that is gone.
    EXPECT_EQ(stage.object<ZEP_Emitter>("emitter").m_prototype, nullptr);
}

} // namespace
