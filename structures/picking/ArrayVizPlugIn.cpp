/*
 * Draws the record of the corner patch with immediate-mode OpenGL: the outline, then the handles,
 * then the grid points. Later parts are drawn over earlier ones when depth testing is off.
 */
#include "structures/picking/ArrayVizPlugIn.h"

#include "host/api/graphics/OpenGL.h"
#include "host/api/values/VertexStructure.h"
#include "structures/picking/VizRecord.h"

namespace {

// In pixels.
constexpr float outlineWidth = 2;
constexpr float handleSize = 10;
constexpr float pointSize = 4;

// Takes a copy, because aligning moves corners and the handles are to be drawn from the record as
// it came.
void drawOutline(VizRecord viz) {
    viz.alignCorners();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(outlineWidth);
    glColor4f(0.5F, 0.5F, 0.5F, 0.5F);
    glBegin(GL_QUADS);
    for (const VizRecord::Corner& corner : viz.corner)
        glVertex2d(corner.x, corner.y);
    glEnd();
    // Back to filled polygons, or whatever is drawn next would come out as outlines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void drawHandles(const VizRecord& viz) {
    glPointSize(handleSize);
    glBegin(GL_POINTS);
    for (const VizRecord::CornerIndex k : viz.handles()) {
        // Red at rest, yellow under the mouse, white when grabbed as well. The colour is set per
        // vertex, inside the same glBegin.
        glColor4f(1, viz.isOver[k], viz.isClicked[k], 1);
        glVertex2d(viz.corner[k].x, viz.corner[k].y);
    }
    glEnd();
}

void drawPoints(const QCStructure& points) {
    glPointSize(pointSize);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_POINTS);
    for (std::size_t i = 0; i < points.count(); ++i) {
        const mox::Vec3<float> point = pointByKey(points, i).as<float>();
        glVertex3f(point.x, point.y, point.z);
    }
    glEnd();
}

} // namespace

bool _Halvo_Structure_ArrayVizPlugIn::execute(Context& context, double, const Arguments&) {
    // With no OpenGL context there is nothing to draw on, which does not count as a failure.
    if (!context.CGLContextObj())
        return true;
    const VizRecord viz = VizRecord::in(inputVizStructure());
    drawOutline(viz);
    drawHandles(viz);
    drawPoints(inputStructure());
    return true;
}
