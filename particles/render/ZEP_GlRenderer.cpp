// Settings, the frame, and particles.

#include "particles/render/ZEP_GlRenderer.h"

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/values/ZEP_ValueCarriers.h"
#include "particles/render/ZEP_Sprite.h"
#include "particles/render/shapes/ZEP_ShapedParticles.h"

#include <functional>
#include <limits>

namespace {

using Keys = ZEP_KeyTable<ZEP_GlRenderer>;

// In pixels for a renderer size of 1. A record's own size plays no part in points and lines.
constexpr float pointPixelsPerSize = 15;
constexpr float linePixelsPerSize = 20;

/// A velocity whose cross product with the way to the eye is shorter gives no direction to align with.
constexpr float leastSideways = 0.001f;

// The renderers hold plain pointers to these two, so a change to one shows in every renderer that
// still points to it.
constinit ZEP_GlTexture2D sharedAtlasTexture;
constinit ZEP_GlTexture2D sharedDefaultTexture;

// The vertices run counter-clockwise as seen from +z, which agrees with the normal for face
// culling.
Brakka::GraphicTriangleMesh defaultMesh() {
    constexpr Vector3f normal{0, 0, 1};
    Brakka::GraphicTriangleMesh mesh;
    mesh.addVertex({{-0.5f, -0.5f, 0}, normal, 0, 0});
    mesh.addVertex({{0.5f, -0.5f, 0}, normal, 1, 0});
    mesh.addVertex({{0.5f, 1, 0}, normal, 0.5f, 1});
    mesh.addTriangle(0, 1, 2);
    return mesh;
}

// The lambda captures by value because the row outlives this call in a static table. A value out
// of range is moved to the nearest limit, not refused: a "size" of 0 becomes 0.00001.
Keys::Row clampedKey(ZEP_Key key, float ZEP_GlRenderer::*field, float low, float high) {
    return Keys::setter<float>(
        key, [=](ZEP_GlRenderer& renderer, float value) { renderer.*field = zepClamp(value, low, high); });
}

void setLengthScale(ZEP_GlRenderer& renderer, float scale) {
    renderer.m_renderClass.m_lengthScale = zepClamp(scale, 0, 100);
}

void setMaxLengthScale(ZEP_GlRenderer& renderer, float scale) {
    // Infinity as the upper limit leaves the scale open at the top.
    renderer.m_renderClass.m_maxLengthScale = zepClamp(scale, 1, std::numeric_limits<float>::infinity());
}

void setRenderOrder(ZEP_GlRenderer& renderer, int order) {
    using Order = ZEP_GlRenderer::Order;
    // The cast comes before the clamp, so any int ends as a known order: -1 gives `octreeWalk`, 9
    // gives `recordsFarToNear`.
    renderer.m_renderOrder = std::clamp(Order(order), Order::octreeWalk, Order::recordsFarToNear);
}

bool setConfigFile(ZEP_GlRenderer& renderer, ZEP_Value* value) {
    // A null value or one of another type gives null here; the old file name then stays and the
    // answer is false.
    const auto* text = dynamic_cast<const ZEP_ValueString*>(value);
    if (text)
        renderer.m_configFile = text->m_value;
    return text != nullptr;
}

// Takes a colour as it is, or three numbers as an opaque colour. With anything else the old colour
// stays and the answer is false.
bool setBgColor(ZEP_GlRenderer& renderer, ZEP_Value* value) {
    if (const auto* color = dynamic_cast<const ZEP_ValueRgba*>(value))
        renderer.m_bgColor = color->m_value;
    else if (Vector3f rgb; zepRead(value, rgb))
        renderer.m_bgColor = {rgb.x, rgb.y, rgb.z, 1, 0.5f};
    else
        return false;
    return true;
}

/// The record moved by `matrix`, at the speed that it had.
ZEP_ParticleVisualInfo transformed(ZEP_ParticleVisualInfo record, const Matrix4f& matrix) {
    record.m_location = matrix.transformPoint(record.m_location);
    // Only the linear part applies, as a velocity has no place to be shifted. The direction is
    // normalised before the old speed is put back, so scaling by 2 turns (3, 0, 0) into (6, 0, 0),
    // then (1, 0, 0), and back into (3, 0, 0).
    record.m_velocity = normalised(matrix.linear() * record.m_velocity) * length(record.m_velocity);
    return record;
}

/// Starts loading what drawing reads of an object.
void prefetch(const ZEP_Object* object) {
    constexpr std::size_t cacheLine = 64;
    // The length is a particle's, whatever the object's kind. A prefetch is only a hint and
    // doesn't fault, so it may run past a smaller object.
    for (std::size_t offset = 0; offset < sizeof(ZEP_Particle); offset += cacheLine)
        __builtin_prefetch(reinterpret_cast<const char*>(object) + offset);
}

// Needs all primitives closed, since GL forbids setting line width, hints or capabilities between
// glBegin and glEnd.
void drawWireframe(const ZEP_BoundingBox& bounds) {
    glLineWidth(1);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glColor4f(1, 0, 0, 0.1f);
    const ScopedGlGlow glow;
    // Must follow the glow, which saves the enable flags first and so switches smoothing back at
    // the end.
    glEnable(GL_LINE_SMOOTH);

    // A corner's number has one bit for each axis; an edge joins two numbers that differ in one bit.
    const auto sendCorner = [&](int corner) {
        sendVertex({(corner & 4 ? bounds.m_high : bounds.m_low).x, (corner & 2 ? bounds.m_high : bounds.m_low).y,
                    (corner & 1 ? bounds.m_high : bounds.m_low).z});
    };
    // Declared after the glow so that its glEnd comes before the glow's glPopAttrib, which is not
    // allowed inside a primitive.
    const ScopedGlPrimitive lines(GL_LINES);
    for (int corner = 0; corner < 8; ++corner) {
        for (const int axis : {4, 2, 1}) {
            // An edge is sent only from the end whose bit is clear, so once: corner 1 (001) leads
            // to 5 and 3, but not back to 0. That makes 8 × 3 / 2 = 12 edges.
            if (!(corner & axis)) {
                sendCorner(corner);
                sendCorner(corner | axis);
            }
        }
    }
}

} // namespace

ZEP_GlRenderer::ZEP_GlRenderer(const ZEP_SceneBox* scene)
    : m_scene(scene), m_meshes{{0, defaultMesh()}}, m_atlasTexture(&sharedAtlasTexture),
      m_defaultTexture(&sharedDefaultTexture) {}

bool ZEP_GlRenderer::setValue(ZEP_Key key, ZEP_Value* value) {
    // Built on the first call and shared by all renderers. The rows name members, not an instance,
    // and `set` is given the renderer to change.
    static const Keys keys{
        clampedKey("size", &ZEP_GlRenderer::m_size, 1e-5f, 1000),
        clampedKey("alphamul", &ZEP_GlRenderer::m_alphaMul, 1e-5f, 10),
        clampedKey("fade", &ZEP_GlRenderer::m_fade, 0, 10),
        clampedKey("fixedfade", &ZEP_GlRenderer::m_fixedFade, 0, 1),
        Keys::setter<float>("fov", std::mem_fn(&ZEP_GlRenderer::setFov)),
        Keys::setter<float>("lengthscale", setLengthScale),
        Keys::setter<float>("maxlengthscale", setMaxLengthScale),
        Keys::setter<int>("subtexture", std::mem_fn(&ZEP_GlRenderer::setSubTexture)),
        Keys::setter<int>("renderorder", setRenderOrder),
        {"taildispersion", Keys::writing(&ZEP_GlRenderer::m_tailDispersion)},
        {"continuoustails", Keys::writing(&ZEP_GlRenderer::m_continuousTails)},
        {"blendtype", Keys::writing(&ZEP_GlRenderer::m_blendType)},
        {"config", setConfigFile},
        {"bgcolor", setBgColor},
    };
    // An empty answer from the table counts as a refusal.
    return keys.set(*this, key, value).value_or(false);
}

// Before the first `resizeGL` only the angle is stored. After it, the projection is set up again
// at once, which needs a current context and also clears the frame buffer.
void ZEP_GlRenderer::setFov(float degrees) {
    m_fov = zepClamp(degrees, 5, 175);
    if (m_width && m_height)
        resizeGL(*m_width, *m_height);
}

void ZEP_GlRenderer::setSubTexture(unsigned cell) {
    // Row and column are worked out with the column count of this moment: with 4 columns, cell 6
    // is row 1, column 2. A later change of `m_atlasColumns` doesn't move them.
    m_subTextureRow = cell / m_atlasColumns;
    m_subTextureColumn = cell % m_atlasColumns;
}

void ZEP_GlRenderer::resizeGL(int width, int height) {
    m_width = width;
    m_height = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A window of height 0 is treated as 1 pixel high, to avoid a division by zero.
    gluPerspective(m_fov, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), m_zNear, m_zFar);
    // Drawing expects the modelview matrix to be current: `paintGL` pushes whichever matrix is
    // selected.
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (m_useDepthTexture) {
        glActiveTexture(GL_TEXTURE1);
        m_depthTexture.makeEmpty(width, height, GL_DEPTH_COMPONENT);
        glDisable(GL_TEXTURE_2D);
        // Unit 0 must be active again, or later texture calls would act on the depth texture's
        // unit.
        glActiveTexture(GL_TEXTURE0);
    }
}

void ZEP_GlRenderer::prepareGlMode() {
    // Assumes that the caller has no primitive open. Errors still pending from earlier GL calls
    // are reported and cleared here, so that they aren't blamed on the first primitive.
    m_mode = Primitive::none;
    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::prepareGlMode # GL ERROR %s", error);
    // The default view, direction (0, 0, 1) and up (0, 1, 0), gives side (-1, 0, 0) and up (0, 1,
    // 0). The second cross product makes the up axis square to the view even if `m_up` leans. A
    // view changed in mid-frame takes effect here on the next one.
    m_billboardSide = normalised(cross(m_eyeDirection, m_up));
    m_billboardUp = normalised(cross(m_billboardSide, m_eyeDirection));
}

// Does nothing to GL if no primitive is open, so calling it twice does no harm.
void ZEP_GlRenderer::endGlMode() {
    if (m_mode != Primitive::none)
        glEnd();
    m_mode = Primitive::none;
}

// The order matters: between glBegin and glEnd, GL allows neither glGetError nor changes of
// texturing, point size or line width. So the old primitive ends first, the state is set, and the
// new one begins last. With `none`, the method just closes and leaves texturing off.
void ZEP_GlRenderer::switchMode(Primitive mode) {
    if (m_mode != Primitive::none)
        glEnd();
    if (const char* error = takeGlError())
        zepError("ZEP_GlRenderer::newMode %p # GL ERROR %s", static_cast<void*>(this), error);

    const bool isSurface = mode == Primitive::triangles || mode == Primitive::quads;
    setGlEnabled(GL_TEXTURE_2D, isSurface && m_texturing && !m_untextured);
    if (isSurface) {
        glBegin(mode == Primitive::triangles ? GL_TRIANGLES : GL_QUADS);
    } else if (mode == Primitive::points) {
        // The size is read when the primitive opens; a change of `m_size` doesn't reach points
        // that join an open run.
        glPointSize(m_size * pointPixelsPerSize);
        glBegin(GL_POINTS);
    } else if (mode == Primitive::lines) {
        setLineWidthFor(m_size);
        glBegin(GL_LINES);
    }
    m_mode = mode;
}

void ZEP_GlRenderer::setLineWidthFor(float size) {
    // Cuts to whole pixels, at least 1, as GL rejects a width of 0: a size of 0.08 gives 1.6 and
    // so 1, a size of 0.5 gives 10.
    glLineWidth(std::max(std::trunc(size * linePixelsPerSize), 1.f));
}

void ZEP_GlRenderer::paintGL(bool showBoxes, int, int, float) {
    struct FrameEnd {
        ZEP_GlRenderer& renderer;

        // As a destructor, it runs on every way out, an exception included. The collectors must be
        // emptied here because the next frame adds to them.
        ~FrameEnd() {
            renderer.endGlMode();
            renderer.m_gathered.clear();
            renderer.m_orderedObjects.clear();
            renderer.m_orderedRecords.clear();
        }
    };

    if (!m_scene)
        return;
    m_showBoxes = showBoxes;
    prepareGlMode();
    const ScopedGlMatrix matrix;
    // Declared after the matrix scope so that it ends first: the open primitive must get its glEnd
    // before glPopMatrix.
    const FrameEnd frameEnd{*this};
    switch (m_renderOrder) {
    case Order::octreeWalk:
        return renderBox(*m_scene);
    case Order::gathered:
        return paintGathered();
    case Order::objectsFarToNear:
        return paintObjectsFarToNear();
    case Order::recordsFarToNear:
        return paintRecordsFarToNear();
    }
    // Reached only if `m_renderOrder` was assigned directly, since the "renderorder" key clamps
    // its value.
    zepError("%s # Render Order %d is unknown", "ZEP_GlRenderer::paintGL", int(m_renderOrder));
}

// The objects lie all over the heap, and the driver's work between two of them is too long for the processor to look
// ahead by itself.
template <class Iterator, class ObjectOf>
void ZEP_GlRenderer::renderObjects(Iterator next, Iterator end, ObjectOf objectOf) {
    constexpr int lead = 8;
    // This second iterator starts with the first 8 objects and then moves in step: while object 0
    // is drawn, object 8 is being loaded. Near the end it stops and drawing catches up.
    Iterator ahead = next;
    for (int count = 0; count < lead && ahead != end; ++count)
        prefetch(objectOf(*ahead++));
    for (; next != end; ++next) {
        if (ahead != end)
            prefetch(objectOf(*ahead++));
        renderObject(*objectOf(*next));
    }
}

void ZEP_GlRenderer::paintGathered() {
    m_gathered.addScene(m_scene);
    for (const ZEP_ParticleVisualInfo& record : m_gathered.records())
        renderVisualInfo(&record);
    renderForces(m_gathered.m_forceList);
}

void ZEP_GlRenderer::paintObjectsFarToNear() {
    // The eye goes in before the scene, so that the collector has this frame's eye when the
    // objects arrive.
    m_orderedObjects.m_eye = m_eye;
    m_orderedObjects.addScene(m_scene);
    const auto& nearToFar = m_orderedObjects.m_objects;
    // Walking backwards draws the farthest first, so nearer objects blend over those behind them.
    renderObjects(nearToFar.rbegin(), nearToFar.rend(), [](const auto& entry) { return entry.second; });
}

void ZEP_GlRenderer::paintRecordsFarToNear() {
    m_orderedRecords.m_eye = m_eye;
    m_orderedRecords.addScene(m_scene);
    const auto& nearToFar = m_orderedRecords.m_infos;
    if (nearToFar.empty())
        return;
    renderForces(m_orderedRecords.m_forceList);
    // The test looks at the index before lowering it, so 3 records give 2, 1, 0 and the unsigned
    // index isn't used after it wraps.
    for (std::size_t index = nearToFar.size(); index-- > 0;)
        renderVisualInfo(&nearToFar[index].second);
}

void ZEP_GlRenderer::renderBox(const ZEP_SceneBox& box) {
    if (m_showBoxes) {
        // The objects of the previous box may have left a primitive open, and the wireframe
        // changes line state.
        closePrimitive();
        drawWireframe(box.m_bounds);
    }
    renderObjects(box.m_objects.begin(), box.m_objects.end(), std::identity());
    for (const ZEP_SceneBox& child : box.children())
        renderBox(child);
}

// The casts rely on `m_kind` matching the object's real class. Visibility is tested here for plain
// particles only; the other kinds are passed on without a test. Kinds not listed draw themselves
// through the virtual `render`, which is given this renderer.
void ZEP_GlRenderer::renderObject(const ZEP_Object& object) {
    switch (object.m_kind) {
    case ZEP_Kind::particle:
        if (static_cast<const ZEP_Particle&>(object).m_visible)
            renderVisualInfo(&object);
        return;
    case ZEP_Kind::rigidParticle:
        return renderRigidParticle(static_cast<const ZEP_RigidParticle&>(object));
    case ZEP_Kind::tailParticle:
        return renderTailParticle(static_cast<const ZEP_TailParticle&>(object));
    case ZEP_Kind::splineTailParticle:
        return renderSplineTailParticle(static_cast<const ZEP_SplineTailParticle&>(object));
    default:
        return object.render(this);
    }
}

void ZEP_GlRenderer::renderForces(const ZEP_ForceList& forces) {
    for (const auto& force : forces)
        renderForce(force.get());
}

void ZEP_GlRenderer::renderParticle(const ZEP_Particle* particle) {
    renderVisualInfo(particle);
}

void ZEP_GlRenderer::renderVisualInfo(const ZEP_ParticleVisualInfo* record) {
    if (m_particlePrimitive == Primitive::none)
        return;
    const ZEP_RenderClass& renderClass = record->m_renderClass ? *record->m_renderClass : m_renderClass;
    // Holds the moved copy on the stack until the end of the call, as `record` may point into it
    // from here on.
    std::optional<ZEP_ParticleVisualInfo> moved;
    // Quads that lie about their velocity are left out because `sendQuad` moves their finished
    // corners instead; moving the record too would apply the matrix twice.
    if (m_useModelMatrix && ZEP_Alignment(renderClass.m_align) != ZEP_Alignment::aboutVelocity)
        record = &moved.emplace(transformed(*record, m_modelMatrix));

    // GL allows a colour both inside and outside a primitive, so this needs no mode change first.
    sendParticleColor(record->m_color);
    if (m_particlePrimitive == Primitive::points) {
        newMode(Primitive::points);
        sendVertex(record->m_location);
    } else if (m_particlePrimitive == Primitive::lines) {
        newMode(Primitive::lines);
        sendVertex(record->m_location);
        sendVertex(record->m_location - record->m_velocity * (zepLineSeconds * renderClass.m_lengthScale));
    } else {
        newMode(Primitive::quads);
        sendQuad(*record, renderClass);
    }
}

void ZEP_GlRenderer::sendParticleColor(const ZEP_Rgba& color) const {
    const float alpha = color.m_a * m_alphaMul;
    std::array sent{color.m_r, color.m_g, color.m_b, alpha};
    if (m_blendType == premultiplied) {
        // `m_t` takes away coverage but not light: (1, 0.5, 0) with alpha 0.5 and `m_t` 0.5 is
        // sent as (0.5, 0.25, 0, 0.25). At `m_t` 1 the alpha is 0, and the blend function only
        // adds.
        sent = {color.m_r * alpha, color.m_g * alpha, color.m_b * alpha, (1 - color.m_t) * alpha};
        for (float& component : sent)
            component = zepClamp(component, 0, 1);
    }
    glColor4fv(sent.data());
}

// The render class comes by value because the alignment may be replaced for this one quad.
void ZEP_GlRenderer::sendQuad(const ZEP_ParticleVisualInfo& record, ZEP_RenderClass renderClass) const {
    using enum ZEP_Alignment;
    const auto asked = ZEP_Alignment(renderClass.m_align);
    // A record of size 2 with `m_size` 0.5 is drawn at 1, but at 2 if it lies about its velocity.
    // A size of 0 gives 0.5 in both cases.
    const float size = record.m_size == 0 ? m_size : record.m_size * (asked == aboutVelocity ? 1 : m_size);

    const Vector3f sideways = cross(record.m_velocity, m_eye - record.m_location);
    // Sideways is near zero when the particle rests or flies straight along the line to the eye.
    // Squares are compared to save a root. A quad along its velocity is then left out; others turn
    // into billboards, which don't need the direction.
    if (dot(sideways, sideways) < leastSideways * leastSideways) {
        if (asked == alongVelocity)
            return;
        renderClass.m_align = int(billboard);
    }
    if (!zepIsAlignment(renderClass.m_align))
        return;

    const ZEP_Sprite sprite(record, renderClass, size, {.eye = m_eye, .up = m_billboardUp, .side = m_billboardSide});
    // The alignment is read again, since the fallback above may have changed it.
    const bool movesCorners = m_useModelMatrix && ZEP_Alignment(renderClass.m_align) == aboutVelocity;
    for (const ZEP_Corner corner : zepQuadCorners)
        sendVertex(movesCorners ? m_modelMatrix.transformPoint(sprite.at(corner)) : sprite.at(corner));
}
