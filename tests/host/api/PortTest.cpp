/*
 * Checks how ports convert and compare values and how wires carry them. Most tests put an Echo
 * patch on a stage, set its inputs, play a frame and read back which inputs the patch found
 * changed. As a start counts as a change of everything, a test that looks for later changes first
 * plays one frame to use that up. Count patches supply ports that come and go at run time, and the
 * last tests join bare ports without a stage.
 */
#include "host/api/QCPatch.h"
#include "host/api/QCPlugIn.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

class Ports : public testing::Test {
protected:
    Ports() { stage.add("echo", "EchoPlugIn"); }

    /// The inputs that the next frame finds changed, or "-" if the patch doesn't execute.
    std::string changedInNextFrame() {
        // Read before the frame, because outputChanged keeps its text when the patch doesn't
        // execute; only a higher count shows that the text is new.
        const double executions = stage.number("echo.outputExecutions");
        EXPECT_TRUE(stage.frame());
        return stage.number("echo.outputExecutions") == executions
                   ? "-"
                   : std::string(stage.value("echo.outputChanged").text());
    }

    Stage stage{{"Probe"}};
};

// No frame is played: the value is already converted when it is read back right after being set.
// An empty value does not bring back the default: inputRanged goes to its minimum 2 and not to 3,
// and inputMenu to 0 and not to 1. The index 2.9 is cut to 2, infinity becomes the largest int,
// and 3 is clamped to the last of three menu entries.
TEST_F(Ports, ValuesAreConvertedAndClampedAsTheyArrive) {
    const struct {
        std::string key;
        Value given, expected;
    } cases[] = {
        {"inputNumber", NAN, NAN},
        {"inputNumber", true, 1},
        {"inputNumber", {}, 0},
        {"inputRanged", 9, 5},
        {"inputRanged", NAN, 2},
        {"inputRanged", {}, 2},
        {"inputIndex", 2.9, 2},
        {"inputIndex", -4, 0},
        {"inputIndex", INFINITY, 2147483647},
        {"inputIndex", NAN, 0},
        {"inputMenu", 3, 2},
        {"inputMenu", {}, 0},
        {"inputBoolean", -0.5, true},
        {"inputBoolean", {}, false},
        {"inputString", {}, ""},
        {"inputColor", {}, Color{1, 1, 1, 1}},
    };
    for (const auto& each : cases) {
        stage.set("echo." + each.key, each.given);
        // Relies on Value's own comparison, which has to take NaN as equal to NaN for the first
        // case to pass.
        EXPECT_TRUE(stage.value("echo." + each.key) == each.expected) << each.key << " given " << toJson(each.given);
    }
}

TEST_F(Ports, EverythingHasChangedAfterAStartAndThenOnlyWhatDiffers) {
    const std::string everything = "Number Ranged Index Menu Boolean String Color Structure Image";
    stage.set("echo.inputNumber", NAN);
    EXPECT_EQ(changedInNextFrame(), everything);

    // None of these is a change: NaN follows NaN, and the color and the text equal what the inputs
    // hold already. The index goes from 0 to 7 and, with 0.5 cut to 0, back again, so what counts
    // is the difference from the last executed frame and not the number of times it was set.
    stage.set("echo.inputNumber", NAN);
    stage.set("echo.inputColor", Color{});
    stage.set("echo.inputString", "");
    stage.set("echo.inputIndex", 7);
    stage.set("echo.inputIndex", 0.5);
    EXPECT_EQ(changedInNextFrame(), "-");

    stage.set("echo.inputBoolean", true);
    stage.set("echo.inputColor", Color{1, 1, 1, 0});
    EXPECT_EQ(changedInNextFrame(), "Boolean Color");

    stage.restart("echo");
    EXPECT_EQ(changedInNextFrame(), everything);
}

TEST_F(Ports, AStructureOrImageChangesWheneverItIsSetAndOnceWhenItGoes) {
    const Value structure = fromJson("[1]");
    const Value image = std::make_shared<RefusingImage>();
    // Uses up the changes of the start.
    changedInNextFrame();
    // The steps are set, set again to the very same value, empty, and empty again. Setting the
    // same structure or image counts as a change, unlike with numbers, but emptying an input that
    // is already empty does not.
    for (const auto& [isSet, expected] :
         {std::pair(true, "Structure Image"), {true, "Structure Image"}, {false, "Structure Image"}, {false, "-"}}) {
        stage.set("echo.inputStructure", isSet ? structure : Value());
        stage.set("echo.inputImage", isSet ? image : Value());
        EXPECT_EQ(changedInNextFrame(), expected);
        // The change is reported for one frame only.
        EXPECT_EQ(changedInNextFrame(), "-");
    }
}

TEST_F(Ports, AWireSetsItsInputWhenMadeAndWhenItsOutputIsSetAndNeverOtherwise) {
    const Value structure = fromJson("[[1, 2]]");
    stage.add("source", "EchoPlugIn", {{"inputNumber", 4.5}, {"inputStructure", structure}});
    // Lets the source execute, so that its outputs hold 4.5 and the structure before the wires are
    // made.
    changedInNextFrame();
    stage.wire("source.outputNumber", "echo.inputIndex");
    stage.wire("source.outputStructure", "echo.inputStructure");
    // Both values arrive with the making of the wires, although the source's inputs have not
    // changed since.
    EXPECT_EQ(changedInNextFrame(), "Index Structure");
    EXPECT_TRUE(stage.value("echo.outputStructure") == structure) << "the very same structure";

    // A wired input can still be set by hand. The source executes because of its Boolean, but Echo
    // sets only outputs whose inputs changed, so nothing is sent and the 9 stays.
    stage.set("echo.inputIndex", 9);
    stage.set("source.inputBoolean", true);
    EXPECT_EQ(changedInNextFrame(), "Index");
    EXPECT_EQ(stage.number("echo.inputIndex"), 9);

    stage.set("source.inputNumber", 6);
    changedInNextFrame();
    // When the source goes, the structure is emptied, but the index keeps the last number that it
    // received, 6.
    stage.remove("source");
    EXPECT_EQ(changedInNextFrame(), "Structure");
    EXPECT_EQ(stage.number("echo.inputIndex"), 6);
    EXPECT_TRUE(stage.value("echo.inputStructure").isEmpty());
}

TEST_F(Ports, RunTimePortsFollowThePlugInKeyAndTakeTheirWiresAlong) {
    auto& count = dynamic_cast<QCPlugIn&>(stage.add("count", "CountPlugIn"));
    const std::unique_ptr<QCPlugInViewController> settings = count.createViewController();
    ASSERT_TRUE(settings->edit("ports", 3));
    stage.set("echo.inputStructure", fromJson("[1, 2]"));
    stage.wire("echo.outputStructure", "count.In 0");
    stage.wire("echo.outputStructure", "count.In 2");
    stage.frame();
    // "In 0" and "In 2" receive two members each, and the unwired "In 1" adds none.
    EXPECT_EQ(stage.number("count.outputCount"), 4);

    // Negative, NaN, too large, text, boolean and empty: each is refused, and the state read below
    // still says three ports.
    for (const Value& garbage : {Value(-1), Value(NAN), Value(10'001), Value("2"), Value(true), Value()})
        EXPECT_FALSE(settings->edit("ports", garbage)) << toJson(garbage);
    // CountPlugIn ignores the key in its setter, so an unknown key must be turned down before the
    // setter is reached.
    EXPECT_FALSE(settings->edit("other", 1));
    EXPECT_EQ(toJson(count.state()), R"({"ports":3.0})");

    // Dropping "In 2" takes its wire along, which leaves the two members on "In 0".
    ASSERT_TRUE(settings->edit("ports", 2));
    stage.frame();
    EXPECT_EQ(stage.number("count.outputCount"), 2);
    EXPECT_EQ(count.attributesForPropertyPortWithKey("In 2"), nullptr);

    // The default is converted like any other value: 4.5 becomes 4 on an index port.
    count.addInputPortWithType(PortType::index, "Extra", {.defaultValue = 4.5});
    EXPECT_EQ(count.valueForInputKey("Extra").doubleValue(), 4);
    count.removeInputPortForKey("Extra");
    EXPECT_TRUE(count.valueForInputKey("Extra").isEmpty());
}

TEST_F(Ports, APatchKnowsWhichOfItsInputsAreWiredWhicheverWayAWireGoes) {
    stage.add("other", "EchoPlugIn");
    Node& count = stage.add("count", "CountPlugIn");
    const std::unique_ptr<QCPlugInViewController> settings = dynamic_cast<QCPlugIn&>(count).createViewController();
    ASSERT_TRUE(settings->edit("ports", 4));
    // Looks the port up by name at each call and gives its address, so the lists below are
    // compared by identity. It may only be asked for ports that still exist.
    const auto in = [&](int index) { return &stage.composition().port("count.In " + std::to_string(index)); };
    // "In 2" is wired to the other patch, so that it alone is left when echo is removed at the
    // end.
    for (int index = 0; index < 4; ++index)
        stage.wire(index == 2 ? "other.outputStructure" : "echo.outputStructure", "count.In " + std::to_string(index));
    EXPECT_THAT(count.wiredInputs(), testing::UnorderedElementsAre(in(0), in(1), in(2), in(3)));
    stage.unwire("count.In 1");
    EXPECT_THAT(count.wiredInputs(), testing::UnorderedElementsAre(in(0), in(2), in(3)));
    ASSERT_TRUE(settings->edit("ports", 3)); // The wired In 3 goes.
    EXPECT_THAT(count.wiredInputs(), testing::UnorderedElementsAre(in(0), in(2)));
    stage.remove("echo");
    EXPECT_THAT(count.wiredInputs(), testing::ElementsAre(in(2)));
}

// SquarePatch is a plain patch without plug-in keys, so its state has to carry the input values
// themselves.
TEST_F(Ports, APatchsStateRestoresItsPlainInputs) {
    const Node& saved = stage.add("saved", "SquarePatch", {{"inputZ", 0.5}, {"inputColor", Color{0, 1, 0, 1}}});
    ASSERT_TRUE(stage.add("restored", "SquarePatch").setState(saved.state()));
    EXPECT_EQ(stage.number("restored.inputZ"), 0.5);
    EXPECT_EQ(stage.value("restored.inputColor").color(), (Color{0, 1, 0, 1}));
}

// Proxies may be nested, and questions about types go to the port at the bottom: the outer proxy
// refuses a text output because the original is a number. A value sent through it is converted
// there too, so 7 is clamped to the maximum 1, and a color, which is no number, gives 0.
TEST(Port, AProxyStandsForItsOriginalAndAVirtualPortTakesAnything) {
    QCNumberPort number(nullptr, "inputNumber", {.max = 1});
    QCProxyPort inner(nullptr, "inputInner", number);
    QCProxyPort outer(nullptr, "inputOuter", inner);
    QCVirtualPort anything(nullptr, "outputAnything");
    EXPECT_EQ(&portBehindProxies(outer), &number);
    EXPECT_FALSE(outer.canConnectToPort(QCStringPort(nullptr, "outputText")));
    EXPECT_TRUE(outer.canConnectToPort(anything));

    outer.connectTo(anything);
    EXPECT_TRUE(anything.setValue(7));
    EXPECT_EQ(number.doubleValue(), 1);
    EXPECT_TRUE(anything.setValue(Color{}));
    EXPECT_EQ(number.doubleValue(), 0);
}

/// An input that notes its key in a shared log whenever it is set.
class NotingPort final : public QCVirtualPort {
public:
    NotingPort(std::string key, std::string& log) : QCVirtualPort(nullptr, std::move(key)), m_log(log) {}

    // Notes the key before the value is stored, so the log shows the order of the calls, including
    // those that empty the port.
    bool setValue(const Value& value) override {
        m_log += key();
        return QCPort::setValue(value);
    }

private:
    std::string& m_log;
};

/// An output hands a value on in the order in which its wires were made, whatever wires went or came back between,
/// and a wire that is made again goes to the end. The order of each step is worked out by hand.
TEST(Port, AnOutputSetsItsTargetsInTheOrderTheirWiresWereMade) {
    // Declared before the ports, which hold a reference to it and may still write to it while they
    // are destroyed.
    std::string log;
    std::vector<std::unique_ptr<NotingPort>> inputs;
    for (const char* key : {"a", "b", "c", "d", "e"})
        inputs.push_back(std::make_unique<NotingPort>(key, log));
    const auto in = [&](char key) -> QCPort& { return *inputs.at(key - 'a'); };
    auto output = std::make_unique<QCVirtualPort>(nullptr, "outputAnything");

    const struct {
        std::string unwired, wired;
        std::string expected;
    } steps[] = {
        // Each in its turn; then from the middle, from both ends, and back.
        {"", "abcde", "abcde"},
        {"c", "", "abde"},
        {"ae", "", "bd"},
        {"", "eac", "bdeac"},
        // All, in the order made, and back in another; all, in neither, and back in a third.
        {"bdeac", "cabed", "cabed"},
        {"dbeac", "", ""},
        {"", "adbe", "adbe"},
        // Wired again, an input leaves its place for the end.
        {"", "d", "abed"},
    };
    // The steps build on each other. After "bd", wiring e, a and c gives "bdeac"; in the last step
    // d is wired while it is still connected, and "adbe" becomes "abed".
    for (const auto& step : steps) {
        for (const char key : step.unwired)
            in(key).disconnect();
        for (const char key : step.wired)
            in(key).connectTo(*output);
        // Making and undoing wires may set inputs too, so the log is emptied to leave only what
        // the next value causes.
        log.clear();
        output->setValue(1);
        EXPECT_EQ(log, step.expected) << "after unwiring " << step.unwired << " and wiring " << step.wired;
        std::string walked;
        // Walks the list of targets itself, which must agree with the order of the calls.
        for (const QCPort* target = output->firstTarget(); target; target = target->nextSibling())
            walked += target->key();
        EXPECT_EQ(walked, step.expected);
    }

    // An input that goes takes its wire along; an output that goes unwires its targets, the last made first, and
    // each loses the structure that it held.
    inputs.at(1).reset();
    // Gives the remaining targets a structure to lose. With b gone, the wires were made in the
    // order a, e, d, so the log reads "dea"; c is not wired and is not set.
    output->setValue(QCStructure{});
    log.clear();
    output.reset();
    EXPECT_EQ(log, "dea");
    EXPECT_TRUE(in('a').value().isEmpty());
}

} // namespace
