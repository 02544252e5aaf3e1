/*
 * The main program of the benchmarks and the goals they are held to. Targets built before main add
 * their goals to one list. main runs the benchmarks through BestRuns, which keeps the fastest run
 * under each name, then looks up every goal's figure there and prints it beside its limit. The
 * exit status tells whether the runs succeeded and the goals were measured; a missed goal is
 * printed but does not change it.
 */
#include "benchmarks/support/Targets.h"

#include <malloc.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

std::vector<Goal>& goals() {
    // Static inside the function, so that the list exists when the first Target is built, in
    // whatever order the files are initialised.
    static std::vector<Goal> all;
    return all;
}

/// Keeps each benchmark's fastest repetition: whatever else the machine does can only add time.
class BestRuns final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
                // Passes over the aggregates, such as mean and median, that the library reports
                // after repetitions.
                m_failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                // Inserts the first run of a name. Later ones replace it only if they cost less.
                const auto [best, isFirst] = m_best.try_emplace(nameOf(run), run);
                if (!isFirst && cost(run) < cost(best->second))
                    best->second = run;
            }
        }
    }

    /// Prints one line for the goal; false if one of its benchmarks did not run.
    bool print(const Goal& goal) const {
        const std::optional<double> figure = figureOf(goal);
        if (!figure)
            return false;
        // An allowance in seconds counts as so many more times the baseline.
        const double allowance = goal.plusSeconds ? *goal.plusSeconds / cost(m_best.at(goal.baseline)) : 0;
        // A bound that is not set is replaced by the figure itself, so its comparison holds.
        const bool met =
            *figure <= goal.atMost.value_or(*figure) + allowance && *figure >= goal.atLeast.value_or(*figure);
        char target[32];
        std::snprintf(target, sizeof target, goal.plusSeconds ? "%g + %g s" : "%g",
                      goal.atMost ? *goal.atMost : goal.atLeast.value_or(0), goal.plusSeconds.value_or(0));
        std::printf("%-76s %9.2f  %-8s %-5s %s\n", goal.what.c_str(), *figure, goal.atMost ? "at most" : "at least",
                    target, met ? "met" : "MISSED");
        return true;
    }

    void printTimes() const {
        for (const auto& [name, run] : m_best)
            std::printf("  %-74s %12.1f ns\n", name.c_str(), cost(run) * 1e9);
    }

    bool failed() const { return m_failed; }

private:
    static std::string nameOf(const Run& run) {
        // Leaves out the iteration and repetition counts that the library's full name carries, so
        // goals can say denseCircleClip/7.
        return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    }

    /// Seconds per item, or per iteration where no items are counted.
    static double cost(const Run& run) {
        // Both benchmarks of a ratio should count items, or neither, or it would divide a cost per
        // item by a cost per iteration.
        const auto rate = run.counters.find("items_per_second");
        return rate != run.counters.end() ? 1 / rate->second.value
                                          : run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    std::optional<double> figureOf(const Goal& goal) const {
        if (!m_best.contains(goal.measured))
            return {};
        const Run& measured = m_best.at(goal.measured);
        // A counter that the goal names comes before the ratio, so such a goal needs no baseline.
        if (measured.counters.contains(goal.counter))
            return measured.counters.at(goal.counter).value;
        if (m_best.contains(goal.baseline))
            return cost(measured) / cost(m_best.at(goal.baseline));
        return {};
    }

    std::map<std::string, Run> m_best;
    bool m_failed = false;
};

} // namespace

Target::Target(Goal goal) {
    goals().push_back(std::move(goal));
}

std::size_t heapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Bytes in use, to which the large blocks that malloc maps separately have to be added. Freed
    // blocks that malloc holds back for reuse are not growth.
    return heap.uordblks + heap.hblkhd;
}

/// Runs the benchmarks interleaved and prints every goal. With a filter, prints the times of those that ran too.
int main(int argc, char** argv) {
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.2",
                              "--benchmark_enable_random_interleaving=true"};
    // The defaults come before the caller's arguments, so that a flag given on the command line
    // overrides them. The pointers lead into defaults, which must live as long as they are used.
    std::vector<char*> arguments{argv[0]};
    for (std::string& argument : defaults)
        arguments.push_back(argument.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    BestRuns runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    const bool isFiltered = !benchmark::GetBenchmarkFilter().empty();
    if (isFiltered)
        runs.printTimes();
    bool complete = !runs.failed();
    for (const Goal& goal : goals()) {
        // With a filter, goals without a measurement are expected and passed over. Without one,
        // they make the run incomplete.
        if (!runs.print(goal) && !isFiltered) {
            std::printf("%-76s not measured\n", goal.what.c_str());
            complete = false;
        }
    }
    return complete ? 0 : 1;
}
