/*
 * Draws one vertex as its own immediate-mode batch of points.
 */
#include "strokes/ribbon/Vertex.h"

#include "host/api/graphics/OpenGL.h"

void Vertex::draw() const {
    glBegin(GL_POINTS);
    glVertex3d(x, y, z);
    glEnd();
}
