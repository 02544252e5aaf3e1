/*
 * Checks the patches that stand between an object and the world, which pass it on, take it out of
 * the world or replace it with pieces. Objects are wired into such a patch and its output is
 * plugged into a world input, so the tests can follow what happens by counting bodies and reading
 * records. Destroying and breaking last until a reset, so most tests press one input, run some
 * frames, then reset or disturb the world and look again. Counts are often written as sums, with
 * the bodies of each patch as separate terms.
 */
#include "tests/physics/patches/Scene.h"

#include <algorithm>
#include <set>

namespace {

using Destroy = Scene;
using testing::ElementsAre;
using testing::EndsWith;

TEST_F(Destroy, ABodyGoesOnARiseAndComesBackAtItsInitialPose) {
    addBody("ball", {{"inputType", dynamic}, {"inputY", 0.5}});
    add("destroy", "QVBox2DObjectDestroyPlugIn");
    wire("ball.outputBody", "destroy.inputObject");
    plug("destroy.outputObject", 0);
    frames(30);
    set("ball.inputHeight", 0.3); // Records the pose that it has fallen to.
    frame();
    set("destroy.inputDestroy", true);
    frames(2);
    EXPECT_EQ(bodyCount(), 0);

    press("destroy.inputReset");
    frame();
    // The pose recorded during the fall must not be used. The small tolerance leaves room for the
    // fall in the few frames since the reset.
    EXPECT_NEAR(y("ball"), 0.5, 0.002);

    unwire("destroy.inputObject");
    frame();
    EXPECT_EQ(bodyCount(), 1) << "the output keeps its last value";
}

// The emitter passes through both patches in a row. The first leaves it alone, as its members
// show, and only a touch with the floor clears it.
TEST_F(Destroy, ATouchEmptiesAnEmitterUntilResetWhereDestroyDoesNothing) {
    addFloor(0);
    addEmitter(1, continuous, 0);
    add("destroy", "QVBox2DObjectDestroyPlugIn");
    add("touch", "QVBox2DObjectDestroyOnTouchPlugIn");
    wire("emitter.outputObject", "destroy.inputObject");
    wire("destroy.outputObject", "touch.inputObject1");
    wire("floor.outputBody", "touch.inputObject2");
    plug("touch.outputObject", 1);
    frames(3);
    press("destroy.inputDestroy");
    // The floor and 3 members: the press neither removed a member nor stopped the emission.
    EXPECT_EQ(bodyCount(), 1 + 3);
    frames(90);
    // Only the floor is left, so the emitter is also kept from making new members after the touch.
    EXPECT_EQ(bodyCount(), 1);

    press("touch.inputReset");
    frames(2);
    // After the reset the emitter starts afresh, with 2 members so far.
    EXPECT_EQ(bodyCount(), 1 + 2);
}

// With its input unwired, the patch goes on giving out the emitter it last had. Members must still
// expire then, or the count would climb with each frame.
TEST_F(Destroy, AnEmitterBehindItStillLosesMembersOnceItsObjectGoes) {
    addEmitter(0, continuous, 0.2);
    add("destroy", "QVBox2DObjectDestroyPlugIn");
    wire("emitter.outputObject", "destroy.inputObject");
    plug("destroy.outputObject", 0);
    frames(60);
    const int steady = bodyCount();
    // A life of 0.2 s is 12 frames at 60 a second, so about a dozen members live at once.
    EXPECT_GT(steady, 10);

    unwire("destroy.inputObject");
    // The empty string stands for no event, so the first round tests the unwiring alone and the
    // second adds a reset of the world.
    for (const std::string event : {"", "world.inputResetWorld"}) {
        if (!event.empty())
            press(event);
        int most = 0;
        for (int i = 0; i < 240; ++i) {
            frame();
            most = std::max(most, bodyCount());
        }
        EXPECT_LE(most, steady) << event;
    }
    set("emitter.inputEmit", false);
    // Longer than the 12 frames that the last member has to live, so both bodies and records must
    // be gone.
    frames(20);
    EXPECT_EQ(bodyCount(), 0);
    EXPECT_EQ(data().count(), 0U);
}

/// "crate", a static box of 0.4 by 0.2 at (0.4, 0.2), wired through "break".
class Break : public Scene {
protected:
    Break() {
        addBody(
            "crate",
            {{"inputShape", box}, {"inputX", 0.4}, {"inputY", 0.2}, {"inputWidthOrRadius", 0.4}, {"inputHeight", 0.2}});
        add("break", "QVBox2DObjectBreakPlugIn");
        wire("crate.outputBody", "break.inputObject");
        plug("break.outputObject", 0);
    }

    // A box is made of two triangles, hence two pieces. The count of 2 also shows that the crate
    // itself has left the world.
    void expectPieces() {
        EXPECT_THAT(keysOf(data()), ElementsAre(EndsWith("_0"), EndsWith("_1")));
        EXPECT_EQ(bodyCount(), 2);
    }
};

TEST_F(Break, PiecesLieWhereTheTrianglesWere) {
    set("world.inputPlay", false);
    set("crate.inputZRotation", 90);
    set("crate.inputFillColor", Color{0, 1, 0, 1});
    frame();
    // The crate takes two frames to appear, so a break pressed after the first would find no body.
    EXPECT_EQ(bodyCount(), 0);
    frame();
    EXPECT_EQ(bodyCount(), 1);
    press("break.inputBreak");
    expectPieces();

    // The piece's position is half the crate's (0.4, 0.2), and its vertices hold the rest along
    // with the rotation. The crate's corner (-0.2, -0.1), turned by 90 degrees, lies at (0.1,
    // -0.2) from its centre, so at (0.5, 0) in the world, which is (0.2, 0.1) + (0.3, -0.1).
    EXPECT_THAT(numbersIn(QCStructure::list({field(0, "X"), field(0, "Y"), field(0, "rotationZ")})),
                AreNear({0.2, 0.1, 0}));
    EXPECT_THAT(numbersIn(field(0, "vertices")), AreNear({0.3, -0.1, 0.3, 0.3, 0.1, 0.3, 0.3, -0.1}));
    // Texture numbers follow from the vertices and the crate's size: 0.3 / 0.4 + 0.5 = 1.25 and
    // -0.1 / 0.2 + 0.5 = 0.
    EXPECT_THAT(numbersIn(field(0, "triangles")),
                AreNear({0.3, -0.1, 0, 1.25, 0, 0.3, 0.3, 0, 1.25, 2, 0.1, 0.3, 0, 0.75, 2}));
    EXPECT_EQ(field(1, "fillColor").color(), (Color{0, 1, 0, 1}));

    addFloor(1);
    set("world.inputPlay", true);
    frames(150);
    // The crate was static, so contacts here prove that its pieces are dynamic and can fall to the
    // floor.
    EXPECT_THAT(field("floor", "contacts").structure().count(), testing::Gt(0U));
}

TEST_F(Break, WorksOnceUntilResetAndAfterWhateverHappensToTheWorld) {
    // The first event does nothing and covers the plain case; each later one strikes just after
    // the reset that ended the round before.
    const std::function<void()> events[] = {[] {}, [&] { set("world.inputResetWorld", true); },
                                            [&] { set("world.inputPTM", 12); }, [&] { restart("world"); }};
    for (const auto& event : events) {
        SCOPED_TRACE(&event - events);
        event();
        frames(2);
        ASSERT_EQ(bodyCount(), 1);
        // The second press must leave the same two pieces; neither they nor the crate may be
        // broken again.
        for (int presses = 0; presses < 2; ++presses) {
            press("break.inputBreak");
            frame();
            expectPieces();
        }
        press("break.inputReset");
    }
    set("break.inputReset", false);
    // The input has to be seen low for a frame, so that setting it again counts as a rise in the
    // same frame as the break.
    frame();
    set("break.inputReset", true);
    press("break.inputBreak");
    EXPECT_EQ(field("crate", "widthOrRadius"), 0.4) << "both at once leave the body";
    EXPECT_EQ(bodyCount(), 1);
}

TEST_F(Break, TheBodyComesBackWhenTheWorldTakesThePieces) {
    frames(2);
    const std::function<void()> events[] = {[&] { set("world.inputResetWorld", true); },
                                            [&] { set("world.inputPTM", 12); }, [&] { restart("world"); }};
    for (const auto& event : events) {
        SCOPED_TRACE(&event - events);
        press("break.inputBreak");
        expectPieces();
        event();
        frames(2);
        // No reset of the patch is pressed in this test: losing the pieces to the world is enough
        // to bring the crate back and to allow the next break.
        ASSERT_EQ(bodyCount(), 1);
        EXPECT_EQ(field(0, "widthOrRadius"), 0.4);
    }
}

TEST_F(Break, ObjectsComeBackAfterARestartUpstream) {
    add("destroy", "QVBox2DObjectDestroyPlugIn");
    wire("crate.outputBody", "destroy.inputObject");
    addEmitter(1, continuous, 0);
    remove("break");
    for (const auto& [id, input] : {std::pair("destroy", 0), {"emitter", 1}}) {
        const std::string breaker = id + std::string("Break");
        add(breaker, "QVBox2DObjectBreakPlugIn");
        wire(id + std::string(".outputObject"), breaker + ".inputObject");
        plug(breaker + ".outputObject", input);
    }
    frames(3);
    press("destroy.inputDestroy");
    // The crate is destroyed, and the emitter has made 2 members in 3 frames.
    EXPECT_EQ(bodyCount(), 0 + 2);

    restart("destroy");
    restart("emitter");
    frames(4);
    // The emitter's 3 members are all new: one for each of the 4 frames but the first. The 2 from
    // before the restart must be gone, or the count would be higher.
    EXPECT_EQ(bodyCount(), 1 + 3);
    EXPECT_EQ(number("emitter.outputBodiesCount"), 3);
}

TEST_F(Break, AnotherBodyWaitsForReset) {
    frames(2);
    addBody("ball", {});
    unwire("break.inputObject");
    wire("ball.outputBody", "break.inputObject");
    frames(2);
    // The width is still the crate's. After the reset it is 0.25, the ball's default radius.
    EXPECT_EQ(field(0, "widthOrRadius"), 0.4);
    press("break.inputReset");
    EXPECT_EQ(field(0, "widthOrRadius"), 0.25);
}

TEST_F(Break, PiecesOfTwoBodiesNeverShareAKey) {
    addBody("second", {{"inputShape", box}, {"inputX", -0.4}});
    add("secondBreak", "QVBox2DObjectBreakPlugIn");
    wire("second.outputBody", "secondBreak.inputObject");
    plug("secondBreak.outputObject", 1);
    frames(2);
    press("break.inputBreak");
    press("secondBreak.inputBreak");
    const std::vector<std::string> keys = keysOf(data());
    // Each body's pieces end in _0 and _1, so the part before must differ. A clash would leave
    // fewer than 4 distinct keys.
    EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), 4U);
}

TEST_F(Break, NeedsTheBodyInAWorldHoweverLate) {
    unplug(0);
    frames(3);
    // Without a world this press does nothing, and it must not use up the one break allowed before
    // a reset.
    press("break.inputBreak");
    plug("break.outputObject", 0);
    frame();
    EXPECT_EQ(bodyCount(), 1);
    press("break.inputBreak");
    expectPieces();
}

TEST_F(Break, PiecesThatNoInputHoldsGoWithTheirPatch) {
    plug("crate.outputBody", 0);
    frames(2);
    press("break.inputBreak");
    frame();
    // The crate is held by the world's own input and stays, while its 2 pieces join the same world
    // without any input of their own.
    EXPECT_EQ(bodyCount(), 1 + 2);
    EXPECT_EQ(toJson(field("crate", "contacts")), "[]") << "only registered objects make contact records";
    remove("break");
    frame();
    EXPECT_EQ(bodyCount(), 1);
}

// At 1000 units, over 5 km, neighbouring floats are about 0.0005 m apart, while a piece is only
// some 0.1 m wide at its outer edge. Corners rounded at that distance could spoil its shape.
TEST_F(Break, SmallPiecesFarFromTheOriginStillFallAndCollide) {
    set("crate.inputY", -1000);
    set("crate.inputShape", circle);
    set("crate.inputWidthOrRadius", 0.1);
    addFloor(1);
    set("floor.inputY", -1000.5);
    frames(2);
    press("break.inputBreak");
    frames(60);
    EXPECT_EQ(bodyCount(), 1 + 32);
    EXPECT_THAT(field("floor", "contacts").structure().count(), testing::Gt(0U));
}

TEST_F(Break, AnIncompleteTriangleMakesNoPiece) {
    // Seven corners make two triangles with one left over. A missing coordinate counts as 0, so
    // the first triangle is (0.1, 0), (0, 0.1), (0, 0).
    const Value corners =
        fromJson(R"([{"X": 0.1}, {"Y": 0.1}, {"X": 0}, {"X": -0.1}, {"Y": -0.1}, {"X": 0}, {"X": 1}])");
    addBody("mesh", {{"inputVertices", corners}}, "QVBox2DBodyWithTrianglesPlugIn");
    unwire("break.inputObject");
    wire("mesh.outputBody", "break.inputObject");
    frames(2);
    press("break.inputBreak");
    expectPieces();
}

} // namespace
