/*
 * Makes an off-screen OpenGL context through EGL, prepares it for each frame and reads the
 * finished picture back. `beginFrame` resets the state that the last frame's drawing may have
 * left, and `endFrame` waits for the drawing to be done. Both, like `picture`, first make this
 * canvas current, since OpenGL calls act on whichever context is current.
 */
#include "host/runtime/Canvas.h"

#include "host/api/graphics/OpenGL.h"
#include "host/runtime/Unusable.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>

namespace {

// Seen from this distance, the plane z = 0 fills the picture's width from -1 to 1.
constexpr double eyeDistance = 2;
constexpr double nearPlane = 0.1;
constexpr double farPlane = 500;

/// Shared by all canvases and never terminated.
EGLDisplay display() {
    static const EGLDisplay initialised = [] {
        EGLDisplay surfaceless = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
        return eglInitialize(surfaceless, nullptr, nullptr) ? surfaceless : EGL_NO_DISPLAY;
    }();
    return initialised;
}

/// EGL lists deeper formats first, but pictures should come out the same everywhere.
EGLConfig eightBitConfig() {
    // clang-format off
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8,
        EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24,
        EGL_NONE};
    // clang-format on
    std::array<EGLConfig, 256> configs{};
    // Stays 0 if there is no display, so the search then ends with a null config and the
    // constructor throws.
    EGLint count = 0;
    eglChooseConfig(display(), wanted, configs.data(), configs.size(), &count);
    for (EGLint index = 0; index < count; ++index) {
        EGLint bits = 0;
        // The sizes asked for are minimums, so configs with 10 bits of red are listed too and have
        // to be passed over here.
        if (eglGetConfigAttrib(display(), configs[index], EGL_RED_SIZE, &bits) && bits == 8)
            return configs[index];
    }
    return nullptr;
}

} // namespace

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
    // The API has to be bound before the context is made, since `eglCreateContext` makes one for
    // the bound API.
    if (EGLConfig config = eightBitConfig(); config && eglBindAPI(EGL_OPENGL_API)) {
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        m_surface = eglCreatePbufferSurface(display(), config, size);
        m_context = eglCreateContext(display(), config, EGL_NO_CONTEXT, nullptr);
    }
    if (!m_surface || !m_context || !eglMakeCurrent(display(), m_surface, m_surface, m_context)) {
        // The destructor doesn't run for an object whose constructor throws, so whatever was made
        // is freed here.
        destroy();
        throw Unusable("no OpenGL context of " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels can be made through EGL");
    }
    beginFrame();
}

Canvas::~Canvas() {
    // The canvas is let go of before its context and surface are destroyed.
    if (current() == this)
        setCurrent(nullptr);
    destroy();
}

Rect Canvas::bounds() const {
    // The width is always 2, and the height follows from the shape: 640x480 gives half a height of
    // 0.75, and so a rectangle 1.5 high.
    const double halfHeight = static_cast<double>(m_height) / m_width;
    return {-1, -halfHeight, 2, 2 * halfHeight};
}

void Canvas::beginFrame() {
    setCurrent(this);
    glViewport(0, 0, m_width, m_height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    // Has to come before the clear, which would leave the depth buffer as it is while depth writes
    // are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_TEXTURE_2D})
        glDisable(capability);

    // The sides are given at the near plane: 0.1 / 2 = 0.05 there widens to 1 at the eye distance.
    // For 640x480 `top` is 0.0375, which widens to 0.75, in line with `bounds`.
    const double right = nearPlane / eyeDistance;
    const double top = right * m_height / m_width;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-right, right, -top, top, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -eyeDistance);
}

void Canvas::endFrame() {
    setCurrent(this);
    glFinish();
}

Picture Canvas::picture() {
    setCurrent(this);
    // Wider than `int`, so that the products with it below don't overflow.
    const auto width = static_cast<std::ptrdiff_t>(m_width);
    Picture picture{m_width, m_height, std::vector<Picture::Pixel>(width * m_height)};
    // Rows of three-byte pixels are packed without gaps. With the default alignment of 4, a row of
    // 5 pixels would take 16 bytes rather than 15.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, picture.pixels.data());
    const auto row = [&](int index) { return picture.pixels.begin() + index * width; };
    // OpenGL gives the bottom row first, so the rows are swapped end for end. With an odd height
    // the middle row stays where it is.
    for (int index = 0; index < m_height / 2; ++index)
        std::swap_ranges(row(index), row(index + 1), row(m_height - 1 - index));
    return picture;
}

void Canvas::bind() {
    eglMakeCurrent(display(), m_surface, m_surface, m_context);
}

void Canvas::unbind() {
    eglMakeCurrent(display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void Canvas::destroy() {
    // After a failed construction either of the two may be missing; the results of these calls
    // aren't looked at.
    eglDestroyContext(display(), m_context);
    eglDestroySurface(display(), m_surface);
}
