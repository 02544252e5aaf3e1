#pragma once

#include "host/api/graphics/CGLContext.h"
#include "host/api/graphics/Rect.h"
#include "host/runtime/Picture.h"

/// An off-screen OpenGL context of the compatibility profile, with a depth buffer. It needs no display.
/// Hold it in a `std::shared_ptr`: images keep track of the context that has their texture.
class Canvas final : public CGLContext {
public:
    static constexpr int maxSide = 16384;

    /// The size in pixels. The new context is current. Throws `Unusable`.
    Canvas(int width, int height);
    ~Canvas() override;

    /// x from −1 to 1, and y to scale.
    Rect bounds() const;

    /// Makes the context current, clears it and sets the view and the state that every frame starts with.
    void beginFrame();
    /// Waits until the frame is drawn. Nothing else would, and the driver would queue up frame after frame.
    void endFrame();
    Picture picture();

private:
    void bind() override;
    void unbind() override;
    void destroy();

    int m_width;
    int m_height;
    void* m_surface = nullptr;
    void* m_context = nullptr;
};
