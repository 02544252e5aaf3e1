/*
 * Turns an image's pixels into a vector value when the image input changes, and hands out clones
 * of that value in between.
 */
#include "particles/patches/operators/ParticleOperatorVectorImagePatch.h"

namespace {

/// Without an image, or without its pixels, a value that gives no vectors.
ZEP_ValueVectorImage valueOf(QCImage* image, QCImageManager& manager) {
    ZEP_ValueVectorImage value;
    if (!image)
        return value;
    const Rect bounds = image->bounds();
    // The braces pair the buffer with its base address, so the pointer to the pixels also keeps
    // the buffer alive.
    if (const auto buffer =
            image->createPixelBufferForManager(manager, QCPixelFormat::BGRX8, bounds, ColorSpace::genericRGB))
        value.setImage(static_cast<int>(bounds.width), static_cast<int>(bounds.height), {buffer, buffer->baseAddress()},
                       static_cast<int>(buffer->bytesPerRow()));
    return value;
}

} // namespace

void ParticleOperatorVectorImagePatch::cleanup(Context& context) {
    ParticleOperatorVectorPatchAbstract::cleanup(context);
    m_value = {};
}

std::unique_ptr<ZEP_Value> ParticleOperatorVectorImagePatch::makeValue(Context& context) {
    if (inputImage.wasUpdated())
        m_value = valueOf(inputImage.imageValue().get(), context.imageManager());
    // A clone, so that the kept value is still there in later frames, when the image has not
    // changed.
    return m_value.clone();
}
