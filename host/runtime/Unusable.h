#pragma once

#include <stdexcept>
#include <string>

/// A bundle, a composition or a request that the runtime can't work with. The message is one line for the user.
/// It is thrown to the runtime's own caller and never through a patch.
class Unusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
