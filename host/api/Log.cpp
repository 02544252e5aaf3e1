/*
 * Formats a line and hands it to the newest living `LogSink`, or to standard error when there is
 * none.
 */
#include "host/api/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// Points at the `m_write` members of living sinks, which is why a `LogSink` cannot be copied.
std::vector<const LogSink::Write*> sinks;
}

void logMessage(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    logMessageWithArguments(format, arguments);
    va_end(arguments);
}

void logMessageWithArguments(const char* format, std::va_list arguments) {
    char* text = nullptr;
    if (vasprintf(&text, format, arguments) < 0)
        return;
    // `vasprintf` allocates the text with `malloc`, so `free` has to release it, also when a sink
    // throws.
    const std::unique_ptr<char, decltype(&std::free)> line(text, &std::free);
    if (sinks.empty())
        std::fprintf(stderr, "%s\n", line.get());
    else
        (*sinks.back())(line.get());
}

LogSink::LogSink(Write write) : m_write(std::move(write)) {
    sinks.push_back(&m_write);
}

LogSink::~LogSink() {
    // Erased by address and not popped, so sinks may end in any order.
    std::erase(sinks, &m_write);
}
