/*
 * Drives a mouse joint in a world without gravity and checks when it takes hold of a body and when
 * it lets go. The joint sits on input 7, the last one, which leaves the lower inputs free for the
 * bodies under test. A drag shows only in the counts, as the joint's anchor is a body without a
 * record. Releasing and pressing the button takes frames of its own, and a test moves the pointer
 * afterwards with the button still down.
 */
#include "tests/physics/patches/Scene.h"

namespace {

class MouseJoint : public Scene {
protected:
    MouseJoint() {
        set("world.inputGravityY", 0);
        add("mouse", "QVBox2DMouseJointPlugIn");
        plug("mouse.outputJoint", 7);
    }

    /// The anchor is the one body that has no record.
    bool isHolding() { return bodyCount() > int(data().count()); }

    void grab() {
        set("mouse.inputClick", false);
        frames(2);
        set("mouse.inputClick", true);
        frame();
    }
    void moveTo(double x, int frameCount) {
        set("mouse.inputX", x);
        frames(frameCount);
    }
};

TEST_F(MouseJoint, DragsTheBodyCreatedLastWhileTheButtonIsDown) {
    // Both bodies lie at the origin. They are sensors, so they can overlap without pushing each
    // other apart.
    for (const char* id : {"under", "over"})
        addBody(id, {{"inputType", dynamic}, {"inputSensor", true}});
    plug("under.outputBody", 0);
    plug("over.outputBody", 1);
    frame();
    moveTo(0.1, 2);
    EXPECT_FALSE(isHolding());

    grab();
    EXPECT_EQ(bodyCount(), 3);

    // One implicit step of a spring of 5 Hz and 0.7 gives the velocity h ω² d / (1 + 2 ζ h ω + h² ω²).
    moveTo(0.6, 1);
    // A step moves the body by h times that velocity, so the factor is h² ω² = (2π · 5 / 60)² =
    // 0.274156. With d = 0.6 - 0.1 = 0.5 the first step covers about 0.0683.
    EXPECT_NEAR(x("over"), 0.5 * 0.274156 / (1 + 0.733038 + 0.274156), 1e-5);
    frames(60);
    // The body was held 0.1 to the right of its centre, so it comes to rest at 0.6 - 0.1.
    EXPECT_NEAR(x("over"), 0.5, 1e-3);
    EXPECT_EQ(x("under"), 0);

    set("mouse.inputClick", false);
    moveTo(-0.6, 30);
    EXPECT_EQ(bodyCount(), 2);
    EXPECT_NEAR(x("over"), 0.5, 1e-3);
}

TEST_F(MouseJoint, GrabsOnlyDraggableSolidBodiesThatAreNotKinematic) {
    // The triangle encloses the origin, where the pointer is. Moved by 0.5, its left corner is at
    // x = 0.2 and the pointer misses it.
    addBody("body", {{"inputVertices", fromJson("[[-0.3, -0.2], [0.3, -0.2], [0, 0.3]]")}},
            "QVBox2DBodyWithLineStructurePlugIn");
    plug("body.outputBody", 0);
    grab();
    EXPECT_TRUE(isHolding());
    for (const auto& [input, setting] :
         Inputs{{"inputType", kinematic}, {"inputIsDraggable", false}, {"inputFill", false}, {"inputX", 0.5}}) {
        // Putting the old value back means that each case differs from the grabbable body in one
        // input only.
        const Value before = value("body." + input);
        set("body." + input, setting);
        grab();
        EXPECT_FALSE(isHolding()) << input;
        set("body." + input, before);
    }
}

TEST_F(MouseJoint, TheDragEndsWithTheBodyAndNeverHoldsTwice) {
    addBody("ball", {{"inputType", dynamic}});
    plug("ball.outputBody", 0);
    grab();
    // The same joint is now on two inputs, yet the count stays at the ball and one anchor.
    plug("mouse.outputJoint", 6);
    frame();
    EXPECT_EQ(bodyCount(), 2);

    set("ball.inputWidthOrRadius", 0.3);
    moveTo(0.1, 2);
    moveTo(0.05, 2);
    EXPECT_FALSE(isHolding());

    // After a reset of the world the next move grabs again.
    grab();
    press("world.inputResetWorld");
    EXPECT_FALSE(isHolding());
    moveTo(0.1, 1);
    EXPECT_TRUE(isHolding());

    unplug(6);
    unplug(7);
    frame();
    EXPECT_FALSE(isHolding());
}

TEST_F(MouseJoint, TheDragEndsWithTheMemberThatItHolds) {
    addEmitter(0, trigger, 0.2);
    // At 60 frames a second, 15 frames last 0.25 s and outlive the member's 0.2 s. Unplugging has
    // to come last, because the loop doesn't plug the emitter in again.
    const std::function<void()> ends[] = {[&] { frames(15); }, [&] { press("world.inputResetWorld"); },
                                          [&] { restart("emitter"); }, [&] { unplug(0); }};
    for (const auto& end : ends) {
        SCOPED_TRACE(&end - ends);
        set("emitter.inputEmit", false);
        moveTo(0, 2);
        press("emitter.inputEmit");
        grab();
        ASSERT_EQ(bodyCount(), 2);
        end();
        // The button is still down, so these moves would show a joint that held on or grabbed
        // anew.
        moveTo(0.01, 1);
        moveTo(0.02, 1);
        EXPECT_EQ(bodyCount(), 0);
    }
}

} // namespace
