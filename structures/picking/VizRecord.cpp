/*
 * Converts the record to and from a flat structure with a numbered key for each corner's flags and
 * coordinates. handles and alignCorners both depend on hasPerspective: without it only two
 * opposite corners can be grabbed, and the other two follow from them.
 */
#include "structures/picking/VizRecord.h"

VizRecord VizRecord::in(const QCStructure& structure) {
    VizRecord record{.threshold = structure.memberForKey("threshold").doubleValue(),
                     .hasPerspective = structure.memberForKey("pers").boolValue()};
    for (std::size_t k = 0; k < cornerCount; ++k) {
        // k follows CornerIndex, so "X2" is the x of bottomRight.
        const auto entry = [&](const char* name) { return structure.memberForKey(name + std::to_string(k)); };
        record.isOver[k] = entry("Over").boolValue();
        record.isClicked[k] = entry("Clicked").boolValue();
        record.corner[k] = {entry("X").doubleValue(), entry("Y").doubleValue()};
    }
    return record;
}

QCStructure VizRecord::structure() const {
    static const SharedKeyTable keys{"Over0",    "Over1",    "Over2", "Over3", "Clicked0",  "Clicked1",
                                     "Clicked2", "Clicked3", "X0",    "Y0",    "X1",        "Y1",
                                     "X2",       "Y2",       "X3",    "Y3",    "threshold", "pers"};
    // Members pair with the keys by position, so both must keep one order: the flags, x and y
    // corner by corner, threshold, perspective.
    GFList members(isOver.begin(), isOver.end());
    members.insert(members.end(), isClicked.begin(), isClicked.end());
    for (const Corner& each : corner)
        members.insert(members.end(), {each.x, each.y});
    members.insert(members.end(), {threshold, hasPerspective});
    return QCStructure(std::move(members), keys);
}

std::span<const VizRecord::CornerIndex> VizRecord::handles() const {
    static constexpr std::array all{topLeft, bottomRight, topRight, bottomLeft};
    return std::span(all).first(hasPerspective ? all.size() : 2);
}

void VizRecord::alignCorners() {
    if (hasPerspective)
        return;
    // With top left (0, 1) and bottom right (2, 0), top right becomes (2, 1) and bottom left (0,
    // 0).
    corner[topRight] = {corner[bottomRight].x, corner[topLeft].y};
    corner[bottomLeft] = {corner[topLeft].x, corner[bottomRight].y};
}
