/*
 * Writes a line of JSON for each frame with the values of the watched ports. The constructor
 * claims standard output if there is no path, `attachTo` looks up the ports and opens a named
 * file, and `writeFrame` needs both done. The first failure is logged and stops all further
 * writing.
 */
#include "host/cli/Trace.h"

#include "host/api/Log.h"
#include "host/runtime/Json.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::FILE* takeOverStandardOutput() {
    // The duplicate keeps the real standard output for the trace, before descriptor 1 is pointed
    // at standard error.
    std::FILE* file = fdopen(dup(STDOUT_FILENO), "w");
    if (file) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    return file;
}

} // namespace

Trace::Trace(const std::vector<std::string>& ports, std::string path) : m_path(std::move(path)) {
    for (const std::string& name : ports) {
        // A port named twice is kept once, since its name is a key in the JSON.
        if (std::ranges::count(m_ports, name, &Watched::name) == 0)
            m_ports.push_back({name});
    }
    if (m_ports.empty() || !m_path.empty())
        return;
    m_file = takeOverStandardOutput();
    if (!m_file)
        fail();
}

Trace::~Trace() {
    if (m_file)
        std::fclose(m_file);
}

void Trace::attachTo(Composition& composition) {
    // The pointers lead into the composition, so no frame may be written after it is gone.
    for (Watched& watched : m_ports)
        watched.port = &composition.port(watched.name);
    if (m_path.empty())
        return;
    m_file = std::fopen(m_path.c_str(), "w");
    if (!m_file)
        fail();
}

void Trace::writeFrame(std::uint64_t frame, double time) {
    if (!m_file || m_hasFailed)
        return;
    std::string values;
    for (const auto& [name, port] : m_ports)
        values += (values.empty() ? "" : ", ") + textOfJson(name) + ": " + textOfJson(jsonOfPortValue(*port));
    const std::string line = "{\"frame\": " + std::to_string(frame) + ", \"time\": " + textOfJson(jsonOfValue(time)) +
                             ", \"values\": {" + values + "}}\n";
    // Flushed for each frame, so that a write error is noticed in the frame where it happens.
    if (std::fputs(line.c_str(), m_file) == EOF || std::fflush(m_file) == EOF)
        fail();
}

void Trace::fail() {
    // Reads `errno`, so it has to be called straight after the call that failed.
    logMessage("patchhost: %s: cannot be written: %s", m_path.empty() ? "standard output" : m_path.c_str(),
               std::strerror(errno));
    m_hasFailed = true;
}
