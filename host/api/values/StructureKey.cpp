#include "host/api/values/StructureKey.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

std::optional<std::size_t> indexOfKey(std::string_view key) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || (key.size() > 1 && key[0] == '0'))
        return {};
    return index;
}

StructureKey::Shared::Shared(std::string keyText)
    : text(std::move(keyText)), hash(hashOf(text)), index(indexOfKey(text)) {}

StructureKey::StructureKey(std::string text) : m_shared(new Shared(std::move(text))) {}

namespace {

constexpr std::uint64_t hashPrime = (std::uint64_t{1} << 61) - 1;

/// `value` modulo the prime 2^61 - 1, for any value below 2^124.
std::uint64_t modHashPrime(unsigned __int128 value) {
    std::uint64_t folded = (static_cast<std::uint64_t>(value) & hashPrime) + static_cast<std::uint64_t>(value >> 61);
    folded = (folded & hashPrime) + (folded >> 61);
    return folded >= hashPrime ? folded - hashPrime : folded;
}

} // namespace

/// A polynomial hash over pieces of seven bytes, which are below the prime and so stand for themselves, with the
/// length as its first coefficient and its bits stirred. Its base is drawn by chance, so that no file can choose keys
/// that crowd together and take quadratic time: two keys of n pieces meet with a chance of (n + 1) / (2^61 - 1).
/// Nothing but the speed depends on it.
std::size_t StructureKey::hashOf(std::string_view key) {
    constexpr std::size_t pieceBytes = 7;
    constexpr std::uint64_t pieceMask = (std::uint64_t{1} << 8 * pieceBytes) - 1;
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15;
    static const std::uint64_t base = [] {
        std::random_device device;
        return 256 + (std::uint64_t{device()} << 32 | device()) % (hashPrime - 256);
    }();
    const auto step = [](std::uint64_t hash, std::uint64_t piece) {
        return modHashPrime(static_cast<unsigned __int128>(hash + piece) * base);
    };
    std::uint64_t hash = key.size() + 1;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= key.size(); at += pieceBytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, sizeof word);
        hash = step(hash, word & pieceMask);
    }
    for (; at < key.size(); at += pieceBytes) {
        std::uint64_t piece = 0;
        std::memcpy(&piece, key.data() + at, std::min(pieceBytes, key.size() - at));
        hash = step(hash, piece);
    }
    hash *= golden;
    return (hash ^ hash >> 32) * golden >> 32;
}
