/*
 * Finishes a drag of the line-based tools when the pointer is let go. Three independent blocks
 * test the current tool: the selection pen rebuilds the selection outline, the division tool cuts
 * frames along the dragged line, and the gradation tool draws between the two ends. The line comes
 * from the press and move positions kept in the shared event state, and the refresh flags gathered
 * on the way go back to the caller.
 */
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
#include "engine/tool/manga_event_pointer.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int lineReleaseKeyCtrl = 17;
constexpr RefreshFlags lineReleaseDivisionFlags =
    RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE | RefreshFlag::VECTOR;
constexpr RefreshFlags lineReleaseGradationFlags =
    RefreshFlag::LAYER | RefreshFlag::NAVI | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD_R | RefreshFlag::VECTOR;

} // namespace

RefreshFlags CMangaEventPointer::releaseLineTools(TPaintContext* target)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.view)
        return RefreshFlag::NONE;
    // Both line blocks use this one reading with opposite meaning: the division snaps while it is
    // false, the gradation while it is true.
    const bool shiftLatched = document->isShiftHeld() != 0;
    RefreshFlags flags;
    if (state_.tool->isSelectPenTool() && owner_.canRedud()) {
        if (CMangaSelection* selection = document->activeSelectionMask())
            selection->outline.build(selection->mask);
        // The view is redrawn even when there is no selection mask to build an outline from.
        state_.view->update(target);
    }
    // Truncation goes toward zero, so 10.7 becomes 10 and -0.4 becomes 0. Only the moving end is
    // left non-const, as the snap may change it; it can then hold fractions again, which is why
    // that end is rounded below while the start is simply cast.
    if (state_.tool->isDivTool() && !state_.curvePointReleased) {
        // The division snaps to 45 degree steps unless Shift is latched.
        double bx = std::trunc(state_.eventTool.moveCanvasX), by = std::trunc(state_.eventTool.moveCanvasY);
        const double ax = std::trunc(state_.eventTool.pressCanvasX), ay = std::trunc(state_.eventTool.pressCanvasY);
        if (!shiftLatched)
            snapLineTo45(ax, ay, bx, by);
        {
            // The inner scope ends the wait cursor before the view is redrawn.
            CWaitCursorScope wait;
            owner_.divideFrames(int32_t(ax), int32_t(ay), int32_t(std::lround(bx)), int32_t(std::lround(by)),
                                isKeyDown(lineReleaseKeyCtrl));
        }
        state_.view->update(target);
        flags |= lineReleaseDivisionFlags;
    }
    if (state_.tool->isGradationTool()) {
        const CMangaLayer* layer = document->getActiveLayer();
        if (owner_.canEditActiveLayer() && state_.eventTool.pressAccepted && owner_.keysAllowTool()
            && !state_.eventTool.spaceAtPress && layer && !layer->isVectorLayer()) {
            const double ax = std::trunc(state_.eventTool.pressSnappedX),
                         ay = std::trunc(state_.eventTool.pressSnappedY);
            double bx = std::trunc(state_.eventTool.moveSnappedX), by = std::trunc(state_.eventTool.moveSnappedY);
            if (shiftLatched)
                snapLineTo45(ax, ay, bx, by);
            const int32_t x1 = int32_t(std::lround(bx));
            const int32_t y1 = int32_t(std::lround(by));
            // Colour choice 3 is the gradient table, which only the second form draws.
            if (state_.redudState && state_.redudState->gradientColorMode == 3)
                owner_.gradation2(int32_t(ax), int32_t(ay), x1, y1, nullptr);
            else
                owner_.gradation(int32_t(ax), int32_t(ay), x1, y1, nullptr);
            state_.view->update(target);
        }
        // The gradation reports its panels whether or not it drew.
        flags |= lineReleaseGradationFlags;
    }
    return flags;
}

} // namespace tolv
