/*
 * Registers the bundle's patches with the host. Those that build on the 3D plug-in are registered
 * at once if its class is already known; otherwise an observer is left with the host's class
 * registry, and it registers them when a bundle brings that class.
 */
#include "particles/patches/SparkwerkPlugin.h"

#include "particles/patches/ParticleScenePatch.h"
#include "particles/patches/colliders/ParticleColliderPatch.h"
#include "particles/patches/colliders/ParticleColliderQuadPatch.h"
#include "particles/patches/colliders/ParticleColliderVorlek3DPatch.h"
#include "particles/patches/forces/ParticleForceBoidPatch.h"
#include "particles/patches/forces/ParticleForceDampingPatch.h"
#include "particles/patches/forces/ParticleForceExplosionPatch.h"
#include "particles/patches/forces/ParticleForceGravitatePatch.h"
#include "particles/patches/forces/ParticleForceGravityPatch.h"
#include "particles/patches/forces/ParticleForceVortexPatch.h"
#include "particles/patches/forces/ParticleForceWindPatch.h"
#include "particles/patches/looks/ParticleLooksColorTablePatch.h"
#include "particles/patches/looks/ParticleRenderClassPatch.h"
#include "particles/patches/objects/ParticleEmitterPatch.h"
#include "particles/patches/objects/ParticleParticlePatch.h"
#include "particles/patches/operators/ParticleOperatorNumberRandomPatch.h"
#include "particles/patches/operators/ParticleOperatorVectorRandomPatch.h"
#include "particles/patches/renderers/ParticleRenderAsVorlek3DObjectsPatch.h"
#include "particles/patches/renderers/ParticleRenderToStructurePatch.h"
#include "particles/patches/renderers/ParticleRenderWithTexturePatch.h"
#include "particles/patches/renderers/ParticleRendererPatch.h"
#include "particles/patches/renderers/ParticleRendererVBOPatch.h"

#include <algorithm>

namespace {

// Shared by the immediate and the delayed path, so that both register the same patches.
void registerVorlek3DNodes(GFNodeManager& manager) {
    manager.registerNodes<ParticleRenderAsVorlek3DObjectsPatch, ParticleColliderVorlek3DPatch>();
}

} // namespace

void SparkwerkPlugin::registerNodesWithManager(GFNodeManager& manager) {
    // Looked up by name, as the bundle doesn't link the plug-in.
    if (manager.classes().classFromString(vorlek3DPluginClassName)) {
        registerVorlek3DNodes(manager);
    } else {
        auto watcher = std::make_shared<SparkwerkVorlek3DIntegration>();
        // Must come before addObserver: a notification that found no manager would be passed over.
        // The pointer is also moved away on the next line.
        watcher->setManager(&manager);
        manager.classes().addObserver(std::move(watcher));
    }
    // None of these waits for the 3D plug-in, so they are registered whichever branch was taken.
    manager.registerNodes<ParticleScenePatch, ParticleRendererPatch, ParticleRendererVBOPatch,
                          ParticleRenderToStructurePatch, ParticleRenderWithTexturePatch, ParticleEmitterPatch,
                          ParticleOperatorNumberRandomPatch, ParticleOperatorVectorRandomPatch,
                          ParticleForceGravityPatch, ParticleForceGravitatePatch, ParticleForceBoidPatch,
                          ParticleForceVortexPatch, ParticleForceExplosionPatch, ParticleForceWindPatch,
                          ParticleForceDampingPatch, ParticleParticlePatch, ParticleLooksColorTablePatch,
                          ParticleRenderClassPatch, ParticleColliderPatch, ParticleColliderQuadPatch>();
}

void SparkwerkVorlek3DIntegration::watchClasses(const BundleDidLoadNotification& notification) {
    const std::vector<std::string>& names = notification.loadedClasses;
    // Other bundles load too; the observer stays in place until the list holds the plug-in's
    // class.
    if (std::find(names.begin(), names.end(), vorlek3DPluginClassName) == names.end())
        return;
    // The exchange hands the manager to one caller only. A second notification, even on another
    // thread, gets null and does nothing, so the patches are registered once from here.
    if (GFNodeManager* const host = m_manager.exchange(nullptr)) {
        registerVorlek3DNodes(*host);
        // Comes last and goes through the local pointer: the watcher was moved into the registry,
        // so removing it may destroy this object. No member may be touched after this line.
        host->classes().removeObserver(*this);
    }
}
