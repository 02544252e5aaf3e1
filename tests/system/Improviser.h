#pragma once

#include "host/api/Log.h"
#include "host/runtime/Composition.h"
#include "tests/system/Dice.h"
#include "tests/system/Venue.h"

/// Builds and plays a composition by chance, and fails the test on whatever a patch must never do. With the
/// environment variable SWEEP_VERBOSE set it prints each of its moves.
class Improviser {
public:
    Improviser(Venue& venue, unsigned seed);
    Improviser(const Improviser&) = delete;
    Improviser& operator=(const Improviser&) = delete;
    /// Takes the patches down in any order.
    ~Improviser();

    /// Answers the new patch's id.
    std::string add(const NodeClass& nodeClass);
    /// Adds a patch with ordinary inputs, patches that feed it and patches that use what it makes.
    std::string addAtWork(const NodeClass& nodeClass);
    void set(const std::string& input, const Value& value);

    /// One change between frames: a value, a wire, a restart, a patch or a port more or less.
    void meddle();
    /// False if a patch answered so.
    bool frame(double seconds = 1.0 / 60);
    /// Mostly the next frame's time; now and then one far ahead, or behind.
    void frameAtAnyTime();

    Dice& dice() { return m_dice; }
    Composition& composition() { return m_composition; }

private:
    struct NamedPort {
        std::string name;
        QCPort* port;
    };

    bool keepAffordable();
    void feed(const std::string& id, int depth);
    void use(const std::string& id, int depth);
    void setOrdinaryInputs(const std::string& id);
    void tryWire(const std::string& output, const std::string& input);
    void changePortCount(const std::string& id);
    void remove(const std::string& id);
    std::vector<NamedPort> portsOf(const std::string& id, bool outputs, const std::string& kind = "");
    std::vector<NamedPort> allPorts(bool outputs, const std::string& kind);
    void tell(const std::string& move) const;

    Venue& m_venue;
    Dice m_dice;
    LogSink m_log;
    Composition m_composition;
    std::vector<std::string> m_ids;
    int m_addedCount = 0;
    double m_time = 0;
};
