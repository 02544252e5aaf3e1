#pragma once

#include "host/api/Context.h"
#include "host/api/graphics/OpenGL.h"
#include "host/api/ports/ValuePorts.h"

#include <array>
#include <tuple>

// Ports that stand for a piece of OpenGL state. `setOnOpenGLContext` applies it before drawing and
// `unsetOnOpenGLContext` puts back what was there. No two touch the same state, so any order will do.

/// 0 Replace, 1 Over, 2 Add.
class QCOpenGLPort_Blending final : public QCIndexPort {
public:
    QCOpenGLPort_Blending(Node* node, std::string key, PortAttributes attributes = {});

    void setOnOpenGLContext(Context&);
    void unsetOnOpenGLContext(Context&);

private:
    std::optional<ScopedCapability> m_blending;
    std::array<GLenum, 4> m_previousFactors{};
};

/// 0 None, 1 Read/Write, 2 Read-Only.
class QCOpenGLPort_ZBuffer final : public QCIndexPort {
public:
    QCOpenGLPort_ZBuffer(Node* node, std::string key, PortAttributes attributes = {});

    void setOnOpenGLContext(Context&);
    void unsetOnOpenGLContext(Context&);

private:
    std::optional<ScopedCapability> m_depthTest;
    GLboolean m_previousMask = GL_TRUE;
};

/// 0 None, 1 Back, 2 Front.
class QCOpenGLPort_Culling final : public QCIndexPort {
public:
    QCOpenGLPort_Culling(Node* node, std::string key, PortAttributes attributes = {});

    void setOnOpenGLContext(Context&);
    void unsetOnOpenGLContext(Context&);

private:
    std::optional<ScopedCapability> m_culling;
    GLenum m_previousFace = GL_BACK;
};

/// The image as a texture. Without an image it does nothing.
class QCOpenGLPort_Image final : public QCImagePort {
public:
    using QCImagePort::QCImagePort;

    /// The whole image in unit 0, with coordinates from 0 to 1.
    void setOnOpenGLContext(Context& context);
    /// `bounds` is the part, in pixels, that the coordinates 0 to 1 span, after `matrix` (16 floats, or null).
    /// GL_TEXTURE_2D is the only target there is.
    void setOnOpenGLContext(Context& context, GLenum unit, const Rect& bounds, GLenum target, int mipmappingLevels,
                            const GLfloat* matrix);
    void unsetOnOpenGLContext(Context& context, GLenum unit = GL_TEXTURE0);

private:
    std::shared_ptr<QCImage> m_bound;
};

/// Sets ports on the context, in the order given, and unsets them when the scope ends, however it does.
template <class... Ports>
class ScopedOpenGLPorts {
public:
    explicit ScopedOpenGLPorts(Context& context, Ports&... ports) : m_context(context), m_ports(ports...) {
        (ports.setOnOpenGLContext(context), ...);
    }
    ScopedOpenGLPorts(const ScopedOpenGLPorts&) = delete;
    ScopedOpenGLPorts& operator=(const ScopedOpenGLPorts&) = delete;
    ~ScopedOpenGLPorts() {
        std::apply([this](Ports&... ports) { (ports.unsetOnOpenGLContext(m_context), ...); }, m_ports);
    }

private:
    Context& m_context;
    std::tuple<Ports&...> m_ports;
};
