/*
 * Keeps a graph of patches joined by wires and visits it once per frame, sources before the
 * patches they feed. A list owns the entries, and since its elements never move, both lookup
 * tables and the frame order hold plain pointers to them. An edit of patches or wires clears the
 * frame order or replaces it, and the next frame rebuilds an empty one before it visits anything.
 * The places are a second, lasting order, by which a new wire that runs forward needs no search
 * for cycles. Starting, visiting and stopping share one guard, which sets the current OpenGL
 * context and turns an exception into a failure.
 */
#include "host/runtime/Composition.h"

#include "host/api/Log.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <numeric>

namespace {

constexpr Rect boundsWithoutCanvas{-1, -0.75, 2, 1.5};

std::string closesACycle(const Composition::Wire& wire) {
    return wire.input + ": the wire from " + wire.output + " closes a cycle";
}

} // namespace

// The canvas is declared before the context and so is initialised first. The context must
// therefore ask m_canvas, since setup.canvas has been moved from by then. It gets a plain pointer,
// which the shared pointer held here keeps valid.
Composition::Composition(const GFNodeManager& manager, Setup setup)
    : m_manager(manager), m_canvas(std::move(setup.canvas)),
      m_context(manager.classes(), {.openGL = m_canvas.get(),
                                    .bounds = m_canvas ? m_canvas->bounds() : boundsWithoutCanvas,
                                    .compositionURL = std::move(setup.location),
                                    .chooseFile = std::move(setup.chooseFile)}) {}

// All patches are stopped, last added first, while every node still exists. They are then
// destroyed in the same direction by hand: left to the members' own destructors, the nodes would
// go only after the places and the lookup tables had gone.
Composition::~Composition() {
    std::for_each(m_entries.rbegin(), m_entries.rend(), [this](Entry& entry) { stop(entry); });
    while (!m_entries.empty())
        m_entries.pop_back();
}

Node& Composition::add(const std::string& id, const std::string& className) {
    // Port names are split at their first dot, so an id with a dot could not be addressed: "a.b.x"
    // is read as key "b.x" of patch "a".
    if (id.empty() || id.find('.') != std::string::npos)
        throw Unusable("patch " + inQuotes(id) + ": an id can't be empty or hold a dot");
    if (m_entriesById.contains(id))
        throw Unusable("patch " + inQuotes(id) + ": the id is used twice");
    const NodeClass* nodeClass = m_manager.nodeWithName(className);
    if (!nodeClass)
        throw Unusable("patch " + inQuotes(id) + ": unknown class " + inQuotes(className));

    // The count does not go down when a patch is removed, so ranks stay unique: after adding two
    // patches and removing the first, the next one gets rank 2.
    Entry& added = m_entries.emplace_back(Entry{.id = id, .node = nodeClass->instantiate(), .rank = m_addedCount++});
    m_places.append(*added.node);
    m_entriesById[id] = &added;
    m_entriesByNode[added.node.get()] = &added;
    m_order.clear();
    return *added.node;
}

void Composition::remove(const std::string& id) {
    Entry& removed = entry(id);
    // Stopping comes first, while the patch is still whole and wired. The tables are cleared
    // before the list, because erasing by node needs the entry that the list is about to destroy.
    stop(removed);
    m_places.remove(*removed.node);
    m_entriesByNode.erase(removed.node.get());
    m_entriesById.erase(id);
    m_entries.remove_if([&](const Entry& other) { return &other == &removed; });
    m_order.clear();
}

Node& Composition::patch(const std::string& id) {
    return *entry(id).node;
}

QCPort& Composition::port(const std::string& name) {
    // The name has no dot, so it can't clash with a patch that has the id "time", whose ports are
    // named "time.key".
    if (name == "time")
        return m_time;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos)
        throw Unusable(name + ": a port is named id.key");
    QCPort* found = within(name, [&] { return patch(name.substr(0, dot)).portForKey(name.substr(dot + 1)); });
    if (!found)
        throw Unusable(name + ": unknown port");
    return *found;
}

void Composition::set(const std::string& name, const Value& value) {
    QCPort& target = input(name);
    if (!target.takes(value))
        throw Unusable(name + ": the value is of the wrong type for this port");
    target.setValue(value);
}

void Composition::wire(const std::string& output, const std::string& input) {
    const Wire single{output, input};
    std::unordered_set<const QCPort*> wiredInputs;
    const Link link = checked(single, wiredInputs);
    // Most of the work is avoided if the link already leads to a later place. Otherwise the places
    // are rearranged to make room for it, and only if that fails is there a cycle. Both happen
    // before the ports are connected, so a refusal makes no wire.
    if (!runsForward(link) && !m_places.placeForward(*link.from, *link.to))
        throw Unusable(closesACycle(single));
    link.to->connectTo(*link.from);
    m_order.clear();
}

void Composition::wire(std::span<const Wire> wires) {
    // Each wire is checked in its turn up to the first that is refused. Cycles are looked for once, among those
    // checked, and one that closes before the refusal is reported in its place.
    std::vector<Link> links;
    links.reserve(wires.size());
    std::unordered_set<const QCPort*> wiredInputs;
    std::exception_ptr refusal;
    for (const Wire& each : wires) {
        try {
            links.push_back(checked(each, wiredInputs));
        } catch (const Unusable&) {
            refusal = std::current_exception();
            break;
        }
    }
    // Places are an order in which every wire leads forward, and removing patches or wires keeps it one. Only wires
    // that lead back call for a new order, which is where a cycle is found.
    std::optional<std::vector<Entry*>> order;
    if (!std::ranges::all_of(links, [this](const Link& link) { return runsForward(link); })) {
        order = orderWith(links);
        if (!order) {
            // More wires never break a cycle, so the first wire that closes one is found by halving.
            std::size_t acyclic = 0;
            std::size_t cyclic = links.size();
            // The first `acyclic` wires hold no cycle and the first `cyclic` hold one, until the
            // two counts are neighbours. With five wires of which the third closes a cycle, the
            // counts go from 0 and 5 to 2 and 5, then to 2 and 3, and wires[2] is reported. The
            // links match the wires index by index, as they were checked from the front without
            // gaps.
            while (cyclic - acyclic > 1) {
                const std::size_t middle = std::midpoint(acyclic, cyclic);
                (orderWith(std::span(links).first(middle)) ? acyclic : cyclic) = middle;
            }
            throw Unusable(closesACycle(wires[cyclic - 1]));
        }
    }
    if (refusal)
        std::rethrow_exception(refusal);
    for (const Link& link : links)
        link.to->connectTo(*link.from);
    // A new order already reckons with the links just made, so it serves the next frame as it is.
    // Without one the places still hold, but the frame order has to be found again.
    if (order)
        adopt(std::move(*order));
    else
        m_order.clear();
}

void Composition::unwire(const std::string& name) {
    input(name).disconnect();
    m_order.clear();
}

void Composition::restart(const std::string& id) {
    Entry& restarted = entry(id);
    // A patch that has not started is left to the next start. The wires stay as they are, so the
    // frame order stays valid.
    if (restarted.isStarted) {
        stop(restarted);
        start(restarted);
    }
}

void Composition::start() {
    for (Entry& entry : m_entries) {
        if (!entry.isStarted)
            start(entry);
    }
}

std::vector<std::string> Composition::runFrame(double time) {
    start();
    if (m_order.empty())
        adopt(orderWith({}).value()); // Each wire was checked for cycles when it was made.
    // Set before any patch is visited, so that inputs wired to "time" find this frame's time.
    m_time.setDoubleValue(time);
    if (m_canvas)
        m_canvas->beginFrame();

    std::vector<std::string> failed;
    for (Entry* entry : m_order) {
        // A failure does not end the frame: the patches after it are still visited.
        if (!guarded(*entry, [&] { return entry->node->visit(m_context, time); }))
            failed.push_back(entry->id);
    }
    if (m_canvas)
        m_canvas->endFrame();
    return failed;
}

Composition::Entry& Composition::entry(const std::string& id) {
    const auto found = m_entriesById.find(id);
    if (found == m_entriesById.end())
        throw Unusable("unknown patch " + inQuotes(id));
    return *found->second;
}

QCPort& Composition::input(const std::string& name) {
    QCPort& found = port(name);
    if (found.isOutput())
        throw Unusable(name + ": not an input");
    return found;
}

Composition::Link Composition::checked(const Wire& wire, std::unordered_set<const QCPort*>& wiredInputs) {
    QCPort& from = port(wire.output);
    QCPort& to = input(wire.input);
    if (!from.isOutput())
        throw Unusable(wire.output + ": not an output");
    // A wire that exists shows in the input's source. One from earlier in the same batch is not
    // connected yet, so only the failed insertion reveals it.
    if (to.source() || !wiredInputs.insert(&to).second)
        throw Unusable(wire.input + ": two wires lead into this input");
    if (!from.canConnectToPort(to) || !to.canConnectToPort(from))
        throw Unusable(wire.input + ": its type does not match that of " + wire.output);
    return {&from, &to};
}

std::vector<Composition::Entry*> Composition::sourcesOf(const Entry& entry, const Linked& linked) const {
    std::vector<Entry*> sources;
    for (const QCPort* input : entry.node->wiredInputs()) {
        // The "time" output belongs to no patch, so a wire from it puts nothing in order.
        if (input->source()->node())
            sources.push_back(m_entriesByNode.at(input->source()->node()));
    }
    const auto [first, last] = linked.equal_range(&entry);
    std::transform(first, last, std::back_inserter(sources), [](const auto& link) { return link.second; });
    // The walk takes sources from the back, so the one added first is placed first. A patch wired
    // in twice is listed twice, which does no harm: by the second time it has been placed.
    std::ranges::sort(sources, std::greater(), &Entry::rank);
    return sources;
}

/// A depth-first walk towards the sources. The stack is explicit because a chain may be of any length; a source
/// that is met again while it still waits on the stack is downstream of itself.
std::optional<std::vector<Composition::Entry*>> Composition::orderWith(std::span<const Link> links) {
    Linked linked;
    for (const Link& link : links) {
        if (link.from->node())
            linked.emplace(m_entriesByNode.at(link.to->node()), m_entriesByNode.at(link.from->node()));
    }
    std::vector<Entry*> order;
    order.reserve(m_entries.size());
    std::unordered_map<const Entry*, bool> isPlaced; ///< False while the patch waits for its sources.
    std::vector<std::pair<Entry*, std::vector<Entry*>>> waiting;
    const auto reach = [&](Entry* entry) {
        const auto [found, isNew] = isPlaced.try_emplace(entry, false);
        if (isNew)
            waiting.emplace_back(entry, sourcesOf(*entry, linked));
        return isNew || found->second;
    };
    // Starting from the patches in the order of adding keeps that order where wires don't decide.
    // With A, B and C added in turn and C wired into A, the result is C, A, B.
    for (Entry& next : m_entries) {
        reach(&next);
        while (!waiting.empty()) {
            auto& [entry, sources] = waiting.back();
            if (sources.empty()) {
                isPlaced[entry] = true;
                order.push_back(entry);
                waiting.pop_back();
            } else {
                Entry* source = sources.back();
                // Taken off before the call, because reaching a new patch may grow the stack and
                // leave `entry` and `sources` dangling.
                sources.pop_back();
                if (!reach(source))
                    return std::nullopt;
            }
        }
    }
    return order;
}

void Composition::adopt(std::vector<Entry*> order) {
    m_order = std::move(order);
    std::vector<const Node*> patches;
    patches.reserve(m_order.size());
    std::ranges::transform(m_order, std::back_inserter(patches), [](const Entry* entry) { return entry->node.get(); });
    m_places.adopt(patches);
}

void Composition::start(Entry& entry) {
    // Set even if the start fails, so that it is not tried again on every frame. Such a patch is
    // still visited, and stopped in the end.
    entry.isStarted = true;
    if (!guarded(entry, [&] { return entry.node->start(m_context); }))
        logMessage("patchhost: patch \"%s\" did not start", entry.id.c_str());
}

void Composition::stop(Entry& entry) {
    // The flag is cleared before the call, so a stop that throws is not repeated. Patches that
    // never started are skipped.
    if (std::exchange(entry.isStarted, false)) {
        guarded(entry, [&] {
            entry.node->stop(m_context);
            return true;
        });
    }
}

template <class Call>
bool Composition::guarded(const Entry& entry, Call call) {
    // Done before each call, since the patch called before may have left another context current.
    CGLContext::setCurrent(m_canvas.get());
    try {
        return call();
    } catch (const std::exception& error) {
        logMessage("patchhost: patch \"%s\" threw an exception: %s", entry.id.c_str(), error.what());
    } catch (...) {
        logMessage("patchhost: patch \"%s\" threw an exception", entry.id.c_str());
    }
    return false;
}
