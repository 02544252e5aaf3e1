/*
 * Checks the World patch: its simulation, its settings, and how objects enter, leave and change
 * worlds. The first test runs the same scene directly on Box2D and compares the two after each
 * step. Others compare with falls worked out by hand, in the patch's units, where one unit is 16/3
 * m by default. The last tests rewire, restart or remove patches and then compare the number of
 * bodies with the number of records, which differ by one while a mouse joint holds something.
 */
#include "tests/physics/patches/Scene.h"

#include <box2d/box2d.h>

namespace {

using World = Scene;
using testing::ElementsAre;

float metres(double units) {
    return float(units * metresPerUnit);
}

// The definitions are taken by value, so a caller can go on changing its own copy for the next
// body. Box2D clones the shape in CreateFixture, which is why one polygon can serve several
// bodies. The returned body belongs to the world.
b2Body* addReferenceBody(b2World& world, b2BodyDef definition, const b2Shape& shape, b2FixtureDef fixture) {
    b2Body* body = world.CreateBody(&definition);
    fixture.shape = &shape;
    body->CreateFixture(&fixture);
    return body;
}

// A setting that failed to reach Box2D would make the two simulations drift apart.
TEST_F(World, FollowsTheSameSceneBuiltDirectlyOnBox2D) {
    set("world.inputGravityX", 0.5);
    set("world.inputTargetFPS", 50);
    set("world.inputVelocityIterations", 6);
    set("world.inputPositionIterations", 2);
    addFloor(0);
    addBody("ball", {{"inputType", dynamic},
                     {"inputX", 0.1},
                     {"inputY", 0.6},
                     {"inputWidthOrRadius", 0.1},
                     {"inputDensity", 3},
                     {"inputRestitution", 0.6},
                     {"inputFriction", 0.8},
                     {"inputLinearDamping", 0.1},
                     {"inputAngularDamping", 0.7},
                     {"inputGravityScale", 1.5}});
    addBody("crate", {{"inputShape", box},
                      {"inputType", dynamic},
                      {"inputZRotation", 30},
                      {"inputWidthOrRadius", 0.4},
                      {"inputHeight", 0.2}});
    addBody("wedge",
            {{"inputType", dynamic},
             {"inputX", -0.3},
             {"inputY", 0.3},
             {"inputVertices", fromJson(R"([{"X": 0, "Y": 0}, {"X": 0.3, "Y": 0}, {"X": 0, "Y": 0.15}])")}},
            "QVBox2DBodyWithTrianglesPlugIn");
    plug("ball.outputBody", 1);
    plug("crate.outputBody", 2);
    plug("wedge.outputBody", 3);

    b2World reference({0.5F, -9.8F});
    // The patch is left at its defaults for sleep and continuous physics, and the reference has to
    // match them.
    reference.SetAllowSleeping(false);
    reference.SetContinuousPhysics(false);
    b2FixtureDef plain;
    plain.density = 1;
    plain.friction = plain.restitution = 0.3F;
    b2BodyDef body;
    body.linearDamping = body.angularDamping = 0.3F;

    b2PolygonShape polygon;
    // SetAsBox takes half the width and half the height, so the floor of 4 by 0.2 becomes 2 and
    // 0.1. For a circle the same input is the full radius.
    polygon.SetAsBox(metres(2), metres(0.1));
    body.position = {0, metres(-0.6)};
    // A new b2BodyDef is static, which suits the floor. The type is changed only after this call.
    addReferenceBody(reference, body, polygon, plain);

    body.type = b2_dynamicBody;
    // Bodies are created in the order of the inputs 1, 2 and 3. Box2D's solver works through
    // contacts one after another, so another order could give slightly different results.
    b2BodyDef ballBody = body;
    ballBody.position = {metres(0.1), metres(0.6)};
    ballBody.linearDamping = 0.1F;
    ballBody.angularDamping = 0.7F;
    ballBody.gravityScale = 1.5F;
    b2FixtureDef rubber;
    rubber.density = 3;
    rubber.restitution = 0.6F;
    rubber.friction = 0.8F;
    b2CircleShape round;
    round.m_radius = metres(0.1);
    const b2Body* ball = addReferenceBody(reference, ballBody, round, rubber);

    polygon.SetAsBox(metres(0.2), metres(0.1));
    body.position = {0, 0};
    body.angle = b2_pi / 6;
    const b2Body* crate = addReferenceBody(reference, body, polygon, plain);

    const b2Vec2 corners[] = {{0, 0}, {metres(0.3), 0}, {0, metres(0.15)}};
    polygon.Set(corners, 3);
    body.position = {metres(-0.3), metres(0.3)};
    // The definition still carries the crate's 30 degrees.
    body.angle = 0;
    const b2Body* wedge = addReferenceBody(reference, body, polygon, plain);

    for (int step = 0; step < 200; ++step) {
        ASSERT_TRUE(frame());
        // The step of 0.02 s and the 6 and 2 iterations repeat the inputs set above, at 50 steps a
        // second.
        reference.Step(0.02F, 6, 2);
        // The floor has record 0.
        std::size_t position = 1;
        for (const b2Body* expected : {ball, crate, wedge}) {
            SCOPED_TRACE(testing::Message() << "body " << position << " at step " << step);
            ASSERT_NEAR(field(position, "X").doubleValue() * metresPerUnit, expected->GetPosition().x, 1e-4);
            ASSERT_NEAR(field(position, "Y").doubleValue() * metresPerUnit, expected->GetPosition().y, 1e-4);
            ASSERT_NEAR(field(position, "rotationZ").doubleValue(), expected->GetAngle() * 180 / b2_pi, 1e-2);
            ++position;
        }
    }
    // The ball must really have fallen from 0.6, or two scenes that never moved would pass too.
    EXPECT_LT(y("ball"), -0.1);
}

TEST_F(World, PlayResetAndScale) {
    addBody("ball", {{"inputType", dynamic}, {"inputY", 0.5}, {"inputLinearDamping", 0}});
    plug("ball.outputBody", 0);
    set("world.inputPlay", false);
    frames(3);
    EXPECT_NEAR(y("ball"), 0.5, 1e-7);

    // Semi-implicit Euler: n steps fall g h² n (n + 1) / 2.
    constexpr double oneStep = 9.8 / 3600 / metresPerUnit;
    set("world.inputPlay", true);
    frames(10);
    // For n = 10 the sum is 10 · 11 / 2 = 55 steps' worth, a fall of about 0.028 units.
    EXPECT_NEAR(y("ball"), 0.5 - 55 * oneStep, 1e-6);

    // These rates give no usable step: 1 / 0 is infinite, 1 / 1e-300 is too large for a float, and
    // 1 / infinity is 0. The ball has to stay where it is.
    for (const double fps : {0.0, 1e-300, double(INFINITY)}) {
        set("world.inputTargetFPS", fps);
        frame();
        EXPECT_NEAR(y("ball"), 0.5 - 55 * oneStep, 1e-6) << fps;
    }
    set("world.inputTargetFPS", 60);

    set("world.inputResetWorld", true);
    frame();
    EXPECT_NEAR(y("ball"), 0.5, 1e-7);
    // The reset input is still on, yet the ball falls by 1 + 2 = 3 parts. Only the change to on
    // resets the world.
    frames(2);
    EXPECT_NEAR(y("ball"), 0.5 - 3 * oneStep, 1e-6);

    set("world.inputPTM", 16);
    set("world.inputGravityY", NAN);
    frames(10);
    // The ball starts again from 0.5 after the change of scale. Twice the points to a metre make a
    // unit twice as many metres, so the same fall covers half the units. A gravity that isn't a
    // number leaves the earlier -9.8 in force.
    EXPECT_NEAR(y("ball"), 0.5 - 55 * oneStep / 2, 1e-6);
}

TEST_F(World, SleepAndContinuousPhysicsReachBox2D) {
    set("world.inputAllowSleep", true);
    set("world.inputGravityY", 0);
    addFloor(0);
    addBody("ball", {{"inputType", dynamic}, {"inputY", 0.5}, {"inputWidthOrRadius", 0.01}});
    plug("ball.outputBody", 1);
    // Box2D lets a body sleep after half a second at rest, and a change of gravity doesn't wake
    // it.
    frames(60);
    set("world.inputGravityY", -1e4);
    frames(5);
    EXPECT_NEAR(y("ball"), 0.5, 1e-7);

    // At 2 m a step the ball passes y = -0.25 and -0.625, and misses a thin floor.
    set("floor.inputHeight", 0.01);
    set("world.inputAllowSleep", false);
    frames(10);
    // Ten steps of 0.375 units would lead to -3.25, far below the floor.
    EXPECT_LT(y("ball"), -2);
    set("world.inputContinuous", true);
    press("world.inputResetWorld");
    frames(10);
    // The thin floor's top is at -0.595, so a ball of radius 0.01 rests at about -0.585.
    EXPECT_GT(y("ball"), -0.6);
}

TEST_F(World, ObjectInputsAreSavedAndOnlySoundCountsAreTaken) {
    Node& fresh = add("fresh", "QVBox2DWorldPlugIn");
    EXPECT_EQ(toJson(fresh.state()), toJson(fromJson(R"({"objectsInputs": 1})")));
    EXPECT_TRUE(setObjectsInputs(3, "fresh"));
    // A refused count leaves the three inputs as they were, which the last key confirms. Keys
    // count from 0 and names from 1.
    for (const Value& bad : {Value(-1), Value(NAN), Value(10'001), Value("many")})
        EXPECT_FALSE(setObjectsInputs(bad, "fresh"));
    EXPECT_EQ(fresh.inputs().back()->key(), "object_2");
    EXPECT_EQ(fresh.inputs().back()->attributes().name, "Object 3");
}

TEST_F(World, ObjectsComeAndGoWithTheirInputs) {
    addBody("left", {{"inputX", -0.5}});
    addBody("right", {{"inputX", 0.5}});
    // Runs a frame, then lists the bodies in record order by ten times their x, rounded so that
    // they compare exactly.
    const auto xs = [this] {
        frame();
        EXPECT_EQ(bodyCount(), int(data().count()));
        std::vector<double> found;
        for (std::size_t i = 0; i < data().count(); ++i)
            found.push_back(std::round(10 * field(i, "X").doubleValue()));
        return found;
    };

    plug("left.outputBody", 2);
    EXPECT_THAT(xs(), ElementsAre(-5));
    plug("right.outputBody", 2);
    EXPECT_THAT(xs(), ElementsAre(5)) << "replaced";
    unplug(2);
    plug("right.outputBody", 0);
    EXPECT_THAT(xs(), ElementsAre(5)) << "moved to an earlier input";
    // The body is now on inputs 0 and 1, but it must enter the world only once.
    plug("right.outputBody", 1);
    plug("left.outputBody", 2);
    EXPECT_THAT(xs(), ElementsAre(5, -5)) << "on two inputs";
    setObjectsInputs(1);
    EXPECT_THAT(xs(), ElementsAre(5)) << "inputs removed";
    unplug(0);
    set("world.object_0", fromJson(R"({"object": 3})"));
    EXPECT_THAT(xs(), ElementsAre()) << "no object";
}

TEST_F(World, AnObjectMovesBetweenWorldsWithItsMembersAndJoints) {
    addWorld("other");
    addBody("ball", {{"inputType", dynamic}, {"inputX", 0.7}});
    addEmitter(0, continuous, 0);
    add("mouse", "QVBox2DMouseJointPlugIn", {{"inputX", 0.7}});
    plug("ball.outputBody", 1);
    plug("mouse.outputJoint", 2);
    frames(2);
    // The press leaves the input off, but it is on again before the next frame. The patch sees the
    // button held down and the drag goes on.
    press("mouse.inputClick");
    set("mouse.inputClick", true);
    ASSERT_EQ(bodyCount(), 2 + 1 + 1);

    // Once towards the World that executes later, once towards the earlier one.
    for (const auto& [from, to] : {std::pair("world", "other"), {"other", "world"}}) {
        int input = 0;
        for (const char* output : {"emitter.outputObject", "ball.outputBody", "mouse.outputJoint"}) {
            unplug(input, from);
            plug(output, input++, to);
        }
        frames(4);
        EXPECT_EQ(bodyCount(from), 0) << from;
        // The emitter starts over in the new world: four frames, the first without a member, give
        // three. The ball and the joint's anchor make up the rest.
        EXPECT_EQ(bodyCount(to), 3 + 1 + 1) << to;
        EXPECT_EQ(data(to).count(), 3U + 1) << to;
    }
}

TEST_F(World, ObjectsComeBackAfterARestartOfAnyPatch) {
    addEmitter(0, continuous, 0.04);
    addBody("crate", {{"inputShape", box}, {"inputX", 0.7}});
    add("break", "QVBox2DObjectBreakPlugIn");
    add("mouse", "QVBox2DMouseJointPlugIn", {{"inputX", 0.7}});
    wire("crate.outputBody", "break.inputObject");
    plug("break.outputObject", 1);
    plug("mouse.outputJoint", 2);
    frames(10);
    ASSERT_EQ(bodyCount(), 4 + 1);

    for (const char* id : {"world", "emitter", "model", "crate", "break", "mouse"}) {
        // The pointer is over the crate at 0.7. The anchor is counted in this frame, and the
        // released button removes it in the frames after the restart.
        press("mouse.inputClick");
        ASSERT_EQ(bodyCount(), 4 + 1 + 1) << id;
        restart(id);
        EXPECT_TRUE(frames(10));
        EXPECT_EQ(bodyCount(), 4 + 1) << id;
        EXPECT_EQ(data().count(), 4U + 1) << id;
    }

    // The world is removed while the joint still holds the crate, and the patches left behind must
    // go on running.
    press("mouse.inputClick");
    remove("world");
    EXPECT_TRUE(frames(2));
    EXPECT_EQ(number("emitter.outputBodiesCount"), 0);
    EXPECT_EQ(value("crateInfo.outputID").text(), "");
}

} // namespace
