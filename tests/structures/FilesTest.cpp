/*
 * Writes structures to real files, reads them back, and checks what happens to files, links and
 * the log when that fails. The patches run in a composition located in a temporary folder, so
 * relative paths lead there, and `saveTo` answers the save panel. `save` and `open` each place a
 * new patch, which `run` and `frame` then drive, while the folder and the log last for the whole
 * test. The CSV reader is covered too, and a second fixture repeats a round trip under a locale
 * with a decimal comma.
 */
#include "tests/structures/StructurePatchTest.h"
#include "tests/support/TemporaryFolder.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

/// The composition is saved in the folder.
class Files : protected TemporaryFolder, public StructurePatchTest {
protected:
    // `TemporaryFolder` must stay first among the bases: they are constructed in that order, and
    // `pathOf` is needed here before the stage exists.
    Files() : StructurePatchTest({.location = pathOf("show.json")}) {}

    void save(const Value& structure, const std::string& name) {
        // Must be set before the frame below, in which the patch asks for the place to save.
        stage.saveTo = pathOf(name);
        use("Write", {{"inputStructure", structure}, {"inputWrite", true}});
        frame();
    }

    QCStructure open(const std::string& word, const std::string& path) {
        use(word, {{"inputPath", path}});
        return run();
    }

    /// Names in the folder that are anything but a regular file, and one that only begins like that of `file`.
    std::vector<std::string> unreadableNames(const std::string& file) {
        // Opening a pipe for plain reading waits for a writer, so a reader that does not check the
        // kind of file would hang here.
        mkfifo(pathOf("pipe").c_str(), 0600);
        // "/dev/zero" has no end, so reading it whole would not finish. The last name holds a zero
        // character: a C call stops there and would open `file` itself.
        return {"missing", "", ".", "pipe", "/dev/zero", file + '\0' + ".other"};
    }

    // Counts entries of any kind without going into subfolders, so a temporary file left behind
    // shows up.
    std::ptrdiff_t fileCount() { return std::distance(fs::directory_iterator(path()), {}); }
};

TEST_F(Files, WrittenPointsComeBackExactly) {
    // Holds the smallest and the largest double, a value with more digits than a double keeps,
    // both infinities and NAN.
    Points points{
        {0.1, -1.0 / 3, 5e-324}, {1.7976931348623157e308, INFINITY, -INFINITY}, {123456789012345678.0, 0, NAN}};
    points.resize(200, {1e-7, 2, 3}); // Several of the writer's batches.
    save(xyz(points), "points.plist");
    EXPECT_THAT(stage.log, ElementsAre("_Halvo_Structure_Write: file saved"));
    EXPECT_EQ(fileCount(), 1);
    // Compared as text because NAN does not equal itself.
    EXPECT_EQ(toJson(open("Read", "points.plist")), toJson(xyz(points)));
    EXPECT_EQ(toJson(open("Read", pathOf("points.plist"))), toJson(xyz(points)));
}

TEST_F(Files, OnlyCoordinatesAreSavedUnderDenseKeysInTheFormThatPlistlibLoads) {
    // The input has a gap at "1", a text among its numbers and an extra R. The comparison is byte
    // for byte, so a change to the written form needs a new fixture.
    save(fromJson(R"({"0": {"X": 0.1, "Y": "-2", "Z": 1e-300, "R": 1}, "2": {"X": 7}})"), "points.plist");
    EXPECT_EQ(read("points.plist"), contentOfFile(SOURCE_DIRECTORY "/tests/structures/fixtures/written.plist"));
}

TEST_F(Files, ThePanelOpensOnceForEachTurnOfWriteAndMayBeCancelled) {
    use("Write", {{"inputWrite", true}});
    frame();
    // Write was turned on while there was no structure. That turn is spent, and a structure
    // arriving later does not bring the panel up.
    frame({{"inputStructure", alongX({1})}});
    EXPECT_EQ(stage.savePanelsShown, 0);
    frame({{"inputWrite", false}});
    frame({{"inputWrite", true}});
    frame();
    // No `saveTo` was given, which counts as cancelling: neither a log line nor a failed save
    // follows.
    EXPECT_EQ(stage.savePanelsShown, 1);
    EXPECT_THAT(stage.log, testing::IsEmpty());
    EXPECT_FALSE(stage.composition().context().hasFailedToSave());
}

TEST_F(Files, ReplacingAFileKeepsItsPermissionsAndLinksToIt) {
    // A newly made file would not normally carry the owner's execute bit, so these permissions
    // show whether the old ones were carried over.
    fs::permissions(write("real.plist", "old"), fs::perms::owner_all);
    fs::create_symlink("real.plist", pathOf("link.plist"));
    save(alongX({1}), "link.plist");
    EXPECT_TRUE(fs::is_symlink(pathOf("link.plist")));
    EXPECT_EQ(fs::status(pathOf("real.plist")).permissions(), fs::perms::owner_all);
    EXPECT_EQ(xsOf(open("Read", "real.plist")), Numbers{1});
}

TEST_F(Files, SavingThroughALinkToAFileNotYetMadeMakesThatFile) {
    fs::create_directory(pathOf("saved"));
    fs::create_symlink("saved/points.plist", pathOf("link.plist"));
    // The chain mixes an absolute and a relative link, and its end does not exist yet. The
    // relative one counts from the folder of the link, not from the working directory.
    fs::create_symlink(pathOf("link.plist"), pathOf("outer.plist"));
    save(alongX({1}), "outer.plist");
    EXPECT_TRUE(fs::is_symlink(pathOf("outer.plist")));
    EXPECT_TRUE(fs::is_symlink(pathOf("link.plist")));
    EXPECT_EQ(xsOf(open("Read", "saved/points.plist")), Numbers{1});
    EXPECT_EQ(std::distance(fs::directory_iterator(pathOf("saved")), {}), 1);

    // A loop leads to no file at all.
    fs::create_symlink("loop.plist", pathOf("loop.plist"));
    // Following links by hand must stop somewhere: this one leads to itself.
    save(alongX({1}), "loop.plist");
    EXPECT_TRUE(fs::is_symlink(pathOf("loop.plist")));
    EXPECT_EQ(stage.log.back(),
              "_Halvo_Structure_Write: cannot write " + pathOf("loop.plist") + ": Too many levels of symbolic links");
}

TEST_F(Files, AFailedWriteSaysWhyAndLeavesTheFolderAsItWas) {
    write("old.plist", "old");
    mkfifo(pathOf("pipe").c_str(), 0600);
    save(alongX({1}), "absent/new.plist");
    save(alongX({1}), "pipe");

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit drops to 100 bytes. The hard limit stays, since an ordinary process
    // could not raise it again.
    const rlimit fullDisk{100, limit.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead, so this must come before the limit is lowered.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    save(alongX({1}), "old.plist");
    // The limit holds for the whole process and would also cut short the files of later tests.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);

    const std::string start = "_Halvo_Structure_Write: cannot write " + path();
    EXPECT_THAT(stage.log, ElementsAre(start + "/absent/new.plist: No such file or directory",
                                       start + "/pipe: Operation not supported", start + "/old.plist: File too large"));
    EXPECT_TRUE(stage.composition().context().hasFailedToSave());
    EXPECT_EQ(read("old.plist"), "old");
    EXPECT_TRUE(fs::is_fifo(pathOf("pipe")));
    // The old file and the pipe; the partly written file is gone.
    EXPECT_EQ(fileCount(), 2);
}

TEST_F(Files, EveryMemberThatPlistlibWroteAsOneSharedListGetsAllOfIt) {
    // {str(i): frame for i in range(500)} in plistlib's binary form, with one list of 200 points as every frame:
    // 12.7 KB that hold 700,000 nodes.
    Points frame;
    for (int i = 0; i < 200; ++i)
        frame.push_back({i / 8.0, -i / 4.0, 1.0 / 3});
    const QCStructure root = open("Read", SOURCE_DIRECTORY "/tests/structures/fixtures/plistlib-shared.plist");
    ASSERT_EQ(root.count(), 500U);
    // The fixture stores the list once and refers to it 500 times, so a reader that hands it to
    // its first owner alone leaves the others empty.
    for (std::size_t i = 0; i < root.count(); ++i)
        EXPECT_EQ(pointsOf(root.memberForKey(std::to_string(i)).structure()), frame) << i;
}

TEST_F(Files, TheReaderLoadsOnlyWhenThePathChangesAndWhatItCannotReadClearsIt) {
    save(alongX({1}), "points.plist");
    stage.log.clear();
    use("Read");
    for (const std::string& name : unreadableNames("points.plist")) {
        // Going back to the good path before each bad one gives the reader something to clear.
        EXPECT_TRUE(run({{"inputPath", "points.plist"}}));
        EXPECT_FALSE(run({{"inputPath", name}})) << name;
    }
    frame({{"inputPath", "points.plist"}});
    // The path has not changed since the last frame, so the spoilt content must go unnoticed.
    write("points.plist", "spoilt");
    EXPECT_TRUE(run({{"inputPath", "points.plist"}}));
    EXPECT_THAT(stage.log, testing::IsEmpty());
}

TEST_F(Files, ARelativePathLeadsNowhereInAnUnsavedComposition) {
    save(alongX({1}), "points.plist");
    Stage unsaved({"Lattiq"});
    // The path is relative to the working directory, where the file does exist. The reader would
    // find it if it fell back on that directory.
    unsaved.add("read", "_Halvo_Structure_ReadPlugIn", {{"inputPath", fs::relative(pathOf("points.plist")).string()}});
    ASSERT_TRUE(unsaved.frame());
    EXPECT_FALSE(unsaved.structure("read.outputStructure"));
}

TEST_F(Files, TheFirstRowOfACsvFileBecomesVerticesOnEveryExecution) {
    // The row has seven fields. "x" and the empty field count as 0, which makes (1, 2, 3) and (0,
    // 0, 6); the 7 left over fills no vertex, and the second row is not read.
    const std::string file = write("mesh.csv", "1;\" 2\";3e0;x;;6;7\r\n8;9;10\r\n");
    EXPECT_EQ(pointsOf(open("CSV_to_Vertex", file)), (Points{{1, 2, 3}, {0, 0, 6}}));
    EXPECT_THAT(stage.log, ElementsAre("URL (abs) : " + file, "CSV file path: ok", "Total number of floats: 7",
                                       "Total number of vertices: 2"));
    write("mesh.csv", "4,5,6");
    // The path is the same but the new content arrives. `input3dsMax` turns (4, 5, 6) into (4, 6,
    // -5), and the scale doubles it.
    EXPECT_EQ(pointsOf(run({{"input3dsMax", true}, {"inputScale", 2}})), (Points{{8, 12, -10}}));
}

TEST_F(Files, ACsvRowLongerThanAChunkIsReadWhole) {
    constexpr int count = 40'000;
    std::string row;
    Points expected;
    for (int i = 0; i < count; ++i) {
        // The numbers grow from one to five digits, so block ends fall at varying places within
        // them. The row comes to 668,890 characters, and its trailing comma adds one last field
        // that fills no vertex.
        row += std::to_string(i) + ",0.125,-7.5,";
        expected.push_back({static_cast<double>(i), 0.125, -7.5});
    }
    write("mesh.csv", row + "\n1,2,3");
    EXPECT_EQ(pointsOf(open("CSV_to_Vertex", "mesh.csv")), expected);
}

TEST_F(Files, ACsvFileWithoutARowEmptiesTheOutputAndOneThatCannotBeOpenedLeavesIt) {
    // The end of the file can close a row, but not one whose quote is still open.
    for (const char* text : {"", "1,2,3,\"4"})
        EXPECT_EQ(toJson(open("CSV_to_Vertex", write("mesh.csv", text))), "[]");

    const QCStructure before = open("CSV_to_Vertex", write("mesh.csv", "1,2,3"));
    stage.log.clear();
    for (const std::string& name : unreadableNames("mesh.csv"))
        EXPECT_EQ(run({{"inputPath", name}}), before) << name;
    // "/dev/zero" is the one absolute path in the list. Its address is logged, but no "ok"
    // follows.
    EXPECT_THAT(stage.log, ElementsAre("URL (abs) : /dev/zero"));
}

class FilesInACommaLocale : public Files {
protected:
    void SetUp() override {
        // The C library looks up locales here while `setlocale` runs, so the variable can go again
        // straight after.
        setenv("LOCPATH", LOCALE_DIRECTORY, true);
        std::setlocale(LC_NUMERIC, "comma");
        unsetenv("LOCPATH");
        // If the locale did not load, the numbers would keep their points and the test would prove
        // nothing.
        ASSERT_EQ(std::to_string(0.5), "0,500000");
    }
    // The locale belongs to the process, so later tests would inherit the comma.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(FilesInACommaLocale, NumbersKeepTheirDecimalPoint) {
    // Takes 0.5 through both parsing and printing: CSV in, property list out and in again.
    save(open("CSV_to_Vertex", write("mesh.csv", "0.5;0;0")), "points.plist");
    EXPECT_THAT(read("points.plist"), testing::HasSubstr("<real>0.5</real>"));
    const QCStructure points = open("Read", "points.plist");
    EXPECT_EQ(xsOf(points), Numbers{0.5});

    use("MATH_1D", {{"inputStructureA", points.memberAtIndex(0)}});
    EXPECT_EQ(run().memberAtIndex(0).text(), "0.500000");
    use("Shuffle", {{"inputXYZStructure", points}});
    frame();
    EXPECT_THAT(stage.log.back(), testing::HasSubstr("x 0.500000"));
}

} // namespace
