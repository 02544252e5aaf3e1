/*
 * Turns the pixels of an image into structures: red values as text, RGB records, or points where
 * the red is high enough. All three patches go through a PixelWalk, which bounds the image and
 * sets the order of the members. The walk is local to execute, so the image is unlocked again when
 * the call ends.
 */
#include "structures/images/ImagePlugIns.h"

#include "host/api/values/VertexStructure.h"
#include "structures/formats/SixDecimals.h"

bool _Halvo_Structure_ImageToLumaArrayPlugIn::execute(Context&, double, const Arguments&) {
    const PixelWalk walk(inputImage(), inputMode());
    const auto red = [&](std::size_t n) { return sixDecimals(walk[n].pixel.red); };
    outputStructure.set(QCStructure::generate(walk.count(), red, keys(inputStartIndex(), walk.count())));
    return true;
}

const SharedKeyTable& _Halvo_Structure_ImageToLumaArrayPlugIn::keys(std::size_t first, std::size_t count) {
    // Rebuilds only when the range changes. A start of 5 and a count of 3 give "5", "6", "7". The
    // initial zeros match the empty table.
    if (first != m_firstKey || count != m_keyCount) {
        std::vector<std::string> texts(count);
        for (std::size_t n = 0; n < count; ++n)
            texts[n] = std::to_string(first + n);
        m_keys = SharedKeyTable(KeyTable(std::move(texts)));
        m_firstKey = first;
        m_keyCount = count;
    }
    return m_keys;
}

bool _Halvo_Structure_ImageToColorArrayPlugIn::execute(Context&, double, const Arguments&) {
    const PixelWalk walk(inputImage(), inputMode());
    outputStructure.set(QCStructure::generate(walk.count(), [&](std::size_t n) {
        const PixelRGBAf& pixel = walk[n].pixel;
        return VertexKeys::rgb.record(pixel.red, pixel.green, pixel.blue);
    }));
    return true;
}

bool _Halvo_Structure_ImageToStructurePlugIn::execute(Context&, double, const Arguments&) {
    // Returning here keeps the last points. The walk would have no pixels and clear the output.
    if (!inputImage())
        return true;
    const PixelWalk walk(inputImage(), inputMode());
    const auto fromCentre = [](std::size_t position, std::size_t pixels, double size) {
        // Column 0 of 640 at width 2 gives -1, column 320 gives 0, and the last gives 0.996875,
        // one pixel short of the edge.
        return static_cast<double>(position) / static_cast<double>(pixels) * size - size / 2;
    };
    std::vector<mox::Vec3<float>> points;
    for (std::size_t n = 0; n < walk.count(); ++n) {
        const PixelWalk::Step step = walk[n];
        // A red equal to the threshold gives no point, so at threshold 0 black pixels still drop
        // out.
        if (step.pixel.red > inputThreshold()) {
            const mox::Vec3<double> point{
                fromCentre(step.column, walk.width(), inputWidth.floatValue()) + inputOffsetX(),
                -fromCentre(step.row, walk.height(), inputHeight.floatValue()) + inputOffsetY(), inputOffsetZ()};
            points.push_back(point.as<float>());
        }
    }
    outputStructure.set(xyzStructure(points));
    return true;
}
