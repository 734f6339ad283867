#pragma once

#include <cstdint>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;
class CMangaSnap;

// The curve ruler outside its editing. A press with Ctrl grabs the curve point in reach; on the
// ruler's box the delete button removes the ruler (0x40), the flip buttons mirror it (0x100),
// the rotate button starts turning and scaling it, the rest of the box right of the buttons
// moves it; the scale handles scale it along x, y or both. The drag moves, turns or scales the
// points (Ctrl turns only); the release keeps the result.
class CMangaEventCurveRuler {
public:
    CMangaEventCurveRuler(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventCurveRuler(const CMangaEventCurveRuler&) = delete;
    CMangaEventCurveRuler& operator=(const CMangaEventCurveRuler&) = delete;

    // True when the box or a handle took the press.
    bool curveRulerPress(TPaintContext* target, RefreshFlags& flags);
    bool curveRulerDrag(TPaintContext* target, double dx, double dy, double previousX, double previousY);
    // True when a curve point was being dragged.
    bool curveRulerRelease(TPaintContext* target);
    // Ends editing the curve on Enter: fewer than three points bring the last curve back.
    RefreshFlags finishCurveRulerEditing(TPaintContext* target);

private:
    // The document's snap ruler while it is the curve ruler; null otherwise.
    CMangaSnap* curveRuler() const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
