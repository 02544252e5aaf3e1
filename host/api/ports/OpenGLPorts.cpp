/*
 * Applies the choice held by a port to OpenGL and later puts the former state back. The setters
 * save what they are about to change, and an optional or a pointer records that something was set,
 * so unsetting a port that set nothing leaves OpenGL alone. The image port also holds a texture
 * lock and a pushed texture matrix from set to unset.
 */
#include "host/api/ports/OpenGLPorts.h"

namespace {

// The three items make 2 the maximum unless the declaration gives its own.
PortAttributes withMenu(PortAttributes attributes, std::vector<std::string> menu) {
    attributes.menu = std::move(menu);
    return attributes;
}

} // namespace

QCOpenGLPort_Blending::QCOpenGLPort_Blending(Node* node, std::string key, PortAttributes attributes)
    : QCIndexPort(node, std::move(key), withMenu(std::move(attributes), {"Replace", "Over", "Add"})) {}

void QCOpenGLPort_Blending::setOnOpenGLContext(Context&) {
    // Colour and alpha factors are saved apart because glBlendFunc overwrites both pairs.
    m_previousFactors = {currentEnum(GL_BLEND_SRC_RGB), currentEnum(GL_BLEND_DST_RGB), currentEnum(GL_BLEND_SRC_ALPHA),
                         currentEnum(GL_BLEND_DST_ALPHA)};
    m_blending.emplace(GL_BLEND, indexValue() != 0);
    // The source factor of 1 means that Over expects colours already multiplied by their alpha.
    // With Replace the factors have no effect, as blending is off.
    glBlendFunc(GL_ONE, indexValue() == 1 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
}

void QCOpenGLPort_Blending::unsetOnOpenGLContext(Context&) {
    if (m_blending)
        std::apply(glBlendFuncSeparate, m_previousFactors);
    m_blending.reset();
}

QCOpenGLPort_ZBuffer::QCOpenGLPort_ZBuffer(Node* node, std::string key, PortAttributes attributes)
    : QCIndexPort(node, std::move(key), withMenu(std::move(attributes), {"None", "Read/Write", "Read-Only"})) {}

void QCOpenGLPort_ZBuffer::setOnOpenGLContext(Context&) {
    glGetBooleanv(GL_DEPTH_WRITEMASK, &m_previousMask);
    m_depthTest.emplace(GL_DEPTH_TEST, indexValue() != 0);
    // Only Read/Write lets depth be written; Read-Only still tests against it.
    glDepthMask(indexValue() == 1);
}

void QCOpenGLPort_ZBuffer::unsetOnOpenGLContext(Context&) {
    if (m_depthTest)
        glDepthMask(m_previousMask);
    m_depthTest.reset();
}

QCOpenGLPort_Culling::QCOpenGLPort_Culling(Node* node, std::string key, PortAttributes attributes)
    : QCIndexPort(node, std::move(key), withMenu(std::move(attributes), {"None", "Back", "Front"})) {}

void QCOpenGLPort_Culling::setOnOpenGLContext(Context&) {
    m_previousFace = currentEnum(GL_CULL_FACE_MODE);
    m_culling.emplace(GL_CULL_FACE, indexValue() != 0);
    glCullFace(indexValue() == 2 ? GL_FRONT : GL_BACK);
}

void QCOpenGLPort_Culling::unsetOnOpenGLContext(Context&) {
    if (m_culling)
        glCullFace(m_previousFace);
    m_culling.reset();
}

void QCOpenGLPort_Image::setOnOpenGLContext(Context& context) {
    if (const std::shared_ptr<QCImage> image = imageValue())
        setOnOpenGLContext(context, GL_TEXTURE0, image->bounds(), GL_TEXTURE_2D, 0, nullptr);
}

void QCOpenGLPort_Image::setOnOpenGLContext(Context& context, GLenum unit, const Rect& bounds, GLenum target,
                                            int mipmappingLevels, const GLfloat* matrix) {
    const std::shared_ptr<QCImage> image = imageValue();
    // The lock is tried last, so that no earlier refusal leaves one without its unlock.
    if (m_bound || !image || target != GL_TEXTURE_2D ||
        !image->lockTextureRepresentationWithColorSpace(context.colorSpace(), image->bounds()))
        return;
    // The port's value may change before the unset, which must release this same image.
    m_bound = image;
    image->bindTextureRepresentationToCGLContext(context.CGLContextObj(), unit, true);

    // The offset and scale go onto the matrix that the bind pushed. For a part at x = 50, 100
    // wide, of an image 200 wide, 0 to 1 becomes 0.25 to 0.75. `matrix` is multiplied in last and
    // so acts on the coordinates first.
    const ScopedTextureUnit active(unit);
    const Rect whole = image->bounds();
    if (bounds != whole) {
        glTranslated(bounds.x / whole.width, bounds.y / whole.height, 0);
        glScaled(bounds.width / whole.width, bounds.height / whole.height, 1);
    }
    if (matrix)
        glMultMatrixf(matrix);
    if (mipmappingLevels > 0) {
        // The highest level is set first because it limits what glGenerateMipmap makes.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmappingLevels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void QCOpenGLPort_Image::unsetOnOpenGLContext(Context& context, GLenum unit) {
    // The unit must be the one that was set, since its matrix is popped. Emptying the pointer
    // makes a repeated call harmless.
    if (const std::shared_ptr<QCImage> image = std::exchange(m_bound, nullptr)) {
        image->unbindTextureRepresentationFromCGLContext(context.CGLContextObj(), unit);
        image->unlockTextureRepresentation();
    }
}
