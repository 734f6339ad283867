#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;
class CMangaSnap;

// Defining the snap ruler while it is being edited (no key or only Ctrl held). A press adds the
// pointer as a curve point (the right button takes the last back; Ctrl starts an ellipse drag),
// sets the next of the four points (editing ends after the fourth; a count outside 0..3 starts
// again at 0), and ends editing for the other kinds: 0x40, or 0 while no ruler is edited. A move
// turns the parallel ruler towards the pointer (15 degree steps with Ctrl), moves the radial and
// circle centres, and draws the ellipse of a drag; true when it was the ruler's. The release of
// an ellipse drag keeps an ellipse whose half sides multiply to more than 9 and then ends
// editing.
class CMangaEventRulerEdit {
public:
    CMangaEventRulerEdit(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventRulerEdit(const CMangaEventRulerEdit&) = delete;
    CMangaEventRulerEdit& operator=(const CMangaEventRulerEdit&) = delete;

    RefreshFlags rulerEditPress(TPaintContext* target);
    bool rulerEditMove(TPaintContext* target);
    RefreshFlags rulerEditRelease(TPaintContext* target);
    // The document's snap ruler while it is edited with no key or only Ctrl held, else null.
    CMangaSnap* editedRuler() const;
    // The release of a curve point ends an ellipse drag that Ctrl started.
    void dropEllipseDrag() { rulerEllipseDrag = 0; }
    // Run when an ellipse ruler was drawn.
    void setChangedHook(std::function<void()> hook) { rulerChangedHook = std::move(hook); }

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
    // Ctrl pressed the curve ruler being edited: the drag draws an ellipse.
    uint8_t rulerEllipseDrag = 0;
    std::function<void()> rulerChangedHook;
};

} // namespace tolv
