/*
 * Keeps a chosen number of particle trails for each member of a structure and draws them as line
 * strips. A frame first refuses a total that is too large, then rebuilds the trails if needed,
 * adds a scattered particle to each when the structure was updated, and finally steers, updates
 * and draws them. The drift also runs in frames without a new structure.
 */
#include "strokes/ribbon/RibbonicParticlesPlugIn.h"

#include "strokes/common/RandomAngle.h"

namespace {
constexpr float pointSize = 1;
constexpr std::size_t maxTrails = 1'000'000;
} // namespace

bool _Halvo_RibbonicParticlesPlugIn::execute(Context& context, double, const Arguments&) {
    if (!context.CGLContextObj())
        return false;
    // Comes before the rebuild, which would already reserve and fill the trails.
    if (!acceptTrailCount(context)) {
        clear();
        return false;
    }
    // rebuildIfNeeded compares only the number of members, so a new amount per member has to force
    // the rebuild; otherwise the blocks that extendTrails takes would not match mVec.
    if (inputClear() || inputPAmount.wasUpdated())
        clear();
    rebuildIfNeeded(trailsPerMember(), [this](Vec3f point) {
        VParticleList trail;
        trail.addParticle(point);
        trail.setLength(inputLength());
        return trail;
    });
    if (inputStructure.wasUpdated())
        extendTrails();

    const bool isLengthNew = inputLength.wasUpdated();
    for (VParticleList& trail : mVec) {
        if (isLengthNew) {
            trail.setLength(inputLength());
            // Trims at once, as extendTrails does so only when the structure is updated.
            trail.cleanUp();
        }
        trail.applySimplex2D(inputNoiseRatio.floatValue());
        trail.update();
    }
    m_style.draw(context, pointSize, [this](const Color& colour) { drawTrails(colour); });
    return true;
}

bool _Halvo_RibbonicParticlesPlugIn::acceptTrailCount(const Context& context) {
    const std::size_t count = inputStructure().count() * trailsPerMember();
    // Logs on the change from accepted to refused, and again only after an accepted count in
    // between. 20,000 members with 50 trails each just pass; with 51 they do not.
    if (count > maxTrails && !m_isRefusing)
        context.logMessage("%s: %zu trails are more than the limit of %zu", attributes().name.c_str(), count,
                           maxTrails);
    m_isRefusing = count > maxTrails;
    return !m_isRefusing;
}

void _Halvo_RibbonicParticlesPlugIn::extendTrails() {
    const QCStructure structure = inputStructure();
    const float spread = inputParticleSpread.floatValue();
    for (std::size_t member = 0; member < structure.count(); ++member) {
        const Vec3d centre = pointByKey(structure, member);
        // The trails of a member lie side by side: at 2 per member, member 3 has the trails 6 and
        // 7.
        for (VParticleList& trail : std::span(mVec).subspan(member * trailsPerMember(), trailsPerMember())) {
            const Vec3d point = centre + (randomScatter() * spread).as<double>();
            trail.addParticle(point.x, point.y, point.z);
            trail.cleanUp();
        }
    }
}

void _Halvo_RibbonicParticlesPlugIn::drawTrails(const Color& colour) const {
    for (const VParticleList& trail : mVec) {
        glBegin(GL_LINE_STRIP);
        trail.drawSimpleColored(colour);
        glEnd();
    }
}
