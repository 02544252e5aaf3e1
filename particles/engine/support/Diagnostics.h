#pragma once

#include <exception>
#include <stdexcept>
#include <utility>

/// What `zepFatal` throws. Whoever drives the engine catches it and gives up the frame; the scene stays usable.
class ZEP_FatalError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Called by every report, with 1 before its first line and with 0 before its second.
extern void (*zepOutputHook)(int);

/// Prints an error line on standard output, twice. Messages read "Class::operation # text".
[[gnu::format(printf, 1, 2)]] void zepError(const char* format, ...);

/// Prints a trace line on standard output, twice.
[[gnu::format(printf, 1, 2)]] void zepTrace(const char* format, ...);

/// Reports a broken limit or an impossible request and throws `ZEP_FatalError`.
[[noreturn, gnu::format(printf, 1, 2)]] void zepFatal(const char* format, ...);

/// Runs one of several pieces of work that must each run whatever became of the others, and answers whether it ended
/// without a fatal error. The first fatal error of all that share `failure` is kept there, to be thrown on at the end.
template <class Work>
bool zepCarryOn(std::exception_ptr& failure, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const ZEP_FatalError&) {
        if (!failure)
            failure = std::current_exception();
        return false;
    }
}
