/*
 * Runs one frame of the emitter: copies inputs into the controller's parameters, spawns from the
 * image, the structure and the single point in that order, then advances and draws the particles.
 * The parameters go first because a particle takes its life and random force from them at birth.
 * All spawning ends in addParticles, which stops at the controller's capacity.
 */
#include "strokes/trails/EmitterPlugIn.h"

#include "host/api/graphics/OpenGL.h"
#include "strokes/common/PixelGrid.h"

namespace {

// In the order of their menus.
enum class LineType { strip, segment };
enum class ImageMode { brightness, opticalFlow };
enum class RenderingMode { points, trails };

/// An optical-flow pixel holds its motion to the right, left, down and up in its four channels.
Vec3f flowOf(const PixelRGBAf& pixel) {
    // Red 0.8 and green 0.3 give an x velocity of 0.05; equal opposite channels cancel out.
    return {(pixel.red - pixel.green) / 10, (pixel.alpha - pixel.blue) / 10, 0};
}

} // namespace

bool _Halvo_P_EmitterPlugIn::execute(Context& context, double time, const Arguments&) {
    if (!context.CGLContextObj())
        return false;
    // Living particles keep the life they were born with, while a new trail length applies to all
    // of them at once.
    mParticleController.parameters = {.trail = inputTrailLength(),
                                      .pLife = inputLife(),
                                      .initialForce = static_cast<float>(inputInitialForce() / 100)};
    emit(context.bounds());
    updateAndRender(static_cast<float>(time));
    return true;
}

void _Halvo_P_EmitterPlugIn::emit(const Rect& bounds) {
    // Room for one burst is held back: with a maximum of 10000 and a rate of 300, spawning pauses
    // from 9700 particles on.
    const int limit = inputMaxParticles() - inputRate();
    if (mParticleController.count() >= limit)
        return;
    if (inputImage.wasUpdated())
        emitFromImage(bounds);
    const QCStructure structure = inputStructure();
    // A structure with a single member, or with as many members as the limit, is skipped whole
    // rather than used in part.
    if (inputStructureEmit() && structure.count() > 1 && structure.count() < static_cast<std::size_t>(limit))
        emitFromStructure(structure);
    if (inputEmit())
        emitBurst({inputMouseX(), inputMouseY(), inputMouseZ()});
}

void _Halvo_P_EmitterPlugIn::emitFromImage(const Rect& bounds) {
    const ImageBufferLock image(inputImage());
    const PixelGrid grid(image, bounds);
    const bool isFlow = static_cast<ImageMode>(inputImageMode()) == ImageMode::opticalFlow;
    const double threshold = inputThreshold();
    // Fullness is tested once per row just to end the scan early; within a row addParticles
    // refuses the surplus itself.
    for (std::size_t i = 0; i < image.height() && !mParticleController.isFull(); ++i) {
        const std::span<const PixelRGBAf> row = image.row(i);
        for (std::size_t j = 0; j < row.size(); ++j) {
            const PixelRGBAf& pixel = row[j];
            // Flow pixels are judged by the sum of their channels, so 0.02 in each makes 0.08 and
            // passes a threshold of 0.05.
            const float level = isFlow ? pixel.red + pixel.green + pixel.blue + pixel.alpha : brightnessOf(pixel);
            if (level >= threshold)
                mParticleController.addParticles(1, {grid.x(j), grid.y(i), 0}, isFlow ? flowOf(pixel) : velocity());
        }
    }
}

void _Halvo_P_EmitterPlugIn::emitFromStructure(const QCStructure& structure) {
    if (!inputOnLine()) {
        for (std::size_t i = 0; i < structure.count(); ++i)
            emitBurst(pointByPosition(structure, i));
        return;
    }
    // Segments pair points 0-1, 2-3 and so on, leaving an odd last point out; a strip pairs 0-1,
    // 1-2, so inner points serve two lines.
    const std::size_t stride = static_cast<LineType>(inputLineStyle()) == LineType::segment ? 2 : 1;
    for (std::size_t i = 0; i + 1 < structure.count(); i += stride)
        emitAlongLine(pointByPosition(structure, i), pointByPosition(structure, i + 1));
}

void _Halvo_P_EmitterPlugIn::emitAlongLine(Vec3d start, Vec3d end) {
    const Vec3d line = end - start;
    // The length is taken in x and y only, while z is interpolated with them. From (0, 0) to (0.3,
    // 0.4) at density 50, the length 0.5 gives 25 bursts, the last at 24/25 of the way.
    const double steps = std::sqrt(line.x * line.x + line.y * line.y) * inputDensity();
    // An infinite or NaN coordinate gives no count to loop over.
    if (!std::isfinite(steps))
        return;
    // Single precision rounds a count that falls just short of a whole number up to it.
    const float bursts = std::floor(static_cast<float>(steps));
    // A line of no length has no bursts, so the division by steps is not reached with zero.
    for (int j = 0; static_cast<float>(j) < bursts && !mParticleController.isFull(); ++j)
        emitBurst(start + line * (j / steps));
}

void _Halvo_P_EmitterPlugIn::emitBurst(Vec3d point) {
    mParticleController.addParticles(inputRate(), point.as<float>(), velocity());
}

void _Halvo_P_EmitterPlugIn::updateAndRender(float time) {
    const ScopedMatrix matrix;
    glEnable(GL_BLEND);
    if (inputSmooth()) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POINT_SMOOTH);
    }
    setCapability(GL_DEPTH_TEST, inputDepthTest());
    inputBlendMode.setBlendFunction();
    // Points and trail lines share one size; the rendering mode decides which of the two settings
    // takes effect.
    glPointSize(static_cast<float>(inputSize()));
    glLineWidth(static_cast<float>(inputSize()));

    const Color colour = inputColor();
    mParticleController.updateAndRender(
        static_cast<RenderingMode>(inputRenderingMode()) == RenderingMode::trails,
        static_cast<NoiseMode>(inputPerlinMode()), time,
        {static_cast<float>(colour.red), static_cast<float>(colour.green), static_cast<float>(colour.blue)},
        inputNoiseForce.floatValue());

    // Switches off all four, even those left off this frame, so that smoothing needs no else
    // branch above and nothing carries over to later drawing.
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_LINE_SMOOTH, GL_POINT_SMOOTH})
        glDisable(capability);
}
