#pragma once

#include "host/api/QCInspector.h"

class ParticleEmitterPatch;
class ParticleLooksColorTablePatch;
class ParticleObjectPatchAbstract;
class ParticleScenePatch;

/// A panel of two-segment controls, each of which adds (segment 0) or removes (segment 1) a port of its patch.
class PortCountInspector : public QCInspector {
public:
    /// The name of the inspector's class.
    std::string viewNibName() const final;
    std::string viewTitle() const final { return m_title; }

protected:
    PortCountInspector(QCPatch& patch, std::string title) : QCInspector(patch), m_title(std::move(title)) {}

    template <class Patch>
    void addControl(const std::string& action, void (Patch::*add)(), void (Patch::*remove)());

private:
    std::string m_title;
};

/// Action: "updateObjects".
class ParticleScenePatchUI final : public PortCountInspector {
public:
    explicit ParticleScenePatchUI(ParticleScenePatch& patch);
};

/// Action: "updateOperators".
class ParticleObjectPatchAbstractUI final : public PortCountInspector {
public:
    explicit ParticleObjectPatchAbstractUI(ParticleObjectPatchAbstract& patch);
};

/// Actions: "updateOperators", "updateChildOperators".
class ParticleEmitterPatchUI final : public PortCountInspector {
public:
    explicit ParticleEmitterPatchUI(ParticleEmitterPatch& patch);
};

/// Action: "updateColors".
class ParticleLooksColorTablePatchUI final : public PortCountInspector {
public:
    explicit ParticleLooksColorTablePatchUI(ParticleLooksColorTablePatch& patch);
};
