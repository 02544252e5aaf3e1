/*
 * Lets an emitter make copies of a prototype in a scene and checks when, where and how many
 * appear. Settings arrive through the named keys or directly in the members, advance() then steps
 * the scene, and the copies are recognised by their m_emitted flag. The age of a copy tells when
 * it was due, because it is made as if at that moment and not at the end of the step. The fixture
 * sets the shared random state to 1, so intervals repeat from run to run.
 */
#include "particles/engine/ZEP_Emitter.h"
#include "particles/engine/forces/ZEP_Gravitate.h"
#include "particles/engine/forces/ZEP_Gravity.h"
#include "particles/engine/maths/ZEP_Random.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "tests/particles/engine/EngineTesting.h"

namespace {

class Emitter : public testing::Test {
protected:
    Emitter() {
        zepRandom.m_state = 1;
        scene.addNewObject(&emitter);
    }

    int copyCount() const { return static_cast<int>(copiesIn(scene).size()); }

    // The order matters: the emitter is built from the prototype, and the scene, declared first,
    // is destroyed last.
    ZEP_SceneBox scene;
    std::shared_ptr<ZEP_Particle2> prototype = std::make_shared<ZEP_Particle2>();
    ZEP_Emitter emitter{prototype, 10};
};

TEST_F(Emitter, IntervalsLieBetweenHalfAPeriodAndAWholeOne) {
    emitter.setFloat("rate", 5);
    emitter.setFloat("mulrate", 2);
    for (int i = 0; i < 600; ++i)
        advance(scene, 0.25f);
    const std::vector<ZEP_Object*> copies = copiesIn(scene);
    // Rate 5 times 2 gives a period of 0.1, so intervals spread evenly over 0.05 to 0.1 and
    // average 0.075. 150 seconds hold about 2000 of them.
    EXPECT_NEAR(static_cast<double>(copies.size()), 150 / 0.075, 30);
    EXPECT_EQ(emitter.m_count, std::ssize(copies));
    EXPECT_EQ(copies[0]->m_age, 150);
    // The first draw after state 1 is 134695621 * 1 + 1. Divided by 2^32 it is about 0.031, which
    // makes the first interval about 0.0516.
    EXPECT_NEAR(copies[1]->m_age, 150 - 0.05 * (1 + 134695622 / 0x1p32), 1e-4);
    for (std::size_t i = 1; i < copies.size(); ++i)
        ASSERT_NEAR(copies[i - 1]->m_age - copies[i]->m_age, 0.075, 0.0251);
}

TEST_F(Emitter, ACopyStartsWhereAndWhenItWasDue) {
    ZEP_Gravity gravity(0, -8, 0);
    scene.addNewObject(&gravity);
    // With so long a period only the one copy due at 0.75 falls into the step.
    emitter.m_period = 100;
    emitter.m_countdown = 0.75f;
    emitter.m_location = {2, 0, 0};
    emitter.m_velocity = {1, 0, 0};
    emitter.m_inheritVelocity = true;
    emitter.m_childOps.appendOperator(makeOperator("addvelocity", ZEP_ValueVector3()), "kick");
    emitter.m_childOps.appendOperator(makeOperator("velocity", ZEP_ValueVector3()), "gone");
    EXPECT_TRUE(emitter.setVector3("childops/kick/value", {0, 0, 4}));
    // Left in place, this operator would set the velocity after the kick and wipe it out.
    emitter.removeChildOperator("gone");
    advance(scene, 1);

    ASSERT_EQ(copyCount(), 1);
    const ZEP_Object& copy = *copiesIn(scene)[0];
    EXPECT_EQ(copy.m_age, 0.25f);
    // A quarter of a second is left after birth: gravity adds -8 * 0.25 = -2, on top of the
    // inherited x and the kicked z.
    EXPECT_THAT(copy.m_velocity, IsNear(1, -2, 4));
    // At 0.75 the emitter had reached x = 2.75. The copy moves with its new velocity, so y is -2 *
    // 0.25 = -0.5 and not the -0.25 of an exact fall.
    EXPECT_THAT(copy.m_location, IsNear(2.75 + 0.25, -0.5, 1));
}

TEST_F(Emitter, ThePassThatMakesACopyDoesNotStepItAgain) {
    // Copies first land in the prototype's box, the last of the walk; the emitter's is the first.
    emitter.m_location = {-5, -5, -5};
    prototype->m_location = {5, 5, 5};
    // Emission is off while the boxes are split, so the first copy comes from the step under test.
    emitter.m_emit = false;
    advanceSplitting(scene, 0, 2);
    emitter.m_emit = true;
    advanceSplitting(scene, 1, 2);
    EXPECT_EQ(copiesIn(scene).front()->m_age, 1);

    emitter.m_emit = false;
    EXPECT_TRUE(emitter.setValue("trigger", nullptr));
    advanceSplitting(scene, 1, 2);
    EXPECT_NEAR(copiesIn(scene).back()->m_age, 1, 1e-4); // One triggered between steps is stepped by the next.
}

TEST_F(Emitter, DoneCopiesAreDeletedInTheNextStep) {
    prototype->m_ageLimit = 1;
    emitter.setInt("maxcount", 1);
    advance(scene, 2);
    // The copy is past its limit of 1 but still in the scene; even a step of no time then removes
    // it.
    EXPECT_EQ(copyCount(), 1);
    advance(scene, 0);
    EXPECT_EQ(copyCount(), 0);
}

TEST_F(Emitter, TheCountLimitHoldsBackEmissionsButNotTriggers) {
    emitter.setInt("maxcount", 3);
    advance(scene, 10);
    EXPECT_EQ(copyCount(), 3);
    emitter.setValue("trigger", nullptr);
    EXPECT_EQ(copyCount(), 4);
    // Triggered copies stay out of m_count and so do not use up the limit.
    EXPECT_EQ(emitter.m_count, 3);
    emitter.setInt("maxcount", -1);
    advance(scene, 0);
    // Time held back by the limit is not lost. The ten seconds are still due, at intervals of at
    // most 0.1, so lifting the limit releases over a hundred copies at once.
    EXPECT_GT(copyCount(), 100);
}

TEST_F(Emitter, SwitchingOnSkipsOneStepAndLeavesNoBacklog) {
    emitter.setInt("emit", 0);
    advance(scene, 10);
    emitter.setInt("emit", 1);
    advance(scene, 10);
    EXPECT_EQ(copyCount(), 0);
    // Setting the key again while it is on does not skip another step.
    emitter.setInt("emit", 1);
    advance(scene, 0.1f);
    EXPECT_THAT(copyCount(), testing::AnyOf(1, 2));
}

TEST_F(Emitter, RateKeysClampAndCutTheCountdown) {
    emitter.m_countdown = 5;
    emitter.setFloat("rate", 0);
    EXPECT_FLOAT_EQ(emitter.getVariable("rate").m_float, 1e-6f);
    // The lowest rate means a period far above 5. A countdown is only cut when it exceeds the new
    // period, as with 1 / 2 = 0.5 and then 1 / (2 * 4) = 0.125.
    EXPECT_EQ(emitter.m_countdown, 5);
    emitter.setFloat("rate", 2);
    EXPECT_EQ(emitter.m_countdown, 0.5f);
    emitter.setFloat("mulrate", 4);
    EXPECT_EQ(emitter.m_countdown, 0.125f);
    for (const auto& [given, kept] : {std::pair{0.0f, 1e-5f}, {notANumber, 1e-5f}, {1e12f, 1e10f}}) {
        emitter.setFloat("mulrate", given);
        EXPECT_EQ(emitter.m_mulRate, kept);
    }

    emitter.setFloat("collisionrate", 4);
    emitter.onCollision({0, 1, 0});
    // m_period leaves mulrate out: it is 1 / 2 for rate 2, and becomes 1 / 4 once collisions may
    // bring in their own rate.
    EXPECT_EQ(emitter.m_period, 0.5f);
    emitter.setInt("collisionnewrate", 1);
    emitter.onCollision({0, 1, 0});
    EXPECT_EQ(emitter.m_period, 0.25f);
}

TEST_F(Emitter, ARateThatIsNotANumberSilencesItUntilTheNextRate) {
    emitter.setFloat("rate", notANumber);
    advance(scene, 1);
    EXPECT_EQ(copyCount(), 0);
    emitter.setFloat("rate", 10);
    advance(scene, 1);
    EXPECT_GE(copyCount(), 9);
}

TEST_F(Emitter, CopiesOfAForceInAnotherSceneActInThisOne) {
    ZEP_SceneBox other;
    const auto force = std::make_shared<ZEP_Gravitate>();
    other.addNewObject(force.get());
    ZEP_ValueObject value(force);
    // A number is no object to copy, so the key refuses it, while a path below "type" reaches the
    // prototype.
    EXPECT_FALSE(emitter.setFloat("type", 1));
    EXPECT_TRUE(emitter.setValue("type", &value) && emitter.setFloat("type/range", 3));
    emitter.setValue("trigger", nullptr);
    EXPECT_EQ(other.countObjects(), 1);
    EXPECT_EQ(scene.countForces(), 1);
    EXPECT_EQ(copiesIn(scene).at(0)->getVariable("range").m_float, 3);
}

TEST_F(Emitter, WithoutAPrototypeOrASceneItEmitsNothing) {
    scene.removeObject(&emitter);
    emitter.step(1);
    scene.addNewObject(&emitter);
    emitter.m_prototype = nullptr;
    // The key is accepted although there is nothing to copy.
    EXPECT_TRUE(emitter.setValue("trigger", nullptr));
    EXPECT_FALSE(emitter.setFloat("type/size", 1));
    advance(scene, 1);
    EXPECT_EQ(copyCount(), 0);
}

TEST_F(Emitter, EmittedEmittersOutliveWhateverMadeTheirPrototype) {
    prototype->m_selfOps.appendOperator(makeOperator("size", ZEP_ValueFloat(7)));
    emitter.m_prototype = std::make_shared<ZEP_Emitter>(std::move(prototype), 1);
    emitter.setValue("trigger", nullptr);
    // Now only the emitted emitter still holds the inner prototype, and it must go on making
    // particles of size 7 from it.
    emitter.m_prototype = nullptr;
    advance(scene, 3);
    EXPECT_EQ(copiesIn(scene).back()->m_size, 7);
}

TEST_F(Emitter, AnEndlessBacklogIsDropped) {
    emitter.m_ageLimit = infinity;
    emitter.m_emit = false;
    // Adding such periods would not bring the countdown back above zero in any sensible time, if
    // at all, so it is set to 0 instead.
    for (const auto& [period, dt] : {std::pair{0.0f, 1.0f}, {-1.0f, 1.0f}, {0.1f, 1e30f}, {0.1f, infinity}}) {
        emitter.m_period = period;
        advance(scene, dt);
        EXPECT_EQ(emitter.m_countdown, 0);
    }
    emitter.m_emit = true;
    emitter.setFloat("rate", 1e30f);
    advance(scene, 1);
    // One step makes at most 100,000 copies, whatever the rate.
    EXPECT_EQ(copyCount(), 100'000);
}

TEST_F(Emitter, EmittedEmittersShareTheAllowanceOfTheStepThatMadeThem) {
    // About 1333 emitters, each making up to as many copies, would give well over half a million;
    // the limit counts them all together.
    emitter.m_prototype = std::make_shared<ZEP_Emitter>(prototype, 1000);
    emitter.setFloat("rate", 1000);
    advance(scene, 1);
    EXPECT_EQ(copyCount(), 100'000);
}

TEST_F(Emitter, OneThatIsItsOwnPrototypeDoesNotExhaustTheStack) {
    const auto ouroboros = std::make_shared<ZEP_Emitter>(nullptr, 1);
    ouroboros->m_prototype = ouroboros;
    // Each copy triggers the next as soon as it is made, which would go on without end if nothing
    // bounded it.
    ouroboros->m_childOps.appendOperator(makeOperator("trigger", ZEP_ValueInt()));
    scene.addNewObject(ouroboros.get());
    emitter.m_emit = false;
    advance(scene, 1);
    EXPECT_THAT(copyCount(), testing::AllOf(testing::Gt(1), testing::Le(100'000)));
    // The emitter owns itself through this pointer, and that cycle would keep it from being freed.
    ouroboros->m_prototype = nullptr;
}

} // namespace
