#pragma once

#include "particles/engine/ZEP_Collector.h"
#include "particles/engine/ZEP_Renderer.h"
#include "particles/engine/maths/Matrix.h"
#include "particles/render/shapes/GraphicTriangleMesh.h"
#include "particles/render/shapes/ZEP_TCBSpline3.h"
#include "particles/render/textures/ZEP_GlMaterialBank.h"
#include "particles/render/textures/ZEP_GlTexture2D.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class ZEP_RigidParticle;
class ZEP_SplineTailParticle;
class ZEP_TailParticle;
class ZEP_Vortex;

/// Draws a scene into the current OpenGL context, in immediate mode, with that context's matrices and blending.
///
/// The `render…` operations belong between `prepareGlMode` and `endGlMode`, and may leave a primitive open for the
/// next one. GL errors are reported through `zepError`, and drawing goes on.
/// Keys: "size", "alphamul", "fov", "fade", "fixedfade", "lengthscale", "maxlengthscale", "subtexture",
/// "taildispersion", "continuoustails", "renderorder", "blendtype", "config", "bgcolor".
class ZEP_GlRenderer : public ZEP_Renderer {
public:
    enum class Primitive { none, triangles, quads, points, lines };

    enum class Order {
        octreeWalk,       ///< Every object, box by box.
        gathered,         ///< Particles in the scene's order, then force symbols.
        objectsFarToNear, ///< Every object.
        recordsFarToNear, ///< Force symbols, then particles; without particles, nothing.
    };

    /// The blend type that sends colours multiplied by their alpha, for the function (ONE, ONE_MINUS_SRC_ALPHA).
    static constexpr int premultiplied = 0;

    /// The most sprites in one sampled tail; a finer sampling step is widened.
    static constexpr int maxTailSprites = 100'000;

    /// The scene, which may be null, stays the caller's.
    explicit ZEP_GlRenderer(const ZEP_SceneBox* scene);

    bool setValue(ZEP_Key key, ZEP_Value* value) override;
    void beginFrame() override { prepareGlMode(); }
    void endFrame() override { endGlMode(); }
    void renderParticle(const ZEP_Particle* particle) override;
    void renderMesh(const ZEP_TexturedMesh* mesh) override;
    void renderForce(const ZEP_ForceObject* force) override;
    void renderCollision(const ZEP_OpcodeCollision* collider) override;

    /// Builds the textures (the shared ones once in a process) and clears the frame buffer. Drawing works without it.
    virtual void initializeGL();

    /// Sets the viewport and a perspective projection, and clears the frame buffer.
    virtual void resizeGL(int width, int height);

    virtual void prepareGlMode();
    virtual void endGlMode();

    /// Draws `m_scene` as one frame, which a `zepFatal` also ends in order. The boxes show in the octree walk only.
    /// The other arguments are ignored.
    virtual void paintGL(bool showBoxes, int = 0, int = 0, float = 0);

    /// Draws one particle as `m_particlePrimitive`, without texture coordinates. Allocates nothing.
    virtual void renderVisualInfo(const ZEP_ParticleVisualInfo* record);

    void renderRigidParticle(const ZEP_RigidParticle& particle);
    void renderTailParticle(const ZEP_TailParticle& tail);
    void renderSplineTailParticle(const ZEP_SplineTailParticle& tail);

    /// Builds the atlas that `configFile` (which may be null) describes, see `ZEP_Atlas`, and uploads it. The file's
    /// sections "Store", "Forces" and "Shaders" name a file to save it to, the force textures and the shaders.
    void buildTextures(ZEP_GlTexture2D* atlas, float falloffSize, const char* configFile);

    const ZEP_SceneBox* m_scene; ///< Not owned; may be replaced between frames. Null draws nothing.
    Order m_renderOrder = Order::objectsFarToNear;

    // The view
    Vector3f m_eye{0, 0, 2};          ///< What particles face, and are ordered from.
    Vector3f m_eyeDirection{0, 0, 1}; ///< From the scene towards the eye, of length 1.
    Vector3f m_up{0, 1, 0};
    float m_fov = 70; ///< Vertical, in degrees.
    float m_zNear = 0.1f;
    float m_zFar = 500;
    ZEP_Rgba m_bgColor = zepBlack;
    bool m_useDepthTexture = false; ///< `resizeGL` also makes `m_depthTexture`, on texture unit 1.
    ZEP_GlTexture2D m_depthTexture;

    // Particles
    Primitive m_particlePrimitive = Primitive::quads; ///< Triangles are drawn as quads.
    float m_size = 1;                                 ///< Multiplies particle sizes, and stands in for a size of 0.
    float m_alphaMul = 1;
    int m_blendType = premultiplied; ///< Any other sends colours as they are.
    ZEP_RenderClass m_renderClass;   ///< For the records that carry none.
    float m_fade = 0;                ///< Like `m_fixedFade`, only kept.
    float m_fixedFade = 0;
    bool m_useModelMatrix = false;
    Matrix4f m_modelMatrix; ///< Moves records, if it is used.

    // Tails
    bool m_continuousTails = true; ///< Ribbons, not rows of sprites.
    float m_tailDispersion = 1;    ///< The entries from one sprite to the next, per unit of size.
    float m_nearFade = 0.5f;       ///< Spline tails whose head is nearer to the eye have their alpha changed:
    float m_nearFadeRange = 0.4f;  ///< it is whole at `m_zNear`, and falls to 0 over this distance beyond it.

    // Forces and meshes
    bool m_drawForces = true;
    bool m_showForceLinks = false;           ///< Lines from each force to the boxes that it is linked into.
    Primitive m_meshMode = Primitive::quads; ///< `renderMesh` draws textured triangles, or lines, or else nothing.
    std::map<int, Brakka::GraphicTriangleMesh> m_meshes; ///< Of rigid particles. Mesh 0 stands in for a missing one.

    // Textures
    bool m_texturing = true;               ///< Allows GL_TEXTURE_2D for triangles, quads and tails.
    bool m_untextured = false;             ///< Forbids it for particles.
    GLuint m_restoreTexture = noGlTexture; ///< Bound again after a textured mesh.
    std::string m_configFile = "zep-gl.config";
    ZEP_GlTexture2D* m_atlasTexture;   ///< Like `m_defaultTexture`, one for all renderers of the process.
    ZEP_GlTexture2D* m_defaultTexture; ///< A soft, grainy disc.
    unsigned m_atlasColumns = 1;       ///< At least 1.
    float m_cellSize = 1;              ///< An atlas cell's side in texture coordinates.
    unsigned m_subTextureRow = 0;      ///< With `m_subTextureColumn`, the cell of tails without a texture index.
    unsigned m_subTextureColumn = 0;
    ZEP_GlMaterialBank m_materials;
    std::map<std::string, int> m_textureIds; ///< Atlas cells by their configured names.
    std::map<std::string, int> m_shaderIds;  ///< Shader numbers, from 1, by their configured names.

private:
    class Ribbon;

    /// Opens a primitive, unless it is the open one: items in a row share one glBegin.
    void newMode(Primitive mode) {
        if (mode != m_mode)
            switchMode(mode);
    }
    void switchMode(Primitive mode);
    void closePrimitive() { newMode(Primitive::none); }
    static void setLineWidthFor(float size);

    void setFov(float degrees);
    void setSubTexture(unsigned cell);

    void paintGathered();
    void paintObjectsFarToNear();
    void paintRecordsFarToNear();
    void renderBox(const ZEP_SceneBox& box);
    template <class Iterator, class ObjectOf>
    void renderObjects(Iterator next, Iterator end, ObjectOf objectOf);
    void renderObject(const ZEP_Object& object);
    void renderForces(const ZEP_ForceList& forces);

    void sendParticleColor(const ZEP_Rgba& color) const;
    void sendQuad(const ZEP_ParticleVisualInfo& record, ZEP_RenderClass renderClass) const;

    void renderVortex(const ZEP_Vortex& vortex);
    void renderForceLinks(const ZEP_ForceObject& force);

    void beginTextured(const ZEP_GlMaterial& material);
    void endTextured();

    float sizeOf(const ZEP_Object& object) const { return object.m_size > 0 ? object.m_size : m_size; }
    void renderTailLine(const ZEP_TailParticle& tail);
    void renderTailPoints(const ZEP_TailParticle& tail);
    void renderTailRibbon(const ZEP_TailParticle& tail);
    void renderTailSprites(const ZEP_TailParticle& tail);

    Primitive m_mode = Primitive::none; ///< The open primitive.
    bool m_showBoxes = false;
    Vector3f m_billboardUp; ///< With `m_billboardSide`, the screen's axes in this frame.
    Vector3f m_billboardSide;
    std::optional<int> m_width; ///< With `m_height`, the viewport of the last `resizeGL`.
    std::optional<int> m_height;
    std::unique_ptr<GLUquadric, decltype(&gluDeleteQuadric)> m_quadric{gluNewQuadric(), gluDeleteQuadric};
    ZEP_TCBSpline3 m_spline{/*capacity=*/1000, /*tension=*/0.5f, /*continuity=*/0.5f, /*bias=*/0.5f};

    // Empty between frames, and kept for their storage.
    ZEP_Collector m_gathered;
    ZEP_OrdererObjectCollector m_orderedObjects;
    ZEP_OrdererCollector m_orderedRecords;
};
