#include "host/runtime/Composition.h"

#include "host/api/Log.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <numeric>

namespace {

constexpr Rect boundsWithoutCanvas{-1, -0.75, 2, 1.5};
/// Places are from 0 up to 2^placeBits.
constexpr int placeBits = 62;
constexpr std::int64_t placeCount = std::int64_t{1} << placeBits;
/// Room after the last place, for the patches added there and those that wires move in between.
constexpr std::int64_t placeSpacing = std::int64_t{1} << 32;
/// A range of 2^i places, once spread out, holds at most (2 / densityBase)^i entries.
constexpr double densityBase = 1.5;

std::string closesACycle(const Composition::Wire& wire) {
    return wire.input + ": the wire from " + wire.output + " closes a cycle";
}

} // namespace

Composition::Composition(const GFNodeManager& manager, Setup setup)
    : m_manager(manager), m_canvas(std::move(setup.canvas)),
      m_context(manager.classes(), {.openGL = m_canvas.get(),
                                    .bounds = m_canvas ? m_canvas->bounds() : boundsWithoutCanvas,
                                    .compositionURL = std::move(setup.location),
                                    .chooseFile = std::move(setup.chooseFile)}) {}

Composition::~Composition() {
    std::for_each(m_entries.rbegin(), m_entries.rend(), [this](Entry& entry) { stop(entry); });
    while (!m_entries.empty())
        m_entries.pop_back();
}

Node& Composition::add(const std::string& id, const std::string& className) {
    if (id.empty() || id.find('.') != std::string::npos)
        throw Unusable("patch " + inQuotes(id) + ": an id can't be empty or hold a dot");
    if (m_entriesById.contains(id))
        throw Unusable("patch " + inQuotes(id) + ": the id is used twice");
    const NodeClass* nodeClass = m_manager.nodeWithName(className);
    if (!nodeClass)
        throw Unusable("patch " + inQuotes(id) + ": unknown class " + inQuotes(className));

    Entry& added = m_entries.emplace_back(Entry{.id = id, .node = nodeClass->instantiate(), .rank = m_addedCount++});
    Entry* const placed[] = {&added};
    placeBetween(m_lastPlaced, nullptr, placed);
    m_entriesById[id] = &added;
    m_entriesByNode[added.node.get()] = &added;
    m_order.clear();
    return *added.node;
}

void Composition::remove(const std::string& id) {
    Entry& removed = entry(id);
    stop(removed);
    unplace(removed);
    m_entriesByNode.erase(removed.node.get());
    m_entriesById.erase(id);
    m_entries.remove_if([&](const Entry& other) { return &other == &removed; });
    m_order.clear();
}

Node& Composition::patch(const std::string& id) {
    return *entry(id).node;
}

QCPort& Composition::port(const std::string& name) {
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
    if (!runsForward(link) && !placeForward(link))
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
    m_time.setDoubleValue(time);
    if (m_canvas)
        m_canvas->beginFrame();

    std::vector<std::string> failed;
    for (Entry* entry : m_order) {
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
    if (to.source() || !wiredInputs.insert(&to).second)
        throw Unusable(wire.input + ": two wires lead into this input");
    if (!from.canConnectToPort(to) || !to.canConnectToPort(from))
        throw Unusable(wire.input + ": its type does not match that of " + wire.output);
    return {&from, &to};
}

std::vector<Composition::Entry*> Composition::sourcesOf(const Entry& entry, const Linked& linked) const {
    std::vector<Entry*> sources;
    for (const QCPort* input : entry.node->wiredInputs()) {
        if (input->source()->node())
            sources.push_back(m_entriesByNode.at(input->source()->node()));
    }
    const auto [first, last] = linked.equal_range(&entry);
    std::transform(first, last, std::back_inserter(sources), [](const auto& link) { return link.second; });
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
                sources.pop_back();
                if (!reach(source))
                    return std::nullopt;
            }
        }
    }
    return order;
}

bool Composition::runsForward(const Link& link) const {
    return !link.from->node() ||
           m_entriesByNode.at(link.from->node())->place < m_entriesByNode.at(link.to->node())->place;
}

/// One of the two searches of `placeForward`: the patches that it has reached, in the order reached, and the next wire
/// to follow out of them.
struct Composition::Search {
    bool isDownstream;
    std::uint64_t stamp;
    std::int64_t bound; ///< Downstream, the place that the patches it takes lie before; upstream, after.
    std::vector<Entry*> reached;
    std::size_t entry = 0;        ///< In `reached`, the patch whose wires it follows.
    std::size_t port = 0;         ///< That patch's output, downstream, or its wired input.
    const QCPort* wire = nullptr; ///< Downstream, the target of that output that it followed last.

    bool takes(const Entry& other) const { return isDownstream ? other.place < bound : other.place > bound; }
};

/// The patches that the link's input feeds, and those that feed its output, are looked for in turns of one wire, each
/// among the places between the two ends. The first search to end has found all on its side, and they move past the
/// other end. So the work is about that of the smaller side's wires. If the searches meet, the link closes a cycle.
bool Composition::placeForward(const Link& link) {
    Entry& output = *m_entriesByNode.at(link.from->node());
    Entry& input = *m_entriesByNode.at(link.to->node());
    if (&output == &input)
        return false;
    m_searches += 2;
    Search downstream{.isDownstream = true, .stamp = m_searches - 1, .bound = output.place, .reached = {&input}};
    Search upstream{.isDownstream = false, .stamp = m_searches, .bound = input.place, .reached = {&output}};
    input.reachedBy = downstream.stamp;
    output.reachedBy = upstream.stamp;
    Search* turn = &downstream;
    Search* other = &upstream;
    Step step = Step::followed;
    while ((step = follow(*turn, *other)) == Step::followed)
        std::swap(turn, other);
    if (step == Step::met)
        return false;
    movePast(*turn, output, input);
    return true;
}

Composition::Step Composition::follow(Search& search, const Search& other) {
    const QCPort* end = search.isDownstream ? nextTarget(search) : nextSource(search);
    if (!end)
        return Step::finished;
    if (!end->node())
        return Step::followed; // The time.
    Entry& reached = *m_entriesByNode.at(end->node());
    if (reached.reachedBy == other.stamp)
        return Step::met;
    if (reached.reachedBy != search.stamp && search.takes(reached)) {
        reached.reachedBy = search.stamp;
        search.reached.push_back(&reached);
    }
    return Step::followed;
}

const QCPort* Composition::nextTarget(Search& search) {
    for (; search.entry < search.reached.size(); ++search.entry, search.port = 0) {
        const std::vector<QCPort*>& outputs = search.reached[search.entry]->node->outputs();
        for (; search.port < outputs.size(); ++search.port, search.wire = nullptr) {
            ++m_orderingWork;
            search.wire = search.wire ? search.wire->nextSibling() : outputs[search.port]->firstTarget();
            if (search.wire)
                return search.wire;
        }
    }
    return nullptr;
}

const QCPort* Composition::nextSource(Search& search) {
    for (; search.entry < search.reached.size(); ++search.entry, search.port = 0) {
        const std::vector<QCPort*>& inputs = search.reached[search.entry]->node->wiredInputs();
        if (search.port < inputs.size()) {
            ++m_orderingWork;
            return inputs[search.port++]->source();
        }
    }
    return nullptr;
}

void Composition::movePast(Search& search, Entry& output, Entry& input) {
    std::ranges::sort(search.reached, {}, &Entry::place);
    for (Entry* moved : search.reached)
        unplace(*moved);
    if (search.isDownstream)
        placeBetween(&output, output.after, search.reached);
    else
        placeBetween(input.before, &input, search.reached);
}

void Composition::adopt(std::vector<Entry*> order) {
    m_order = std::move(order);
    m_firstPlaced = m_lastPlaced = nullptr;
    placeBetween(nullptr, nullptr, m_order);
}

void Composition::unplace(Entry& entry) {
    (entry.before ? entry.before->after : m_firstPlaced) = entry.after;
    (entry.after ? entry.after->before : m_lastPlaced) = entry.before;
    entry.before = entry.after = nullptr;
}

void Composition::placeBetween(Entry* before, Entry* after, std::span<Entry* const> entries) {
    for (Entry* entry : entries) {
        link(before, *entry, after);
        number(*entry);
        before = entry;
    }
}

void Composition::link(Entry* before, Entry& entry, Entry* after) {
    entry.before = before;
    entry.after = after;
    (before ? before->after : m_firstPlaced) = &entry;
    (after ? after->before : m_lastPlaced) = &entry;
}

/// Halfway between the neighbours, or at the spacing from the one neighbour at an end.
void Composition::number(Entry& entry) {
    ++m_orderingWork;
    const std::int64_t low = entry.before ? entry.before->place : -1;
    const std::int64_t high = entry.after ? entry.after->place : placeCount;
    if (high - low < 2) {
        spreadAround(entry);
        return;
    }
    entry.place = std::midpoint(low, high);
    if (!entry.after)
        entry.place = std::min(entry.place, entry.before ? low + placeSpacing : 0);
    else if (!entry.before)
        entry.place = std::max(entry.place, high - placeSpacing);
}

/// The relabelling of order-maintenance lists (Bender et al., with a density threshold for each size of range): the
/// aligned ranges of 2, 4, 8 … places around the place before the entry are tried in turn, and the first that holds few
/// enough entries, the new one too, is spread out evenly. A smaller range may be denser, so each half of a range that
/// was spread out takes many moves before it needs spreading again, and a move costs amortised time in the logarithm
/// of the number of patches.
void Composition::spreadAround(Entry& entry) {
    const std::int64_t near = entry.before ? entry.before->place : 0;
    Entry* first = &entry;
    Entry* last = &entry;
    std::int64_t count = 1;
    double allowed = 1;
    for (int bits = 1;; ++bits) {
        const std::int64_t room = std::int64_t{1} << bits;
        const std::int64_t low = near & ~(room - 1);
        for (; first->before && first->before->place >= low; first = first->before)
            ++count;
        for (; last->after && last->after->place < low + room; last = last->after)
            ++count;
        allowed *= 2 / densityBase;
        if (count <= allowed || bits == placeBits) {
            spreadOver(first, count, low, room);
            return;
        }
    }
}

void Composition::spreadOver(Entry* first, std::int64_t count, std::int64_t low, std::int64_t room) {
    const std::int64_t step = room / count;
    std::int64_t place = low + step / 2;
    for (Entry* entry = first; count > 0; entry = entry->after, --count) {
        ++m_orderingWork;
        entry->place = place;
        place += step;
    }
}

void Composition::start(Entry& entry) {
    entry.isStarted = true;
    if (!guarded(entry, [&] { return entry.node->start(m_context); }))
        logMessage("patchhost: patch \"%s\" did not start", entry.id.c_str());
}

void Composition::stop(Entry& entry) {
    if (std::exchange(entry.isStarted, false)) {
        guarded(entry, [&] {
            entry.node->stop(m_context);
            return true;
        });
    }
}

template <class Call>
bool Composition::guarded(const Entry& entry, Call call) {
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
