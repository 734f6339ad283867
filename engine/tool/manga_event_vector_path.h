#pragma once

#include <cstdint>

#include "engine/gesture/vector_drag.h"
#include "engine/gesture/vector_hit.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;
class CMangaVector;

// Vector path editing by the path tool: from the hit record, a press adds an anchor on the hit
// segment ("Anchor (Add)"), grabs an anchor or a box handle ("Anchor (Move)", "Anchor (Rect)"),
// removes a vertex ("Remove Vertex"; a path keeps its least number of points) or starts bending
// a stroke or line by one of its points ("Transform (Stroke)", "Transform (Line)"), each
// recording the object first. The drag moves the point, the box side or bends the path; nothing
// on a turned or mirrored view. The release renders the object again: 0x13 after a drag.
class CMangaEventVectorPath {
public:
    CMangaEventVectorPath(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventVectorPath(const CMangaEventVectorPath&) = delete;
    CMangaEventVectorPath& operator=(const CMangaEventVectorPath&) = delete;

    RefreshFlags vectorPathPress(TPaintContext* target);
    void vectorPathDrag(TPaintContext* target);
    RefreshFlags vectorPathRelease(TPaintContext* target, double x, double y);
    // What the path tool's last hit test found, and the drag it started (an object move of the
    // path and text tools included).
    TVectorHit& hit() { return vectorHit; }
    const TVectorHit& hit() const { return vectorHit; }
    TVectorDrag& drag() { return vectorDrag; }
    const TVectorDrag& drag() const { return vectorDrag; }

private:
    // The active vector layer's current object, with its layer and object indices; null for none.
    CMangaVector* currentVectorObject(int32_t& layerIndex, int32_t& objectIndex) const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
    TVectorHit vectorHit;
    TVectorDrag vectorDrag;
};

} // namespace tolv
