/*
 * Hands this bundle's node classes to the host's manager in a single call. The classes are passed
 * as template arguments, taken from the headers included here, and this code creates no patch
 * object itself.
 */
#include "host/api/registry/GFNodeManager.h"
#include "structures/arithmetic/BoundingBoxPlugIn.h"
#include "structures/arithmetic/ConvertMeshPlugIn.h"
#include "structures/arithmetic/MathPlugIns.h"
#include "structures/arithmetic/MergePlugIn.h"
#include "structures/arithmetic/TransformPlugIn.h"
#include "structures/buffers/QueuePlugIns.h"
#include "structures/buffers/SmoothPlugIn.h"
#include "structures/files/FilePlugIns.h"
#include "structures/generators/GeneratorPlugIns.h"
#include "structures/generators/NoisePlugIn.h"
#include "structures/images/ImagePlugIns.h"
#include "structures/picking/ArrayPlugIn.h"
#include "structures/picking/ArrayVizPlugIn.h"
#include "structures/picking/InteractionPlugIn.h"
#include "structures/reorder/ReorderPlugIns.h"

// The trails bundle defines a function with this same signature, so the two bundles have to be
// linked as separate binaries.
void patchhostBundleMain(GFNodeManager& manager) {
    // A new patch needs both its header above and its name in this list; a class left out still
    // compiles but is not registered by this call. The three MATH classes stand for their common
    // base, MathPlugIn, whose protected constructor keeps it from being created by itself.
    manager
        .registerNodes<_Halvo_Structure_CirclePlugIn, _Halvo_Structure_WavePlugIn, _Halvo_Structure_LinearSpreadPlugIn,
                       _Halvo_Structure_CurveSpreadPlugIn, _Halvo_Structure_XYZ_MakerPlugIn,
                       _Halvo_Structure_NoisePlugIn, _Halvo_Structure_MergePlugIn, _Halvo_Structure_MATH_1DPlugIn,
                       _Halvo_Structure_MATH_2DPlugIn, _Halvo_Structure_MATH_3DPlugIn, _Halvo_Structure_TransformPlugIn,
                       _Halvo_Structure_Convert_Mesh_to_XYZStructurePlugIn, _Halvo_Structure_BoundingBoxPlugIn,
                       _Halvo_Structure_QueuePlugIn, _Halvo_Structure_NumberQueuePlugIn, _Halvo_Structure_SmoothPlugIn,
                       _Halvo_Structure_ShufflePlugIn, _Halvo_Structure_SortPlugIn, _Halvo_Structure_TruncatePlugIn,
                       _Halvo_Structure_WritePlugIn, _Halvo_Structure_ReadPlugIn, _Halvo_Structure_CSV_to_VertexPlugIn,
                       _Halvo_Structure_ImageToLumaArrayPlugIn, _Halvo_Structure_ImageToColorArrayPlugIn,
                       _Halvo_Structure_ImageToStructurePlugIn, _Halvo_Structure_InteractionPlugIn,
                       _Halvo_Structure_2dArrayStructurePlugIn, _Halvo_Structure_ArrayVizPlugIn>();
}
