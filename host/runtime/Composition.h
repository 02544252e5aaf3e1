#pragma once

#include "host/api/Node.h"
#include "host/api/ports/ValuePorts.h"
#include "host/api/registry/GFNodeManager.h"
#include "host/runtime/Canvas.h"
#include "host/runtime/TopologicalOrder.h"
#include "host/runtime/Unusable.h"

#include <list>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

/// Patches, the wires between them and the frames that they run. A port is named "id.key", and "time" is the output
/// that carries the frame's time. Whatever names something unknown or unfit throws `Unusable` and changes nothing.
class Composition {
public:
    struct Setup {
        std::shared_ptr<Canvas> canvas; ///< Without one, patches have no OpenGL context and bounds of 4 : 3.
        std::string location;           ///< The composition's file, if it has one.
        Context::FileChooser chooseFile;
    };

    Composition(const GFNodeManager& manager, Setup setup);
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;
    ~Composition();

    /// The patch starts with the next frame.
    Node& add(const std::string& id, const std::string& className);
    /// Stops and destroys a patch; its wires go with it.
    void remove(const std::string& id);
    Node& patch(const std::string& id);
    QCPort& port(const std::string& name);

    struct Wire {
        std::string output;
        std::string input;
    };

    void set(const std::string& input, const Value& value);
    void wire(const std::string& output, const std::string& input);
    /// Makes the wires in their order, with one look for cycles for all of them. What it refuses is what wiring them
    /// one by one would refuse first; then it makes none of them.
    void wire(std::span<const Wire> wires);
    void unwire(const std::string& input);
    /// Disables and stops a patch, then starts and enables it again.
    void restart(const std::string& id);

    /// Starts the patches that have not been started yet, in their order.
    void start();
    /// Runs one frame, and answers the ids of the patches that failed it.
    std::vector<std::string> runFrame(double time);

    Context& context() { return m_context; }
    const GFNodeManager& manager() const { return m_manager; }
    /// The wires that searches for places have followed and the places given, since the composition was made: what
    /// keeping the order has cost.
    std::uint64_t orderingWork() const { return m_places.work(); }

private:
    struct Entry {
        std::string id;
        std::unique_ptr<Node> node;
        std::size_t rank = 0; ///< Grows in the order of adding.
        bool isStarted = false;
    };

    Entry& entry(const std::string& id);
    QCPort& input(const std::string& name);
    /// A wire that is checked but not made yet.
    struct Link {
        QCPort* from;
        QCPort* to;
    };

    /// The patches that links would wire into each patch.
    using Linked = std::unordered_multimap<const Entry*, Entry*>;

    /// Throws for a wire that names an unknown or unfit port, or an input that is wired already or by `wiredInputs`.
    Link checked(const Wire& wire, std::unordered_set<const QCPort*>& wiredInputs);
    /// The patches wired into one, and those that links would wire into it, last added first.
    std::vector<Entry*> sourcesOf(const Entry& entry, const Linked& linked) const;
    /// Each patch in its turn, after those wired into it, as if the links were made; nothing if that holds a cycle.
    std::optional<std::vector<Entry*>> orderWith(std::span<const Link> links);
    /// Whether the link leads to a later place, so that it can't close a cycle.
    bool runsForward(const Link& link) const { return m_places.leadsForward(*link.from, *link.to); }
    /// Takes an order for the frames, and the places in it.
    void adopt(std::vector<Entry*> order);

    void start(Entry& entry);
    void stop(Entry& entry);
    /// Calls into a patch. An exception that escapes it is logged and counts as a failure.
    template <class Call>
    bool guarded(const Entry& entry, Call call);

    const GFNodeManager& m_manager;
    std::shared_ptr<Canvas> m_canvas;
    Context m_context;
    QCNumberPort m_time{nullptr, "outputTime"};

    std::list<Entry> m_entries;
    std::unordered_map<std::string, Entry*> m_entriesById;
    std::unordered_map<const Node*, Entry*> m_entriesByNode;
    std::size_t m_addedCount = 0;
    TopologicalOrder m_places;   ///< Where a wire that is made is checked for a cycle.
    std::vector<Entry*> m_order; ///< Empty when patches or wires have changed.
};
