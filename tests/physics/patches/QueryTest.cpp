/*
 * Checks the patches that report on objects in a world: Body Info, Group Info and the hit test. A
 * test builds a small scene, runs the frames that the answer needs, and compares the outputs as
 * one list of figures. Contacts are also compared between patches and with the records of the
 * world, since they have to agree. Most tests then take the object away or let the contact end,
 * and check what the outputs fall back to.
 */
#include "tests/physics/patches/Scene.h"

namespace {

class Query : public Scene {
protected:
    void addHitTest(const std::string& id, const std::string& first, const std::string& second) {
        add(id, "QVBox2DObjectHitTestPlugIn");
        wire(first, id + ".inputObject1");
        wire(second, id + ".inputObject2");
    }

    /// The outputs of a patch as one list, structures by their counts and colours by their red.
    std::vector<double> summary(const std::string& id) {
        std::vector<double> figures;
        // Text outputs are skipped, so the figures follow the order of the remaining outputs. A
        // structure output without a value gives -1, which keeps it apart from an empty structure,
        // which gives 0.
        for (const QCPort* output : patch(id).outputs()) {
            const Value& value = output->value();
            if (output->type() == PortType::structure)
                figures.push_back(value.isEmpty() ? -1 : double(value.structure().count()));
            else if (output->type() != PortType::string)
                figures.push_back(output->type() == PortType::color ? value.color().red : value.doubleValue());
        }
        return figures;
    }
};

TEST_F(Query, BodyInfoFollowsABodyWhileItIsInAWorld) {
    addBody("crate", {{"inputShape", box},
                      {"inputX", 0.1},
                      {"inputY", 0.2},
                      {"inputWidthOrRadius", 0.3},
                      {"inputHeight", 0.4},
                      {"inputZRotation", 5},
                      {"inputLineWidth", 6},
                      {"inputLineColor", Color{0.7}},
                      {"inputFillColor", Color{0.8}}});
    addBody("mesh", {}, "QVBox2DBodyWithTrianglesPlugIn");
    plug("crate.outputBody", 0);
    plug("mesh.outputBody", 1);
    frames(2);
    EXPECT_EQ(value("crateInfo.outputID").text(), data().keyAtIndex(0));
    EXPECT_THAT(summary("crateInfo"), AreNear({0.1, 0.2, 0.3, 0.4, 5, 5, 6, 0, 6, 0.7, 0.8}));
    EXPECT_THAT(summary("meshInfo"), AreNear({0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 1}));

    unplug(0);
    frame();
    EXPECT_EQ(value("crateInfo.outputID").text(), "");
    // Width and height keep their last values of 0.3 and 0.4. The other numbers return to 0, the
    // structures lose their value and the colours return to a red of 1.
    EXPECT_THAT(summary("crateInfo"), AreNear({0, 0, 0.3, 0.4, 0, -1, -1, -1, 0, 1, 1}));
}

TEST_F(Query, GroupInfoListsWhatEachMemberHas) {
    set("world.inputPlay", false);
    // The world is stopped, so the members stay where they were emitted.
    addEmitter(0, continuous, 0);
    add("info", "QVBox2DGroupInfoPlugIn");
    wire("emitter.outputObject", "info.inputObject");
    frames(3);
    add("mesh", "QVBox2DBodyWithTrianglesPlugIn");
    unwire("emitter.inputBody");
    wire("mesh.outputBody", "emitter.inputBody");
    set("emitter.inputX", 0.5);
    frame();
    // The emitter's first frame brings no member, so four frames give three: two circles at x = 0
    // and then the mesh at 0.5.
    EXPECT_THAT(summary("info"), AreNear({3, 3, 3, 3, 3, 3, 2, 3, 0, 2, 2, 3}));
    EXPECT_EQ(structure("info.outputID").memberAtIndex(2).text(), data().keyAtIndex(2));
    EXPECT_THAT(numbersIn(value("info.outputX")), AreNear({0, 0, 0.5}));
    // The mesh has no width but still takes its place with a 0, so the entries stay in step with
    // the members.
    EXPECT_THAT(numbersIn(value("info.outputWidth")), AreNear({0.05, 0.05, 0}));

    plug("mesh.outputBody", 1);
    unwire("info.inputObject");
    wire("mesh.outputBody", "info.inputObject");
    frames(2);
    // A single body isn't a group. Ten outputs lose their value, and two still hold the three
    // entries from before.
    EXPECT_THAT(summary("info"), AreNear({-1, -1, -1, 3, 3, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Query, BothSidesSeeTheSameContactUntilItEnds) {
    addFloor(0);
    addBody("ball", {{"inputType", dynamic}, {"inputX", 0.3}, {"inputLinearDamping", 0}});
    plug("ball.outputBody", 1);
    addHitTest("hit", "ball.outputBody", "floor.outputBody");
    addHitTest("swapped", "floor.outputBody", "ball.outputBody");

    // The gap of 1.323 m is closed by the 31st step, at 31 g / 60; the next step finds the contact.
    frames(31);
    // After 30 steps the ball has fallen 1.266 m and after 31 steps 1.350 m, so the shapes overlap
    // only at the end of this last step.
    EXPECT_THAT(summary("hit"), AreNear({0, -1, -1}));
    frame();
    EXPECT_THAT(summary("hit"), AreNear({1, 1, 2}));
    // The contact point comes first, then a vector that points up from the floor. Its length is
    // the speed of the impact, about 5.06 m/s, and not 1.
    EXPECT_THAT(numbersIn(value("hit.outputNormals")), AreNear({0.3, -0.5, 0, 31 * 9.8 / 60}, 0.003));
    EXPECT_EQ(toJson(value("swapped.outputNormals")), toJson(value("hit.outputNormals")));
    EXPECT_EQ(toJson(field("floor", "contacts")), toJson(value("hit.outputContactPoints")));

    // The ball bounces, so three frames are enough to end the contact.
    frames(3);
    EXPECT_THAT(summary("hit"), AreNear({0, -1, -1}));
    EXPECT_EQ(toJson(field("floor", "contacts")), "[]");
}

TEST_F(Query, ASensorTouchesBetweenTheCentresAndAJointLeavesTheAnswer) {
    set("world.inputGravityY", 0);
    addBody("zone", {{"inputSensor", true}, {"inputX", 0.1}});
    addBody("ball", {{"inputType", dynamic}, {"inputX", 0.3}, {"inputY", 0.2}});
    add("mouse", "QVBox2DMouseJointPlugIn");
    plug("zone.outputBody", 0);
    plug("ball.outputBody", 1);
    plug("mouse.outputJoint", 2);
    addHitTest("hit", "zone.outputBody", "ball.outputBody");
    frames(2);
    // Box2D computes no contact points for a sensor. The point is halfway between the centres
    // (0.1, 0) and (0.3, 0.2).
    EXPECT_THAT(numbersIn(value("hit.outputContactPoints")), AreNear({0.2, 0.1}));

    unwire("hit.inputObject2");
    // With a joint as the second object the last answer stands, for as long as the joint is in the
    // world.
    wire("mouse.outputJoint", "hit.inputObject2");
    frame();
    EXPECT_THAT(summary("hit"), AreNear({1, 1, 2}));
    unplug(2);
    frame();
    EXPECT_THAT(summary("hit"), AreNear({0, -1, -1}));
}

TEST_F(Query, AGroupHoldsItsMembersContactsAndLosesThemWithTheMembers) {
    addFloor(0);
    addEmitter(1, continuous, 2);
    addHitTest("hit", "floor.outputBody", "emitter.outputObject");
    add("info", "QVBox2DGroupInfoPlugIn");
    wire("emitter.outputObject", "info.inputObject");
    // As the first frame brings no member, only x = -0.5 and x = 0.5 leave a contact below.
    for (const double x : {0.0, -0.5, 0.5}) {
        set("emitter.inputX", x);
        frame();
    }
    set("emitter.inputEmit", false);
    // These 100 frames last 1.67 s, long enough to land and still within the life of 2 s. The 30
    // frames further down take the members past it.
    frames(100);
    EXPECT_THAT(numbersIn(value("hit.outputContactPoints")), AreNear({-0.5, -0.5, 0.5, -0.5}, 0.01));
    EXPECT_EQ(toJson(value("info.outputContactPoints")), toJson(value("hit.outputContactPoints")));
    frames(30);
    EXPECT_THAT(summary("hit"), AreNear({0, -1, -1}));
    EXPECT_EQ(toJson(value("info.outputContactPoints")), "[]");
}

} // namespace
