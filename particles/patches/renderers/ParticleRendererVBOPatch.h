#pragma once

#include "host/api/ports/OpenGLPorts.h"
#include "particles/patches/ParticlePatch.h"
#include "particles/patches/ports/WrapperPorts.h"
#include "particles/patches/renderers/SceneVertices.h"

/// Draws a scene from buffer objects, in one call. The size is in pixels for points and lines, and a factor for
/// triangles and quads.
class ParticleRendererVBOPatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Render: VBO",
                                    .description =
                                        "Draws a large scene fast, as points, lines, triangles or quads with an image.",
                                    .executionMode = PatchInfo::draws,
                                    .timeMode = PatchInfo::usesTime};

    bool setup(Context& context) override;
    void cleanup(Context&) override;

private:
    enum Buffer { positionBuffer, colorBuffer, texCoordBuffer, bufferCount };

    void executeFrame(Context& context, double) override;

    void drawAsPoints();
    void drawAsLines();
    void drawAsTriangles();
    void drawAsQuads();
    /// Leaves the buffer bound.
    void upload(Buffer buffer, std::span<const std::byte> bytes);
    /// `texCoords` are those of one item's vertices, or none.
    void uploadAndDraw(GLenum primitive, std::span<const TexCoord> texCoords);
    /// `pattern`, again and again, for all the vertices.
    std::span<const TexCoord> repeated(std::span<const TexCoord> pattern);

    QCIndexPort inputRenderType{
        this, "inputRenderType", {.name = "Render Type", .defaultValue = 3, .menu = itemShapeMenu()}};
    ParticleScenePort inputScene{this, "inputScene", {.name = "Scene"}};
    QCNumberPort inputSize{this, "inputSize", {.name = "Size", .defaultValue = 0.5, .min = 0}};
    QCBooleanPort inputAttenuatePoints{this, "inputAttenuatePoints", {.name = "Attenuate Points"}};
    QCOpenGLPort_Image inputImage{this, "inputImage", {.name = "Image"}};
    QCOpenGLPort_Blending inputBlending{this, "inputBlending", {.name = "Blending"}};
    QCOpenGLPort_ZBuffer inputDepth{this, "inputDepth", {.name = "Depth Testing", .defaultValue = 1}};
    QCOpenGLPort_Culling inputCulling{this, "inputCulling", {.name = "Face Culling"}};

    CGLContext* cgl_ctx = nullptr;
    std::array<GLuint, bufferCount> _vbo{};
    /// In bytes. They only grow: a new size on every frame fragments the driver's memory over a long show.
    std::array<std::size_t, bufferCount> m_capacities{};
    SceneVertices m_vertices;
    std::vector<TexCoord> m_texCoords;
    const TexCoord* m_pattern = nullptr; ///< The table that `m_texCoords` repeats.
};
