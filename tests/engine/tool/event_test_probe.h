#pragma once

#include <cstdint>

#include "engine/tool/manga_event.h"

namespace tolv {

// The one way tests reach into the controller's gesture state: what a hit test or a key chord
// would have left there, set directly to stage a case, and read back where no public answer
// shows it.
struct TEventTestProbe {
    static TVectorHit& vectorHit(CMangaEvent& e) { return e.vectorGesture.hit(); }
    static TVectorDrag& vectorDrag(CMangaEvent& e) { return e.vectorGesture.drag(); }
    static TTransformHit& transformHit(CMangaEvent& e) { return e.transformGesture.hit(); }
    static uint8_t navigating(const CMangaEvent& e) { return e.navigationGesture.isNavigating(); }
    static int32_t navigationOriginX(const CMangaEvent& e) { return e.navigationGesture.getOriginX(); }
    static int32_t navigationOriginY(const CMangaEvent& e) { return e.navigationGesture.getOriginY(); }
    static uint8_t crossHair(const CMangaEvent& e) { return e.keyGesture.crossHairShown() ? 1 : 0; }
    static uint8_t doubleClicked(const CMangaEvent& e) { return e.doubleClicked; }
    // The tool and paint state without a full attach (a fixture's view and history stay).
    static void setTool(CMangaEvent& e, CMangaTool* tool) { e.tool = tool; }
    static void setRedudState(CMangaEvent& e, CMangaRedudState* state) { e.redudState = state; }
    static void setKeyMode(CMangaEvent& e, KeyMode mode) { e.keyGesture.setMode(mode); }
    static void setLastPointer(CMangaEvent& e, double x, double y)
    {
        e.lastX = x;
        e.lastY = y;
    }
    static void setTabletInputSeen(CMangaEvent& e, bool seen) { e.strokeInput.tabletInputSeen = seen ? 1 : 0; }
    static CMangaEventVectorPath& vectorPath(CMangaEvent& e) { return e.vectorGesture; }
    static CMangaEventMaterialDrag& materialDrag(CMangaEvent& e) { return e.materialGesture; }
    static CMangaEventCurveRuler& curveRuler(CMangaEvent& e) { return e.curveGesture; }
    static void stretchMaterialHandle(CMangaEvent& e, int32_t handle) { e.materialGesture.beginStretch(handle); }
};

} // namespace tolv
