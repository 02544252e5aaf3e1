#pragma once

#include <cstddef>

/// How often this thread has called operator new, in any library of the process.
std::size_t allocationCount();

/// The allocations that `work` makes.
template <class Work>
std::size_t allocationsOf(Work&& work) {
    const std::size_t before = allocationCount();
    work();
    return allocationCount() - before;
}
