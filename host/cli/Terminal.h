#pragma once

#include "host/api/Context.h"
#include "host/api/Log.h"

#include <chrono>

/// Standard error as the user sees it: the log, and on a terminal a progress line and the save panel.
class Terminal {
public:
    Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal();

    void showProgress(std::uint64_t framesDone, std::uint64_t frames);
    /// None for an empty answer, and where there is no terminal to ask on.
    std::optional<std::string> askForFile(const SavePanel& panel);

private:
    void log(const std::string& line);
    void clearProgress();

    LogSink m_log;
    bool m_showsProgress = false;
    std::chrono::steady_clock::time_point m_nextProgress;
};
