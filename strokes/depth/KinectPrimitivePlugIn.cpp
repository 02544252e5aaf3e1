/*
 * Turns the pixels of a depth image into coloured points and draws them with OpenGL. When there is
 * an image, buildCloud refills prim and col, and drawCloud then draws their first count entries.
 * The noise is added while building, so a cloud that is kept without an image stands still.
 */
#include "strokes/depth/KinectPrimitivePlugIn.h"

#include "host/api/graphics/OpenGL.h"
#include "strokes/common/PixelGrid.h"
#include "strokes/common/RandomAngle.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr std::size_t capacity = 1280 * 1024;

/// A random angle less its whole turns (after Cody and Waite, good to 1e-13): the library's own reduction of angles
/// this large takes several times as long as the sine.
double withinOneTurn(float angle) {
    constexpr double turnHead = 0x1.921fb4p2; // Short enough for its product with the turns to be exact.
    constexpr double turnTail = 0x1.4442d18469899p-22;
    // The cast drops the fraction. The largest draw, near 2^31, makes about 342 million turns,
    // which fits an int and takes 29 bits; with the 23 of turnHead the product stays within a
    // double's 53.
    const double turns = static_cast<int>(angle * (std::numbers::inv_pi / 2));
    return angle - turns * turnHead - turns * turnTail;
}

/// Takes two draws from the C library's generator, whatever the amounts.
Vec3f randomOffset(float amountXY, float amountZ) {
    const float around = randomAngle();
    const float along = randomAngle();
    Vec3d offset;
    if (amountXY != 0) {
        const double angle = withinOneTurn(around);
        offset = {std::cos(angle) * amountXY, std::sin(angle) * amountXY, 0};
    }
    if (amountZ != 0)
        offset.z = std::cos(withinOneTurn(along)) * amountZ;
    return offset.as<float>();
}

} // namespace

bool _Halvo_KinectPrimitivePlugIn::execute(Context& context, double, const Arguments&) {
    if (!context.CGLContextObj())
        return false;
    inputBlendMode.setBlendFunction();
    if (inputImage())
        buildCloud(context.bounds());
    drawCloud();

    // OpenGL keeps an error until it is asked for, so one raised before this patch ran also shows
    // up here and fails the frame.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        context.logMessage("OpenGL error %04X", error);
    return error == GL_NO_ERROR;
}

void _Halvo_KinectPrimitivePlugIn::makeRoomFor(std::size_t pixels) {
    const std::size_t points = std::min(pixels, capacity);
    // The buffers only grow. An image of 640 by 480 makes room for 307200 points, and a smaller
    // one later reuses it.
    if (points <= prim.size())
        return;
    col = std::vector<Rgb>(points);
    prim = std::vector<Vec3f>(points);
}

void _Halvo_KinectPrimitivePlugIn::buildCloud(const Rect& bounds) {
    const ImageBufferLock depthImage(inputImage());
    const ImageBufferLock colourImage(inputColorImage());
    const PixelGrid grid(depthImage, bounds);
    const double zMin = inputZmin(), zMax = inputZmax();
    const float amplitude = inputAmplitude.floatValue(), offset = inputOffset.floatValue();
    const float noiseXY = inputNoiseXY.floatValue(), noiseZ = inputNoiseZ.floatValue();

    // Must precede makeRoomFor, which throws the old points away when it grows the buffers.
    count = 0;
    makeRoomFor(depthImage.width() * depthImage.height());
    for (std::size_t i = 0; i < depthImage.height(); ++i) {
        const std::span<const PixelRGBAf> depths = depthImage.row(i);
        const std::span<const PixelRGBAf> colours = colourImage.row(i);
        const float y = grid.y(i);
        for (std::size_t j = 0; j < depths.size(); ++j) {
            const float depth = brightnessOf(depths[j]);
            // Both limits are excluded, and a depth that is NaN fails the test too.
            if (!(zMin < depth && depth < zMax))
                continue;
            // A depth of 0.5 with amplitude 2 and offset -1 lands at z = 0, before the noise.
            prim[count] = Vec3f{grid.x(j), y, depth * amplitude + offset} + randomOffset(noiseXY, noiseZ);
            // Pixels to the right of a narrower colour image turn white.
            col[count] = j < colours.size() ? Rgb{colours[j].red, colours[j].green, colours[j].blue} : Rgb{};
            // Stops at the last slot, since the buffers never hold more than capacity.
            if (++count == capacity)
                return;
        }
    }
}

void _Halvo_KinectPrimitivePlugIn::drawCloud() const {
    // OpenGL rejects a size of 0 or less, and execute would report that error.
    glPointSize(static_cast<float>(std::max(inputPointSize(), 1)));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, prim.data());
    glColorPointer(3, GL_FLOAT, 0, col.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_MODELVIEW);
}
