/*
 * Keeps one smoother per point and moves each a step towards its target on every execution.
 * Targets are stored when the input changes, so the gliding goes on between updates.
 */
#include "structures/buffers/SmoothPlugIn.h"

#include <cmath>

mox::Vec3<double> SmoothObject::smooth(const mox::Vec3<double>& target) {
    constexpr double sixtieth = 1.0 / 60;
    const auto step = [&](double from, double to) {
        // At rate 6 a step covers a tenth of the distance: from 0 towards 10 it gives 1, then 1.9.
        return rate == 0 || !std::isfinite(from) ? to : from + (to - from) * sixtieth * rate;
    };
    return value = {step(value.x, target.x), step(value.y, target.y), step(value.z, target.z)};
}

bool _Halvo_Structure_SmoothPlugIn::execute(Context&, double, const Arguments&) {
    const QCStructure targets = inputStructure();
    const std::size_t count = targets.count();
    if (targets && (inputStructure.wasUpdated() || count != oldCount)) {
        val = pointsByKey<double>(targets);
        if (count != oldCount)
            vec.assign(count, {});
        oldCount = count;
    }
    outputStructure.set(xyzStructure(count, [this, duration = inputDuration()](std::size_t i) {
        vec[i].setDuration(duration);
        return vec[i].smooth(val[i]);
    }));
    return true;
}

void _Halvo_Structure_SmoothPlugIn::disableExecution(Context&) {
    // `enableExecution` sets `oldCount` to 0, so the next structure that has points makes the
    // smoothers anew.
    vec.clear();
    val.clear();
}
