#pragma once

#include <cstdint>

#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"

namespace tolv {

// The one way tests reach into the controller's gesture state: what a hit test or a key chord
// would have left there, set directly to stage a case, and read back where no public answer
// shows it.
struct TEventTestProbe {
    static TVectorHit& vectorHit(CMangaEvent& e) { return e.impl->vectorGesture.hit(); }
    static TVectorDrag& vectorDrag(CMangaEvent& e) { return e.impl->vectorGesture.drag(); }
    static TTransformHit& transformHit(CMangaEvent& e) { return e.impl->transformGesture.hit(); }
    static uint8_t navigating(const CMangaEvent& e) { return e.impl->navigationGesture.isNavigating(); }
    static int32_t navigationOriginX(const CMangaEvent& e) { return e.impl->navigationGesture.getOriginX(); }
    static int32_t navigationOriginY(const CMangaEvent& e) { return e.impl->navigationGesture.getOriginY(); }
    static uint8_t crossHair(const CMangaEvent& e) { return e.impl->keyGesture.crossHairShown() ? 1 : 0; }
    static uint8_t doubleClicked(const CMangaEvent& e) { return e.impl->doubleClicked; }
    // The tool and paint state without a full attach (a fixture's view and history stay).
    static void setTool(CMangaEvent& e, CMangaTool* tool) { e.impl->tool = tool; }
    static void setRedudState(CMangaEvent& e, CMangaRedudState* state) { e.impl->redudState = state; }
    static void setKeyMode(CMangaEvent& e, KeyMode mode) { e.impl->keyGesture.setMode(mode); }
    static void setLastPointer(CMangaEvent& e, double x, double y)
    {
        e.impl->lastX = x;
        e.impl->lastY = y;
    }
    static void setTabletInputSeen(CMangaEvent& e, bool seen) { e.impl->strokeInput.tabletInputSeen = seen ? 1 : 0; }
    static CMangaEventVectorPath& vectorPath(CMangaEvent& e) { return e.impl->vectorGesture; }
    static CMangaEventMaterialDrag& materialDrag(CMangaEvent& e) { return e.impl->materialGesture; }
    static CMangaEventCurveRuler& curveRuler(CMangaEvent& e) { return e.impl->curveGesture; }
    static void stretchMaterialHandle(CMangaEvent& e, int32_t handle) { e.impl->materialGesture.beginStretch(handle); }
};

} // namespace tolv
