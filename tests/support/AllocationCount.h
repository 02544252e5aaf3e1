#pragma once

#include <cstddef>

/// How often this thread has called operator new, in any library of the process.
std::size_t allocationCount();

/// The bytes that this thread has asked operator new for, in any library of the process.
std::size_t allocatedBytes();

/// The allocations that `work` makes.
template <class Work>
std::size_t allocationsOf(Work&& work) {
    const std::size_t before = allocationCount();
    work();
    return allocationCount() - before;
}

/// The bytes that the allocations of `work` ask for, whether or not it frees them again.
template <class Work>
std::size_t bytesAllocatedBy(Work&& work) {
    const std::size_t before = allocatedBytes();
    work();
    return allocatedBytes() - before;
}
