/*
 * Runs body patches frame by frame in a simulated world and compares the records that the world
 * gives out with poses and geometry worked out by hand. A test adds patches, plugs their outputs
 * into numbered inputs of the world, changes inputs between frames, and reads fields back by patch
 * or by index. The order matters: a changed input shows only after a later frame, and a count of
 * frames is also a count of physics steps in the expected falls. Poses are in units and degrees,
 * while Box2D works in metres, hence the conversions.
 */
#include "tests/physics/patches/Scene.h"

#include <cmath>

namespace {

using Body = Scene;
using testing::ElementsAre;

constexpr const char* lineBody = "QVBox2DBodyWithLineStructurePlugIn";
constexpr const char* trianglesBody = "QVBox2DBodyWithTrianglesPlugIn";

// The body's own output goes into its vertices, so the body could end up holding a reference to
// itself through its input. The weak pointer shows whether removing the patch still frees it.
TEST_F(Body, ABodyGivenItselfAsGeometryIsStillFreed) {
    for (const char* className : {lineBody, trianglesBody}) {
        add("body", className);
        frame();
        const std::weak_ptr<QCObject> body = structure("body.outputBody").memberForKey("object").object();
        set("body.inputVertices", QCStructure::list({value("body.outputBody"), 1, 2}));
        frame();
        // Proves that the patch alone kept the body alive until here; without this, the expiry
        // below could pass for the wrong reason.
        ASSERT_FALSE(body.expired());
        remove("body");
        EXPECT_TRUE(body.expired()) << className;
    }
}

TEST_F(Body, RecordsHoldTheShapeAndShareItFromFrameToFrame) {
    addBody(
        "ball",
        {{"inputX", 0.5}, {"inputWidthOrRadius", 0.2}, {"inputLineWidth", 3}, {"inputFillColor", Color{1, 0, 0, 0.5}}});
    addBody("crate", {{"inputShape", box}, {"inputWidthOrRadius", 0.4}, {"inputHeight", 0.2}, {"inputZRotation", 30}});
    plug("ball.outputBody", 0);
    plug("crate.outputBody", 1);
    frames(2);

    EXPECT_THAT(keysOf(data().memberAtIndex(0).structure()),
                ElementsAre("id", "X", "Y", "rotationZ", "widthOrRadius", "height", "vertices", "triangles", "contacts",
                            "lineWidth", "lineColor", "fillColor"));
    EXPECT_EQ(field("ball", "id").text(), data().keyAtIndex(0));
    EXPECT_NEAR(x("ball"), 0.5, 1e-7);
    EXPECT_EQ(field("ball", "widthOrRadius"), 0.2);
    EXPECT_EQ(field("ball", "lineWidth"), 3);
    EXPECT_EQ(field("ball", "fillColor").color(), (Color{1, 0, 0, 0.5}));

    const QCStructure outline = field("ball", "vertices").structure();
    // A circle has 32 sides, and its first point is repeated to close it, which makes 33. Point 8
    // is a quarter turn on, at (0, 0.2).
    ASSERT_EQ(outline.count(), 33U);
    EXPECT_THAT(numbersIn(outline.memberAtIndex(8)), AreNear({0, 0.2}));
    // Compared exactly, so the last point must equal the first without the rounding that a sine of
    // a full turn would bring.
    EXPECT_THAT(numbersIn(outline.memberAtIndex(32)), ElementsAre(0.2, 0));
    std::vector<double> fan = numbersIn(field("ball", "triangles"));
    // 32 triangles with 3 corners each, and 5 numbers to a corner: three for the position, two for
    // the texture.
    ASSERT_EQ(fan.size(), 96U * 5);
    fan.resize(15);
    // The first triangle runs from the centre to angle 0 and on to 360 / 32 = 11.25 degrees. There
    // the cosine is 0.980785, so X is 0.2 · 0.980785 = 0.196157 and the texture's first number is
    // (1 + 0.980785) / 2 = 0.990393.
    EXPECT_THAT(fan, AreNear({0, 0, 0, 0.5, 0.5, 0.2, 0, 0, 1, 0.5, 0.196157, 0.039018, 0, 0.990393, 0.597545}));

    EXPECT_NEAR(rotation("crate"), 30, 1e-5);
    // The outline stays in the body's own axes: the 30 degrees show in rotationZ alone. Half of
    // 0.4 and half of 0.2 give the corners.
    EXPECT_THAT(numbersIn(field("crate", "vertices")),
                AreNear({-0.2, -0.1, 0.2, -0.1, 0.2, 0.1, -0.2, 0.1, -0.2, -0.1}));
    EXPECT_THAT(numbersIn(field("crate", "triangles")),
                AreNear({-0.2, -0.1, 0, 0, 0, 0.2, -0.1, 0, 1, 0, 0.2,  0.1, 0, 1, 1, //
                         -0.2, -0.1, 0, 0, 0, 0.2, 0.1,  0, 1, 1, -0.2, 0.1, 0, 0, 1}));
    frame();
    EXPECT_EQ(field("ball", "vertices").structure(), outline);
}

// Both bodies are sensors, as they start in the same place and would otherwise push each other
// apart. The twin is never changed, so it serves as the measure.
TEST_F(Body, ChangesKeepTheVelocityAndMostKeepThePlace) {
    // Without damping, a body that is not disturbed falls just as its twin does.
    for (const char* id : {"ball", "twin"})
        addBody(id, {{"inputType", dynamic}, {"inputLinearDamping", 0}, {"inputSensor", true}});
    plug("ball.outputBody", 0);
    plug("twin.outputBody", 1);
    frames(20);

    set("ball.inputZRotation", 45);
    frames(5);
    set("ball.inputWidthOrRadius", 0.1);
    frame();
    const double recorded = y("ball");
    EXPECT_NEAR(recorded, y("twin"), 1e-6);
    EXPECT_NEAR(rotation("ball"), 45, 1e-4);
    EXPECT_THAT(numbersIn(field("ball", "vertices").structure().memberAtIndex(0)), ElementsAre(0.1, 0));

    // A new shape starts from the place last recorded, which is where it was before the frame above.
    frames(9);
    set("ball.inputShape", box);
    frame();
    // The fall that one step of gravity adds, in units: 9.8 · (1/60)² metres, converted. Speed
    // grows before the body moves, so after n steps it has fallen 1 + 2 + … + n = n(n + 1) / 2 of
    // these.
    constexpr double oneStep = 9.8 / 3600 / metresPerUnit;
    // The place recorded was that after 25 steps, 325 falls down. The speed was kept throughout,
    // so the 36th step adds 36 more, 361 in all, where an undisturbed body would have fallen 666.
    EXPECT_NEAR(y("ball"), -(25 * 26 / 2.0 + 36) * oneStep, 1e-6);
    EXPECT_EQ(field("ball", "vertices").structure().count(), 5U);

    set("ball.inputX", 0.3);
    frame();
    // A new X puts the body back at its input position, so Y starts again from 0, but the speed
    // survives and the 37th step alone moves it by 37 falls.
    EXPECT_THAT((std::array{x("ball"), y("ball"), rotation("ball")}), AreNear({0.3, -37 * oneStep, 45}, 1e-4));

    set("ball.inputType", stationary);
    frames(5);
    // Turning stationary takes the speed away and leaves the body where it was.
    EXPECT_NEAR(y("ball"), -37 * oneStep, 1e-6);
}

TEST_F(Body, AKinematicBodyTakesASecondToArrive) {
    addBody("paddle", {{"inputType", kinematic}, {"inputChangeInPlace", false}});
    plug("paddle.outputBody", 0);
    // The body must exist at the origin first: the values set next are then targets to travel to,
    // not a starting pose.
    frame();
    set("paddle.inputX", 0.6);
    set("paddle.inputZRotation", 90);
    frames(30);
    // Half of the 60 frames have passed, so the body is halfway to 0.6 and 90 degrees.
    EXPECT_THAT((std::array{x("paddle"), y("paddle"), rotation("paddle")}), AreNear({0.3, 0, 45}, 1e-3));

    // Spin and speed outlast a new creation.
    set("paddle.inputHeight", 0.1);
    frames(30);
    EXPECT_THAT((std::array{x("paddle"), y("paddle"), rotation("paddle")}), AreNear({0.6, 0, 90}, 1e-3));
}

TEST_F(Body, SettingsReachALivingBody) {
    addFloor(0);
    addBody("ball", {{"inputType", dynamic}, {"inputGravityScale", 0}});
    plug("ball.outputBody", 1);
    frames(10);
    // Exact, since without gravity nothing moves the ball. The huge damping below then holds it to
    // within 1e-5 although gravity is back.
    EXPECT_EQ(y("ball"), 0);
    set("ball.inputGravityScale", 1);
    set("ball.inputLinearDamping", 1e5);
    frames(10);
    EXPECT_NEAR(y("ball"), 0, 1e-5);
    set("ball.inputLinearDamping", 0);
    frames(120);
    // The floor's top is at -0.5, and a ball with the default radius of 0.25 rests with its centre
    // that much above it.
    EXPECT_NEAR(y("ball"), -0.25, 0.003);
    set("ball.inputSensor", true);
    frames(60);
    EXPECT_LT(y("ball"), -1);
}

TEST_F(Body, AnUnfilledOutlineIsStaticAndStopsBodiesFromBothSides) {
    // Records, counter-clockwise, with a repeat. The closing edge is the bottom one.
    const Value loop = fromJson(
        R"([{"X": 0.4, "Y": -0.4}, {"X": 0.4, "Y": 0.4}, {"X": 0.4, "Y": 0.4}, {"X": -0.4, "Y": 0.4}, {"X": -0.4, "Y": -0.4}])");
    addBody("cage", {{"inputType", dynamic}, {"inputFill", false}, {"inputVertices", loop}}, lineBody);
    addBody("inside", {{"inputType", dynamic}, {"inputWidthOrRadius", 0.1}});
    addBody("outside", {{"inputType", dynamic}, {"inputWidthOrRadius", 0.1}, {"inputY", 0.7}});
    plug("cage.outputBody", 0);
    plug("inside.outputBody", 1);
    plug("outside.outputBody", 2);
    frames(60);
    set("cage.inputType", kinematic);
    set("cage.inputVertices", fromJson("[[0, 0], [1, 1]]"));
    frames(60);
    // Neither the dynamic type nor the later kinematic one lets the cage move, and the list of two
    // points does not replace the outline it had.
    EXPECT_EQ(y("cage"), 0);
    // The small balls have a radius of 0.1: one rests on the inside of the bottom edge, at -0.4 +
    // 0.1, the other on the outside of the top edge, at 0.4 + 0.1.
    EXPECT_NEAR(y("inside"), -0.3, 0.003);
    EXPECT_NEAR(y("outside"), 0.5, 0.003);
    // The repeated corner is dropped and the first is added at the end. Opening the outline below
    // leaves 4 points and no bottom edge, so the inner ball falls out.
    EXPECT_THAT(numbersIn(field("cage", "vertices")),
                ElementsAre(0.4, -0.4, 0.4, 0.4, -0.4, 0.4, -0.4, -0.4, 0.4, -0.4));
    EXPECT_TRUE(field("cage", "triangles").isEmpty());

    set("cage.inputClose", false);
    frames(60);
    EXPECT_EQ(field("cage", "vertices").structure().count(), 4U);
    EXPECT_LT(y("inside"), -1);
}

TEST_F(Body, AFilledOutlineIsTriangulated) {
    addFloor(0);
    const Value arch = fromJson("[[-0.3, -0.1], [-0.1, -0.1], [0, 0], [0.1, -0.1], [0.3, -0.1], [0, 0.2]]");
    addBody("arch", {{"inputType", dynamic}, {"inputVertices", arch}}, lineBody);
    plug("arch.outputBody", 1);
    frames(120);
    // The feet are 0.1 below the arch's origin and the floor's top is at -0.5.
    EXPECT_NEAR(y("arch"), -0.4, 0.005);
    // A simple polygon of 6 corners makes 6 - 2 = 4 triangles.
    EXPECT_EQ(field("arch", "triangles").structure().count(), 4U * 3);
    EXPECT_EQ(field("arch", "vertices"), arch);

    set("arch.inputFill", false);
    frame();
    EXPECT_TRUE(field("arch", "triangles").isEmpty());
    // Unfilled, the arch is static, and it is back at its initial place rather than where it lay
    // on the floor.
    EXPECT_EQ(y("arch"), 0);
}

TEST_F(Body, TrianglesAreTakenInTheOrderOfTheirIndices) {
    std::string json;
    // The keys come in the order of their text, where 10 precedes 2. Each X equals its key, so the
    // output shows directly whether they were sorted as numbers.
    for (const int key : {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9})
        json += (json.empty() ? "{\"" : ", \"") + std::to_string(key) + "\": {\"X\": " + std::to_string(key) + "}";
    addBody("mesh", {{"inputVertices", fromJson(json + "}")}}, trianglesBody);
    plug("mesh.outputBody", 0);
    frames(2);
    EXPECT_THAT(numbersIn(field("mesh", "triangles")), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    EXPECT_THAT(keysOf(data().memberAtIndex(0).structure()),
                ElementsAre("id", "X", "Y", "rotationZ", "widthOrRadius", "height", "vertices", "triangles", "contacts",
                            "fillColor"));

    set("mesh.inputVertices", {});
    frame();
    EXPECT_EQ(toJson(field("mesh", "triangles")), "[]");
}

TEST_F(Body, ABodyWithoutMassFallsAndOneWithoutFixturesFallsThrough) {
    // A right triangle with legs of 0.2 m, or 0.0375 units, has 0.02 square metres.
    const auto triangle = [](const std::string& leg) {
        return fromJson(R"([{"X": 0, "Y": 0}, {"X": )" + leg + R"(, "Y": 0}, {"X": 0, "Y": )" + leg +
                        R"(}, {"X": 1}])");
    };
    const struct {
        const char* className;
        std::string input;
        Value value;
        bool lands;
    } cases[] = {{"QVBox2DBodySimplePlugIn", "inputDensity", 0, true},
                 {"QVBox2DBodySimplePlugIn", "inputWidthOrRadius", 0, false},
                 {"QVBox2DBodySimplePlugIn", "inputWidthOrRadius", -1, false},
                 {trianglesBody, "inputVertices", triangle("0.038"), true},
                 {trianglesBody, "inputVertices", triangle("0.037"), false},
                 {lineBody, "inputVertices", fromJson("[[0, 0], [1, 1], [2, 2]]"), false}};
    addFloor(0);
    for (const auto& test : cases) {
        const std::string id = "body" + std::to_string(&test - cases);
        addBody(id, {{"inputType", dynamic}, {test.input, test.value}}, test.className);
        plug(id + ".outputBody", 1);
        frames(120);
        // Every body must have fallen, and the next line tells those that the floor at -0.5
        // stopped from those that went through it.
        EXPECT_LT(y(id), -0.2) << id;
        EXPECT_EQ(y(id) > -0.55, test.lands) << id;
    }
}

TEST_F(Body, ANumberThatIsNotFiniteLeavesTheLastGoodOne) {
    addBody("crate", {{"inputShape", box}, {"inputX", 0.5}, {"inputZRotation", 10}});
    plug("crate.outputBody", 0);
    frame();
    set("crate.inputX", NAN);
    set("crate.inputY", 0.25);
    set("crate.inputZRotation", INFINITY);
    set("crate.inputHeight", 1e300);
    frame();
    // X and the rotation keep their old values, while the good Y set in the same frame still
    // counts. The height stays at its default of 0.25, because 1e300 is finite as a double but not
    // as the float that Box2D uses.
    EXPECT_THAT((std::array{x("crate"), y("crate"), rotation("crate"), field("crate", "height").doubleValue()}),
                AreNear({0.5, 0.25, 10, 0.25}, 1e-5));
}

} // namespace
