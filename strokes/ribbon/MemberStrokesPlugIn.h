#pragma once

#include "host/api/QCPlugIn.h"
#include "strokes/common/Vec3f.h"

#include <optional>

/// A patch that keeps strokes behind the members of an XYZ structure, and starts them afresh when the number of
/// members changes. While there is no structure at all, the strokes stay.
template <class Stroke>
class MemberStrokesPlugIn : public QCPlugIn {
public:
    void enableExecution(Context&) final { oldCount.reset(); }
    void stopExecution(Context&) final { clear(); }

protected:
    /// Drops the strokes; the next frame with a structure starts new ones.
    void clear() {
        mVec.clear();
        oldCount.reset();
    }

    /// Unless the strokes were made for this many members, replaces them: `startAt` makes each from its member's point.
    template <class Start>
    void rebuildIfNeeded(std::size_t strokesPerMember, Start startAt) {
        const QCStructure structure = inputStructure();
        const std::size_t newCount = structure.count();
        if (!structure || newCount == oldCount)
            return;
        clear();
        mVec.reserve(newCount * strokesPerMember);
        for (std::size_t member = 0; member < newCount; ++member) {
            const Vec3f point = pointByKey(structure, member).as<float>();
            for (std::size_t copy = 0; copy < strokesPerMember; ++copy)
                mVec.push_back(startAt(point));
        }
        oldCount = newCount;
    }

    StructureInput inputStructure{this, "inputStructure", {.name = "XYZ Structure"}};

    std::vector<Stroke> mVec; ///< Member by member.

private:
    std::optional<std::size_t> oldCount; ///< The number of members that the strokes were made for.
};
