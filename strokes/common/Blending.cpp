/*
 * Offers three blend functions as a menu and hands the chosen one to OpenGL.
 */
#include "strokes/common/Blending.h"

#include "host/api/graphics/OpenGL.h"

BlendingInput::BlendingInput(Node* node, std::string name, Blending defaultItem)
    : QCIndexPort(
          node, "inputBlendMode",
          {.name = std::move(name), .defaultValue = static_cast<int>(defaultItem), .menu = {"Over", "Add", "Alpha"}}) {}

void BlendingInput::setBlendFunction() const {
    switch (static_cast<Blending>(indexValue())) {
    case Blending::over:
        // Expects colours already multiplied by their alpha, unlike the alpha case, where OpenGL
        // multiplies them.
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blending::add:
        return glBlendFunc(GL_ONE, GL_ONE);
    case Blending::alpha:
        return glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}
