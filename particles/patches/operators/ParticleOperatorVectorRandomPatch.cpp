/*
 * Copies the two corner inputs into a new random-vector value, without putting min and max in
 * order.
 */
#include "particles/patches/operators/ParticleOperatorVectorRandomPatch.h"

#include "particles/engine/values/ZEP_ValueRandom.h"

std::unique_ptr<ZEP_Value> ParticleOperatorVectorRandomPatch::makeValue(Context&) {
    auto value = std::make_unique<ZEP_ValueRandomVector3>();
    value->m_min = inputMin.vectorValue();
    value->m_max = inputMax.vectorValue();
    return value;
}
