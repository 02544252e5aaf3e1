// Runs each example, or those named, for a long show, and prints how its memory and its frame time have moved.

#include "tests/support/Examples.h"

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

namespace {

constexpr int settledFrame = 2'000;
constexpr int lastFrame = 20'000;
constexpr int timedFrames = 1'000;
constexpr double allowedGrowth = 1.05;

struct Reading {
    double megabytes = 0;
    double milliseconds = 0;
    bool succeeded = false;
};

double residentMegabytes() {
    double size = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// The processor time of a frame is taken over the last of the frames.
Reading runFrames(Stage& stage, int count) {
    bool succeeded = true;
    std::clock_t start = 0;
    for (int left = count; left > 0; --left) {
        if (left == timedFrames)
            start = std::clock();
        succeeded = stage.frame() && succeeded;
        stage.log.clear();
    }
    return {residentMegabytes(), 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / timedFrames,
            succeeded};
}

bool soak(const std::string& name) {
    Stage stage(productBundles, {.width = 160, .height = 90, .location = examplePath(name)});
    stage.loadFile();
    const Reading settled = runFrames(stage, settledFrame);
    const Reading last = runFrames(stage, lastFrame - settledFrame);
    const bool held = settled.succeeded && last.succeeded && last.megabytes <= settled.megabytes * allowedGrowth;
    std::printf("%-24s %7.1f -> %7.1f MB %9.2f -> %6.2f ms a frame  %s\n", name.c_str(), settled.megabytes,
                last.megabytes, settled.milliseconds, last.milliseconds, held ? "held" : "FAILED");
    return held;
}

/// So that no example is measured with the memory that another left.
bool soakInOwnProcess(const std::string& name) {
    if (fork() == 0)
        std::exit(soak(name) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    return wait(&status) > 0 && status == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool held = true;
    for (const std::string& name : argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : exampleNames())
        held = soakInOwnProcess(name) && held;
    return held ? EXIT_SUCCESS : EXIT_FAILURE;
}
