#include "tests/support/Feedback.h"

#include "host/api/graphics/OpenGL.h"

#include <GL/glu.h>

#include <stdexcept>

namespace {

/// Position, colour and four texture coordinates.
constexpr std::size_t floatsPerVertex = 3 + 4 + 4;

class View {
public:
    View() {
        glGetDoublev(GL_MODELVIEW_MATRIX, m_modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, m_projection);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
    }

    DrawnVertex vertexOf(const GLfloat* floats) const {
        DrawnVertex vertex{0, 0, 0, floats[3], floats[4], floats[5], floats[6], floats[7], floats[8]};
        gluUnProject(floats[0], floats[1], floats[2], m_modelview, m_projection, m_viewport, &vertex.x, &vertex.y,
                     &vertex.z);
        return vertex;
    }

private:
    GLdouble m_modelview[16]{};
    GLdouble m_projection[16]{};
    GLint m_viewport[4]{};
};

} // namespace

std::vector<DrawnPrimitive> drawnBy(const std::function<void()>& draw, std::size_t maxVertices) {
    const View view;
    std::vector<GLfloat> buffer(maxVertices * (floatsPerVertex + 1));
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint length = glRenderMode(GL_RENDER);
    if (length < 0)
        throw std::length_error("more was drawn than the feedback buffer holds");

    std::vector<DrawnPrimitive> primitives;
    for (const GLfloat* next = buffer.data(); next < buffer.data() + length;) {
        const auto token = static_cast<GLenum>(*next++);
        const int count = token == GL_POLYGON_TOKEN ? static_cast<int>(*next++) : token == GL_POINT_TOKEN ? 1 : 2;
        DrawnPrimitive& primitive = primitives.emplace_back();
        for (int index = 0; index < count; ++index, next += floatsPerVertex)
            primitive.push_back(view.vertexOf(next));
    }
    return primitives;
}

std::vector<DrawnVertex> verticesOf(const std::vector<DrawnPrimitive>& primitives) {
    std::vector<DrawnVertex> vertices;
    for (const DrawnPrimitive& primitive : primitives)
        vertices.insert(vertices.end(), primitive.begin(), primitive.end());
    return vertices;
}
