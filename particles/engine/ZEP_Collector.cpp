/*
 * Turns the objects of a scene into lists for drawing, either in scene order or from near to far.
 * The first two collectors share `gather`, which hands over what is drawn as a record and copies
 * force symbols into a separate list that is never sorted by distance. The ordering collectors
 * take distances from `m_eye` at the time of `addScene`, so the eye must be set first. Scenes add
 * up until `clear`.
 */
#include "particles/engine/ZEP_Collector.h"

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/support/Diagnostics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <typeinfo>

namespace {

constexpr std::size_t initialRecords = 5000;
constexpr std::size_t recordsPerGrowth = 1000;

std::unique_ptr<ZEP_ForceObject> copyOutsideScene(const ZEP_ForceObject& force, const char* operation) {
    std::unique_ptr<ZEP_Object> copy = force.clone();
    ZEP_Object* const object = copy.get();
    // The cast gives null both for a null clone and for one of another class, so this one test
    // covers the two. The code below relies on `zepFatal` not returning.
    if (!dynamic_cast<ZEP_ForceObject*>(object))
        zepFatal("%s # Not force %s (%s)", operation, typeid(force).name(), object ? typeid(*object).name() : "NULL");
    if (object->m_box)
        object->m_box->removeObject(object);
    return std::unique_ptr<ZEP_ForceObject>(static_cast<ZEP_ForceObject*>(copy.release()));
}

/// Calls `collect` with each object that is drawn as a record, and adds the force symbols to `forceList`.
template <class Collect>
void gather(const ZEP_SceneBox& box, ZEP_ForceList& forceList, const char* operation, Collect collect) {
    std::vector<const ZEP_ForceObject*> symbols;
    box.visitObjects([&](ZEP_Object* object) {
        // A force shown as a symbol is taken before visibility is looked at; other forces and
        // particles need `m_visible`, and the remaining kinds are skipped.
        const ZEP_ForceObject* force = asForce(object);
        if (force && force->m_renderAsForce)
            symbols.push_back(force);
        else if ((force || object->m_kind == ZEP_Kind::particle) && static_cast<ZEP_Particle*>(object)->m_visible)
            collect(object);
    });
    // Only now, because each copy passes through the scene.
    for (const ZEP_ForceObject* force : symbols)
        forceList.push_back(copyOutsideScene(*force, operation));
}

// Infinity also suits the radix sort, as its bits order after those of every finite distance,
// whereas a NaN with its sign bit set would have no sensible place.
float distanceFrom(const Vector3f& eye, const ZEP_Object& object) {
    const float distance = length(eye - object.m_location);
    return std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance;
}

/// A least-significant-digit radix sort, which is stable: floats that are not negative are ordered like their bits.
void sortByDistance(ZEP_ByDistance<ZEP_Object*>& items) {
    constexpr int digitBits = 11;
    constexpr std::uint32_t digitCount = 1 << digitBits;
    ZEP_ByDistance<ZEP_Object*> sorted(items.size());
    // Three passes, at shifts 0, 11 and 22, cover the 32 bits; the last digit has only 10. Each
    // pass must keep the order of equal digits, or it would undo the passes before it.
    for (int shift = 0; shift < std::numeric_limits<std::uint32_t>::digits; shift += digitBits) {
        const auto digitOf = [shift](float distance) {
            return (std::bit_cast<std::uint32_t>(distance) >> shift) % digitCount;
        };
        std::array<std::uint32_t, digitCount> places{};
        for (const auto& item : items)
            ++places[digitOf(item.first)];
        // Turns counts into the first place for each digit: counts 2, 0, 3 become 0, 2, 2. The
        // loop below then moves a digit's place on with each item put there.
        std::exclusive_scan(places.begin(), places.end(), places.begin(), 0u);
        for (const auto& item : items)
            sorted[places[digitOf(item.first)]++] = item;
        items.swap(sorted);
    }
}

} // namespace

ZEP_Collector::ZEP_Collector() : m_infos(initialRecords) {}

void ZEP_Collector::addScene(const ZEP_SceneBox* box) {
    if (!box)
        return;
    gather(*box, m_forceList, "ZEP_Collector::addScene", [this](const ZEP_Object* object) {
        // There is always a free slot here, because the storage grows as soon as the last one is
        // filled: the 5000th record makes it 6000 long.
        m_infos[m_count++] = *object;
        if (m_count == m_infos.size())
            m_infos.resize(m_count + recordsPerGrowth);
    });
}

void ZEP_Collector::clear() {
    // The records stay in storage to be overwritten; only the count says which are valid.
    m_count = 0;
    m_forceList.clear();
}

void ZEP_OrdererCollector::addScene(const ZEP_SceneBox* box) {
    if (!box)
        return;
    // Sorting pointers copies each record once, straight to its place.
    ZEP_ByDistance<ZEP_Object*> objects;
    objects.reserve(box->countObjects());
    gather(*box, m_forceList, "ZEP_OrdererCollector::addScene",
           [&](ZEP_Object* object) { objects.emplace_back(distanceFrom(m_eye, *object), object); });
    sortByDistance(objects);

    // Records from earlier scenes are already sorted, so the new ones are appended in order and
    // the two runs merged. The merge is stable, so at equal distances the earlier scene's records
    // come first.
    const std::size_t earlier = m_infos.size();
    m_infos.reserve(earlier + objects.size());
    for (const auto& [distance, object] : objects)
        m_infos.emplace_back(distance, *object);
    std::inplace_merge(m_infos.begin(), m_infos.begin() + earlier, m_infos.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ZEP_OrdererCollector::clear() {
    m_infos.clear();
    m_forceList.clear();
}

void ZEP_OrdererObjectCollector::addScene(const ZEP_SceneBox* box) {
    if (!box)
        return;
    m_objects.reserve(m_objects.size() + box->countObjects());
    box->visitObjects([this](ZEP_Object* object) { m_objects.emplace_back(distanceFrom(m_eye, *object), object); });
    // Sorts the earlier scenes' objects again along with the new ones, so `m_eye` should be the
    // same for all scenes added between two clears.
    sortByDistance(m_objects);
}
