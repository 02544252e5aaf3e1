/*
 * Replaces a body by a group of its triangles when Break rises. The group is announced on the
 * output first, then the body is passed on, and from the third run with an input the patch waits
 * for Break or Reset. Breaking reads the body's current pose, fills the group with one dynamic
 * body for each triangle and switches the output to the group. The output then stays until the
 * group's count changes or Reset rises.
 */
#include "physics/patches/QVBox2DObjectBreakPlugIn.h"

#include "physics/geometry/QVGeom.h"
#include "physics/model/Angles.h"
#include "physics/model/QVBox2DBody.h"
#include "physics/model/Structures.h"

namespace {

/// The shape of the piece with these three corners, textured against the bounds of the whole body.
BodyShape pieceShape(QVPointList corners, const QVBounds& whole) {
    QVTriangleList triangle;
    for (const QVPoint& corner : corners)
        triangle.push_back(whole.vertexAt(corner, 0));
    // Closes the outline by repeating the first corner. This comes after the loop above, which
    // must see three corners only.
    corners.push_back(corners.front());
    return {
        .type = ShapeType::triangles, .vertices = lineStructure(corners), .triangles = trianglesStructure(triangle)};
}

/// Each piece stands at half of the body's position, and its corners carry the other half.
void addPieces(QVBox2DBodyGroup& group, const QVBox2DBody& body, const DataRecord& pose) {
    // The halves add up again: with the body at X = 4, a corner at 1 moves to 3, and the piece
    // stands at 2, which puts the corner at 5 = 4 + 1.
    const double halfX = pose[DataRecord::X].doubleValue() / 2;
    const double halfY = pose[DataRecord::Y].doubleValue() / 2;
    const double angle = toRadians(pose[DataRecord::rotationZ].doubleValue());
    const QVTriangleList corners = cornersOf(body.triangles());
    const QVBounds bounds = QVGeom::trianglesBounds(corners);
    const auto corner = [&](std::size_t i) { return QVPoint(corners[i].x, corners[i].y); };

    // Corners left over at the end make no piece: seven corners give two pieces, from 0 and 3.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        // The bounds are those of the whole body, the same for each piece, so the pieces keep
        // their places relative to each other.
        const QVPointList turned = QVGeom::rotate({corner(i), corner(i + 1), corner(i + 2)}, angle, bounds);
        const auto piece = std::make_shared<QVBox2DBody>(pieceShape(QVGeom::translate(turned, halfX, halfY, 0), bounds),
                                                         BodyType::dynamic, body.physics());
        piece->setLineWidthLineColorFillColor(body.lineWidth(), body.lineColor(), body.fillColor());
        piece->setIsModel(true);
        group.addBodyWithModelObject(piece, halfX, halfY, /*endTime=*/0);
    }
}

} // namespace

void QVBox2DObjectBreakPlugIn::enableExecution(Context&) {
    m_bodyGroup = std::make_shared<QVBox2DBodyGroup>();
    m_bodyGroup->setFactoryMessage(FactoryMessage::create);
    m_phase = Phase::announcingGroup;
}

bool QVBox2DObjectBreakPlugIn::execute(Context&, double, const Arguments&) {
    if (inputObject())
        advance();
    else
        m_output = {};
    outputObject.set(m_output);
    return true;
}

void QVBox2DObjectBreakPlugIn::disableExecution(Context&) {
    m_bodyGroup.reset();
    m_output = {};
}

// Moves at most one phase per run. Without an input it is not called, so the phase stays where it
// was.
void QVBox2DObjectBreakPlugIn::advance() {
    switch (m_phase) {
    case Phase::announcingGroup:
        m_output = objectReference(m_bodyGroup);
        m_phase = Phase::passingBody;
        break;
    case Phase::passingBody:
        m_output = inputObject();
        m_phase = Phase::waiting;
        break;
    case Phase::waiting:
        if (!isOutputLatched())
            m_output = inputObject();
        if (const auto body = inputBreak.wasTurnedOn() ? objectIn<QVBox2DBody>(inputObject()) : nullptr)
            breakBody(*body);
        // Tested after Break, so when both rise in one run the input is passed on.
        if (inputReset.wasTurnedOn()) {
            m_bodyGroup->reset();
            m_output = inputObject();
        }
        break;
    }
}

bool QVBox2DObjectBreakPlugIn::isOutputLatched() const {
    const std::shared_ptr<QVBox2DObject> object = objectIn(m_output);
    // A group holds the output only while it has all its pieces: after a break into 12, a count of
    // 11 lets the input through again. Otherwise the output is held as long as it refers to a
    // body.
    return object == m_bodyGroup ? m_bodyGroup->count() == m_pieceCount : object && object->isBody();
}

void QVBox2DObjectBreakPlugIn::breakBody(QVBox2DBody& body) {
    const std::vector<const DataRecord*> records = body.objectDataInWindow();
    // Needs a known pose and triangles to cut along, and does nothing while pieces of an earlier
    // break remain.
    if (records.empty() || !body.triangles() || m_bodyGroup->count() > 0)
        return;
    m_bodyGroup->setParentWorld(body.parentWorld());
    addPieces(*m_bodyGroup, body, *records.front());
    // Taken once all pieces are in, as the number that isOutputLatched compares with.
    m_pieceCount = m_bodyGroup->count();
    m_bodyGroup->setFactoryMessage(FactoryMessage::create);
    m_output = objectReference(m_bodyGroup);
}
