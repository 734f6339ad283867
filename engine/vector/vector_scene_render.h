#pragma once

#include "engine/image/image32.h"
#include "engine/page/vector_render_param.h"

namespace tolv {

class CMangaVector;

// A 3D-scene object: its window in the target filled white, the scene's outlines drawn over it
// and its ground shadows laid faintly beneath them, at the object's opacity. The window is the
// object's rectangle mapped to the target; the part cut off by the target is left out of the
// drawing, not squeezed into it. Records on the object where the window landed, for mapping the
// camera's guides back to the document. False, drawing nothing, when the window misses the target.
bool renderVectorScene(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param);
// The camera's vanishing points and guide lines of the last drawing, which are in pixels of the
// drawn part of the window, moved into document pixels for the snapping tools; the drawing's
// scale is target pixels per document pixel. Call once after each drawing that collected them.
void mapSceneGuidesToDocument(const CMangaVector& object, double scaleX, double scaleY);

} // namespace tolv
