/*
 * Runs the body patches: each execution lets the concrete patch configure the body, then puts a
 * reference to that same body on the output. The configure methods forward only inputs that were
 * updated, mostly through the shared input groups.
 */
#include "physics/patches/BodyPlugIns.h"

#include "physics/model/Structures.h"

QVBox2DBodyPlugIn::QVBox2DBodyPlugIn(ShapeType shape)
    : m_body(std::make_shared<QVBox2DBody>(BodyShape{.type = shape}, BodyType::stationary)) {}

bool QVBox2DBodyPlugIn::execute(Context&, double, const Arguments&) {
    configure(*m_body);
    outputBody.set(objectReference(m_body));
    return true;
}

void QVBox2DBodySimplePlugIn::configure(QVBox2DBody& body) const {
    m_drawing.applyTo(body);
    if (inputShape.wasUpdated())
        body.setShapeType(static_cast<ShapeType>(inputShape()));
    if (anyUpdated(inputWidthOrRadius, inputHeight))
        body.setWidthHeight(inputWidthOrRadius(), inputHeight());
    m_pose.applyTo(body, inputChangeInPlace());
    m_type.applyTo(body, inputChangeInPlace());
    m_physics.applyTo(body);
}

void QVBox2DBodyWithLineStructurePlugIn::configure(QVBox2DBody& body) const {
    // An outline with fewer points is ignored, and the body keeps the vertices it had.
    constexpr std::size_t fewestPoints = 3;
    m_drawing.applyTo(body);
    m_pose.applyTo(body);
    if (anyUpdated(inputFill, inputClose))
        body.setFill(inputFill(), inputClose());
    m_type.applyTo(body);
    m_physics.applyTo(body);
    if (inputVertices.wasUpdated() && inputVertices().count() >= fewestPoints)
        body.setVertices(inputVertices());
}

void QVBox2DBodyWithTrianglesPlugIn::configure(QVBox2DBody& body) const {
    if (inputFillColor.wasUpdated())
        body.setLineWidthLineColorFillColor(0, {}, inputFillColor.value());
    m_pose.applyTo(body);
    m_type.applyTo(body);
    m_physics.applyTo(body);
    // Corners belong together in threes, so a keyed structure must be put in order first.
    if (inputVertices.wasUpdated())
        body.setTriangles(arrayFromDictionaryOfVertices(inputVertices()));
}
