#include "host/runtime/TopologicalOrder.h"

#include <algorithm>
#include <numeric>

namespace {

/// Places are from 0 up to 2^placeBits.
constexpr int placeBits = 62;
constexpr std::int64_t placeCount = std::int64_t{1} << placeBits;
/// Room after the last place, for the patches added there and those that wires move in between.
constexpr std::int64_t placeSpacing = std::int64_t{1} << 32;
/// A range of 2^i places, once spread out, holds at most (2 / densityBase)^i patches.
constexpr double densityBase = 1.5;

} // namespace

void TopologicalOrder::append(const Node& patch) {
    Patch& appended = m_patches[&patch];
    appended.node = &patch;
    Patch* const placed[] = {&appended};
    placeBetween(m_last, nullptr, placed);
}

void TopologicalOrder::remove(const Node& patch) {
    const auto found = m_patches.find(&patch);
    unsplice(found->second);
    m_patches.erase(found);
}

void TopologicalOrder::adopt(std::span<const Node* const> order) {
    std::vector<Patch*> patches;
    patches.reserve(order.size());
    std::ranges::transform(order, std::back_inserter(patches),
                           [this](const Node* node) { return &m_patches.at(node); });
    m_first = m_last = nullptr;
    placeBetween(nullptr, nullptr, patches);
}

bool TopologicalOrder::leadsForward(const QCPort& output, const QCPort& input) const {
    return !output.node() || patchOf(output).place < patchOf(input).place;
}

/// One of the two searches of `placeForward`: the patches that it has reached, in the order reached, and the next wire
/// to follow out of them.
struct TopologicalOrder::Search {
    bool isDownstream;
    std::uint64_t stamp;
    std::int64_t bound; ///< Downstream, the place that the patches it takes lie before; upstream, after.
    std::vector<Patch*> reached;
    std::size_t current = 0;      ///< In `reached`, the patch whose wires it follows.
    std::size_t port = 0;         ///< That patch's output, downstream, or its wired input.
    const QCPort* wire = nullptr; ///< Downstream, the target of that output that it followed last.

    bool takes(const Patch& other) const { return isDownstream ? other.place < bound : other.place > bound; }
};

/// The patches that the wire's input feeds, and those that feed its output, are looked for in turns of one wire, each
/// among the places between the two ends. The first search to end has found all on its side, and they move past the
/// other end. So the work is about that of the smaller side's wires. If the searches meet, the wire closes a cycle.
bool TopologicalOrder::placeForward(const QCPort& outputPort, const QCPort& inputPort) {
    Patch& output = patchOf(outputPort);
    Patch& input = patchOf(inputPort);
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

TopologicalOrder::Step TopologicalOrder::follow(Search& search, const Search& other) {
    const QCPort* end = search.isDownstream ? nextTarget(search) : nextSource(search);
    if (!end)
        return Step::finished;
    if (!end->node())
        return Step::followed; // The time.
    Patch& reached = patchOf(*end);
    if (reached.reachedBy == other.stamp)
        return Step::met;
    if (reached.reachedBy != search.stamp && search.takes(reached)) {
        reached.reachedBy = search.stamp;
        search.reached.push_back(&reached);
    }
    return Step::followed;
}

const QCPort* TopologicalOrder::nextTarget(Search& search) {
    for (; search.current < search.reached.size(); ++search.current, search.port = 0) {
        const std::vector<QCPort*>& outputs = search.reached[search.current]->node->outputs();
        for (; search.port < outputs.size(); ++search.port, search.wire = nullptr) {
            ++m_work;
            search.wire = search.wire ? search.wire->nextSibling() : outputs[search.port]->firstTarget();
            if (search.wire)
                return search.wire;
        }
    }
    return nullptr;
}

const QCPort* TopologicalOrder::nextSource(Search& search) {
    for (; search.current < search.reached.size(); ++search.current, search.port = 0) {
        const std::vector<QCPort*>& inputs = search.reached[search.current]->node->wiredInputs();
        if (search.port < inputs.size()) {
            ++m_work;
            return inputs[search.port++]->source();
        }
    }
    return nullptr;
}

void TopologicalOrder::movePast(Search& search, Patch& output, Patch& input) {
    std::ranges::sort(search.reached, {}, &Patch::place);
    for (Patch* moved : search.reached)
        unsplice(*moved);
    if (search.isDownstream)
        placeBetween(&output, output.after, search.reached);
    else
        placeBetween(input.before, &input, search.reached);
}

void TopologicalOrder::placeBetween(Patch* before, Patch* after, std::span<Patch* const> patches) {
    for (Patch* patch : patches) {
        splice(before, *patch, after);
        number(*patch);
        before = patch;
    }
}

void TopologicalOrder::splice(Patch* before, Patch& patch, Patch* after) {
    patch.before = before;
    patch.after = after;
    (before ? before->after : m_first) = &patch;
    (after ? after->before : m_last) = &patch;
}

void TopologicalOrder::unsplice(Patch& patch) {
    (patch.before ? patch.before->after : m_first) = patch.after;
    (patch.after ? patch.after->before : m_last) = patch.before;
    patch.before = patch.after = nullptr;
}

/// Halfway between the neighbours, or at the spacing from the one neighbour at an end.
void TopologicalOrder::number(Patch& patch) {
    ++m_work;
    const std::int64_t low = patch.before ? patch.before->place : -1;
    const std::int64_t high = patch.after ? patch.after->place : placeCount;
    if (high - low < 2) {
        spreadAround(patch);
        return;
    }
    patch.place = std::midpoint(low, high);
    if (!patch.after)
        patch.place = std::min(patch.place, patch.before ? low + placeSpacing : 0);
    else if (!patch.before)
        patch.place = std::max(patch.place, high - placeSpacing);
}

/// The relabelling of order-maintenance lists (Bender et al., with a density threshold for each size of range): the
/// aligned ranges of 2, 4, 8 … places around the place before the patch are tried in turn, and the first that holds few
/// enough patches, the new one too, is spread out evenly. A smaller range may be denser, so each half of a range that
/// was spread out takes many moves before it needs spreading again, and a move costs amortised time in the logarithm
/// of the number of patches.
void TopologicalOrder::spreadAround(Patch& patch) {
    const std::int64_t near = patch.before ? patch.before->place : 0;
    Patch* first = &patch;
    Patch* last = &patch;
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

void TopologicalOrder::spreadOver(Patch* first, std::int64_t count, std::int64_t low, std::int64_t room) {
    const std::int64_t step = room / count;
    std::int64_t place = low + step / 2;
    for (Patch* patch = first; count > 0; patch = patch->after, --count) {
        ++m_work;
        patch->place = place;
        place += step;
    }
}
