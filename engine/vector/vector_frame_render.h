#pragma once

#include "engine/geometry/point2.h"
#include "engine/image/image32.h"
#include "engine/page/vector_render_param.h"

namespace tolv {

class CMangaVector;

// The outer and inner outline of a frame rectangle or frame polygon in target pixels: the
// outline on the frame's points and one the line width (at least one target pixel) inside it.
void vectorFrameOutlines(const CMangaVector& object, const TPointList& mapped, const TVectorRenderParam& param,
                         std::vector<TPointList>& out);
// The band between the two outlines in the object's colour at its opacity; a frame rectangle
// and an axis-parallel four-point frame polygon keep hard edges, other frames follow the
// anti-aliasing. With the frame guide on, the spacing that neighbouring frames keep is shown
// first around the frame.
void renderVectorFrame(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                       const std::vector<TPointList>& outlines, bool antiAlias);

} // namespace tolv
