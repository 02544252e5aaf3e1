/*
 * Rebuilds each member of the input structure as an XYZ record, reading its coordinates by
 * position and keeping the order.
 */
#include "structures/arithmetic/ConvertMeshPlugIn.h"

#include "host/api/values/VertexStructure.h"

bool _Halvo_Structure_Convert_Mesh_to_XYZStructurePlugIn::execute(Context&, double, const Arguments&) {
    if (const QCStructure vertices = inputStructure())
        outputStructure.set(
            xyzStructure(vertices.count(), [&](std::size_t i) { return pointByPosition(vertices, i); }));
    return true;
}
