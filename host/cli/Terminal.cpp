/*
 * Keeps log lines, the progress line and the save prompt from running into each other on standard
 * error. Log lines and the prompt first erase the progress line, and a later `showProgress` draws
 * it again.
 */
#include "host/cli/Terminal.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <utility>

using namespace std::chrono_literals;

Terminal::Terminal() : m_log([this](const std::string& line) { log(line); }) {}

Terminal::~Terminal() {
    clearProgress();
}

void Terminal::showProgress(std::uint64_t framesDone, std::uint64_t frames) {
    const auto now = std::chrono::steady_clock::now();
    // Draws at most once in 100 ms, so the last frames may not be shown.
    if (now < m_nextProgress)
        return;
    m_nextProgress = now + 100ms;
    m_showsProgress = isatty(STDERR_FILENO);
    if (m_showsProgress)
        std::cerr << "\rframe " << framesDone << " of " << frames;
}

std::optional<std::string> Terminal::askForFile(const SavePanel& panel) {
    if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO))
        return {};
    clearProgress();
    const std::string extension = panel.allowedFileTypes.empty() ? "" : "." + panel.allowedFileTypes.front();
    std::cerr << "Save as (*" << extension << ", or nothing to cancel): ";
    std::string answer;
    if (!std::getline(std::cin, answer) || answer.empty())
        return {};
    // An absolute answer replaces the panel's directory. With "png" allowed, "a" becomes "a.png",
    // while "a.jpg" stays as typed.
    const std::filesystem::path path = std::filesystem::path(panel.directory) / answer;
    return path.has_extension() ? path.string() : path.string() + extension;
}

void Terminal::log(const std::string& line) {
    clearProgress();
    std::cerr << line + "\n";
}

void Terminal::clearProgress() {
    // Goes back to the start of the line and erases it, but only if progress is showing.
    if (std::exchange(m_showsProgress, false))
        std::cerr << "\r\x1b[K";
}
