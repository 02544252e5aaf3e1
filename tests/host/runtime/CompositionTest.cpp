/*
 * Drives compositions frame by frame and checks the order in which patches run, their life cycle,
 * when inputs count as changed, and how a composition's JSON text is loaded or refused. A Stage
 * built on the Probe bundle takes patches and wires either one by one or as text through `load`;
 * `frame` then applies the cues that are due and runs the patches, and the results are read from
 * `log` and from the ports. Refusals arrive as Unusable exceptions from `load`, before a patch is
 * started. Tests of cost compare counts of allocations or ordering steps at two sizes instead of
 * measuring time.
 */
#include "tests/support/AllocationCount.h"
#include "tests/support/CompositionText.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(Composition, PatchesRunInFileOrderEachAfterItsSources) {
    Stage stage({"Probe"});
    for (const char* id : {"a", "b", "c", "d"})
        stage.add(id, "EchoPlugIn", {{"inputString", id}});
    // `a` stands first in the file, so what it needs goes ahead of it in file order: c before d,
    // although d was wired first. `b` needs only c and could run before d, but it still keeps its
    // place behind a.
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
    // The token counts as changed in the first frame only. No frame runs between the restart and
    // the removal, so the second life has no execute.
    EXPECT_THAT(stage.log, ElementsAre("setup", "enable", "execute, token changed", "execute", "disable", "cleanup",
                                       "setup", "enable", "disable", "cleanup"));

    stage.log.clear();
    stage.add("life", "LifePatch", {{"inputDecline", true}});
    EXPECT_FALSE(stage.frame());
    stage.remove("life");
    // A patch that declines in its setup is neither enabled nor executed, and its removal brings
    // no disable or cleanup, since it never started.
    EXPECT_THAT(stage.log, ElementsAre("setup", "patchhost: patch \"life\" did not start"));
}

TEST(Composition, AnObjectChangesWhenAnotherArrives) {
    Stage stage({"Probe"});
    stage.add("maker", "LifePatch");
    stage.add("taker", "LifePatch");
    stage.wire("maker.outputToken", "taker.inputToken");
    stage.frame();
    // Handing the input the very object it already holds is no change, so the next frame logs a
    // plain "execute".
    stage.set("taker.inputToken", stage.value("maker.outputToken").object());
    stage.frame();
    EXPECT_EQ(stage.log.back(), "execute");
    // The restarted maker hands out another token, and this one does count as a change. The taker
    // runs after its source, so its line is the last in the log.
    stage.restart("maker");
    stage.frame();
    EXPECT_EQ(stage.log.back(), "execute, token changed");
}

TEST(Composition, AnExceptionFailsItsPatchAndTheFrameGoesOn) {
    Stage stage({"Probe"});
    stage.add("bad", "MischiefPlugIn", {{"inputDeed", 2}});
    stage.add("echo", "EchoPlugIn", {{"inputString", "still here"}});
    // `runFrame` answers the ids of the patches that failed. The two patches are not wired, so
    // they run in file order, and the echo's line shows that the frame went on after the
    // exception.
    EXPECT_THAT(stage.composition().runFrame(0), ElementsAre("bad"));
    EXPECT_THAT(stage.log, ElementsAre("patchhost: patch \"bad\" threw an exception: on purpose", "still here"));
}

TEST(Bundles, OfferTheirClassesByNameAndAnnounceThemOnce) {
    struct Listener final : BundleObserver {
        void bundleDidLoad(const BundleDidLoadNotification& notification) override {
            heard.push_back(notification.loadedClasses);
        }
        // One inner list for each notification, so that a second announcement would show as a
        // second element.
        std::vector<std::vector<std::string>> heard;
    };
    Bundles bundles;
    ClassRegistry& classes = bundles.manager().classes();
    const auto listener = std::make_shared<Listener>();
    classes.addObserver(listener);
    EXPECT_EQ(classes.classFromString("Token"), nullptr);

    bundles.load(bundlePath("Probe"));
    // Loading the same bundle again must neither fail nor announce anything. The announcement
    // names "Token" alone; the patch classes of the bundle are not in it.
    bundles.load(bundlePath("Probe"));
    EXPECT_THAT(listener->heard, ElementsAre(ElementsAre("Token")));
    // The registry answers a pointer to a factory: null for an unknown name, as above, otherwise
    // something to call for a new object.
    EXPECT_EQ((*classes.classFromString("Token"))()->className(), "Token");
}

TEST(CompositionFile, CuesApplyAtTheirFrameInFileOrder) {
    Stage stage({"Probe"});
    // The cues are listed out of frame order on purpose. Of the two for frame 1, the later one
    // wins, so the number is 2 and not 1. The ports `In 0` and `In 1` come from the state, so the
    // state has to be applied before the inputs are set.
    stage.load(R"({
        "patches": [{"id": "e", "class": "EchoPlugIn", "inputs": {"inputNumber": "-inf", "inputStructure": [1, 2]}},
                    {"id": "n", "class": "CountPlugIn", "state": {"ports": 2}, "inputs": {"In 1": {"b": 1}}}],
        "wires": [["e.outputStructure", "n.In 0"]],
        "cues": [{"frame": 2, "wire": ["time", "e.inputNumber"]},
                 {"frame": 1, "set": {"e.inputNumber": 1, "n.In 1": null}},
                 {"frame": 1, "set": {"e.inputNumber": 2}},
                 {"frame": 3, "unwire": "n.In 0"}]})");
    // The count adds up the elements of both inputs: two from the wired [1, 2] and one from {"b":
    // 1} make 3 at frame 0. The null at frame 1 leaves 2, and the unwiring at frame 3 leaves 0. At
    // frames 2 and 3 the number is the time, at 60 frames per second.
    for (const auto& [number, count] : {std::pair<double, int>(-INFINITY, 3), {2, 2}, {2.0 / 60, 2}, {3.0 / 60, 0}}) {
        ASSERT_TRUE(stage.frame());
        EXPECT_EQ(stage.number("e.outputNumber"), number);
        EXPECT_EQ(stage.number("n.outputCount"), count);
    }
}

TEST(CompositionFile, ObjectsKeepTheirKeyOrderAndARepeatedKeyItsLastValue) {
    // The repeated "b" keeps its first place but takes its last value, and the same holds for "c"
    // inside it. An empty object comes back as an empty array, as the two are not told apart once
    // read.
    EXPECT_EQ(toJson(fromJson(R"({"b": [1], "X": {"b": null, "a": {}}, "b": {"c": -2, "c": "d"}, "a": [true, 0.5]})")),
              R"({"b":{"c":"d"},"X":{"b":null,"a":[]},"a":[true,0.5]})");
}

TEST(CompositionFile, AnImageThatCuesRepeatIsHeldOnceAndChangesEachTime) {
    // The location supplies the folder in which "palette.png" is looked up, since text handed to
    // `load` has no place of its own.
    Stage stage({"Probe"}, {.location = SOURCE_DIRECTORY "/tests/host/runtime/images/composition.json"});
    stage.load(R"({"patches": [{"id": "e", "class": "EchoPlugIn", "inputs": {"inputImage": "palette.png"}}],
                   "cues": [{"frame": 1, "set": {"e.inputImage": "palette.png"}}]})");
    stage.frame();
    const Value first = stage.value("e.inputImage");
    stage.frame();
    // The second cue yields the same image object, yet the input is reported as changed. This
    // differs from `set` with the same token above, which is no change.
    EXPECT_EQ(stage.value("e.inputImage").image(), first.image());
    EXPECT_EQ(stage.value("e.outputChanged").text(), "Image");
}

TEST(CompositionFile, ALongChainLoadsAndItsCycleIsNamedByTheWireThatClosesIt) {
    // Long enough that a walk along the wires that recursed once for each link could run out of
    // stack.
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
        // This first wire has no comma before it, so the text from `wire` can begin with one in
        // every other place.
        text += R"(], "wires": [["time", "e0.inputRanged"])";
        for (int i = 1; i < length; ++i)
            text += wire(echo(i - 1) + ".outputNumber", echo(i) + ".inputNumber") + (i == length / 2 ? halfway : "");
        // The outermost brace stays open: the caller adds either the cues, which close it, or a
        // bare brace.
        return text + after + "]";
    };
    const std::string last = echo(length - 1);
    // Re-wiring takes one link out at frame 1, and makes it and a thousand more anew at frame 2.
    std::string cues = R"(, "cues": [{"frame": 1, "unwire": "e1.inputNumber", "set": {"e0.inputNumber": 8}},
                                     {"frame": 2, "wire": ["e0.outputNumber", "e1.inputNumber"]})";
    // Each of these cues takes out a link and makes the same one again. That works only because a
    // cue's unwire is applied before its wire; otherwise the input would have two wires.
    for (int i = 2; i <= 1000; ++i) {
        cues += R"(, {"frame": 2, "unwire": ")" + echo(i) + R"(.inputNumber", "wire": [")" + echo(i - 1) +
                R"(.outputNumber", ")" + echo(i) + R"(.inputNumber"]})";
    }
    cues += "]}";

    Stage chain({"Probe"});
    chain.load(patchesAndWires("", "") + cues);
    // Frame 1 sets 8 at e0, but the link to e1 is out, so the end of the chain still gives 7. The
    // 8 arrives at frame 2, through all 50,000 patches in one frame.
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
    // The wire into e1 is harmless in itself and comes early in the list. Its absence shows that
    // the wires are checked together before the first one is made.
    EXPECT_EQ(cyclic.composition().port("e1.inputNumber").source(), nullptr) << "no wire is made";
}

TEST(CompositionFile, AChainThatCuesMakeAgainstTheFileOrderTakesWorkInProportionToItsLength) {
    // The patches are listed from the end of the chain to its start, and link i is made at frame i % 2, among cues
    // that set inputs. At frame 2 each link in turn is taken out and made the other way round.
    const auto loadAndRun = [](int length) {
        const auto echo = [](int i) { return "e" + std::to_string(i); };
        const auto link = [&](int from, int to) {
            return R"(, "wire": [")" + echo(from) + R"(.outputNumber", ")" + echo(to) + R"(.inputNumber"])";
        };
        std::string text = R"({"patches": [)";
        for (int i = length - 1; i > 0; --i)
            text += R"({"id": ")" + echo(i) + R"(", "class": "EchoPlugIn"}, )";
        text += R"({"id": "e0", "class": "EchoPlugIn", "inputs": {"inputNumber": 7}}], "cues": [)";
        for (int i = 1; i < length; ++i) {
            text += std::string(i > 1 ? ", " : "") + R"({"frame": )" + std::to_string(i % 2) + link(i - 1, i) +
                    R"(, "set": {")" + echo(i) + R"(.inputIndex": 1}})";
        }
        // The unwire has to come before the wire. For i = 2, e2 must lose its wire from e1 before
        // it feeds e1, or the two would form a cycle; e1's input was freed by the step for i = 1.
        for (int i = 1; i < length; ++i)
            text += R"(, {"frame": 2, "unwire": ")" + echo(i) + R"(.inputNumber"}, {"frame": 2)" + link(i, i - 1) + "}";
        text += "]}";
        Stage chain({"Probe"});
        // Allocations stand in for work, because unlike time they do not depend on how busy the
        // machine is.
        const std::size_t allocations = allocationsOf([&] {
            chain.load(text);
            chain.frames(2);
            // Frames 0 and 1 have made the even and the odd links, so the 7 set at e0 now reaches
            // the far end.
            EXPECT_EQ(chain.number(echo(length - 1) + ".outputNumber"), 7);
            // The far end becomes the head of the reversed chain at frame 2. Its input is still
            // wired when the 8 is set, but the value outlasts the unwiring and flows back to e0.
            chain.set(echo(length - 1) + ".inputNumber", 8);
            chain.frame();
            EXPECT_EQ(chain.number("e0.outputNumber"), 8);
        });
        // The caller divides two of these. With integers a ratio of 2.9 would become 2 and pass
        // the limit of 2.5.
        return static_cast<double>(allocations);
    };
    // Twice the links take about twice the work; a new order for each link would take four times.
    EXPECT_LT(loadAndRun(2000) / loadAndRun(1000), 2.5);
}

/// What keeping the order costs while the composition is loaded and the cues of its first frame are applied.
double orderingWorkOf(const std::string& composition) {
    Stage stage({"Probe"});
    stage.load(composition);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_TRUE(stage.frame());
    return static_cast<double>(stage.composition().orderingWork());
}

TEST(CompositionFile, AWireThatLeadsBackCostsWhatTheSmallerSideOfItCosts) {
    // `h` feeds `fanOut` inputs of `t`. Each later patch p<j>, of `width` inputs, none wired, is wired into h by a cue
    // and unwired by the next.
    const auto work = [](int fanOut, int width) {
        std::vector<std::string> patches{echoPatch("h"), countPatch("t", fanOut)};
        std::vector<std::string> wires;
        std::vector<std::string> cues;
        for (int i = 0; i < fanOut; ++i)
            wires.push_back(wire("h.outputStructure", "t.In " + std::to_string(i)));
        for (int j = 0; j < 50; ++j) {
            const std::string later = "p" + std::to_string(j);
            patches.push_back(countPatch(later, width));
            // The p patches stand behind h in the file, so each wire runs against the order and
            // makes the host reorder. The unwire frees the input, as a second wire into it would
            // be refused.
            cues.insert(cues.end(), {wireCue(later + ".outputCount", "h.inputNumber"), unwireCue("h.inputNumber")});
        }
        return orderingWorkOf(compositionOf(patches, wires, cues));
    };
    // The baseline makes the same 50 moves, with nothing downstream of h and one input on each p.
    // Both limits are ratios to it, so they hold whatever a single step costs.
    const double alone = work(0, 1);
    EXPECT_LT(work(2000, 1) / alone, 2) << "a wide fan-out downstream";
    // Here both sides are wide: 2000 wires lead out of h, and the p patches have 50 * 1000 inputs
    // between them. Looking at each of those inputs would show in the ratio although none has a
    // source.
    EXPECT_LT(work(2000, 1000) / alone, 2) << "many inputs upstream, none of them wired";
}

TEST(CompositionFile, PatchesThatCuesMoveIntoOneGapTakeWorkInProportionToTheirNumber) {
    // `a` feeds `b` and `b` feeds `c`; each later patch x<j> is wired into b by a cue and unwired by the next, and
    // each goes into the gap before b.
    const auto intoOneInput = [](int count) {
        std::vector<std::string> patches{echoPatch("a"), echoPatch("b"), echoPatch("c")};
        std::vector<std::string> cues;
        for (int j = 0; j < count; ++j) {
            const std::string later = "x" + std::to_string(j);
            patches.push_back(echoPatch(later));
            // The wire goes to `inputIndex` because `inputNumber` is taken by the wire from a,
            // which holds a in front of b throughout.
            cues.insert(cues.end(), {wireCue(later + ".outputNumber", "b.inputIndex"), unwireCue("b.inputIndex")});
        }
        return orderingWorkOf(compositionOf(
            patches, {wire("a.outputNumber", "b.inputNumber"), wire("b.outputNumber", "c.inputNumber")}, cues));
    };
    // Cues wire the output of `o` into each earlier patch t<i>, and each goes into the gap after o.
    const auto fromOneOutput = [](int count) {
        std::vector<std::string> patches;
        std::vector<std::string> cues;
        for (int i = 0; i < count; ++i) {
            const std::string earlier = "t" + std::to_string(i);
            patches.push_back(echoPatch(earlier));
            // Nothing is unwired here: each t has an input of its own, so the wires pile up on o's
            // output.
            cues.push_back(wireCue("o.outputNumber", earlier + ".inputNumber"));
        }
        // `o` comes behind the t patches, so each wire forces a move. `z` is wired to nothing and
        // only gives the gap after o a far side.
        patches.insert(patches.end(), {echoPatch("o"), echoPatch("z")});
        return orderingWorkOf(compositionOf(patches, {}, cues));
    };
    // Twice the patches take about twice the work; spreading out all places every few moves would take four times.
    EXPECT_LT(intoOneInput(8000) / intoOneInput(4000), 2.5);
    EXPECT_LT(fromOneOutput(8000) / fromOneOutput(4000), 2.5);
}

/// Wires and unwires between a few patches at random, and checks them against a plain model of cues applied one by one.
TEST(CompositionFile, CuesAreRefusedExactlyWhereApplyingThemOneByOneWouldRefuseThem) {
    const std::string inputs[] = {"inputNumber", "inputIndex"};
    const auto id = [](int patch) { return "p" + std::to_string(patch); };
    // The fixed seed makes a failure repeatable. Another standard library may still draw other
    // numbers, as the distributions are not fixed by the standard; hence the loose limits at the
    // end.
    std::mt19937 random(2026);
    int refused = 0;
    constexpr int rounds = 2000;
    for (int round = 0; round < rounds; ++round) {
        struct Cue {
            int frame;
            int from; ///< Below 0 for an unwire, as often as a wire.
            int to;
            int input;
        };
        const int patches = std::uniform_int_distribution(2, 9)(random);
        std::vector<Cue> cues(std::uniform_int_distribution(1, 3 * patches)(random));
        for (Cue& cue : cues) {
            // `from` is drawn from -patches to patches - 1, which holds as many negative numbers
            // as others: with 3 patches, -3 to -1 unwire and 0 to 2 wire. It may equal `to`, which
            // gives a wire from a patch to itself.
            cue = {.frame = std::uniform_int_distribution(0, 2)(random),
                   .from = std::uniform_int_distribution(-patches, patches - 1)(random),
                   .to = std::uniform_int_distribution(0, patches - 1)(random),
                   .input = std::uniform_int_distribution(0, 1)(random)};
        }
        std::string text = R"({"patches": [)";
        for (int patch = 0; patch < patches; ++patch)
            text += std::string(patch > 0 ? ", " : "") + R"({"id": ")" + id(patch) + R"(", "class": "EchoPlugIn"})";
        text += R"(], "cues": [)";
        // The text is written before the cues are sorted, so the loader gets them in the order
        // drawn and has to sort by frame itself.
        for (const Cue& cue : cues) {
            const std::string input = id(cue.to) + "." + inputs[cue.input];
            text += std::string(&cue == cues.data() ? "" : ", ") + R"({"frame": )" + std::to_string(cue.frame) +
                    (cue.from < 0 ? R"(, "unwire": ")" + input + '"'
                                  : R"(, "wire": [")" + id(cue.from) + R"(.outputNumber", ")" + input + R"("])") +
                    "}";
        }
        text += "]}";

        // The model: the patch that feeds each input, and whether one patch feeds another, directly or not.
        std::vector<std::array<int, 2>> sources(patches, {-1, -1});
        // Follows the wires forward from `from`. `reached` grows while it is walked, so the loop
        // goes by index; an iterator could be left dangling by `push_back`. A patch is added once
        // at most, so the walk ends.
        const auto feeds = [&](int from, int to) {
            std::vector<int> reached{from};
            for (std::size_t next = 0; next < reached.size(); ++next) {
                for (int patch = 0; patch < patches; ++patch) {
                    if (std::ranges::count(sources[patch], reached[next]) > 0 &&
                        std::ranges::count(reached, patch) == 0)
                        reached.push_back(patch);
                }
            }
            return std::ranges::count(reached, to) > 0;
        };
        // The sort must be stable: cues of one frame are applied in file order, and swapping an
        // unwire with a wire can turn a legal list into a refused one.
        std::ranges::stable_sort(cues, {}, &Cue::frame);
        std::string refusal;
        for (const Cue& cue : cues) {
            const std::string where =
                "cue at frame " + std::to_string(cue.frame) + ": " + id(cue.to) + "." + inputs[cue.input];
            int& source = sources[cue.to][cue.input];
            // Unwiring an input that has no wire is allowed and changes nothing.
            if (cue.from < 0) {
                source = -1;
            } else if (source >= 0) {
                // An occupied input is reported before a cycle, so a wire with both faults gives
                // this message. The texts are compared whole below, so the order of these tests
                // matters.
                refusal = where + ": two wires lead into this input";
            } else if (cue.from == cue.to || feeds(cue.to, cue.from)) {
                // A wire from a to b closes a cycle exactly when b already feeds a, directly or
                // through others.
                refusal = where + ": the wire from " + id(cue.from) + ".outputNumber closes a cycle";
            } else {
                source = cue.from;
            }
            if (!refusal.empty())
                break;
        }

        Stage stage({"Probe"});
        if (refusal.empty()) {
            ASSERT_NO_THROW(stage.load(text)) << text;
            // The cues lie at frames 0 to 2, so three frames apply them all, and the wires can
            // then be compared with the model's final state.
            ASSERT_TRUE(stage.frames(3));
            for (int patch = 0; patch < patches; ++patch) {
                for (int input = 0; input < 2; ++input) {
                    const int source = sources[patch][input];
                    EXPECT_EQ(stage.composition().port(id(patch) + "." + inputs[input]).source(),
                              source < 0 ? nullptr : &stage.composition().port(id(source) + ".outputNumber"))
                        << text;
                }
            }
        } else {
            ++refused;
            // The refusal comes from `load`, even for a cue that would be due only at frame 2.
            EXPECT_THAT([&] { stage.load(text); }, testing::ThrowsMessage<Unusable>(testing::StrEq(refusal))) << text;
        }
    }
    // Keeps the test meaningful: of 2000 rounds, more than 400 must be refused and more than 400
    // accepted, or one of the two branches would hardly be tried.
    EXPECT_GT(refused, rounds / 5);
    EXPECT_LT(refused, rounds * 4 / 5);
}

TEST(CompositionFile, WhatIsUnusableIsRefusedWithItsPlace) {
    // Both prefixes are unfinished JSON that a case completes. This one stops after the patches,
    // the next inside a patch, so that fields can be added to it.
    const std::string two = R"({"patches": [{"id": "a", "class": "EchoPlugIn"}, {"id": "b", "class": "EchoPlugIn"},
                                            {"id": "l", "class": "LifePatch"}], )";
    const std::string echo = R"({"patches": [{"id": "a", "class": "EchoPlugIn", )";
    // Where a case has two faults, the expected text fixes which is reported. Wires go by their
    // place in the list: a cycle before a wrong type is named first, and the other way round. Cues
    // go by frame and not by place: with a wrong type at frame 2 and a cycle at frame 1, the cycle
    // is named although it is listed last.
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
        {two + R"("cues": [{"frame": 0, "wire": ["b.outputNumber", "a.inputNumber"]},
                           {"frame": 2, "set": {"a.inputString": 1}},
                           {"frame": 1, "wire": ["a.outputNumber", "b.inputNumber"]}]})",
         "cue at frame 1: b.inputNumber: the wire from a.outputNumber closes a cycle"},
        {two + R"("cues": [{"frame": 0, "wire": ["b.outputNumber", "a.inputNumber"]},
                           {"frame": 1, "set": {"a.inputString": 1}},
                           {"frame": 2, "wire": ["a.outputNumber", "b.inputNumber"]}]})",
         "cue at frame 1: a.inputString: the value is of the wrong type"},
    };
    for (const auto& each : cases) {
        // A new stage for each case, so that patches from a refused text cannot meet the same ids
        // in the next.
        Stage stage({"Probe"});
        EXPECT_THAT([&] { stage.load(each.first); }, testing::ThrowsMessage<Unusable>(HasSubstr(each.second)));
        // The cases built on `two` contain a LifePatch, which logs "setup" as soon as it is
        // started, so an empty log shows that the refusal came first.
        EXPECT_TRUE(stage.log.empty()) << "no patch is started";
    }
}

} // namespace
