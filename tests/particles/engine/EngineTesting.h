#pragma once

#include "particles/engine/ZEP_SceneBox.h"
#include "particles/engine/support/Diagnostics.h"
#include "particles/engine/values/ZEP_Operator.h"

#include <gmock/gmock.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

inline void PrintTo(const Vector3f& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

MATCHER_P3(IsNear, x, y, z, "") {
    const Vector3f expected{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return length(arg - expected) <= 1e-5f * (1 + length(expected));
}

/// What `work` prints on standard output.
template <class Work>
std::string outputOf(Work work) {
    testing::internal::CaptureStdout();
    work();
    return testing::internal::GetCapturedStdout();
}

/// The message of the fatal report that ends `work`; empty if there is none.
template <class Work>
std::string fatalOf(Work work) {
    std::string message;
    outputOf([&] {
        try {
            work();
        } catch (const ZEP_FatalError& error) {
            message = error.what();
        }
    });
    return message;
}

template <class Value>
std::shared_ptr<ZEP_ValueOperator> makeOperator(const char* key, const Value& value) {
    auto op = std::make_shared<ZEP_ValueOperator>();
    op->setKeyValue(key, value.clone());
    return op;
}

/// Steps with the usual thresholds.
inline void advance(ZEP_SceneBox& scene, float dt, int levels = 1) {
    scene.step(30, 20, levels, dt);
}

/// Steps so that every box with an object in it splits.
inline void advanceSplitting(ZEP_SceneBox& scene, float dt, int levels) {
    scene.step(1, 0, levels, dt);
}

/// The emitted objects of a scene, oldest first.
inline std::vector<ZEP_Object*> copiesIn(const ZEP_SceneBox& scene) {
    std::vector<ZEP_Object*> copies;
    scene.visitObjects([&](ZEP_Object* object) {
        if (object->m_emitted)
            copies.push_back(object);
    });
    std::sort(copies.begin(), copies.end(), [](ZEP_Object* a, ZEP_Object* b) { return a->m_age > b->m_age; });
    return copies;
}
