/*
 * Turns pointer positions over the layer panel into rows, and presses, moves and releases into
 * layer changes or an action for the caller. Each handler lists the shown rows afresh; row 0 is
 * the lowest on screen while pixels count from the top, so rowAtY and dropSlot reverse the order.
 * mouseMove has to come first, because mousePress and mouseRelease find their row from the last
 * move's y. A left press may start a layer drag or an eye sweep; later moves extend the sweep, and
 * mouseRelease performs the drop and ends both.
 */
#include "engine/layerlist/layer_list_view.h"

#include <cstdlib>

#include "engine/base/key_state.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/uiview/list_scroll.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// A press that changed what is selected: the list, the layer images and the property bar.
constexpr RefreshFlags selectionPressFlags = RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::LAYER_IMAGE;
// Every press ends with the list and the canvas drawn again.
constexpr RefreshFlags everyPressFlags = RefreshFlag::LAYER | RefreshFlag::LAYER_IMAGE | RefreshFlag::CHILD;
constexpr RefreshFlags visibilityPressFlags = RefreshFlag::VISIBILITY | RefreshFlag::NAVI_R;
// mousePress adds everyPressFlags to its result, but mouseMove returns these flags alone, so CHILD
// has to be named here.
constexpr RefreshFlags visibilitySweepFlags = RefreshFlag::CHILD | RefreshFlag::NAVI_R;

// Where the gear sits left of the image's right edge.
constexpr int32_t gearRightMargin = 4;

} // namespace

LayerListView::LayerListView() = default;

void LayerListView::resize(const CMangaView* view, int32_t width, int32_t height, double ratio)
{
    image_.setDevicePixelRatio(ratio);
    image_.resize(width, height);
    geometry_ = LayerListGeometry(ratio);
    // The bar counts in logical pixels, so the device height is divided by the ratio: 900 at ratio
    // 1.5 gives a page of 600. scrollOffset multiplies back.
    if (scrollBar_)
        scrollBar_->setScrollRange(shownRows(view).count(), LayerListGeometry::rowPitch, int32_t(height / ratio));
}

void LayerListView::setIcon(Icon icon, const CImage32& source, int32_t w, int32_t h)
{
    CImage32& target = icons_[int32_t(icon)];
    const double s = devicePixelRatio();
    if (w <= 0 || h <= 0) {
        w = LayerListGeometry::scaled(source.width, s);
        h = LayerListGeometry::scaled(source.height, s);
    }
    if (source.width == w && source.height == h) {
        target.copyFrom(source);
        return;
    }
    target.resize(w, h);
    target.stretchRectFrom(source, 0, 0, w, h, 1, nullptr);
}

int32_t LayerListView::scrollOffset() const
{
    return scrollBar_ ? int32_t(devicePixelRatio() * scrollBar_->value()) : 0;
}

int32_t LayerListView::gearX() const
{
    // Without a gear this is 0, which would match any x in the panel, so mouseRelease tests gear_
    // before comparing.
    return gear_ ? image_.width - gear_->width - gearRightMargin : 0;
}

int32_t LayerListView::gearTop() const
{
    return geometry_.rowHeight / 2 - (gear_ ? gear_->height : 0) / 2 + 1;
}

// The two lists run in parallel: entry i of each belongs to shown row i, and indices[i] is that
// layer's index in the document, which differs from i once a layer below is hidden. Without a
// document both stay empty and row lookups give -1.
LayerListView::ShownRows LayerListView::shownRows(const CMangaView* view)
{
    ShownRows rows;
    if (view && view->document)
        view->document->listShownLayers(rows.layers, rows.indices);
    return rows;
}

int32_t LayerListView::rowAtY(const ShownRows& rows, int32_t y) const
{
    // A slightly negative y must be refused here, since integer division rounds towards zero and
    // would report the top row.
    if (y < 0 || y >= image_.height || geometry_.rowHeight <= 0)
        return -1;
    // With 5 rows of height 40 and no scrolling, y = 50 is 1 row from the top, which is row 3.
    const int32_t fromTop = (y + scrollOffset()) / geometry_.rowHeight;
    const int32_t n = rows.count();
    return fromTop < n ? n - 1 - fromTop : -1;
}

int32_t LayerListView::rowAtPointer(const CMangaView* view) const
{
    return rowAtY(shownRows(view), pointerY_);
}

int32_t LayerListView::layerOfRow(const CMangaView* view, int32_t row) const
{
    const ShownRows rows = shownRows(view);
    return row >= 0 && row < rows.count() ? rows.indices[size_t(row)] : -1;
}

int32_t LayerListView::rowIndent(const CMangaView* view, int32_t row) const
{
    return rowIndent(view, shownRows(view), row);
}

int32_t LayerListView::rowIndent(const CMangaView* view, const ShownRows& rows, int32_t row) const
{
    if (!view || !view->document || row < 0 || row >= rows.count())
        return 0;
    bool clipped = false;
    const int32_t depth = view->document->getLayerDepthAndClip(rows.indices[size_t(row)], clipped);
    return depth * geometry_.depthIndent + (clipped ? geometry_.clipIndent : 0);
}

// Splits the row under the pointer into thirds. With 5 rows of height 60 and no scrolling, y = 70
// is 10 pixels into row 3 and gives slot 4, above it; y = 110 is 50 pixels in and gives slot 3,
// below it.
int32_t LayerListView::dropSlot(const ShownRows& rows, bool& intoFolder) const
{
    intoFolder = false;
    const int32_t h = geometry_.rowHeight;
    if (dragSource_ < 0 || pointerY_ < 0 || pointerY_ >= image_.height || h <= 0)
        return -1;
    const int32_t a = (pointerY_ + scrollOffset()) / h;
    const int32_t off = (pointerY_ + scrollOffset()) % h;
    const int32_t n = rows.count();
    // Anywhere in the empty area below the last row is the bottom of the list.
    if (a >= n)
        return 0;
    if (off < h / 3)
        return n - a;
    if (off > (h / 3) * 2)
        return n - a - 1;
    // The middle third names the row itself. On a layer that is no folder this is the same slot as
    // the lower third.
    const int32_t slot = n - a - 1;
    intoFolder = rows.layers[size_t(slot)]->isFolder();
    return slot;
}

int32_t LayerListView::dropSlotAtPointer(const CMangaView* view, bool& intoFolder) const
{
    return dropSlot(shownRows(view), intoFolder);
}

bool LayerListView::canDropAt(const CMangaView* view, int32_t target, bool& noOp) const
{
    // Set before the distance test, so a drag that is too short also counts as changing nothing
    // and dropTarget refuses it even over a folder.
    noOp = true;
    if (std::abs(pointerY_ - pressY_) < geometry_.rowHeight / 2)
        return false;
    return view->document->canMoveLayer(target, dragSource_, noOp);
}

LayerListView::DropTarget LayerListView::dropTarget(const CMangaView* view, const ShownRows& rows) const
{
    DropTarget drop;
    if (!view || !view->document)
        return drop;
    const int32_t p = dropSlot(rows, drop.intoFolder);
    if (p < 0)
        return drop;
    const CMangaDocument& document = *view->document;
    const int32_t n = rows.count();
    // Slots count shown rows, but the document wants a layer index, and the slot above the top row
    // has no row to take one from.
    int32_t t = p == n ? document.layers.count() : rows.indices[size_t(p)];
    // A drop between rows never lands among a closed folder's hidden content.
    const CMangaLayer* atTarget = document.getLayer(t);
    if (!drop.intoFolder && atTarget && atTarget->isFolder() && !atTarget->isFolderOpen())
        t = p == 0 ? 0 : rows.indices[size_t(p - 1)] + 1;
    drop.index = t;
    if (drop.intoFolder)
        drop.folderId = document.getLayer(t)->id;
    bool noOp = true;
    const bool allowed = canDropAt(view, t, noOp);
    // A folder drop overrides a refusal from canDropAt, but not a move that changes nothing.
    drop.allowed = (allowed || drop.intoFolder) && !noOp;
    return drop;
}

RefreshFlags LayerListView::mousePress(LayerListAction& action, CMangaView* view, int32_t x, int32_t y, int32_t button)
{
    action = LayerListAction();
    pressX_ = x;
    pressY_ = y;
    RefreshFlags flags;
    const ShownRows rows = shownRows(view);
    // The row comes from the last mouseMove; the y given here only serves as the start for the
    // drag distance.
    const int32_t row = rowAtY(rows, pointerY_);
    CMangaDocument* document = view ? view->document : nullptr;
    if (document && row >= 0) {
        if (button == leftButton) {
            bool lockColumn = false;
            flags |= pressLeft(action, view, rows, row, lockColumn);
            // The lock column answers at once: nothing changed, nothing to draw again.
            if (lockColumn)
                return flags;
        } else if (button == rightButton && document->layers.countSelected() == 1) {
            // With several layers selected a right press leaves the selection as it is; with one,
            // it activates the row under the pointer.
            const CWaitCursorScope wait;
            document->setActiveLayer(rows.indices[size_t(row)]);
        }
    }
    flags |= everyPressFlags;
    if (document && document->getAnimation().enabled)
        flags |= RefreshFlag::NAVI_R;
    // Runs after the changes above so that the image already shows them when the caller acts on
    // the flags.
    render(nullptr, view);
    return flags;
}

RefreshFlags LayerListView::pressLeft(LayerListAction& action, CMangaView* view, const ShownRows& rows, int32_t row,
                                      bool& lockColumn)
{
    CMangaDocument& document = *view->document;
    const int32_t d = rows.indices[size_t(row)];
    CMangaLayer& layer = *rows.layers[size_t(row)];
    const LayerListGeometry& g = geometry_;
    // Measured from the row's own indent, so the eye and lock columns move right with nested
    // layers; a press in the indent itself is negative.
    const int32_t x = pressX_ - rowIndent(view, rows, row);
    RefreshFlags flags;

    // Alt turns the eye and lock columns into ordinary row body, so presses there select instead
    // of changing visibility.
    if (x < 0 || x >= g.eyeColumnWidth + g.lockColumnWidth || isKeyDown(keyCodeAlt)) {
        if (layer.isFolder() && noModifierKeys() && x < g.eyeColumnWidth + g.lockColumnWidth + g.folderIconWidth) {
            layer.setFolderOpen(!layer.isFolderOpen());
            const CWaitCursorScope wait;
            document.setActiveLayer(d);
            flags |= RefreshFlag::LAYER_R;
        } else if (onlyShiftKey()) {
            action.kind = LayerListActionKind::selectRange;
            action.layer = d;
            flags |= selectionPressFlags;
        } else if (onlyCtrlKey()) {
            action.kind = LayerListActionKind::toggleSelected;
            action.layer = d;
            flags |= selectionPressFlags;
        } else if (noModifierKeys()) {
            const int32_t selected = document.layers.countSelected();
            // Pressing the only selected layer when it is already active skips the activation, yet
            // still arms the drag below.
            if (selected > 1 || d != document.getActiveIndex()) {
                const CWaitCursorScope wait;
                deferredActivation_ = -1;
                // Pressing one of several selected layers waits for the release, so that a drag
                // moves the whole selection.
                if (selected == 1 || !document.layers.isSelected(d))
                    document.setActiveLayer(d);
                else
                    deferredActivation_ = d;
            }
            dragSource_ = d;
            dragArmed_ = true;
        }
        // Comes last because it replaces the kind chosen above: Ctrl on a thumbnail first gives
        // toggleSelected, then selectFromOpacity. The row was stored by an earlier move, so it is
        // checked against the current count.
        if (ctrlTarget_ >= 0 && ctrlTarget_ < rows.count()) {
            action.target = rows.indices[size_t(ctrlTarget_)];
            action.kind =
                isKeyDown(keyCodeShift) ? LayerListActionKind::addFromOpacity : LayerListActionKind::selectFromOpacity;
            flags |= selectionPressFlags;
        }
        return flags;
    }
    if (x >= g.eyeColumnWidth) {
        lockColumn = true;
        return selectionPressFlags;
    }

    // Shift flips the other layers of the whole document, including those in closed folders, keeps
    // the pressed one as it is and starts no sweep.
    if (isKeyDown(keyCodeShift)) {
        for (int32_t i = 0; i < document.layers.count(); ++i) {
            if (i != d) {
                CMangaLayer* other = document.getLayer(i);
                other->attributes.visible = other->attributes.visible ? 0 : 1;
            }
        }
    } else {
        const int32_t n = document.layers.count();
        // Both lists are indexed by document layer, not by row, so scrolling during the sweep does
        // not upset them.
        visibleAtPress_.assign(size_t(n), false);
        flippedInDrag_.assign(size_t(n), false);
        for (int32_t i = 0; i < n; ++i)
            visibleAtPress_[size_t(i)] = document.getLayer(i)->attributes.visible != 0;
        // Marked as done, so sweeping back over the pressed layer does not flip it again.
        flippedInDrag_[size_t(d)] = true;
        eyeDrag_ = true;
        layer.attributes.visible = layer.attributes.visible ? 0 : 1;
        document.setModified();
    }
    document.invalidateComposite();
    return flags | visibilityPressFlags;
}

RefreshFlags LayerListView::mouseMove(CMangaView* view, int32_t x, int32_t y)
{
    // Stored before anything else, since the row and drop lookups of later calls read these.
    pointerX_ = x;
    pointerY_ = y;
    const ShownRows rows = shownRows(view);
    hoveredRow_ = rowAtY(rows, y);
    RefreshFlags flags;
    if (eyeDrag_ && hoveredRow_ >= 0 && view && view->document) {
        const int32_t i = rows.indices[size_t(hoveredRow_)];
        // The size test covers layers added since the press, which have no recorded state.
        if (i < int32_t(flippedInDrag_.size()) && !flippedInDrag_[size_t(i)]) {
            rows.layers[size_t(hoveredRow_)]->attributes.visible = visibleAtPress_[size_t(i)] ? 0 : 1;
            flippedInDrag_[size_t(i)] = true;
            // The composite behind the canvas holds the old visibility until told.
            view->document->invalidateComposite();
            flags = visibilitySweepFlags;
        }
    }
    updateCtrlTarget(view, hoveredRow_, x);
    return flags;
}

void LayerListView::updateCtrlTarget(const CMangaView* view, int32_t row, int32_t x)
{
    ctrlTarget_ = -1;
    if (!isKeyDown(keyCodeControl) || row == -1)
        return;
    // The thumbnail cell is a square as wide as the row is high, right after the eye and lock
    // columns.
    const int32_t left = rowIndent(view, row) + geometry_.eyeColumnWidth + geometry_.lockColumnWidth;
    if (x >= left && x < left + geometry_.rowHeight)
        ctrlTarget_ = row;
}

RefreshFlags LayerListView::mouseRelease(CMangaView* view, CMangaUndo* history, int32_t x, LayerListAction& action)
{
    RefreshFlags flags;
    const ShownRows rows = shownRows(view);
    // Must be worked out before the drag state is cleared below, as dropSlot gives -1 without a
    // drag source.
    const DropTarget drop = dropTarget(view, rows);
    bool intoFolder = false;
    if (dropSlot(rows, intoFolder) >= 0) {
        // A real drop leaves the multi-selection alone. If the drop is refused, as after a plain
        // click, the activation put off by pressLeft happens now and the pressed layer becomes
        // active.
        if (drop.allowed && history)
            flags = view->dropLayers(*history, drop.index, dragSource_, drop.folderId);
        else if (deferredActivation_ >= 0)
            view->document->setActiveLayer(deferredActivation_);
    }
    if (gear_ && x >= gearX()) {
        const int32_t row = rowAtY(rows, pointerY_);
        if (row >= 0) {
            action.kind = LayerListActionKind::openProperties;
            action.layer = rows.indices[size_t(row)];
        }
    }
    dragSource_ = -1;
    deferredActivation_ = -1;
    dragArmed_ = false;
    eyeDrag_ = false;
    return flags;
}

} // namespace tolv
