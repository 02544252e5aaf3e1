/*
 * Makes the physics patches known to the host by registering their classes with its node manager.
 */
#include "host/api/registry/GFNodeManager.h"
#include "physics/patches/BodyPlugIns.h"
#include "physics/patches/DestroyPlugIns.h"
#include "physics/patches/QVBox2DModelEmitterPlugIn.h"
#include "physics/patches/QVBox2DMouseJointPlugIn.h"
#include "physics/patches/QVBox2DObjectBreakPlugIn.h"
#include "physics/patches/QVBox2DWorldPlugIn.h"
#include "physics/patches/QueryPlugIns.h"

void patchhostBundleMain(GFNodeManager& manager) {
    // The classes are passed as types, not as instances. QVBox2DBodyPlugIn is not among them: it
    // is abstract and serves only as a base.
    manager.registerNodes<QVBox2DWorldPlugIn, QVBox2DBodySimplePlugIn, QVBox2DBodyWithLineStructurePlugIn,
                          QVBox2DBodyWithTrianglesPlugIn, QVBox2DMouseJointPlugIn, QVBox2DBodyInfoPlugIn,
                          QVBox2DGroupInfoPlugIn, QVBox2DObjectHitTestPlugIn, QVBox2DModelEmitterPlugIn,
                          QVBox2DObjectDestroyPlugIn, QVBox2DObjectDestroyOnTouchPlugIn, QVBox2DObjectBreakPlugIn>();
}
