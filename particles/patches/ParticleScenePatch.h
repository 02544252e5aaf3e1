#pragma once

#include "particles/patches/ports/AttachingPorts.h"
#include "particles/patches/ports/EngineInputs.h"

/// Owns a scene, keeps the objects on its ports in it, and steps it by the time since the previous frame. The first
/// step of a run covers the whole time since 0.
class ParticleScenePatch final : public ParticlePatch {
public:
    static constexpr PatchInfo info{.name = "Particle Scene",
                                    .description =
                                        "Simulates the particles, emitters, forces and colliders wired into it.",
                                    .timeMode = PatchInfo::usesTime};

    ~ParticleScenePatch() override { m_objects.detachAll(); }

    std::unique_ptr<QCInspector> createInspector() override;
    bool setup(Context&) override;
    /// Takes the objects out: other patches may keep the old scene alive, and an object can be in one scene only.
    void cleanup(Context&) override;

    void addObject() { m_objects.add(); }
    void removeObject() { m_objects.remove(); }

private:
    void executeFrame(Context&, double time) override;

    QCIndexPort inputSplitThreshold{this, "inputSplitThreshold", {.name = "Split Threshold", .defaultValue = 30}};
    QCIndexPort inputCollapseThreshold{
        this, "inputCollapseThreshold", {.name = "Collapse Threshold", .defaultValue = 20}};
    QCIndexPort inputAllowRecursionLevels{
        this, "inputAllowRecursionLevels", {.name = "Recursion Levels", .defaultValue = 1}};
    VectorPorts inputBoundLower{
        this, {"inputBoundLowerX", "inputBoundLowerY", "inputBoundLowerZ"}, "Lower Bound", {-10, -10, -10}};
    VectorPorts inputBoundUpper{
        this, {"inputBoundUpperX", "inputBoundUpperY", "inputBoundUpperZ"}, "Upper Bound", {10, 10, 10}};
    ParticleScenePort outputScene{this, "outputScene", {.name = "Scene"}};
    QCIndexPort outputObjectCount{this, "outputObjectCount", {.name = "Object Count"}};
    QCIndexPort outputForceCount{this, "outputForceCount", {.name = "Force Count"}};

    SceneObjectPorts m_objects{this, "Object", "objectArrayCount", 1};
    std::shared_ptr<ParticleScene> m_wrapper; ///< Null outside a run.
    double m_lastFrameTime = 0;
};
