#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

template <class Element>
std::vector<Element> reversedArray(const std::vector<Element>& list) {
    return {list.rbegin(), list.rend()};
}

template <class Element>
void reverse(std::vector<Element>& list) {
    std::reverse(list.begin(), list.end());
}

/// Fisher–Yates from the system's random source, which leaves the sequence of `rand` alone.
template <class Element>
void shuffle(std::vector<Element>& list) {
    std::random_device source;
    for (std::size_t i = 0; i < list.size(); ++i)
        std::swap(list[i], list[i + static_cast<std::uint32_t>(source()) % (list.size() - i)]);
}
