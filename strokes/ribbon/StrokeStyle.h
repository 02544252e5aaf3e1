#pragma once

#include "host/api/Node.h"
#include "host/api/graphics/ImageLocks.h"
#include "host/api/graphics/OpenGL.h"
#include "strokes/common/Blending.h"

/// The three ports that every ribbon patch ends with, and the OpenGL state that they stand for.
class StrokeStyle {
public:
    explicit StrokeStyle(Node* patch) : m_patch(patch) {}

    /// Calls `drawStrokes` with the colour, under the texture and the blend function, and logs any OpenGL error.
    /// Blending and the point size stay set for the patches that follow.
    template <class DrawStrokes>
    void draw(const Context& context, float pointSize, DrawStrokes drawStrokes) const {
        {
            const ScopedMatrix modelview;
            const ImageTextureLock texture(context, inputImage());
            glEnable(GL_BLEND);
            inputBlendMode.setBlendFunction();
            glPointSize(pointSize);
            drawStrokes(inputColor());
        }
        reportError(context);
    }

private:
    void reportError(const Context& context) const;

    Node* m_patch;
    ImageInput inputImage{m_patch, "inputImage", {.name = "Image"}};
    ColorInput inputColor{m_patch, "inputColor", {.name = "Color"}};
    BlendingInput inputBlendMode{m_patch, "Blending", Blending::alpha};
};

/// Makes the colour current with all four components multiplied by `ramp`.
inline void setRampedColour(const Color& colour, double ramp) {
    glColor4f(static_cast<float>(ramp * colour.red), static_cast<float>(ramp * colour.green),
              static_cast<float>(ramp * colour.blue), static_cast<float>(ramp * colour.alpha));
}
