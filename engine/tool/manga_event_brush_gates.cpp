#include "engine/tool/manga_event_brush.h"

#include "engine/base/edit_busy.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/gesture/key_chords.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int64_t kCurveRulerSettleMsec = 300;
constexpr uint32_t kGateButtonMiddle = 4;
constexpr uint32_t kGateButtonRight = 2;

} // namespace

bool CMangaEventBrush::canStartStroke() const
{
    // A long edit, or the annotation detail panel showing, holds the flag: no stroke starts meanwhile.
    if (isEditBusy())
        return false;
    if (isKeyDown(int(chordKeySpace)) || isKeyDown(int(chordKeyAlt)) || isKeyDown(int(chordKeyRotate))
        || isKeyDown(int(chordKeyA)))
        return false;
    if (isKeyDown(int(chordKeyShift)) && controller_->getRedudState() && controller_->getRedudState()->shapeMode == 0)
        return false;
    const CMangaDocument* document = controller_->getDocument();
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (snap && snap->getMode() == CMangaSnap::modeCurve) {
        if (isKeyDown(int(chordKeyCtrl)))
            return false;
        // A curve or ellipse just completed: the click that completed it draws nothing.
        if (snap->lastChangeTime != 0 && elapsedMsec() - snap->lastChangeTime < kCurveRulerSettleMsec)
            return false;
    }
    return true;
}

bool CMangaEventBrush::passesStrokeGates(bool force) const
{
    const CMangaEvent& c = *controller_;
    // A stroke belongs to a press: a tablet sample or a move that arrives without one (its press
    // taken by an overlay button, or a stroke abandoned by Escape) draws nothing.
    if (!force && !c.toolState().pressAccepted)
        return false;
    if (c.toolState().button == kGateButtonMiddle)
        return false;
    const bool selection = paintsSelection();
    if (c.getTool() && !c.getTool()->isBrushGroup() && !selection)
        return false;
    const CMangaDocument* document = c.getDocument();
    if (c.toolState().button == kGateButtonRight && document && document->settings
        && document->settings->rightButtonMode() == TMangaSettings::kRightButtonEyedropper)
        return false;
    if (c.getView() && c.getView()->floatingTransform.isActive())
        return false;
    if (!canStartStroke())
        return false;
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer)
        return false;
    // The selection is painted whatever layer is active (pen-up then asks a vector layer's panels
    // to refresh); a layer is painted only when shown, unlocked and of a pixel kind.
    if (!selection) {
        const int32_t index = document->getActiveIndex();
        if (!document->isLayerShown(index) || document->isLayerLocked(index))
            return false;
        if (layer->kind == CMangaLayer::kindVector || layer->kind == CMangaLayer::kindText || layer->isFolder())
            return false;
    }
    // Ctrl places the base point of a script that asks for one instead of painting.
    const TBrushInfo* brush = strokeBrush();
    if (brush && brush->kind == kBrushScript && brush->useBase && isKeyDown(int(chordKeyCtrl)))
        return false;
    return true;
}

bool CMangaEventBrush::rightButtonErases() const
{
    const CMangaDocument* document = controller_->getDocument();
    return controller_->toolState().button == kGateButtonRight && document && document->settings
        && document->settings->rightButtonMode() == TMangaSettings::kRightButtonEraser;
}

} // namespace tolv
