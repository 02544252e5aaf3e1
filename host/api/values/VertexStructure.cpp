/*
 * Defines the key tables of the vertex records; a record's numbers are given in the order of the
 * keys here.
 */
#include "host/api/values/VertexStructure.h"

const SharedKeyTable VertexKeys::xy{"X", "Y"};
const SharedKeyTable VertexKeys::xyz{"X", "Y", "Z"};
const SharedKeyTable VertexKeys::xyzuv{"X", "Y", "Z", "U", "V"};
const SharedKeyTable VertexKeys::xyzrgba{"X", "Y", "Z", "R", "G", "B", "A"};
const SharedKeyTable VertexKeys::xyzuvrgba{"X", "Y", "Z", "U", "V", "R", "G", "B", "A"};
const SharedKeyTable VertexKeys::rgb{"R", "G", "B"};
