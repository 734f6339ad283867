#pragma once

#include <cstdint>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The steps of the tool dispatch's press, move and release, in view pixels: the pointer noted,
// presses taken by the overlay, the clone source and the right button's pick, the move tool's
// press and drag, and the releases of the box, wand and line tools.
class CMangaEventPointer {
public:
    CMangaEventPointer(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventPointer(const CMangaEventPointer&) = delete;
    CMangaEventPointer& operator=(const CMangaEventPointer&) = delete;

    // The tool dispatch of a press, move and release; each returns the main window's refresh
    // flags. Button 1 primary, 2 secondary, 4, or 0.
    RefreshFlags toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure);
    RefreshFlags toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure);
    RefreshFlags toolPointerUp(TPaintContext* context, int32_t button, double x, double y, double pressure);

    void notePointer(double x, double y);
    // The tool state's press and move positions in view and document pixels (snapping is not
    // applied yet: the snapped positions are the document ones).
    void notePress(int32_t button, double x, double y);
    void noteMove(double x, double y);
    // The pointer buttons really held decide over the button a press reports.
    static int32_t heldButtonOverride(int32_t button);
    // An overlay button or annotation mark under a press takes it.
    bool pressTakenByOverlay(double x, double y);
    // The right button's colour pick at its release, with the right-button eyedropper on.
    RefreshFlags rightButtonPick();
    // The clone brush's Alt-click sets its source; the next plain click fixes the offset from
    // there to itself in the brush (once per source): 0x10000 for the source, else 0.
    RefreshFlags noteCloneClick();
    // The move tool's press (manga_event_pending_move.cpp): the layer under the press becomes
    // active when the paint state asks for it; a left press on an unlocked layer (outside a
    // selection of a pixel layer) starts the layer move that the drag carries along and the
    // release commits.
    RefreshFlags moveToolPress();
    void moveToolDrag(TPaintContext* target, double dx, double dy);
    // The release of the box fills and selections (by the drag box with the tool's square and
    // from-centre options; a fill of no area records nothing) and of the wand at the press point.
    RefreshFlags releaseBoxOrWand(TPaintContext* context);
    // The releases of the tools drawn along a line or into the selection: the frame division
    // ("Div Frame" along the drag, Ctrl without gaps), the gradation ("Gradation" from the
    // snapped press to the snapped pointer, its refresh flags in any case) and the selection
    // pen's outline.
    RefreshFlags releaseLineTools(TPaintContext* target);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
