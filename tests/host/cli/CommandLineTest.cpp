/*
 * Runs the real patchhost program through a shell and judges it from outside: by exit status, by
 * what it prints and by the files it leaves. A test first writes compositions into a temporary
 * folder, then calls `patchhost`, which refills `out` and `err`, so these hold the latest run only
 * and must be checked before the next one. The tests tell three statuses apart: 0 for success, 1
 * for a run that went on despite a failure, 2 for arguments or files that cannot be used.
 */
#include "host/api/graphics/ImageLocks.h"
#include "host/runtime/Json.h"
#include "host/runtime/Png.h"
#include "tests/support/Stage.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class CommandLine : public testing::Test {
protected:
    /// Runs the real program in the folder, with the probe bundle, and answers its exit status.
    int patchhost(const std::string& arguments) {
        // The `cd` makes relative names in the arguments, and `out` and `err` themselves, land in
        // the folder. Input comes from /dev/null, so the program cannot wait for a terminal. The
        // Probe bundle is added behind the arguments, so a test that passes its own `--bundle`
        // gives two.
        const int status = std::system(("cd '" + folder.path() + "' && '" PATCHHOST "' " + arguments + " --bundle '" +
                                        bundlePath("Probe") + "' </dev/null >out 2>err")
                                           .c_str());
        out = folder.read("out");
        err = folder.read("err");
        // An exit status lies between 0 and 255, so -1 cannot be mistaken for one when the shell
        // did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Replaces c.json with one MischiefPlugIn patch. As the tests use the deeds, 0 does no harm, 1
    // fails, 2 throws, 3 prints and 4 saves a file.
    void writeMischief(int deed) const {
        folder.write("c.json", R"({"patches": [{"id": "m", "class": "MischiefPlugIn", "inputs": {"inputDeed": )" +
                                   std::to_string(deed) + "}}]}");
    }

    TemporaryFolder folder;
    std::string out;
    std::string err;
};

TEST_F(CommandLine, ListsPatchesAndPorts) {
    ASSERT_EQ(patchhost("list"), 0);
    EXPECT_THAT(out, testing::ContainsRegex("SquarePatch +Square +Probe"));
    ASSERT_EQ(patchhost("list LifePatch"), 0);
    EXPECT_THAT(out, testing::ContainsRegex("inputToken +TokenPort"));

    ASSERT_EQ(patchhost("list EchoPlugIn --json"), 0);
    // The dumps below compare text, so the order of the keys counts as well as their values.
    Json echo = parseJson(out).at(0);
    EXPECT_EQ(echo["inputs"][1].dump(),
              R"({"key":"inputRanged","name":"Ranged","type":"number","default":3.0,"min":2.0,"max":5.0})");
    EXPECT_EQ(echo["inputs"][3].dump(),
              R"({"key":"inputMenu","name":"inputMenu","type":"index","default":1,"max":2,"menu":["a","b","c"]})");
    EXPECT_EQ(echo["outputs"][1].dump(), R"({"key":"outputColor","name":"outputColor","type":"color"})");
    // With the ports taken out, the rest is compared whole, so a field added to the listing fails
    // the test.
    echo.erase("inputs");
    echo.erase("outputs");
    EXPECT_EQ(echo.dump(), R"({"class":"EchoPlugIn","name":"Echo","description":"Hands its inputs on.",)"
                           R"("bundle":"Probe","executionMode":2,"timeMode":0})");
}

TEST_F(CommandLine, TheTraceHasStandardOutputToItself) {
    folder.write("c.json", R"({"patches": [{"id": "m", "class": "MischiefPlugIn", "inputs": {"inputDeed": 3},
                                            "state": {"print": "before the first frame"}},
                                           {"id": "l", "class": "LifePatch"},
                                           {"id": "e", "class": "EchoPlugIn", "inputs": {"inputNumber": "nan"}}],
                               "wires": [["time", "e.inputIndex"]]})");
    // At 2 frames per second from 1.5, frame 1 falls at 1.5 + 1/2 = 2.0. The index wired to the
    // time drops the fraction: 1.5 gives 1. JSON has no number for NaN, so it is written as a
    // string.
    const std::string watches = " --watch e.outputNumber --watch e.inputIndex --watch l.outputToken";
    ASSERT_EQ(patchhost("run --frames 2 --fps 2 --start 1.5" + watches + " c.json"), 0);
    const std::string trace =
        R"({"frame": 0, "time": 1.5, "values": {"e.outputNumber": "nan", "e.inputIndex": 1, "l.outputToken": "<Token>"}})"
        "\n"
        R"({"frame": 1, "time": 2.0, "values": {"e.outputNumber": "nan", "e.inputIndex": 2, "l.outputToken": "<Token>"}})"
        "\n";
    EXPECT_EQ(out, trace);
    EXPECT_THAT(err, HasSubstr("before the first frame"));
    EXPECT_THAT(err, HasSubstr("printed by a bundle"));

    // Once the trace goes to a file, what the bundle prints appears on standard output instead of
    // standard error. The composition's name also stands before the options here, and behind them
    // above.
    ASSERT_EQ(patchhost("run c.json --frames 2 --fps 2 --start 1.5 --trace t" + watches), 0);
    EXPECT_EQ(folder.read("t"), trace);
    EXPECT_THAT(out, HasSubstr("printed by a bundle"));
}

TEST_F(CommandLine, WritesTheLastFrameOrEveryOne) {
    // The image lies beside the composition but not in the folder the program runs in, so it is
    // found only if its name is resolved against the composition's place.
    const TemporaryFolder elsewhere;
    ASSERT_TRUE(writePng({1, 2, {{255, 0, 0}, {0, 0, 255}}}, elsewhere.pathOf("flag.png")));
    const std::string file = elsewhere.write("c.json", R"({"patches": [{"id": "s", "class": "SquarePatch"}],
        "cues": [{"frame": 1, "set": {"s.inputImage": "flag.png"}}]})");
    // Only `%04d` becomes the frame number; `%s` must stay as it is, which gives `f%s0000.png` and
    // `f%s0001.png`.
    ASSERT_EQ(patchhost("run " + file + " --frames 2 --size 41x30 --png 'f%s%04d.png'"), 0);
    ASSERT_EQ(patchhost("run " + file + " --frames 2 --size 41x30 --png last.png"), 0);
    EXPECT_EQ(folder.read("last.png"), folder.read("f%s0001.png"));
    EXPECT_NE(folder.read("last.png"), folder.read("f%s0000.png"));

    const ImageBufferLock last(readPng(folder.pathOf("last.png")));
    ASSERT_EQ(last.width(), 41U);
    // The image is one red pixel above one blue one. Of 30 rows, 7 and 22 lie near the middle of
    // the two halves, and column 20 is the centre of 41, so a picture upside down would fail.
    EXPECT_THAT(last.row(7)[20], testing::FieldsAre(1, 0, 0, 1));
    EXPECT_THAT(last.row(22)[20], testing::FieldsAre(0, 0, 1, 1));
}

TEST_F(CommandLine, AFailedFrameOrFileGivesStatusOneAndTheRunGoesOn) {
    // /dev/full can be opened but refuses what is written to it, whereas no/such.png cannot even
    // be created.
    const std::tuple<int, std::string, std::string> cases[] = {
        {1, "", "patchhost: patch \"m\" failed, first in frame 0\n"},
        {2, "", "patchhost: patch \"m\" threw an exception: on purpose\n"},
        {0, "--png no/such.png", "patchhost: no/such.png: cannot be written: No such file or directory\n"},
        {0, "--png /dev/full", "patchhost: /dev/full: cannot be written: "},
        {4, "--save-to no/such.plist", ""},
    };
    for (const auto& [deed, options, message] : cases) {
        writeMischief(deed);
        EXPECT_EQ(patchhost("run c.json --frames 3 --watch time " + options), 1) << options;
        EXPECT_THAT(err, HasSubstr(message));
        // `--watch time` prints a line for each frame, so three lines show that the run went on
        // after the failure in frame 0.
        EXPECT_EQ(std::ranges::count(out, '\n'), 3);
    }
    writeMischief(0);
    EXPECT_EQ(patchhost("run c.json --watch time --trace /dev/full"), 1);
    EXPECT_THAT(err, HasSubstr("patchhost: /dev/full: cannot be written: "));
}

TEST_F(CommandLine, TheSavePanelIsAnsweredOrCancelled) {
    writeMischief(4);
    // A cancelled panel is no failure: the same deed gives status 0 with and without `--save-to`.
    EXPECT_EQ(patchhost("run c.json"), 0);
    EXPECT_EQ(patchhost("run c.json --save-to chosen"), 0);
    EXPECT_EQ(folder.read("chosen"), "saved");
}

TEST_F(CommandLine, WhatIsUnusableGivesStatusTwoAndOneLine) {
    // Deed 3 prints when its patch runs, so one line in `err` and nothing in `out` also show that
    // no frame was run.
    writeMischief(3);
    // The raw string leaves `\n` to the JSON parser, so the port's name holds a real line break.
    // The message shows a space there and stays on one line.
    folder.write("bad.json", R"({"patches": [{"id": "e", "class": "EchoPlugIn", "inputs": {"no\nport": 1}}]})");
    // The first 5000 bytes begin like a real bundle, so looking at the start of the file is not
    // enough to refuse it.
    folder.write("cut.so", contentOfFile(bundlePath("Probe")).substr(0, 5000));
    const std::pair<std::string, std::string> cases[] = {
        {"run bad.json", "bad.json: e.no port: unknown port"},
        {"run none.json", "none.json"},
        {"run .", "no readable file"},
        {"run c.json --watch m.none", "c.json: --watch: m.none"},
        {"run c.json --size 640", "--size"},
        {"run c.json --size 0x4", "--size"},
        {"run c.json --fps 0", "--fps"},
        {"run c.json --frames -1", "--frames"},
        {"run c.json --frames 0x10", "--frames"},
        {"run c.json --frames 99999999999999999999", "--frames"},
        {"run c.json --loud", "--loud"},
        {"list None", "None"},
        {"list --bundle c.json", "c.json: not a bundle"},
        {"list --bundle cut.so", "cut.so: not a bundle"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(patchhost(arguments), 2) << arguments;
        EXPECT_THAT(err, HasSubstr(message));
        EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err;
        EXPECT_EQ(out, "");
    }
}

} // namespace
