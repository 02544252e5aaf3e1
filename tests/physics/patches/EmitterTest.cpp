/*
 * Follows an emitter's members from frame to frame: how they are keyed and described, when they
 * expire, and what makes the emitter start again. The emitter copies a model body and its output
 * is plugged into a world input, without which it makes nothing. The expected counts depend on the
 * emitter taking one frame to get its world, so a continuous one has n - 1 members after n frames.
 * Tests of lifetimes set the time of each frame themselves or count frames at 60 a second.
 */
#include "tests/physics/patches/Scene.h"

namespace {

using Emitter = Scene;
using testing::ElementsAre;
using testing::EndsWith;

TEST_F(Emitter, MembersAreNumberedAndDescribedAfterTheirModel) {
    set("world.inputPlay", false);
    addEmitter(0, trigger, 0);
    set("emitter.inputX", 0.5);
    set("model.inputY", 0.9);
    set("model.inputZRotation", 30);
    press("emitter.inputEmit");
    frame();
    EXPECT_EQ(bodyCount(), 0) << "no world in the first frame";

    set("emitter.inputEmit", true);
    // Three frames with the input held make a single member, as a trigger works on the rise.
    frames(3);
    set("emitter.inputEmit", false);
    set("model.inputShape", box);
    frame();
    press("emitter.inputEmit");
    // A lifetime of 0 means no end, so both members outlast these leaps in time.
    frameAt(1e6);
    frameAt(2e6);

    const std::vector<std::string> keys = keysOf(data());
    ASSERT_THAT(keys, ElementsAre(EndsWith("_0"), EndsWith("_1")));
    // The two have the same id field, yet the parts of their keys before the underscore differ.
    EXPECT_NE(keys[0].substr(0, keys[0].find('_')), keys[1].substr(0, keys[1].find('_')));
    EXPECT_EQ(number("emitter.outputBodiesCount"), 2);
    EXPECT_EQ(field(0, "id"), field(1, "id"));
    EXPECT_THAT(keysOf(data().memberAtIndex(0).structure()),
                ElementsAre("id", "X", "Y", "rotationZ", "widthOrRadius", "height", "vertices", "triangles",
                            "lineWidth", "lineColor", "fillColor"));
    // Position and rotation are the emitter's: the model's Y of 0.9 and its 30 degrees are not
    // taken over.
    EXPECT_THAT(
        numbersIn(QCStructure::list({field(0, "X"), field(0, "Y"), field(0, "rotationZ"), field(0, "widthOrRadius")})),
        AreNear({0.5, 0, 0, 0.05}));
    // The first member keeps the circle it was made with, although the model has since become a
    // box.
    EXPECT_EQ(field(0, "vertices").structure().count(), 33U);
    EXPECT_EQ(field(1, "vertices").structure().count(), 5U);
}

TEST_F(Emitter, MembersShareTheirGeometryUntilDescriptionsTakeItForGood) {
    addEmitter(0, continuous, 0);
    add("outline", "QVBox2DBodyWithLineStructurePlugIn",
        {{"inputType", kinematic}, {"inputVertices", fromJson("[[0, 0], [0.1, 0], [0, 0.1]]")}});
    unwire("emitter.inputBody");
    wire("outline.outputBody", "emitter.inputBody");
    frames(3);
    EXPECT_EQ(field(0, "triangles").structure().count(), 3U);
    EXPECT_EQ(field(0, "triangles"), field(1, "triangles"));
    EXPECT_NE(field(0, "Y"), 0) << "a kinematic model makes dynamic members";

    press("emitter.inputRenderingMode");
    frame();
    // Members 2 and 3 differ within one frame, so whether a member carries geometry is settled for
    // each on its own and does not follow the input afterwards.
    EXPECT_THAT(keysOf(data().memberAtIndex(2).structure()),
                testing::Not(testing::Contains(testing::AnyOf("vertices", "triangles"))));
    EXPECT_EQ(field(3, "triangles").structure().count(), 3U);
}

TEST_F(Emitter, AMemberGoesAtTheUpdateAfterItsEnd) {
    addEmitter(0, trigger, 1);
    set("emitter.inputEmit", false);
    // Gives the emitter its world before the rise, so that the member's life of 1 s starts at 10.
    frameAt(9);
    set("emitter.inputEmit", true);
    std::vector<int> counts;
    for (const double time : {10.0, 10.9, 10.99, 11.0, 11.0}) {
        frameAt(time);
        counts.push_back(bodyCount());
        EXPECT_EQ(int(data().count()), bodyCount());
    }
    // The first update at 11.0 finds the member expired but still shows it; the second removes it,
    // though no time has passed between them.
    EXPECT_THAT(counts, ElementsAre(1, 1, 1, 1, 0));
}

TEST_F(Emitter, AContinuousOneSurvivesEveryKindOfReset) {
    // The sixth update after its own finds a member expired, and the seventh destroys it.
    addEmitter(0, continuous, 0.09);
    const std::function<void()> resets[] = {[] {}, [&] { set("world.inputResetWorld", true); },
                                            [&] { set("world.inputPTM", 12); }, [&] { restart("world"); }};
    for (const auto& reset : resets) {
        SCOPED_TRACE(&reset - resets);
        reset();
        frame();
        EXPECT_EQ(bodyCount(), 0);
        frames(2);
        // The numbering starts again from 0 after each reset.
        EXPECT_THAT(keysOf(data()), ElementsAre(EndsWith("_0"), EndsWith("_1")));
        frames(30);
        EXPECT_EQ(bodyCount(), 7);
        EXPECT_EQ(data().count(), 7U);
    }
}

TEST_F(Emitter, EmitsOnlyWhileAWorldInputHoldsIt) {
    addEmitter(0, continuous, 0);
    add("nothing", "QVBox2DMouseJointPlugIn");
    // Shrinking the world to no inputs comes last, since the other cases need input 0 to plug the
    // emitter in again.
    const std::function<void()> departures[] = {[&] { unplug(0); }, [&] { plug("nothing.outputJoint", 0); },
                                                [&] { setObjectsInputs(0); }};
    for (const auto& depart : departures) {
        SCOPED_TRACE(&depart - departures);
        plug("emitter.outputObject", 0);
        frames(4);
        // Again 3 and not more, so an emitter that returns does not bring its former members back.
        EXPECT_EQ(bodyCount(), 3);
        depart();
        frames(4);
        EXPECT_EQ(bodyCount(), 0);
        EXPECT_EQ(number("emitter.outputBodiesCount"), 0);
    }
}

} // namespace
