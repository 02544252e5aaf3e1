#pragma once

#include "host/runtime/Canvas.h"
#include "particles/engine/ZEP_SceneBox.h"
#include "particles/render/ZEP_GlRenderer.h"
#include "tests/particles/render/Checks.h"
#include "tests/support/Feedback.h"

using Drawn = std::vector<DrawnPrimitive>;

inline Vector3f positionOf(const DrawnVertex& vertex) {
    return {float(vertex.x), float(vertex.y), float(vertex.z)};
}

inline Points positionsOf(const Drawn& drawn) {
    Points points;
    for (const DrawnVertex& vertex : verticesOf(drawn))
        points.push_back(positionOf(vertex));
    return points;
}

/// Each position once, in the order of first use: for surfaces, which drivers split into triangles as they like.
inline Points cornersOf(const Drawn& drawn) {
    Points corners;
    for (const Vector3f& point : positionsOf(drawn)) {
        if (std::none_of(corners.begin(), corners.end(), [&](const Vector3f& corner) { return isNear(corner, point); }))
            corners.push_back(point);
    }
    return corners;
}

/// The first vertex that was drawn at `position`; throws if there is none.
inline DrawnVertex vertexAt(const Drawn& drawn, const Vector3f& position) {
    for (const DrawnVertex& vertex : verticesOf(drawn)) {
        if (isNear(positionOf(vertex), position))
            return vertex;
    }
    throw std::out_of_range("nothing was drawn at " + testing::PrintToString(position));
}

/// The points (1), lines (2) or triangles (3) among what was drawn.
inline Drawn withVertexCount(Drawn drawn, std::size_t count) {
    std::erase_if(drawn, [&](const DrawnPrimitive& primitive) { return primitive.size() != count; });
    return drawn;
}

inline auto HasColor(float red, float green, float blue, float alpha) {
    return testing::ResultOf(
        [](const DrawnVertex& v) {
            return std::vector{v.red, v.green, v.blue, v.alpha};
        },
        testing::Pointwise(testing::FloatNear(1e-4F), std::vector{red, green, blue, alpha}));
}

inline auto HasTexCoord(float s, float t) {
    return testing::ResultOf(
        [](const DrawnVertex& v) {
            return std::vector{v.s, v.t};
        },
        testing::Pointwise(testing::FloatNear(1e-4F), std::vector{s, t}));
}

inline float glNumber(GLenum name) {
    GLfloat values[16]{};
    glGetFloatv(name, values);
    return values[0];
}

/// A renderer of an empty scene, in a context whose parallel view cuts nothing off within 16 units of the origin.
class RendererTest : public testing::Test {
protected:
    using Order = ZEP_GlRenderer::Order;
    using Primitive = ZEP_GlRenderer::Primitive;

    static constexpr int canvasSide = 64;

    RendererTest() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-16, 16, -16, 16, -16, 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    /// An open primitive would show as an error here.
    void TearDown() override {
        EXPECT_EQ(glNumber(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_EQ(glNumber(GL_ATTRIB_STACK_DEPTH), 0);
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }

    /// Puts a new object, which lives as long as the test, into the scene.
    template <class Object = ZEP_Particle2, class... Arguments>
    Object& add(const Vector3f& location, Arguments... arguments) {
        const auto object = std::make_shared<Object>(arguments...);
        object->m_location = location;
        scene.addNewObject(object.get());
        m_objects.push_back(object);
        return *object;
    }

    /// Runs `draw` as a frame of its own.
    template <class Draw>
    void inFrame(Draw draw) {
        renderer.beginFrame();
        draw();
        renderer.endFrame();
    }

    Drawn paint(bool showBoxes = false) {
        Drawn drawn;
        EXPECT_EQ(reportsOf([&] { drawn = drawnBy([&] { renderer.paintGL(showBoxes); }); }), "");
        return drawn;
    }

    /// The colour on the canvas at a point of the x-y plane.
    Picture::Pixel pixelAt(float x, float y) {
        return canvas->picture().at(canvasSide / 2 + int(2 * x), canvasSide / 2 - int(2 * y));
    }

    std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>(canvasSide, canvasSide);
    ZEP_SceneBox scene;
    ZEP_GlRenderer renderer{&scene};

private:
    std::vector<std::shared_ptr<ZEP_Object>> m_objects;
};
