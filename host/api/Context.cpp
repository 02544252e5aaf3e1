/*
 * Passes a patch's messages on to the host's log, and lets a patch write a file at a path that the
 * host's chooser returns.
 */
#include "host/api/Context.h"

#include "host/api/Log.h"

void Context::logMessage(const char* format, ...) const {
    std::va_list arguments;
    va_start(arguments, format);
    logMessageWithArguments(format, arguments);
    va_end(arguments);
}

void Context::runSavePanel(const SavePanel& panel, const std::function<bool(const std::string&)>& write) {
    // A host without a chooser counts as a cancelled panel: `write` is not called and no failure
    // is recorded.
    const std::optional<std::string> path = m_setup.chooseFile ? m_setup.chooseFile(panel) : std::nullopt;
    if (path && !write(*path))
        m_hasFailedToSave = true;
}
