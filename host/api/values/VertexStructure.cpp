#include "host/api/values/VertexStructure.h"

const StructureKeys VertexKeys::xy{"X", "Y"};
const StructureKeys VertexKeys::xyz{"X", "Y", "Z"};
const StructureKeys VertexKeys::xyzuv{"X", "Y", "Z", "U", "V"};
const StructureKeys VertexKeys::xyzrgba{"X", "Y", "Z", "R", "G", "B", "A"};
const StructureKeys VertexKeys::xyzuvrgba{"X", "Y", "Z", "U", "V", "R", "G", "B", "A"};
const StructureKeys VertexKeys::rgb{"R", "G", "B"};
