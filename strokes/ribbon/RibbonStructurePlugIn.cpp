/*
 * Draws one ribbon for each member of the input structure. A frame clears on request, rebuilds the
 * ribbons if the number of members has changed, extends them if the structure was updated, and
 * draws them. The rebuild has to come before the extension, which finds the ribbons by member
 * index.
 */
#include "strokes/ribbon/RibbonStructurePlugIn.h"

namespace {
constexpr float pointSize = 5;
}

bool _Halvo_Ribbon_StructurePlugIn::execute(Context& context, double, const Arguments&) {
    if (!context.CGLContextObj())
        return false;
    if (inputClear())
        clear();
    // A new ribbon takes its length here, because the block for an updated length is skipped while
    // that port stays unchanged.
    rebuildIfNeeded(1, [this](Vec3f point) {
        VertexList ribbon;
        ribbon.addVertex(point);
        ribbon.setLength(inputLength());
        return ribbon;
    });
    if (inputStructure.wasUpdated())
        extendRibbons();
    if (inputLength.wasUpdated()) {
        for (VertexList& ribbon : mVec)
            ribbon.setLength(inputLength());
    }
    m_style.draw(context, pointSize, [this](const Color& colour) { drawRibbons(colour); });
    return true;
}

void _Halvo_Ribbon_StructurePlugIn::extendRibbons() {
    const QCStructure structure = inputStructure();
    for (std::size_t member = 0; member < structure.count(); ++member) {
        mVec[member].addVertex(pointByKey(structure, member).as<float>());
        mVec[member].cleanUp();
    }
}

void _Halvo_Ribbon_StructurePlugIn::drawRibbons(const Color& colour) const {
    for (const VertexList& ribbon : mVec) {
        // Each ribbon needs a strip of its own, or triangles would join the end of one to the
        // start of the next.
        glBegin(GL_TRIANGLE_STRIP);
        if (inputNoise())
            ribbon.drawNoised(colour, inputThickness(), inputNoiseRatio(), inputOctaves(), inputPersistence(),
                              inputScale());
        else
            ribbon.draw(colour, inputThickness());
        glEnd();
    }
}
