#pragma once

#include "host/runtime/Composition.h"

#include <map>

/// What the performer does, frame by frame.
class Cues {
public:
    using Action = std::function<void(Composition&)>;

    /// Actions of one frame keep the order in which they are added.
    void add(std::uint64_t frame, Action action) { m_actions.emplace(frame, std::move(action)); }

    /// Starts the composition, if need be, and applies the cues of a frame.
    void apply(std::uint64_t frame, Composition& composition) const;
    /// Applies all the cues, in the order of their frames, to a composition that is not running.
    void rehearse(Composition& composition) const;

private:
    std::multimap<std::uint64_t, Action> m_actions;
};

/// Fills an empty composition from JSON text. Throws `Unusable`, also for a cue that would fail when its time came.
Cues readComposition(std::string_view text, Composition& composition);

/// The same from the file that is the composition's location.
Cues readCompositionFile(Composition& composition);
