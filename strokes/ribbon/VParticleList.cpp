/*
 * Steers, updates and draws the particles of a trail; the steering noise depends on a particle's x
 * and y alone, not on z or time.
 */
#include "strokes/ribbon/VParticleList.h"

#include "strokes/noise/SimplexNoise.h"
#include "strokes/ribbon/StrokeStyle.h"

void VParticle::applySimplex2D(float amount) {
    steer(simplexRawNoise(position.x, position.y), amount);
}

void VParticleList::applySimplex2D(float amount) {
    for (VParticle& particle : m_items)
        particle.applySimplex2D(amount);
}

void VParticleList::update() {
    for (VParticle& particle : m_items)
        particle.update();
}

// Of four particles the oldest gets the ramp 0 and the newest 0.75, for colour and texture alike.
void VParticleList::drawSimpleColored(const Color& colour) const {
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const Vec3f point = m_items[k].position;
        const double ramp = rampAt(k);
        setRampedColour(colour, ramp);
        glTexCoord2d(ramp, 0);
        glVertex3f(point.x, point.y, point.z);
    }
}
