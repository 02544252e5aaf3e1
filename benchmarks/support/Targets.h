#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>

/// What a benchmark has to reach: a ratio to a baseline measured in the same run, or a figure of its own.
struct Goal {
    std::string what;
    std::string measured; ///< The benchmark's name with its arguments, as in "fountainStep/10000".
    std::string baseline; ///< Ratios are of the best time per item where items are counted, else per iteration.
    std::string counter;  ///< In place of a baseline: the counter of `measured` that holds the figure.
    std::optional<double> atMost;
    std::optional<double> atLeast;
    /// Seconds that `measured` may take beyond `atMost` times the baseline, for work whose cost is partly fixed.
    std::optional<double> plusSeconds;
};

/// Declared at file level, has its goal printed beside the result at the end of the run.
struct Target {
    explicit Target(Goal goal);
};

/// The bytes that the process holds on the heap now.
std::size_t heapBytes();
