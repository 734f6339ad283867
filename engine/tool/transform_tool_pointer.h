#pragma once

#include "engine/page/paint_context.h"

namespace tolv {

class CMangaEventTool;

// One drag step of the free transform while a press holds it: by the controller's transform hit
// record the floating image moves with the pointer, turns by the change of the pointer's
// direction seen from its centre, or follows the dragged handle (a corner keeps the box's aspect
// about the opposite corner, an edge scales one side; with centre scaling both about the centre;
// four-corner handles move their corners; a mesh point moves alone, or with its whole column or
// row). (x, y) is the pointer in view pixels, (previousX, previousY) the one before, (dx, dy)
// their difference. The view redraws the transform after a change.
void transformToolPointer(CMangaEventTool& state, TPaintContext* target, double x, double y, double previousX,
                          double previousY, double dx, double dy);

} // namespace tolv
