/*
 * Draws a full-width crosshair over the view and keeps the points that a script brush reads. A
 * press or a move first decides whether the script cursor applies. A press with only Ctrl held
 * then stores the base point in the document's snap state, while a move stores the pointer there
 * and may draw the crosshair at the last view position.
 */
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t kBaseCrossRed = 0xFFFF0000u;
constexpr uint32_t kBaseCrossWhite = 0xFFFFFFFFu;
constexpr uint8_t kBaseCrossOpacity = 128;

} // namespace

void CMangaEvent::drawBaseCross(TPaintContext* target)
{
    drawCrosshair(target, eventTool.lastViewX, eventTool.lastViewY);
}

void CMangaEvent::drawCrosshair(TPaintContext* target, double x, double y)
{
    (void)target;
    CImage32* image = nullptr;
    if (!beginPreview(image))
        return;
    // The lines end on the last pixel, so an image 800 wide gives 799.
    const double right = double(image->width - 1);
    const double bottom = double(image->height - 1);
    image->drawLineTwoTone(0.0, y, right, y, kBaseCrossRed, kBaseCrossWhite, kBaseCrossOpacity);
    image->drawLineTwoTone(x, 0.0, x, bottom, kBaseCrossRed, kBaseCrossWhite, kBaseCrossOpacity);
    view->presentScreen();
}

void CMangaEvent::scriptBasePress(TPaintContext* target)
{
    if (!view)
        return;
    if (!tool || !tool->isBrushTool() || !scriptBaseBrush()) {
        view->scriptCursor = 0;
        return;
    }
    view->scriptCursor = 1;
    CMangaDocument* document = getDocument();
    CMangaSnap* snap = document ? document->snapState : nullptr;
    // Under a floating transform the origin keeps its earlier value, even with Ctrl held.
    if (!snap || !onlyCtrlHeld() || view->floatingTransform.isActive())
        return;
    // The press's own position: no move need have reached this point before the click.
    snap->scriptOriginX = eventTool.pressCanvasX;
    snap->scriptOriginY = eventTool.pressCanvasY;
    view->update(target);
}

bool CMangaEvent::scriptBaseMove(TPaintContext* target)
{
    if (!view)
        return false;
    // Cleared on moves too, so a change of tool or brush drops the script cursor without waiting
    // for a press.
    if (!tool || !tool->isBrushTool() || !scriptBaseBrush()) {
        view->scriptCursor = 0;
        return false;
    }
    view->scriptCursor = 1;
    if (CMangaSnap* snap = getDocument() ? getDocument()->snapState : nullptr) {
        snap->scriptPointerX = eventTool.moveCanvasX;
        snap->scriptPointerY = eventTool.moveCanvasY;
    }
    // The pointer has been stored by now, whether or not a crosshair follows.
    if (!keyGesture.crossHairShown() || view->floatingTransform.isActive())
        return false;
    drawBaseCross(target);
    return true;
}

} // namespace tolv
