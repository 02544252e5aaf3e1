/*
 * Each execution runs load, hitTest, drag and nudge in that order on one kept list of points, then
 * outputs a record for each point. The mouse and the buttons edit this copy, so moves last from
 * one execution to the next until the input is loaded again. hitTest starts a grab, drag ends it,
 * and oldIndex outlives it for the nudges.
 */
#include "structures/picking/InteractionPlugIn.h"

bool _Halvo_Structure_InteractionPlugIn::startExecution(Context&) {
    resetSelection();
    return true;
}

bool _Halvo_Structure_InteractionPlugIn::execute(Context&, double, const Arguments&) {
    load();
    const Mouse mouse{inputMouseX(), inputMouseY(), inputClick(), inputSelectionThreshold()};
    hitTest(mouse);
    drag(mouse);
    // oldIndex starts at 0, so before any grab the buttons move the first point. The bound covers
    // an empty list and one that shrank on a reload.
    if (inputAllowNudge() && oldIndex < vec.size())
        nudge(vec[oldIndex]);

    static const SharedKeyTable keys{"X", "Y", "Z", "isOver", "isClicked"};
    outputStructure.set(QCStructure::generate(vec.size(), [&](std::size_t i) {
        return keys.record(vec[i].x, vec[i].y, vec[i].z, i == overIndex, i == hitIndex);
    }));
    return true;
}

void _Halvo_Structure_InteractionPlugIn::stopExecution(Context&) {
    vec.clear();
    resetSelection();
}

void _Halvo_Structure_InteractionPlugIn::resetSelection() {
    hitIndex = noPoint;
    oldIndex = 0;
    overIndex = noPoint;
    isMoving = false;
}

void _Halvo_Structure_InteractionPlugIn::load() {
    if (inputStructure() && !isLoaded) {
        vec = pointsByKey<float>(inputStructure());
        hitIndex = noPoint;
        isLoaded = true;
    }
    if (inputStructure.wasUpdated())
        isLoaded = false;
}

void _Halvo_Structure_InteractionPlugIn::hitTest(const Mouse& mouse) {
    overIndex = noPoint;
    for (std::size_t i = 0; i < vec.size() && !isMoving; ++i) {
        if (!mouse.isOver(vec[i].x, vec[i].y))
            continue;
        // Of overlapping points 2 and 5, a mouse that is not down ends on 5, the last. When it is
        // down, isMoving ends the loop at 2, which is grabbed.
        overIndex = i;
        if (mouse.isDown) {
            isMoving = true;
            hitIndex = oldIndex = i;
        }
    }
}

void _Halvo_Structure_InteractionPlugIn::drag(const Mouse& mouse) {
    // noPoint is SIZE_MAX and fails this bound, as after a reload in the middle of a drag.
    if (isMoving && hitIndex < vec.size()) {
        vec[hitIndex].x = static_cast<float>(mouse.x);
        vec[hitIndex].y = static_cast<float>(mouse.y);
    }
    if (!mouse.isDown) {
        isMoving = false;
        hitIndex = noPoint;
    }
}

void _Halvo_Structure_InteractionPlugIn::nudge(mox::Vec3<float>& point) const {
    const auto move = [](const BooleanInput& button, float& coordinate, double distance) {
        if (button.wasTurnedOn())
            coordinate = static_cast<float>(coordinate + distance);
    };
    move(inputUp, point.y, inputNudgeAmount());
    move(inputDown, point.y, -inputNudgeAmount());
    move(inputLeft, point.x, -inputNudgeAmount());
    move(inputRight, point.x, inputNudgeAmount());
}
