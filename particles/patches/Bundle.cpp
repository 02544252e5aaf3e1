/*
 * Passes the host's node manager on to the plug-in's registration.
 */
#include "particles/patches/SparkwerkPlugin.h"

void patchhostBundleMain(GFNodeManager& manager) {
    SparkwerkPlugin::registerNodesWithManager(manager);
}
