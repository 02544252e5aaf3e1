/*
 * Plays mouse and button input to the patches that let points and grid corners be dragged, and
 * checks what the visualiser draws for them. Hovering, grabbing and releasing depend on the frames
 * before, so the tests are sequences in which each call continues from the last, with the mouse
 * and the buttons left as they were. The grid patch publishes its corners and their states as one
 * record, and the visualiser takes a record of the same form. Drawing is checked twice: as the
 * primitives sent out and as pixels.
 */
#include "host/api/graphics/OpenGL.h"
#include "tests/structures/StructurePatchTest.h"
#include "tests/support/Feedback.h"

#include <span>

namespace {

Stage::Inputs mouse(double x, double y, bool isDown) {
    return {{"inputMouseX", x}, {"inputMouseY", y}, {"inputClick", isDown}};
}

class Interaction : public StructurePatchTest {
protected:
    Interaction() {
        // The first two points are 0.25 apart, so with a threshold of 0.5 the pointer can be near
        // both, which shows which of them is chosen. The third stands alone.
        use("Interaction", {{"inputStructure", xyz(start)}, {"inputSelectionThreshold", 0.5}});
        frame();
        // The pointer is put well away from all three points, so that no test begins with one
        // marked.
        frame(mouse(9, 9, false)); // Lets the second reading of the new input pass.
    }

    /// A letter for each point: o for over, c for clicked, B for both.
    static std::string flagsOf(const QCStructure& points) {
        std::string flags;
        for (const Value& point : points) {
            const auto is = [&](const char* key) { return point.structure().memberForKey(key).boolValue(); };
            // The two flags add up to an index from 0 to 3.
            flags += "-ocB"[is("isOver") + 2 * is("isClicked")];
        }
        return flags;
    }

    const Points start{{0, 0, 1}, {0.25, 0, 2}, {4, 4, 3}};
};

TEST_F(Interaction, HoveringMarksTheLastPointWithinTheStrictSquare) {
    EXPECT_EQ(toJson(run().memberAtIndex(0)), R"({"X":0.0,"Y":0.0,"Z":1.0,"isOver":false,"isClicked":false})");
    // Both of the first two points are within reach, with distances of 0.1 and 0.15 along X and
    // 0.4 along Y, and the later one wins.
    EXPECT_EQ(flagsOf(run(mouse(0.1, 0.4, false))), "-o-");
    // The second point is exactly 0.5 away and no longer counts.
    EXPECT_EQ(flagsOf(run(mouse(-0.25, 0, false))), "o--");
    for (const auto& [x, y] : {std::pair(4.5, 4.0), {3.5, 4}, {4, 4.5}, {4, 3.5}})
        EXPECT_EQ(flagsOf(run(mouse(x, y, false))), "---");
}

TEST_F(Interaction, AClickDragsTheFirstPointUntilItEnds) {
    EXPECT_EQ(flagsOf(run(mouse(9, 9, true))), "---");
    // The button was already down when the pointer arrived, and the point is grabbed all the same.
    // Here the first point in reach wins, while hovering picks the last.
    EXPECT_EQ(flagsOf(run(mouse(0.1, 0, true))), "B--");
    // While a drag lasts, the third point is not marked although the pointer is on it.
    EXPECT_EQ(flagsOf(run(mouse(4, 4, true))), "c--");
    EXPECT_EQ(flagsOf(run(mouse(2, -3, false))), "---");
    // The drop took the position of the frame with the release, (2, -3). Later movement has no
    // effect, and Z stays as it was.
    EXPECT_EQ(pointsOf(run(mouse(7, 7, false))), (Points{{2, -3, 1}, start[1], start[2]}));
}

TEST_F(Interaction, ButtonsNudgeTheLastGrabbedPointOnceEach) {
    frame(mouse(4, 4, true));
    frame(mouse(4, 4, false));
    // A nudge needs permission: turning Up on without it does nothing, nor does permission without
    // a button.
    EXPECT_EQ(pointsOf(run({{"inputNudgeAmount", 0.5}, {"inputUp", true}})), start);
    EXPECT_EQ(pointsOf(run({{"inputAllowNudge", true}, {"inputUp", false}})), start);
    const std::pair<std::string, Point> nudges[]{
        {"inputUp", {4, 4.5, 3}}, {"inputRight", {4.5, 4.5, 3}}, {"inputDown", {4.5, 4, 3}}, {"inputLeft", {4, 4, 3}}};
    // Earlier buttons stay on while the next is turned on. If a held one acted again, the point
    // would not come back to (4, 4).
    for (const auto& [button, expected] : nudges)
        EXPECT_EQ(pointsOf(run({{button, true}})), (Points{start[0], start[1], expected}));
}

TEST_F(Interaction, ANewInputArrivesOneExecutionLaterAndEndsTheDrag) {
    frame(mouse(4, 4, true));
    EXPECT_EQ(pointsOf(run({{"inputStructure", alongX({5})}})), start);
    // The pointer is down and within reach of the new point, yet the execution that loads it
    // neither marks nor moves it.
    const QCStructure reloaded = run(mouse(5.25, 0, true));
    EXPECT_EQ(xsOf(reloaded), Numbers{5});
    EXPECT_EQ(flagsOf(reloaded), "-");
    // The point grabbed before was the third, and the new input has just one, so the nudge must
    // not use the old choice.
    EXPECT_EQ(xsOf(run({{"inputAllowNudge", true}, {"inputNudgeAmount", 1}, {"inputRight", true}})), Numbers{5});
}

TEST_F(Interaction, AfterARestartThePointsReturnOneExecutionLater) {
    stage.restart("patch");
    EXPECT_EQ(toJson(run()), "[]");
    EXPECT_EQ(pointsOf(run(mouse(8, 8, false))), start);
}

class Array : public StructurePatchTest {
protected:
    explicit Array(const Stage::Options& options = {}) : StructurePatchTest(options) { use("2dArrayStructure"); }

    void drag(double fromX, double fromY, double toX, double toY) {
        // The first frame has the button up, which ends an earlier drag. The button is still down
        // when this returns, so a test can go on dragging.
        frame(mouse(fromX, fromY, false));
        frame(mouse(fromX, fromY, true));
        frame(mouse(toX, toY, true));
    }

    Points corners() {
        const QCStructure viz = stage.structure("patch.outputStructureViz");
        Points points;
        // Corners are numbered clockwise from the top left, as in `start`.
        for (const std::string k : {"0", "1", "2", "3"})
            points.push_back({viz.memberForKey("X" + k).doubleValue(), viz.memberForKey("Y" + k).doubleValue(), 0});
        return points;
    }

    const Points start{{-0.5, 0.5, 0}, {0.5, 0.5, 0}, {0.5, -0.5, 0}, {-0.5, -0.5, 0}};
};

TEST_F(Array, WithoutPerspectiveTwoCornersSpanARectangleWhoseRowsStepAlongX) {
    // Corner 1 cannot be dragged here. Its place follows from corners 0 and 2.
    drag(0.5, 0.5, 0.9, 0.9);
    EXPECT_EQ(corners(), start);
    // Moving corner 2 to (1.5, -1) takes X1 and Y3 along.
    drag(0.5, -0.5, 1.5, -1);
    EXPECT_EQ(toJson(stage.value("patch.outputStructureViz")),
              R"({"Over0":false,"Over1":false,"Over2":true,"Over3":false,)"
              R"("Clicked0":false,"Clicked1":false,"Clicked2":true,"Clicked3":false,)"
              R"("X0":-0.5,"Y0":0.5,"X1":1.5,"Y1":0.5,"X2":1.5,"Y2":-1.0,"X3":-0.5,"Y3":-1.0,)"
              R"("threshold":0.1,"pers":false})");
    // Three rows give X = -0.5, 0.5 and 1.5, and the two columns within each give Y = 0.5 and -1.
    EXPECT_EQ(pointsOf(run({{"inputRow", 3}, {"inputColumn", 2}})),
              (Points{{-0.5, 0.5, 0}, {-0.5, -1, 0}, {0.5, 0.5, 0}, {0.5, -1, 0}, {1.5, 0.5, 0}, {1.5, -1, 0}}));
}

TEST_F(Array, WithPerspectiveEachCornerMovesAloneAndRowsStepDown) {
    frame({{"inputPerspective", true}, {"inputRow", 3}, {"inputColumn", 3}});
    drag(0.5, 0.5, -0.5, -0.5); // Passing over another corner does not grab that.
    // Rows run between the left and right sides. The middle one goes from (-0.5, 0) to (1, 1), the
    // midpoints of those sides, so its centre is (0.25, 0.5).
    EXPECT_EQ(pointsOf(run(mouse(1.5, 2.5, true))), (Points{{-0.5, 0.5, 0},
                                                            {0.5, 1.5, 0},
                                                            {1.5, 2.5, 0},
                                                            {-0.5, 0, 0},
                                                            {0.25, 0.5, 0},
                                                            {1, 1, 0},
                                                            {-0.5, -0.5, 0},
                                                            {0, -0.5, 0},
                                                            {0.5, -0.5, 0}}));
    // Unlike the points of Interaction, a corner does not take the position of the frame that
    // releases it.
    frame(mouse(3, 3, false));
    EXPECT_EQ(corners(), (Points{start[0], {1.5, 2.5, 0}, start[2], start[3]}));
}

TEST_F(Array, ResetPinsTheCornersAndARestartReturnsThem) {
    frame({{"inputReset", true}});
    drag(-0.5, 0.5, 2, 2);
    EXPECT_EQ(corners(), start);
    // The button is still down at (2, 2). The corner was grabbed during the reset and goes to the
    // pointer once that is off.
    frame({{"inputReset", false}});
    EXPECT_EQ(corners()[0], (Point{2, 2, 0}));
    stage.restart("patch");
    frame();
    EXPECT_EQ(corners(), start);
}

TEST_F(Array, ASingleRowOrColumnLiesOnTheStartingEdge) {
    // With one row there is no second to step to, and dividing by the count less one would divide
    // by zero. The points lie on the left edge, since rows step along X here; with perspective a
    // row runs along the top.
    EXPECT_EQ(pointsOf(run({{"inputRow", 1}, {"inputColumn", 2}})), (Points{start[0], start[3]}));
    EXPECT_EQ(pointsOf(run({{"inputPerspective", true}})), (Points{start[0], start[1]}));
    EXPECT_EQ(pointsOf(run({{"inputRow", 2}, {"inputColumn", 1}})), (Points{start[0], start[3]}));
    EXPECT_EQ(pointsOf(run({{"inputPerspective", false}})), (Points{start[0], start[1]}));
}

TEST_F(Array, TooLargeAGridIsRefusedWithOneLine) {
    const QCStructure before = run();
    EXPECT_EQ(before.count(), 25U);
    EXPECT_EQ(run({{"inputRow", 2000}, {"inputColumn", 2001}}), before);
    // A second execution with the same size is refused again but adds no second line to the log.
    EXPECT_EQ(run(mouse(1, 1, false)), before);
    EXPECT_THAT(stage.log, testing::ElementsAre(testing::HasSubstr("2000 x 2001")));
    // 65,536 * 65,536 is 2 to the 32nd, which is 0 in 32 bits and would pass a check made on that
    // product.
    EXPECT_EQ(run({{"inputRow", 1 << 16}, {"inputColumn", 1 << 16}}), before);
}

TEST_F(Array, TheVisualiserNeedsNoContext) {
    use("ArrayViz", {{"inputStructure", alongX({0})}});
    frame();
    EXPECT_THAT(stage.log, testing::IsEmpty());
}

class ArrayViz : public Array {
protected:
    ArrayViz() : Array({.width = 200, .height = 200}) {
        stage.add("viz", "_Halvo_Structure_ArrayVizPlugIn", {{"inputStructure", xyz({{0.125, 0.25, 0.5}})}});
    }

    /// The lines' first ends and the points, each as "x y z red green blue alpha" in thousandths.
    std::vector<std::string> drawn() {
        std::vector<std::string> texts;
        for (const DrawnPrimitive& primitive : drawnBy([&] { frame(); })) {
            const DrawnVertex& v = primitive.front();
            std::string& text = texts.emplace_back(primitive.size() == 1 ? "point" : "line");
            // Rounded thousandths make text that can be compared exactly, free of small float
            // differences.
            for (const double number : std::initializer_list<double>{v.x, v.y, v.z, v.red, v.green, v.blue, v.alpha})
                text += " " + std::to_string(std::lround(1000 * number));
        }
        return texts;
    }

    const std::string whitePoint = "point 125 250 500 1000 1000 1000 1000";
};

TEST_F(ArrayViz, DrawsTheOutlineThenHandlesInTheColourOfTheirStateThenThePoints) {
    // The opening brace is missing on purpose: each use below puts it in front, with or without
    // "pers".
    const std::string corners =
        R"("X0": -0.5, "Y0": 0.5, "X1": 0.7, "Y1": 0.8, "X2": 0.5, "Y2": -0.5, "X3": -0.6, "Y3": -0.7,
        "Over2": true, "Clicked1": true, "Over3": true, "Clicked3": true})";
    stage.set("viz.inputVizStructure", fromJson(R"({"pers": true, )" + corners));
    std::vector<std::string> shapes = drawn();
    // Four lines, four handles and the one point.
    ASSERT_EQ(shapes.size(), 9U);
    EXPECT_THAT(std::span(shapes).first(4),
                testing::UnorderedElementsAre("line -500 500 0 500 500 500 500", "line 700 800 0 500 500 500 500",
                                              "line 500 -500 0 500 500 500 500", "line -600 -700 0 500 500 500 500"));
    // Handles come in the order 0, 2, 1, 3: red at rest, yellow when over, magenta when clicked,
    // white for both.
    EXPECT_THAT(std::span(shapes).last(5),
                testing::ElementsAre("point -500 500 0 1000 0 0 1000", "point 500 -500 0 1000 1000 0 1000",
                                     "point 700 800 0 1000 0 1000 1000", "point -600 -700 0 1000 1000 1000 1000",
                                     whitePoint));

    stage.set("viz.inputVizStructure", fromJson("{" + corners));
    shapes = drawn();
    // Without perspective just handles 0 and 2 are drawn. Corners 1 and 3 of the outline come from
    // X2 with Y0 and X0 with Y2, not from the recorded 0.7, 0.8 and -0.6, -0.7.
    EXPECT_EQ(shapes.size(), 7U);
    EXPECT_THAT(shapes, testing::IsSupersetOf({"line 500 500 0 500 500 500 500", "line -500 -500 0 500 500 500 500"}));
}

TEST_F(ArrayViz, ReadsAMissingRecordAsZerosAndFillsPolygonsAgain) {
    frame();
    const Picture picture = stage.picture();
    // With no record the handles coincide at the origin and cover a single square of 10 by 10
    // pixels. The white point lies clear of it, so neither count cuts into the other.
    EXPECT_EQ(std::ranges::count(picture.pixels, Picture::Pixel{255, 0, 0}), 10 * 10);
    EXPECT_EQ(std::ranges::count(picture.pixels, Picture::Pixel{255, 255, 255}), 4 * 4);
    EXPECT_EQ(stage.pixelAt(0, 0), (Picture::Pixel{255, 0, 0}));
    // This query writes two values, one for front and one for back faces. The mode is state of the
    // context, so one left at lines would turn shapes filled later into outlines.
    GLint modes[2]{};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_THAT(modes, testing::Each(GL_FILL));
}

} // namespace
