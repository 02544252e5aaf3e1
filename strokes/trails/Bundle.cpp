/*
 * Registers the particle emitter as this bundle's one node class.
 */
#include "host/api/registry/GFNodeManager.h"
#include "strokes/trails/EmitterPlugIn.h"

void patchhostBundleMain(GFNodeManager& manager) {
    manager.registerNodes<_Halvo_P_EmitterPlugIn>();
}
