/*
 * Measures the stored points one axis at a time and sets a centre and a size for each, keeping the
 * points so that frames without new input give the same box.
 */
#include "structures/arithmetic/BoundingBoxPlugIn.h"

#include <algorithm>
#include <limits>

bool _Halvo_Structure_BoundingBoxPlugIn::execute(Context&, double, const Arguments&) {
    if (inputXYZStructure() && inputXYZStructure.wasUpdated())
        vec = pointsByKey<float>(inputXYZStructure());
    measure(&mox::Vec3<float>::x, outputX, outputW);
    measure(&mox::Vec3<float>::y, outputY, outputH);
    measure(&mox::Vec3<float>::z, outputZ, outputD);
    return true;
}

void _Halvo_Structure_BoundingBoxPlugIn::measure(float mox::Vec3<float>::*axis, NumberOutput& centre,
                                                 NumberOutput& size) const {
    // From these reversed infinities, an axis without usable values ends with min above max and
    // reports zeros.
    double min = std::numeric_limits<double>::infinity();
    double max = -min;
    for (const mox::Vec3<float>& point : vec) {
        // The running value goes first because std::min and std::max return their first argument
        // when the other is NaN.
        min = std::min<double>(min, point.*axis);
        max = std::max<double>(max, point.*axis);
    }
    const bool hasExtent = min <= max;
    centre.set(hasExtent ? 0.5 * (min + max) : 0);
    size.set(hasExtent ? max - min : 0);
}
