#pragma once

#include <cstdarg>
#include <functional>
#include <string>

/// Writes one line to the host's log, as printf would.
[[gnu::format(printf, 1, 2)]] void logMessage(const char* format, ...);
void logMessageWithArguments(const char* format, std::va_list arguments);

/// While it lives, the log's lines go to `write` and not to standard error.
class LogSink {
public:
    using Write = std::function<void(const std::string& line)>;

    explicit LogSink(Write write);
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;
    ~LogSink();

private:
    Write m_write;
};
