#pragma once

#include <iterator>
#include <random>

/// Chance that a seed replays, on every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_generator(seed) {}

    std::size_t below(std::size_t limit) { return m_generator() % limit; }
    bool oneIn(std::size_t count) { return below(count) == 0; }
    double between(double low, double high) { return low + (high - low) * static_cast<double>(below(1001)) / 1000; }

    template <class Items>
    auto pick(const Items& items) {
        return *std::next(std::begin(items), static_cast<std::ptrdiff_t>(below(std::size(items))));
    }

private:
    std::mt19937 m_generator;
};
