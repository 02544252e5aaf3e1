#include "tests/support/Stage.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(Composition, PatchesRunInFileOrderEachAfterItsSources) {
    Stage stage({"Probe"});
    for (const char* id : {"a", "b", "c", "d"})
        stage.add(id, "EchoPlugIn", {{"inputString", id}});
    stage.wire("d.outputNumber", "a.inputNumber");
    stage.wire("c.outputNumber", "a.inputIndex");
    stage.wire("c.outputNumber", "b.inputNumber");
    ASSERT_TRUE(stage.frame());
    EXPECT_THAT(stage.log, ElementsAre("c", "d", "a", "b"));
}

TEST(Composition, LeadsAPatchThroughItsLife) {
    Stage stage({"Probe"});
    stage.add("life", "LifePatch");
    stage.frames(2);
    stage.restart("life");
    stage.remove("life");
    EXPECT_THAT(stage.log, ElementsAre("setup", "enable", "execute, token changed", "execute", "disable", "cleanup",
                                       "setup", "enable", "disable", "cleanup"));

    stage.log.clear();
    stage.add("life", "LifePatch", {{"inputDecline", true}});
    EXPECT_FALSE(stage.frame());
    stage.remove("life");
    EXPECT_THAT(stage.log, ElementsAre("setup", "patch \"life\" did not start"));
}

TEST(Composition, AnObjectChangesWhenAnotherArrives) {
    Stage stage({"Probe"});
    stage.add("maker", "LifePatch");
    stage.add("taker", "LifePatch");
    stage.wire("maker.outputToken", "taker.inputToken");
    stage.frame();
    stage.set("taker.inputToken", stage.value("maker.outputToken").object());
    stage.frame();
    EXPECT_EQ(stage.log.back(), "execute");
    stage.restart("maker");
    stage.frame();
    EXPECT_EQ(stage.log.back(), "execute, token changed");
}

TEST(Composition, AnExceptionFailsItsPatchAndTheFrameGoesOn) {
    Stage stage({"Probe"});
    stage.add("bad", "MischiefPlugIn", {{"inputDeed", 2}});
    stage.add("echo", "EchoPlugIn", {{"inputString", "still here"}});
    EXPECT_THAT(stage.composition().runFrame(0), ElementsAre("bad"));
    EXPECT_THAT(stage.log, ElementsAre("patch \"bad\" threw an exception: on purpose", "still here"));
}

TEST(Bundles, OfferTheirClassesByNameAndAnnounceThemOnce) {
    struct Listener final : BundleObserver {
        void bundleDidLoad(const BundleDidLoadNotification& notification) override {
            heard.push_back(notification.loadedClasses);
        }
        std::vector<std::vector<std::string>> heard;
    };
    Bundles bundles;
    ClassRegistry& classes = bundles.manager().classes();
    const auto listener = std::make_shared<Listener>();
    classes.addObserver(listener);
    EXPECT_EQ(classes.classFromString("Token"), nullptr);

    bundles.load(bundlePath("Probe"));
    bundles.load(bundlePath("Probe"));
    EXPECT_THAT(listener->heard, ElementsAre(ElementsAre("Token")));
    EXPECT_EQ((*classes.classFromString("Token"))()->className(), "Token");
}

TEST(CompositionFile, CuesApplyAtTheirFrameInFileOrder) {
    Stage stage({"Probe"});
    stage.load(R"({
        "patches": [{"id": "e", "class": "EchoPlugIn", "inputs": {"inputNumber": "-inf", "inputStructure": [1, 2]}},
                    {"id": "n", "class": "CountPlugIn", "state": {"ports": 2}, "inputs": {"In 1": {"b": 1}}}],
        "wires": [["e.outputStructure", "n.In 0"]],
        "cues": [{"frame": 2, "wire": ["time", "e.inputNumber"]},
                 {"frame": 1, "set": {"e.inputNumber": 1, "n.In 1": null}},
                 {"frame": 1, "set": {"e.inputNumber": 2}},
                 {"frame": 3, "unwire": "n.In 0"}]})");
    for (const auto& [number, count] : {std::pair<double, int>(-INFINITY, 3), {2, 2}, {2.0 / 60, 2}, {3.0 / 60, 0}}) {
        ASSERT_TRUE(stage.frame());
        EXPECT_EQ(stage.number("e.outputNumber"), number);
        EXPECT_EQ(stage.number("n.outputCount"), count);
    }
}

TEST(CompositionFile, ObjectsKeepTheirKeyOrderAndARepeatedKeyItsLastValue) {
    EXPECT_EQ(toJson(fromJson(R"({"b": [1], "X": {"b": null, "a": {}}, "b": {"c": -2, "c": "d"}, "a": [true, 0.5]})")),
              R"({"b":{"c":"d"},"X":{"b":null,"a":[]},"a":[true,0.5]})");
}

TEST(CompositionFile, AnImageThatCuesRepeatIsHeldOnceAndChangesEachTime) {
    Stage stage({"Probe"}, {.location = SOURCE_DIRECTORY "/tests/host/runtime/images/composition.json"});
    stage.load(R"({"patches": [{"id": "e", "class": "EchoPlugIn", "inputs": {"inputImage": "palette.png"}}],
                   "cues": [{"frame": 1, "set": {"e.inputImage": "palette.png"}}]})");
    stage.frame();
    const Value first = stage.value("e.inputImage");
    stage.frame();
    EXPECT_EQ(stage.value("e.inputImage").image(), first.image());
    EXPECT_EQ(stage.value("e.outputChanged").text(), "Image");
}

TEST(CompositionFile, ALongChainLoadsAndItsCycleIsNamedByTheWireThatClosesIt) {
    constexpr int length = 50'000;
    const auto echo = [](int i) { return "e" + std::to_string(i); };
    const auto wire = [](const std::string& output, const std::string& input) {
        return R"(, [")" + output + R"(", ")" + input + R"("])";
    };
    // e0 feeds e1, e1 feeds e2 and so on; `halfway` goes among the chain's wires at its middle, `after` behind them.
    const auto patchesAndWires = [&](const std::string& halfway, const std::string& after) {
        std::string text = R"({"patches": [{"id": "e0", "class": "EchoPlugIn", "inputs": {"inputNumber": 7}})";
        for (int i = 1; i < length; ++i)
            text += R"(, {"id": ")" + echo(i) + R"(", "class": "EchoPlugIn"})";
        text += R"(], "wires": [["time", "e0.inputRanged"])";
        for (int i = 1; i < length; ++i)
            text += wire(echo(i - 1) + ".outputNumber", echo(i) + ".inputNumber") + (i == length / 2 ? halfway : "");
        return text + after + "]";
    };
    const std::string last = echo(length - 1);
    // Re-wiring takes one link out at frame 1, and makes it and a thousand more anew at frame 2.
    std::string cues = R"(, "cues": [{"frame": 1, "unwire": "e1.inputNumber", "set": {"e0.inputNumber": 8}},
                                     {"frame": 2, "wire": ["e0.outputNumber", "e1.inputNumber"]})";
    for (int i = 2; i <= 1000; ++i) {
        cues += R"(, {"frame": 2, "unwire": ")" + echo(i) + R"(.inputNumber", "wire": [")" + echo(i - 1) +
                R"(.outputNumber", ")" + echo(i) + R"(.inputNumber"]})";
    }
    cues += "]}";

    Stage chain({"Probe"});
    chain.load(patchesAndWires("", "") + cues);
    for (const double number : {7, 7, 8}) {
        ASSERT_TRUE(chain.frame());
        EXPECT_EQ(chain.number(last + ".outputNumber"), number);
    }

    // The wire back to the start is made halfway; the last wire of the chain closes the cycle, and a later one
    // closes another.
    Stage cyclic({"Probe"});
    EXPECT_THAT(
        [&] {
            cyclic.load(patchesAndWires(wire(last + ".outputNumber", "e0.inputIndex"),
                                        wire("e9.outputNumber", "e3.inputIndex")) +
                        "}");
        },
        testing::ThrowsMessage<Unusable>(
            testing::StrEq(last + ".inputNumber: the wire from " + echo(length - 2) + ".outputNumber closes a cycle")));
    EXPECT_EQ(cyclic.composition().port("e1.inputNumber").source(), nullptr) << "no wire is made";
}

TEST(CompositionFile, WhatIsUnusableIsRefusedWithItsPlace) {
    const std::string two = R"({"patches": [{"id": "a", "class": "EchoPlugIn"}, {"id": "b", "class": "EchoPlugIn"},
                                            {"id": "l", "class": "LifePatch"}], )";
    const std::string echo = R"({"patches": [{"id": "a", "class": "EchoPlugIn", )";
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"patches\": [,", "line 2"},
        {std::string(100'000, '['), "nested more than 256 deep"},
        {"[]", "must be an object"},
        {"{}", R"("patches" is missing)"},
        {R"({"patches": [], "extra": 1})", R"(unknown field "extra")"},
        {R"({"patches": [{"class": "EchoPlugIn"}]})", R"(patches[0]: "id" must be a string)"},
        {R"({"patches": [{"id": "a\u0000b", "class": "No"}]})", R"(patch "a b": unknown class)"},
        {'"' + std::string(100'000, 'x'), "xxx..."},
        {R"({"patches": [{"id": "a", "class": "No"}]})", R"(patch "a": unknown class "No")"},
        {echo + R"("input": {}}]})", R"(patch "a": unknown field "input")"},
        {echo + R"("inputs": {}}, {"id": "a", "class": "LifePatch"}]})", R"(patch "a": the id is used twice)"},
        {echo + R"("state": {"ports": 1}}]})", R"(patch "a": it refuses the state)"},
        {echo + R"("inputs": {"inputNo": 1}}]})", "a.inputNo: unknown port"},
        {echo + R"("inputs": {"outputNumber": 1}}]})", "a.outputNumber: not an input"},
        {echo + R"("inputs": {"inputNumber": "1"}}]})", "a.inputNumber: the value is of the wrong type"},
        {echo + R"("inputs": {"inputColor": [1, 1, 1]}}]})", "a.inputColor: a colour is"},
        {echo + R"("inputs": {"inputImage": "none.png"}}]})", "a.inputImage: none.png"},
        {two + R"("wires": [["a.outputNumber"]]})", "a wire is [output, input]"},
        {two + R"("wires": [["a.inputNumber", "b.inputNumber"]]})", "a.inputNumber: not an output"},
        {two + R"("wires": [["c.outputNumber", "b.inputNumber"]]})", R"(c.outputNumber: unknown patch "c")"},
        {two + R"("wires": [["a.outputNumber", "b.inputString"]]})", "b.inputString: its type does not match"},
        {two + R"("wires": [["a.outputStructure", "l.inputToken"]]})", "l.inputToken: its type does not match"},
        {two + R"("wires": [["time", "b.inputIndex"], ["time", "b.inputIndex"]]})", "b.inputIndex: two wires"},
        {two + R"("wires": [["a.outputNumber", "a.inputNumber"]]})", "cycle"},
        {two + R"("wires": [["a.outputNumber", "a.inputNumber"], ["a.outputNumber", "b.inputString"]]})", "cycle"},
        {two + R"("wires": [["a.outputNumber", "b.inputString"], ["a.outputNumber", "a.inputNumber"]]})",
         "b.inputString: its type does not match"},
        {two + R"("wires": [["a.outputNumber", "a.inputNumber"], 1]})", "a.inputNumber: the wire from a.outputNumber"},
        {two + R"("cues": [{"frame": 0}, {"frame": -1}]})", R"(cues[1]: "frame" must be)"},
        {two + R"("cues": [{"frame": 4, "restart": "c"}]})", R"(cue at frame 4: unknown patch "c")"},
        {two + R"("cues": [{"frame": 4, "set": {"a.inputString": 1}}]})", "cue at frame 4: a.inputString"},
        {two + R"("cues": [{"frame": 9, "wire": ["a.outputNumber", "b.inputNumber"]},
                           {"frame": 2, "wire": ["b.outputNumber", "a.inputNumber"]}]})",
         "cue at frame 9: b.inputNumber: the wire from a.outputNumber closes a cycle"},
    };
    for (const auto& each : cases) {
        Stage stage({"Probe"});
        EXPECT_THAT([&] { stage.load(each.first); }, testing::ThrowsMessage<Unusable>(HasSubstr(each.second)));
        EXPECT_TRUE(stage.log.empty()) << "no patch is started";
    }
}

} // namespace
