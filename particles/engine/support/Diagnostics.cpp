/*
 * Formats a message into a fixed buffer and prints it twice, flushing standard output before
 * control goes on; the fatal variant then throws the same text.
 */
#include "particles/engine/support/Diagnostics.h"

#include <array>
#include <cstdarg>
#include <cstdio>

void (*zepOutputHook)(int) = nullptr;

namespace {

using Message = std::array<char, 8192>;

Message formatted(const char* format, std::va_list arguments) {
    Message message{};
    // Cuts the text off after 8191 characters, which leaves room for the terminating zero.
    std::vsnprintf(message.data(), message.size(), format, arguments);
    return message;
}

void report(const char* firstKind, const char* secondKind, const Message& message, const char* ending) {
    // A null hook is replaced for good by one that does nothing, so both calls below can go ahead
    // unchecked.
    if (!zepOutputHook)
        zepOutputHook = [](int) {};
    zepOutputHook(1);
    std::printf("ZEP %s # %s%s", firstKind, message.data(), ending);
    zepOutputHook(0);
    std::printf("ZEP %s # %s%s", secondKind, message.data(), ending);
    std::fflush(stdout);
}

} // namespace

void zepError(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    report("ERROR", "ERROR", formatted(format, arguments), "\n");
    va_end(arguments);
}

void zepTrace(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    report("TRACE", "TRACE", formatted(format, arguments), "\n");
    va_end(arguments);
}

void zepFatal(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const Message message = formatted(format, arguments);
    // Must come before the throw, which would skip it.
    va_end(arguments);
    report("FATAL", "FATAL ERROR", message, " --- INTENTIONAL SEGMENTATION FAULT !!");
    throw ZEP_FatalError(message.data());
}
