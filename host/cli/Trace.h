#pragma once

#include "host/runtime/Composition.h"

#include <cstdio>

/// The values of the watched ports, as one line of JSON for each frame.
class Trace {
public:
    /// Without a path the lines go to standard output, and whatever else is printed there to standard error.
    /// Throws `Unusable` for an unknown port.
    Trace(Composition& composition, const std::vector<std::string>& ports, const std::string& path);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    void writeFrame(std::uint64_t frame, double time);
    /// The reason has been logged.
    bool hasFailed() const { return m_hasFailed; }

private:
    void fail();

    std::vector<std::pair<std::string, const QCPort*>> m_ports;
    std::string m_name;
    std::FILE* m_file = nullptr;
    bool m_hasFailed = false;
};
