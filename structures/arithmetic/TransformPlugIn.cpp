/*
 * Scales and offsets each axis on its own. The offset is not scaled: a coordinate of 3 with scale
 * 2 and offset 1 becomes 7.
 */
#include "structures/arithmetic/TransformPlugIn.h"

#include "host/api/values/VertexStructure.h"

bool _Halvo_Structure_TransformPlugIn::execute(Context&, double, const Arguments&) {
    const QCStructure points = inputStructure();
    if (!points)
        return true;
    // Read before the loop, so that the points share one set of factors.
    const mox::Vec3<double> scale{inputScaleX(), inputScaleY(), inputScaleZ()};
    const mox::Vec3<double> offset{inputOffsetX(), inputOffsetY(), inputOffsetZ()};
    outputStructure.set(xyzStructure(points.count(), [&](std::size_t i) {
        const mox::Vec3<double> p = pointByKey(points, i);
        return mox::Vec3<double>{p.x * scale.x + offset.x, p.y * scale.y + offset.y, p.z * scale.z + offset.z};
    }));
    return true;
}
