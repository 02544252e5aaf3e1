#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>

/// With blanks for control characters. Names come from files and arguments, and may hold anything.
inline std::string onOneLine(std::string text) {
    std::ranges::replace_if(
        text, [](unsigned char character) { return character < ' '; }, ' ');
    return text;
}

/// A bundle, a composition or a request that the runtime can't work with. The message is one line for the user.
/// It is thrown to the runtime's own caller and never through a patch.
class Unusable : public std::runtime_error {
public:
    explicit Unusable(const std::string& reason) : std::runtime_error(onOneLine(reason)) {}
};

/// Runs `work`, and puts the place in front of whatever it finds unusable.
template <class Work>
decltype(auto) within(const std::string& place, Work work) {
    try {
        return work();
    } catch (const Unusable& error) {
        throw Unusable(place + ": " + error.what());
    }
}

inline std::string inQuotes(const std::string& text) {
    return '"' + text + '"';
}

/// As much of a text as a message can quote.
inline std::string excerptOf(const std::string& text) {
    constexpr std::size_t longest = 200;
    return text.size() > longest ? text.substr(0, longest) + "..." : text;
}
