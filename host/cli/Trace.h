#pragma once

#include "host/runtime/Composition.h"

#include <cstdio>

/// The values of the watched ports, as one line of JSON for each frame.
class Trace {
public:
    /// Without a path the lines go to standard output, and whatever else is printed there from now on to standard
    /// error.
    Trace(const std::vector<std::string>& ports, std::string path);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    /// Finds the ports, and only then opens the file. Throws `Unusable` for an unknown port.
    void attachTo(Composition& composition);
    void writeFrame(std::uint64_t frame, double time);
    /// The reason has been logged.
    bool hasFailed() const { return m_hasFailed; }

private:
    struct Watched {
        std::string name;
        const QCPort* port = nullptr;
    };

    void fail();

    std::vector<Watched> m_ports;
    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_hasFailed = false;
};
