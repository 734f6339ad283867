#include <cmath>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int lineReleaseKeyCtrl = 17;
constexpr RefreshFlags lineReleaseDivisionFlags =
    RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::VECTOR;
constexpr RefreshFlags lineReleaseGradationFlags =
    RefreshFlag::LAYER | RefreshFlag::NAVI | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD_R | RefreshFlag::VECTOR;

} // namespace

RefreshFlags CMangaEvent::releaseLineTools(TPaintContext* target)
{
    CMangaDocument* document = getDocument();
    if (!document || !view)
        return RefreshFlag::NONE;
    const bool shiftLatched = document->isShiftHeld() != 0;
    RefreshFlags flags;
    if (tool->isSelectPenTool() && canRedud()) {
        if (CMangaSelection* selection = document->activeSelectionMask())
            selection->outline.build(selection->mask);
        view->update(target);
    }
    if (tool->isDivTool() && !curvePointReleased) {
        // The division snaps to 45 degree steps unless Shift is latched.
        double bx = std::trunc(eventTool.moveCanvasX), by = std::trunc(eventTool.moveCanvasY);
        const double ax = std::trunc(eventTool.pressCanvasX), ay = std::trunc(eventTool.pressCanvasY);
        if (!shiftLatched)
            snapLineTo45(ax, ay, bx, by);
        {
            CWaitCursorScope wait;
            divideFrames(int32_t(ax), int32_t(ay), int32_t(std::lround(bx)), int32_t(std::lround(by)),
                         isKeyDown(lineReleaseKeyCtrl));
        }
        view->update(target);
        flags |= lineReleaseDivisionFlags;
    }
    if (tool->isGradationTool()) {
        const CMangaLayer* layer = document->getActiveLayer();
        if (canEditActiveLayer() && eventTool.pressAccepted && keysAllowTool() && !eventTool.spaceAtPress && layer
            && !layer->isVectorLayer()) {
            const double ax = std::trunc(eventTool.pressSnappedX), ay = std::trunc(eventTool.pressSnappedY);
            double bx = std::trunc(eventTool.moveSnappedX), by = std::trunc(eventTool.moveSnappedY);
            if (shiftLatched)
                snapLineTo45(ax, ay, bx, by);
            const int32_t x1 = int32_t(std::lround(bx));
            const int32_t y1 = int32_t(std::lround(by));
            // Colour choice 3 is the gradient table, which only the second form draws.
            if (redudState && redudState->gradientColorMode == 3)
                gradation2(int32_t(ax), int32_t(ay), x1, y1, nullptr);
            else
                gradation(int32_t(ax), int32_t(ay), x1, y1, nullptr);
            view->update(target);
        }
        // The gradation reports its panels whether or not it drew.
        flags |= lineReleaseGradationFlags;
    }
    return flags;
}

} // namespace tolv
