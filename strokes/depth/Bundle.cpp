/*
 * Registers the depth cloud patch with the node manager.
 */
#include "host/api/registry/GFNodeManager.h"
#include "strokes/depth/KinectPrimitivePlugIn.h"

void patchhostBundleMain(GFNodeManager& manager) {
    manager.registerNodes<_Halvo_KinectPrimitivePlugIn>();
}
