#pragma once

#include <cstdint>

#include "engine/curve/warp_geometry.h"
#include "engine/geometry/quad.h"

namespace tolv {

class CMangaTransform;

// The corner quad of a four-corner transform of a w x h source: the transform's corners (document
// pixels) with the source corners (0, 0), (w, 0), (w, h), (0, h), or, flipped, (w, 0), (0, 0),
// (0, h), (w, h).
void buildCornerQuad(TQuad& quad, const CMangaTransform& transform, double w, double h);

// The control points of a mesh transform of a w x h source: one row per mesh row, one vertex per
// mesh column at the transform's mesh point, with the source positions on the uniform grid over
// the whole source, corner to corner. The rows are replaced; a mesh of one column or one row
// puts its source positions at 0 along that axis.
void buildMeshVertices(TMeshRows& rows, const CMangaTransform& transform, double w, double h);

} // namespace tolv
