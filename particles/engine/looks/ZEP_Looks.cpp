/*
 * Looks up the colour at the particle's age as a share of its limit: age 1 of 4 reads the ramp at
 * 0.25.
 */
#include "particles/engine/looks/ZEP_Looks.h"

#include "particles/engine/ZEP_Particle.h"

ZEP_Rgba ZEP_LooksColorTable::getColor() const {
    return m_particle ? m_table->getColor(m_particle->m_age / m_particle->m_ageLimit) : zepWhite;
}
