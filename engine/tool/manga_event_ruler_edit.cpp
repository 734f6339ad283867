/*
 * Turns presses, moves and releases into changes of the document's snap ruler while it is being
 * edited. The handlers first ask editedRuler and do nothing when it gives null. An ellipse spans
 * all three events: the press sets rulerEllipseDrag, moves rebuild the ellipse, and the release
 * builds the final one and clears the flag. Even a press reads the move position from the shared
 * event state, so that must be current before the call.
 */
#include <cmath>
#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/shown_scenes.h"
#include "engine/gesture/ruler_projection.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_ruler_edit.h"
#include "engine/tool/manga_event_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t rulerEditKeyCtrl = 17;

// Pointing at the 3D ruler: every shown 3D object whose box holds the point is hit-tested in
// its own box; the solid under the point in the last one that has one becomes the current solid
// of its scene and the only one marked, so its vanishing points guide the next strokes.
void rulerEditPickSolid(CMangaDocument& document, double x, double y)
{
    CMangaScene3D* picked = nullptr;
    int32_t solid = -1;
    forEachShownScene(document, [&](int32_t, int32_t, CMangaVector& object) {
        const TRect& box = object.rect;
        if (!object.scene || !rulerBoxHolds(box, x, y))
            return;
        // The camera needs its scene before the hit test, which works in coordinates of the box: x
        // = 130 in a box starting at 100 is tested at 30.
        object.camera3D.setScene(object.scene.get());
        const int32_t hit = object.camera3D.hitTest(TRect(0, 0, box.w, box.h), x - box.x, y - box.y);
        if (hit >= 0) {
            picked = object.scene.get();
            solid = hit;
        }
    });
    // Applied after the walk, so only the scene of the last hit changes its selection; without a
    // hit all scenes keep theirs.
    if (picked)
        picked->objects.setCurrentAndSelectOnly(solid);
}

} // namespace

CMangaSnap* CMangaEventRulerEdit::editedRuler() const
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    if (!snap || !snap->editing)
        return nullptr;
    // A ruler with curveForm formEllipse passes whatever keys are held; the others need no key or
    // only Ctrl.
    if (!owner_.keyTable().isNoKeyHeld() && !owner_.keyTable().isOnlyKeyHeld(rulerEditKeyCtrl)
        && snap->curveForm != CMangaSnap::formEllipse)
        return nullptr;
    return snap;
}

RefreshFlags CMangaEventRulerEdit::rulerEditPress(TPaintContext* target)
{
    CMangaSnap* snap = editedRuler();
    if (!snap)
        return RefreshFlag::NONE;
    const bool left = state_.eventTool.button == 1;
    const TPoint2 p{state_.eventTool.moveCanvasX, state_.eventTool.moveCanvasY};
    if (left)
        snap->storeRuler();
    if (snap->mode == CMangaSnap::modeCurve) {
        // The ellipse drag starts with any button and adds no control point.
        if (owner_.keyTable().isOnlyKeyHeld(rulerEditKeyCtrl) || snap->curveForm == CMangaSnap::formEllipse)
            rulerEllipseDrag = 1;
        else if (left)
            snap->controlPoints.push_back(p);
        else if (state_.eventTool.button == 2 && !snap->controlPoints.empty())
            snap->controlPoints.pop_back();
    } else if (snap->mode == CMangaSnap::modeFourPoint) {
        // Keeps the index below within 0 to 3. The count is left at 4 after the fourth point, so
        // the next edit starts over at 0.
        if (snap->pointCount < 0 || snap->pointCount > 3)
            snap->pointCount = 0;
        if (left) {
            snap->points[snap->pointCount] = p;
            if (++snap->pointCount == 4) {
                snap->storeRuler();
                snap->editing = 0;
            }
        } else if (state_.eventTool.button == 2 && snap->pointCount > 0) {
            --snap->pointCount;
        }
    } else {
        snap->editing = 0;
    }
    if (state_.view)
        state_.view->update(target);
    return RefreshFlag::SNAP;
}

bool CMangaEventRulerEdit::rulerEditMove(TPaintContext* target)
{
    CMangaSnap* snap = editedRuler();
    if (!snap)
        return false;
    const double x = state_.eventTool.moveCanvasX;
    const double y = state_.eventTool.moveCanvasY;
    const double pi = std::acos(-1.0);
    switch (snap->mode) {
    case CMangaSnap::modeParallel: {
        // A line has no direction, so the angle is folded into -90 to 90 degrees: 135 becomes -45.
        double a = std::atan2(y - snap->handleY, x - snap->handleX);
        if (a >= pi / 2)
            a -= pi;
        else if (a <= -pi / 2)
            a += pi;
        if (isKeyDown(int(rulerEditKeyCtrl))) {
            // Rounds to the nearest 15 degrees. Adding 360 keeps the dividend positive, so the
            // division rounds down for negative angles too, and the extra 7 sets the midpoint: 22
            // gives 389 / 15 = 25, so 15 degrees; 23 gives 390 / 15 = 26, so 30.
            const int64_t d = int64_t(a * 180.0 / pi);
            a = double(((d + 367) / 15) * 15 - 360) * pi / 180.0;
        }
        snap->angle = a;
        break;
    }
    case CMangaSnap::modeRadial:
    case CMangaSnap::modeConcentric:
        snap->centerX = int32_t(x);
        snap->centerY = int32_t(y);
        break;
    case CMangaSnap::modeCurve:
        if (state_.eventTool.pointerDown && rulerEllipseDrag)
            owner_.buildEllipseRuler(false);
        break;
    case CMangaSnap::mode3D:
        if (CMangaDocument* document = owner_.getDocument())
            rulerEditPickSolid(*document, x, y);
        break;
    default:
        break;
    }
    if (state_.view)
        state_.view->update(target);
    return true;
}

RefreshFlags CMangaEventRulerEdit::rulerEditRelease(TPaintContext* target)
{
    CMangaSnap* snap = editedRuler();
    if (!snap)
        return RefreshFlag::NONE;
    if (snap->mode != CMangaSnap::modeCurve || !rulerEllipseDrag)
        return RefreshFlag::NONE;
    rulerEllipseDrag = 0;
    // When the ellipse is refused, editing stays on and the ruler can be dragged again. When it is
    // kept, storeRuler comes last, after the fields and their backups are set.
    if (owner_.buildEllipseRuler(true)) {
        snap->editing = 0;
        snap->curveBackup = snap->controlPoints;
        snap->lastChangeTime = elapsedMsec();
        snap->closed = 1;
        snap->closedBackup = 1;
        snap->curveForm = CMangaSnap::formEllipse;
        snap->storeRuler();
    }
    if (rulerChangedHook)
        rulerChangedHook();
    if (state_.view)
        state_.view->update(target);
    return RefreshFlag::SNAP;
}

} // namespace tolv
