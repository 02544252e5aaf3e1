#pragma once

#include <cstdint>
#include <memory>

/// A source of random numbers.
class ZEP_Random {
public:
    virtual ~ZEP_Random() = default;

    /// The next number, in [-1, 1].
    virtual float next() = 0;

    /// A generator that repeats this one's sequence from here on.
    virtual std::unique_ptr<ZEP_Random> clone() const = 0;
};

/// Uniform numbers from a linear congruential generator of period 2^32.
class ZEP_RandomUniform final : public ZEP_Random {
public:
    /// Seeded with its own ordinal among the generators made this way; `zepRandom` is the first.
    ZEP_RandomUniform();
    constexpr explicit ZEP_RandomUniform(std::uint32_t state) : m_state(state) {}

    float next() override;
    std::unique_ptr<ZEP_Random> clone() const override;

    std::uint32_t m_state;
};

/// Steps a generator state and answers it as a number in [0, 1].
inline float zepDrawUnit(std::uint32_t& state) {
    state = state * 134695621u + 1u;
    return static_cast<float>(state) * 0x1p-32f;
}

/// The shared generator, the same sequence in every run. Static initialisers may draw from it.
extern constinit ZEP_RandomUniform zepRandom;

/// The generator state that all winds share for their gusts.
extern std::uint32_t zepGustRandomState;
