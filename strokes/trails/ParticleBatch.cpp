/*
 * Sends the gathered vertices to OpenGL from client memory, as points when the strip length is
 * zero and otherwise as equal strips, then empties the batch for reuse.
 */
#include "strokes/trails/ParticleBatch.h"

#include "host/api/graphics/OpenGL.h"

void ParticleBatch::flush() {
    if (m_count == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &m_vertices[0].position);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &m_vertices[0].colour);
    if (m_stripLength == 0)
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_count));
    else
        drawStrips();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Drawing with a colour array leaves the current colour undefined, so it is set explicitly.
    glColor4f(m_colour.r, m_colour.g, m_colour.b, m_colour.a);
    m_count = 0;
}

void ParticleBatch::drawStrips() {
    m_stripStarts.clear();
    // 300 vertices in strips of 100 start at 0, 100 and 200.
    for (int start = 0; start < static_cast<int>(m_count); start += m_stripLength)
        m_stripStarts.push_back(start);
    m_stripLengths.assign(m_stripStarts.size(), m_stripLength);
    glMultiDrawArrays(GL_LINE_STRIP, m_stripStarts.data(), m_stripLengths.data(),
                      static_cast<GLsizei>(m_stripStarts.size()));
}
