/*
 * The base class keeps the points and decides when to read them again, and each patch rearranges
 * them in place. The result stays in vec, so the next execution starts from it unless fresh points
 * are read. Without an input, the last points stay in use.
 */
#include "structures/reorder/ReorderPlugIns.h"

#include "host/api/Log.h"
#include "structures/formats/SixDecimals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

bool ReorderPlugIn::execute(Context&, double, const Arguments&) {
    const bool areFresh = inputXYZStructure() && (inputXYZStructure.wasUpdated() || needsFreshPoints());
    if (areFresh)
        vec = pointsByKey<float>(inputXYZStructure());
    rearrange(vec, areFresh);
    outputStructure.set(xyzStructure(vec));
    return true;
}

void _Halvo_Structure_ShufflePlugIn::rearrange(Points& points, bool) {
    if (inputShuffle.wasTurnedOn()) {
        // A Fisher-Yates shuffle: point i swaps with one from 0 to i, itself included.
        for (std::size_t i = 1; i < points.size(); ++i)
            std::swap(points[i], points[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    }
    const mox::Vec3<float> first = points.empty() ? mox::Vec3<float>{} : points.front();
    logMessage("value vec size %zu x %s y %s z %s", points.size(), sixDecimals(first.x).c_str(),
               sixDecimals(first.y).c_str(), sixDecimals(first.z).c_str());
}

void _Halvo_Structure_SortPlugIn::rearrange(Points& points, bool) {
    using Point = mox::Vec3<float>;
    constexpr std::array axes{&Point::x, &Point::y, &Point::z};
    std::stable_sort(points.begin(), points.end(), [axis = axes[inputSort()]](const Point& a, const Point& b) {
        // Without the second test NaN would be equivalent to every number, which breaks the strict
        // weak ordering that the sort requires.
        return a.*axis < b.*axis || (std::isnan(b.*axis) && !std::isnan(a.*axis));
    });
}

void _Halvo_Structure_TruncatePlugIn::rearrange(Points& points, bool areFresh) {
    // vec is already cut, and cutting it again would shorten it on each execution.
    if (!areFresh)
        return;
    if (inputBegin() < std::ssize(points))
        points.erase(points.begin(), points.begin() + inputBegin());
    // This compares with what the first cut left: of 5 points with 2 off the beginning, 3 remain,
    // so an end of 3 drops none.
    if (inputEnd() < std::ssize(points))
        points.erase(points.end() - inputEnd(), points.end());
}
