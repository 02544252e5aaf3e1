/*
 * Draws uniform numbers by stepping a 32-bit state, which alone decides the rest of the sequence,
 * so a clone copies nothing else.
 */
#include "particles/engine/maths/ZEP_Random.h"

#include <cstdlib>

namespace {
constexpr std::uint32_t firstOrdinal = 1;
std::uint32_t instanceCount = firstOrdinal;
} // namespace

constinit ZEP_RandomUniform zepRandom{firstOrdinal};
std::uint32_t zepGustRandomState = 1 + static_cast<std::uint32_t>(random());

// `zepRandom` holds 1, so the first generator made here gets 2.
ZEP_RandomUniform::ZEP_RandomUniform() : m_state(++instanceCount) {}

float ZEP_RandomUniform::next() {
    return static_cast<float>(2.0 * zepDrawUnit(m_state) - 1);
}

std::unique_ptr<ZEP_Random> ZEP_RandomUniform::clone() const {
    return std::make_unique<ZEP_RandomUniform>(m_state);
}
