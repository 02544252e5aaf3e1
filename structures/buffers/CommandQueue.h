#pragma once

#include "host/api/QCPlugIn.h"

#include <deque>
#include <span>

/// A queue with the ports that command it, as a member of a patch.
template <class Item>
class CommandQueue {
public:
    CommandQueue(Node* patch, int defaultMaxSize)
        : inputPushBack(patch, "inputPushBack", {.name = "Push Back"}),
          inputPopBack(patch, "inputPopBack", {.name = "Pop Back"}),
          inputPushFront(patch, "inputPushFront", {.name = "Push Front"}),
          inputPopFront(patch, "inputPopFront", {.name = "Pop Front"}),
          inputClear(patch, "inputClear", {.name = "Clear"}),
          inputMaxSize(patch, "inputMaxSize", {.name = "Max Size", .defaultValue = defaultMaxSize, .min = 0}) {}

    /// From the front to the back.
    const std::deque<Item>& items() const { return vec; }
    void clear() { vec.clear(); }

    /// Clears if Clear was just turned on, pushes `incoming` and pops one item for each port of which `isGiven` says
    /// so, and drops from the front whatever exceeds the maximum size.
    template <class IsGiven>
    void obey(std::span<const Item> incoming, IsGiven isGiven) {
        if (inputClear.wasTurnedOn())
            vec.clear();
        if (isGiven(inputPushBack))
            vec.insert(vec.end(), incoming.begin(), incoming.end());
        if (isGiven(inputPopBack) && !vec.empty())
            vec.pop_back();
        if (isGiven(inputPushFront))
            vec.insert(vec.begin(), incoming.begin(), incoming.end());
        if (isGiven(inputPopFront) && !vec.empty())
            vec.pop_front();
        if (std::ssize(vec) > inputMaxSize())
            vec.erase(vec.begin(), vec.end() - inputMaxSize());
    }

private:
    BooleanInput inputPushBack;
    BooleanInput inputPopBack;
    BooleanInput inputPushFront;
    BooleanInput inputPopFront;
    BooleanInput inputClear;
    IndexInput inputMaxSize;

    std::deque<Item> vec;
};
