/*
 * Turns the scene into flat vertex arrays on the processor, copies them into buffer objects and
 * draws them with one glDrawArrays. The chosen shape decides both how the vertices are built and
 * which draw method sets the GL state, and these methods meet in uploadAndDraw. The buffers are
 * made in setup and deleted in cleanup, in the context that setup stored.
 */
#include "particles/patches/renderers/ParticleRendererVBOPatch.h"

#include "particles/render/GlState.h"

#include <algorithm>
#include <bit>

namespace {

// The first vertex of a line is the item's location, so the image's diagonal runs from there to
// the tail.
constexpr std::array<TexCoord, 2> lineTexCoords{{{0, 0}, {1, 1}}};
constexpr std::array<TexCoord, 4> quadTexCoords{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// GL scales the point size by 1 / sqrt(1 + d + d²) at eye distance d: at distance 2 that is 1 /
// sqrt(7), or about 0.38 of the size.
constexpr GLfloat pointAttenuation[] = {1, 1, 1};
constexpr GLfloat minAttenuatedSize = 1;
constexpr GLfloat maxAttenuatedSize = 128;

} // namespace

bool ParticleRendererVBOPatch::setup(Context& context) {
    cgl_ctx = context.CGLContextObj();
    const ScopedCGLContext current(cgl_ctx);
    glGenBuffers(bufferCount, _vbo.data());
    return true;
}

void ParticleRendererVBOPatch::cleanup(Context&) {
    const ScopedCGLContext current(cgl_ctx);
    glDeleteBuffers(bufferCount, _vbo.data());
    // The next run gets new buffers, so it starts again from their real need.
    m_capacities = {};
}

void ParticleRendererVBOPatch::executeFrame(Context& context, double) {
    const std::shared_ptr<ZEP_SceneBox> scene = inputScene.engineValue();
    if (!scene || inputSize.floatValue() == 0) // OpenGL takes a point size or line width of 0 for an error.
        return;
    const auto shape = static_cast<ItemShape>(inputRenderType.indexValue());
    m_vertices.build(*scene, shape, inputSize.floatValue());

    // First of the three scopes, so that it ends last: the other two still need this context when
    // they restore their state.
    const ScopedCGLContext current(cgl_ctx);
    const ScopedOpenGLPorts ports(context, inputBlending, inputDepth, inputCulling, inputImage);
    const ScopedGlAttributes attributes(GL_CURRENT_BIT | GL_HINT_BIT | GL_LINE_BIT | GL_POINT_BIT);
    switch (shape) {
    case ItemShape::point:
        return drawAsPoints();
    case ItemShape::line:
        return drawAsLines();
    case ItemShape::triangle:
        return drawAsTriangles();
    case ItemShape::quad:
        return drawAsQuads();
    }
}

void ParticleRendererVBOPatch::drawAsPoints() {
    if (inputImage.imageValue()) {
        glEnable(GL_POINT_SPRITE);
        glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
        glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT); // As the host lays out its textures.
    }
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    if (inputAttenuatePoints.booleanValue()) {
        glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, pointAttenuation);
        glPointParameterf(GL_POINT_SIZE_MIN, minAttenuatedSize);
        glPointParameterf(GL_POINT_SIZE_MAX, maxAttenuatedSize);
    }
    glPointSize(inputSize.floatValue());
    // No texture coordinates are uploaded, since GL_COORD_REPLACE makes them across each sprite.
    uploadAndDraw(GL_POINTS, {});
}

void ParticleRendererVBOPatch::drawAsLines() {
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(inputSize.floatValue());
    uploadAndDraw(GL_LINES, lineTexCoords);
}

void ParticleRendererVBOPatch::drawAsTriangles() {
    uploadAndDraw(GL_TRIANGLES, triangleTexCoords);
}

void ParticleRendererVBOPatch::drawAsQuads() {
    uploadAndDraw(GL_QUADS, quadTexCoords);
}

void ParticleRendererVBOPatch::upload(Buffer buffer, std::span<const std::byte> bytes) {
    std::size_t& capacity = m_capacities[buffer];
    // Rounding up to a power of two keeps small changes in the count from changing the size: 12000
    // bytes take 16384, and so do 16000. For no bytes it gives 1.
    capacity = std::max(capacity, std::bit_ceil(bytes.size()));
    glBindBuffer(GL_ARRAY_BUFFER, _vbo[buffer]);
    // Passing null gives the buffer new storage, so the driver need not wait for a draw that still
    // reads the old one. Only the used part is then filled.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, std::ssize(bytes), bytes.data());
}

void ParticleRendererVBOPatch::uploadAndDraw(GLenum primitive, std::span<const TexCoord> texCoords) {
    upload(positionBuffer, std::as_bytes(m_vertices.positions()));
    // The null is an offset into the buffer bound at this moment, so the call must follow its own
    // upload before the next one binds another buffer.
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_VERTEX_ARRAY);
    upload(colorBuffer, std::as_bytes(m_vertices.colors()));
    glColorPointer(4, GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_COLOR_ARRAY);
    if (!texCoords.empty()) {
        upload(texCoordBuffer, std::as_bytes(repeated(texCoords)));
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    glDrawArrays(primitive, 0, static_cast<GLsizei>(m_vertices.count()));

    for (const GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        glDisableClientState(array);
    // With a buffer still bound, the next patch's client arrays would be taken for offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

std::span<const TexCoord> ParticleRendererVBOPatch::repeated(std::span<const TexCoord> pattern) {
    // Patterns are told apart by address. After a change of shape the old run must go, or quads
    // would get coordinates in steps of three.
    if (std::exchange(m_pattern, pattern.data()) != pattern.data())
        m_texCoords.clear();
    // Grows by whole patterns and doesn't shrink: 8 quad vertices take two rounds, and a later
    // frame with 4 reads the first half. An empty pattern would loop forever; uploadAndDraw
    // doesn't pass one.
    while (m_texCoords.size() < m_vertices.count())
        m_texCoords.insert(m_texCoords.end(), pattern.begin(), pattern.end());
    return {m_texCoords.data(), m_vertices.count()};
}
