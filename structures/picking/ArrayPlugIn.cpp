/*
 * Lets the mouse drag the corners of a shape and fills that shape with a grid of points. execute
 * passes the settings to m_viz, moves the corners, aligns them and applies the reset, then outputs
 * the record for drawing and the grid. The corners and the grab live on between frames, which is
 * what makes a drag possible. Two functions of the same signature place a point, one for each
 * shape.
 */
#include "structures/picking/ArrayPlugIn.h"

#include "host/api/Log.h"
#include "host/api/values/VertexStructure.h"

#include <algorithm>

namespace {

// The limit itself is still allowed: 2000 x 2000 passes.
constexpr std::size_t maxGridPoints = 4'000'000;

/// One of the rows or columns.
struct GridLine {
    /// A single line lies on the starting edge.
    GridLine(std::size_t index, std::size_t count)
        : position(static_cast<double>(index)), intervals(static_cast<double>(std::max<std::size_t>(count - 1, 1))) {}

    double position;
    double intervals;
};

mox::Vec3<double> pointInQuadrilateral(const VizRecord::Corners& corners, GridLine row, GridLine column) {
    const auto lerp = [](double from, double to, double fraction) { return from + (to - from) * fraction; };
    const auto& [topLeft, topRight, bottomRight, bottomLeft] = corners;
    const double v = row.position / row.intervals;
    const double u = column.position / column.intervals;
    // Both coordinates blend all four corners by u and v. The order of the blends differs, but not
    // the point they describe.
    return {lerp(lerp(topLeft.x, bottomLeft.x, v), lerp(topRight.x, bottomRight.x, v), u),
            lerp(lerp(topLeft.y, topRight.y, u), lerp(bottomLeft.y, bottomRight.y, u), v), 0};
}

// Uses two opposite corners only. Here the row moves x and the column moves y, the reverse of the
// quadrilateral.
mox::Vec3<double> pointInRectangle(const VizRecord::Corners& corners, GridLine row, GridLine column) {
    const VizRecord::Corner& from = corners[VizRecord::topLeft];
    const VizRecord::Corner& to = corners[VizRecord::bottomRight];
    return {from.x + (to.x - from.x) / row.intervals * row.position,
            from.y + (to.y - from.y) / column.intervals * column.position, 0};
}

} // namespace

bool _Halvo_Structure_2dArrayStructurePlugIn::startExecution(Context&) {
    isMoving = false;
    return true;
}

bool _Halvo_Structure_2dArrayStructurePlugIn::execute(Context&, double, const Arguments&) {
    m_viz.threshold = inputSelectionThreshold();
    m_viz.hasPerspective = inputPerspective();
    dragCorners({inputMouseX(), inputMouseY(), inputClick(), inputSelectionThreshold()});
    m_viz.alignCorners();
    // Comes after the drag, so while Reset is on the corners stay at their start whatever the
    // mouse does.
    if (inputReset())
        m_viz.corner = cleanCorner;
    outputStructureViz.set(m_viz.structure());
    outputGrid();
    return true;
}

void _Halvo_Structure_2dArrayStructurePlugIn::dragCorners(const Mouse& mouse) {
    // Letting go ends the drag and clears the marks. The loop then marks the handles under the
    // mouse again, for hovering.
    if (!mouse.isDown) {
        m_viz.isOver = {};
        m_viz.isClicked = {};
        isMoving = false;
    }
    for (const VizRecord::CornerIndex k : m_viz.handles()) {
        if (!isMoving && mouse.isOver(m_viz.corner[k].x, m_viz.corner[k].y)) {
            m_viz.isOver[k] = true;
            // The first handle under a pressed mouse takes the grab, and isMoving keeps the others
            // from joining. A press that began elsewhere grabs the first handle it reaches.
            m_viz.isClicked[k] = isMoving = mouse.isDown;
        }
        // The grabbed corner follows by its click mark, not by its distance, so a fast mouse
        // cannot lose it.
        if (isMoving && m_viz.isClicked[k])
            m_viz.corner[k] = {mouse.x, mouse.y};
    }
}

void _Halvo_Structure_2dArrayStructurePlugIn::outputGrid() {
    const std::size_t rows = inputRow();
    const std::size_t columns = inputColumn();
    if (rows * columns > maxGridPoints) {
        if (anyUpdated(inputRow, inputColumn)) // Not again for every move of the mouse.
            logMessage("_Halvo_Structure_2d_Array: refused a grid of %zu x %zu, which is more than %zu points", rows,
                       columns, maxGridPoints);
        // The output keeps its last grid, while the corners have already gone out and can still be
        // dragged.
        return;
    }
    const auto pointAt = m_viz.hasPerspective ? pointInQuadrilateral : pointInRectangle;
    outputStructure.set(xyzStructure(rows * columns, [&](std::size_t i) {
        // The column runs fastest: with 5 columns, point 7 is row 1, column 2.
        return pointAt(m_viz.corner, {i / columns, rows}, {i % columns, columns});
    }));
}
