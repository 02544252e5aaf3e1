/*
 * Reads the command line, loads the bundles and runs one of the two subcommands, whose result
 * becomes the exit status. `main` turns whatever is thrown on the way, from a bad option to an
 * unknown class, into one logged line and the status `unusable`. `failed` is for work that was
 * started but had a patch fail or output that could not be written.
 */
#include "host/api/Log.h"
#include "host/cli/List.h"
#include "host/cli/Run.h"
#include "host/runtime/Unusable.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>

namespace {

enum ExitStatus { succeeded = 0, failed = 1, unusable = 2 };

// The options write through references to the members, so the object has to stay in place while
// `app` parses. `list` points to a subcommand that `app` owns.
struct CommandLine {
    CommandLine() {
        // Exactly one subcommand has to be given, so `main` can take "not list" to mean "run".
        app.require_subcommand(1);
        // Subcommands copy these defaults when they are added, so this has to come before them. It
        // makes the help show the members' initial values.
        app.option_defaults()->always_capture_default();

        list = app.add_subcommand("list", "Print the registered patches, or one patch's ports");
        list->add_option("CLASS", listOptions.className, "The patch to show");
        list->add_flag("--json", listOptions.asJson, "Print patches and ports as JSON");

        CLI::App* run = app.add_subcommand("run", "Run a composition");
        run->add_option("FILE", runOptions.file, "The composition")->required();
        // Kept as text, which `runComposition` checks, so the help has to be told the type.
        run->add_option("--frames", runOptions.frames, "How many frames to run")->type_name("INT");
        run->add_option("--fps", runOptions.fps, "Frames to a second of the composition's time");
        run->add_option("--start", runOptions.start, "The time of frame 0, in seconds");
        run->add_option("--size", runOptions.size, "The picture's size in pixels");
        run->add_option("--png", runOptions.png, "Write the last frame here; with %04d in the path, every frame");
        addRepeatable(*run, "--watch", runOptions.watched, "Trace the port ID.PORT after each frame");
        run->add_option("--trace", runOptions.trace, "Write the trace here, not to standard output");
        run->add_option("--save-to", runOptions.saveTo, "Answer the save panel with this path");

        for (CLI::App* command : {list, run})
            addRepeatable(*command, "--bundle", bundles, "Load this bundle too");
    }

    // An option bound to a vector would otherwise swallow the arguments that follow. With one
    // value for each use, `list --bundle a.so Name` still reads `Name` as the class. The empty
    // default string keeps the empty vector out of the help.
    static void addRepeatable(CLI::App& command, const char* name, std::vector<std::string>& values, const char* help) {
        command.add_option(name, values, help)->allow_extra_args(false)->default_str("");
    }

    CLI::App app{"Runs compositions of patches in an off-screen OpenGL context.", "patchhost"};
    CLI::App* list = nullptr;
    ListOptions listOptions;
    RunOptions runOptions;
    std::vector<std::string> bundles;
};

void loadBundles(Bundles& bundles, const CommandLine& command) {
    // The folder is found relative to the program, wherever it was started from:
    // /opt/bin/patchhost gives /opt/lib/patchhost.
    bundles.loadFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib/patchhost");
    for (const std::string& path : command.bundles)
        bundles.load(path);
}

ExitStatus list(const CommandLine& command) {
    Bundles bundles;
    loadBundles(bundles, command);
    // Flushed before the stream is tested, since a full disk or closed pipe may show only when the
    // buffer is written out.
    if (std::cout << listing(bundles, command.listOptions) << std::flush)
        return succeeded;
    logMessage("patchhost: standard output: cannot be written");
    return failed;
}

ExitStatus run(const CommandLine& command) {
    Trace trace(command.runOptions.watched, command.runOptions.trace); // Before any bundle can print.
    Bundles bundles;
    loadBundles(bundles, command);
    return runComposition(bundles, command.runOptions, trace) ? succeeded : failed;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // A reader that went away is a file that can't be written.
    try {
        CommandLine command;
        try {
            command.app.parse(argc, argv);
        } catch (const CLI::Success& request) {
            // A request for help arrives as an exception too. It is handled here, so that it
            // prints and exits with 0; other parse errors go on to the outer handler.
            return command.app.exit(request);
        }
        return command.list->parsed() ? list(command) : run(command);
    } catch (const std::exception& error) {
        logMessage("patchhost: %s", onOneLine(error.what()).c_str());
        return unusable;
    }
}
