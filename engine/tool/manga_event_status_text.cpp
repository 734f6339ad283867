/*
 * Builds the status line's strings from the live event state and keeps two of them, the status
 * text and the hint text, for the window to read. The text methods are const and work out their
 * result afresh at each call, from the pointer and press positions in canvas pixels and from the
 * document, tool, view and brush state. The show methods store such a result, so a later state
 * change appears only after another show call. Position, colour, move offset and rectangle share
 * the one status string, so the latest shown replaces the one before; the hint has a string of its
 * own.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/number_text.h"
#include "engine/base/numeric.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/material/manga_material.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/tool/manga_event_status_line.h"
#include "engine/view/manga_view.h"
#include "text/engine_text.h"

namespace tolv {

namespace {

constexpr uint32_t statusKeySpace = 32;
constexpr uint32_t statusKeyCtrl = 17;
constexpr uint32_t statusKeyAlt = 18;

// "( a, b )", the shape every coordinate pair of the status line takes.
std::u16string statusPair(int64_t a, int64_t b)
{
    // Both values are narrowed to int here, so a pair prints exactly only within int's range.
    return u"( " + intToWString(int(a)) + u", " + intToWString(int(b)) + u" )";
}

// Rounds to the nearest integer with halves going up: 2.5 gives 3 and -2.5 gives -2, where
// roundHalfAwayFromZero would give -3.
int64_t statusFloorHalf(double v)
{
    return int64_t(std::floor(v + 0.5));
}

} // namespace

std::u16string CMangaEventStatusLine::colourText() const
{
    CMangaDocument* document = owner_.getDocument();
    if (!document)
        return u"";
    // The casts cut toward zero, so a pointer at 12.9 reads pixel 12.
    const uint32_t c =
        document->getMergedPixel(int32_t(state_.eventTool.moveCanvasX), int32_t(state_.eventTool.moveCanvasY));
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is dropped.
    // 0xff8040 gives "RGB ( 255, 128, 64 )".
    return u"RGB ( " + intToWString(int((c >> 16) & 0xff)) + u", " + intToWString(int((c >> 8) & 0xff)) + u", "
        + intToWString(int(c & 0xff)) + u" )";
}

std::u16string CMangaEventStatusLine::positionText() const
{
    double x = state_.eventTool.moveCanvasX;
    double y = state_.eventTool.moveCanvasY;
    // At x = 10.6 a fill or selection tool shows 11, while other tools, or no tool, show 10.
    const bool halfAway = state_.tool && (state_.tool->isFillGroup() || state_.tool->isSelectGroup());
    if (halfAway) {
        x = roundHalfAwayFromZero(x);
        y = roundHalfAwayFromZero(y);
    } else {
        x = std::floor(x);
        y = std::floor(y);
    }
    return statusPair(int64_t(x), int64_t(y));
}

std::u16string CMangaEventStatusLine::moveOffsetText() const
{
    // Four sources are tried in turn and a later one overwrites an earlier one. The flag tells "no
    // move" (empty text) from a move of zero, which still shows "-> ( 0, 0 )".
    bool shown = false;
    int64_t dx = 0;
    int64_t dy = 0;
    if (state_.eventTool.selectionOutlineDrag) {
        // The difference is rounded once, as a whole: a press at 10.2 and a pointer at 12.8 give
        // floor(3.1) = 3.
        dx = int64_t(std::floor(state_.eventTool.moveCanvasX + 0.5 - state_.eventTool.pressCanvasX));
        dy = int64_t(std::floor(state_.eventTool.moveCanvasY + 0.5 - state_.eventTool.pressCanvasY));
        shown = true;
    }
    const CMangaTransform* floating = state_.view ? &state_.view->floatingTransform : nullptr;
    if (floating && floating->isActive()) {
        double tx = 0.0, ty = 0.0;
        floating->getTranslation(tx, ty);
        // This offset is cut toward zero and not rounded, so 2.9 shows as 2 and -2.9 as -2.
        dx = int64_t(tx);
        dy = int64_t(ty);
        shown = true;
    }
    CMangaDocument* document = owner_.getDocument();
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (state_.eventTool.movePending && layer) {
        dx = statusFloorHalf(layer->getMoveOffsetX());
        dy = statusFloorHalf(layer->getMoveOffsetY());
        shown = true;
    }
    // A layer is found only through a document, so document is not null here. The floating
    // transform need not be active for this case, only present.
    if (layer && !layer->isVectorLayer() && state_.eventTool.selectionMovePending && floating) {
        double mx = 0.0, my = 0.0;
        floating->getMoveOffset(document->isShiftHeld() != 0, mx, my);
        dx = statusFloorHalf(mx);
        dy = statusFloorHalf(my);
        shown = true;
    }
    return shown ? u"-> " + statusPair(dx, dy) : u"";
}

std::u16string CMangaEventStatusLine::rectangleText() const
{
    const int64_t x0 = int64_t(roundHalfAwayFromZero(state_.eventTool.pressCanvasX));
    const int64_t y0 = int64_t(roundHalfAwayFromZero(state_.eventTool.pressCanvasY));
    const int64_t x1 = int64_t(roundHalfAwayFromZero(state_.eventTool.moveCanvasX));
    const int64_t y1 = int64_t(roundHalfAwayFromZero(state_.eventTool.moveCanvasY));
    // The size is the absolute difference of the rounded corners, so the drag's direction does not
    // matter: a press at ( 10.4, 20.5 ) and a pointer at ( 4.6, 30 ) give "( 10, 21 ) - ( 5, 30 )
    // = ( 5, 9 )".
    return statusPair(x0, y0) + u" - " + statusPair(x1, y1) + u" = "
        + statusPair(x0 > x1 ? x0 - x1 : x1 - x0, y0 > y1 ? y0 - y1 : y1 - y0);
}

std::u16string CMangaEventStatusLine::emptyText() const
{
    return u"";
}

std::u16string CMangaEventStatusLine::toolHintText() const
{
    // Each rule that applies replaces the text, so the last one wins.
    std::u16string text;
    // The rules below use the tool without testing it again.
    if (!state_.tool)
        return text;
    if (state_.tool->isSelectGroup() && !state_.tool->isSelectPenTool())
        text = getEngineText(5);
    if (state_.tool->isDivTool())
        text = getEngineText(27);
    const bool zoomIn = state_.keyGesture.table().areExactlyKeysHeld({statusKeySpace, statusKeyCtrl});
    const bool zoomOut = state_.keyGesture.table().areExactlyKeysHeld({statusKeySpace, statusKeyCtrl, statusKeyAlt});
    CMangaDocument* document = owner_.getDocument();
    if (zoomIn || zoomOut) {
        const int32_t direction = document && document->settings ? document->settings->zoomDirection : 0;
        // The hint joins two texts: 15 or 14 for zooming out or in, then 17 when the zoom
        // direction setting is 1, or 16 for another value or without settings.
        text = getEngineText(zoomOut ? 15 : 14) + getEngineText(direction == 1 ? 17 : 16);
    }
    if (state_.tool->isBrushTool() && state_.redudState) {
        // A listed shape mode replaces even the zoom hint above; an unlisted one keeps the text
        // chosen so far.
        switch (state_.redudState->shapeMode) {
        case 0:
            text = getEngineText(9);
            break;
        case 1:
            text = getEngineText(10);
            break;
        case 3:
            text = getEngineText(11);
            break;
        case 2:
        case 6:
            text = getEngineText(12);
            break;
        case 4:
        case 5:
            text = getEngineText(13);
            break;
        default:
            break;
        }
    }
    // While the snap is being edited, a curve that already has control points clears the hint
    // instead of keeping an earlier one. Outside editing only curve mode has a text.
    const CMangaSnap* snap = document ? document->snapState : nullptr;
    if (snap && snap->editing) {
        if (snap->mode == CMangaSnap::modeFourPoint)
            text = getEngineText(18);
        else if (snap->mode == CMangaSnap::modeCurve)
            text = snap->controlPoints.empty() ? getEngineText(20) : std::u16string();
        else if (snap->mode == CMangaSnap::modeParallel)
            text = getEngineText(7);
    } else if (snap && snap->mode == CMangaSnap::modeCurve) {
        text = getEngineText(19);
    }
    if (state_.tool->isGradationTool() || state_.tool->isMoveTool())
        text = getEngineText(8);
    const TBrushInfo* brushRecord = state_.redudState ? state_.redudState->strokeInput.getBrush() : nullptr;
    if (state_.tool->isBrushTool() && brushRecord) {
        if (brushRecord->kind == 4)
            text = getEngineText(brushRecord->isPlainOpacity() ? 29 : 30);
        if (brushRecord->kind == 9 && brushRecord->useBase)
            text = getEngineText(28);
    }
    const CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    // On a locked layer these tools lose their own hint to text 6; tools outside the list keep
    // theirs.
    const bool lockableTool = state_.tool->isBrushGroup() || state_.tool->isFillGroup() || state_.tool->isPathTool()
        || state_.tool->isMoveGroup() || state_.tool->isTextTool() || state_.tool->isGradationTool();
    if (layer && layer->attributes.locked && lockableTool)
        text = getEngineText(6);
    if (layer && state_.tool->isPathTool()) {
        // Tested after the lock, so with the path tool a current material of type 2 wins over the
        // locked-layer text.
        const CMangaMaterial* material = layer->materials.list.at(layer->materials.list.currentIndex());
        if (material && material->type == 2)
            text = getEngineText(31);
    }
    // Must stay last: an active floating transform silences whatever hint the rules above chose.
    if (state_.view && state_.view->floatingTransform.isActive())
        text.clear();
    return text;
}

void CMangaEventStatusLine::showPositionAndHint()
{
    if (state_.brush.strokeActive)
        return;
    statusText = positionText();
    hintText = toolHintText();
}

void CMangaEventStatusLine::showColourText()
{
    statusText = colourText();
}

void CMangaEventStatusLine::showMoveOffset()
{
    std::u16string text = moveOffsetText();
    if (!text.empty())
        statusText = std::move(text);
}

void CMangaEventStatusLine::showRectangleText()
{
    statusText = rectangleText();
}

void CMangaEventStatusLine::clearStatusText()
{
    // Only the status text is emptied; the hint stays as it was.
    statusText = emptyText();
}

} // namespace tolv
