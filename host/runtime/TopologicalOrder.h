#pragma once

#include "host/api/Node.h"

#include <cstdint>
#include <span>
#include <unordered_map>

/// The patches in an order in which every wire leads forward, kept as patches and wires come and go, so that a new
/// wire is checked for a cycle among the patches between its ends alone. Each patch holds a place, a number that grows
/// along the order. Removing patches or wires keeps the order one in which every wire leads forward.
class TopologicalOrder {
public:
    /// Places a patch after all the others.
    void append(const Node& patch);
    void remove(const Node& patch);
    /// Takes an order in which every wire leads forward, of all the patches, and gives them places in it.
    void adopt(std::span<const Node* const> order);

    /// Whether a wire from the output to the input would lead to a later place, so that it can't close a cycle.
    bool leadsForward(const QCPort& output, const QCPort& input) const;
    /// Moves places so that a wire from the output to the input, which leads back, would lead forward. Answers false,
    /// and moves nothing, if the wire would close a cycle.
    bool placeForward(const QCPort& output, const QCPort& input);

    /// The wires that searches have followed and the places given: what keeping the order has cost.
    std::uint64_t work() const { return m_work; }

private:
    struct Patch {
        const Node* node = nullptr;
        std::int64_t place = 0;  ///< After the places of the patches wired into it.
        Patch* before = nullptr; ///< The neighbours in the order of places.
        Patch* after = nullptr;
        std::uint64_t reachedBy = 0; ///< The last search that reached it.
    };
    struct Search;
    enum class Step { followed, finished, met };

    Patch& patchOf(const QCPort& port) { return m_patches.at(port.node()); }
    const Patch& patchOf(const QCPort& port) const { return m_patches.at(port.node()); }

    /// Follows the search's next wire, unless it has followed all; `met` if it reaches what the other search reached.
    Step follow(Search& search, const Search& other);
    /// The far end of the next wire out of the patches that the search has reached, or null when there is none.
    const QCPort* nextTarget(Search& search);
    /// The near end of the next wire into the patches that the search has reached, or null when there is none.
    const QCPort* nextSource(Search& search);
    /// Moves the patches that a finished search has reached past the other end of the wire, in their order.
    void movePast(Search& search, Patch& output, Patch& input);

    /// Places patches, in their order, between two neighbours; none stands for an end.
    void placeBetween(Patch* before, Patch* after, std::span<Patch* const> patches);
    /// Links a patch in between two neighbours; none stands for an end.
    void splice(Patch* before, Patch& patch, Patch* after);
    void unsplice(Patch& patch);
    /// Gives a spliced patch a place between its neighbours'.
    void number(Patch& patch);
    /// Spreads out the places around a spliced patch that has no room between its neighbours, and gives it one.
    void spreadAround(Patch& patch);
    /// Spreads `count` spliced patches from `first` on evenly over `room` places from `low` on.
    void spreadOver(Patch* first, std::int64_t count, std::int64_t low, std::int64_t room);

    std::unordered_map<const Node*, Patch> m_patches;
    Patch* m_first = nullptr; ///< The ends of the order of places.
    Patch* m_last = nullptr;
    std::uint64_t m_searches = 0; ///< Two for each wire that `placeForward` looks at.
    std::uint64_t m_work = 0;
};
