/*
 * Registers the three ribbon patches with the host's node manager.
 */
#include "host/api/registry/GFNodeManager.h"
#include "strokes/ribbon/RibbonPlugIn.h"
#include "strokes/ribbon/RibbonStructurePlugIn.h"
#include "strokes/ribbon/RibbonicParticlesPlugIn.h"

// A patch type missing from this list is not registered here.
void patchhostBundleMain(GFNodeManager& manager) {
    manager.registerNodes<_Halvo_RibbonPlugIn, _Halvo_Ribbon_StructurePlugIn, _Halvo_RibbonicParticlesPlugIn>();
}
