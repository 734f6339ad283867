#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image_view.h"
#include "engine/layerlist/layer_list_action.h"
#include "engine/layerlist/layer_list_geometry.h"
#include "engine/page/refresh_flag.h"

class QPainter;

namespace tolv {

class CMangaDocument;
class CMangaLayer;
class CMangaUndo;
class CMangaView;
class IListScroll;

// The layer panel's engine side: the current document's layers as rows in an image the size of the
// panel in device pixels. A press, move or release turns into document changes (visibility,
// multi-selection, the active layer, folders opened and closed, layers reordered by drag) or into
// an action the panel carries out. It keeps no copy of the layers: every call takes the current
// canvas's view (null without a canvas) and reads the rows from its document. GUI thread only.
class LayerListView {
public:
    // Mouse buttons as the panel passes them.
    static constexpr int32_t leftButton = 1;
    static constexpr int32_t rightButton = 2;
    // The panel sends a move here when the pointer leaves it: no row is hovered.
    static constexpr int32_t pointerGone = 99999;

    enum class Icon { lock, draft, clipArrow, folderOpen, folderClosed, edgeEffect, count };

    LayerListView();

    void attachScrollBar(IListScroll* bar) { scrollBar_ = bar; }
    // The image becomes width x height device pixels at the ratio; the scroll range follows the
    // view's shown rows.
    void resize(const CMangaView* view, int32_t width, int32_t height, double ratio);
    // A copy of the image scaled to w x h device pixels (w, h <= 0: the image's size times the ratio).
    void setIcon(Icon icon, const CImage32& image, int32_t w, int32_t h);
    // Not owned; null for none.
    void setGearIcon(const CImage32* gear) { gear_ = gear; }

    // Each returns refresh flags. Positions are device pixels of the panel.
    RefreshFlags mousePress(LayerListAction& action, CMangaView* view, int32_t x, int32_t y, int32_t button);
    RefreshFlags mouseMove(CMangaView* view, int32_t x, int32_t y);
    RefreshFlags mouseRelease(CMangaView* view, CMangaUndo* history, int32_t x, LayerListAction& action);

    // The thumbnail highlight that shows which layer a Ctrl press would select from.
    void updateCtrlTarget(const CMangaView* view, int32_t row, int32_t x);
    void refreshCtrlTarget(const CMangaView* view) { updateCtrlTarget(view, rowAtPointer(view), pointerX_); }
    void clearCtrlTarget() { ctrlTarget_ = -1; }

    // Paints the rows into the image and draws it with the painter at (0, 0); a null painter only
    // paints.
    void render(QPainter* painter, const CMangaView* view);

    // The shown row (a position counted from the bottom-most shown layer) under the last pointer
    // position; -1 outside the image or below the last row.
    int32_t rowAtPointer(const CMangaView* view) const;
    // The layer index at a shown position; -1 outside.
    int32_t layerOfRow(const CMangaView* view, int32_t row) const;
    int32_t rowIndent(const CMangaView* view, int32_t row) const;
    // The place a dragged layer would go: a slot between rows (0..n, n the top) or a folder row to
    // drop into; -1 without a drag or outside the list.
    int32_t dropSlotAtPointer(const CMangaView* view, bool& intoFolder) const;

    double devicePixelRatio() const { return image_.devicePixelRatio(); }
    const LayerListGeometry& geometry() const { return geometry_; }
    int32_t scrollOffset() const;
    int32_t gearX() const;
    int32_t gearTop() const;
    bool isDropIndicatorShown() const { return dropIndicatorShown_; }
    bool hasDragSource() const { return dragSource_ >= 0; }
    int32_t dragSource() const { return dragSource_; }
    int32_t hoveredRow() const { return hoveredRow_; }
    int32_t ctrlTarget() const { return ctrlTarget_; }
    const CImageView& image() const { return image_; }

private:
    struct ShownRows {
        std::vector<CMangaLayer*> layers;
        std::vector<int32_t> indices;
        int32_t count() const { return int32_t(indices.size()); }
    };
    // Where a release at the pointer would put the dragged layer.
    struct DropTarget {
        int32_t index = -1; // the drop position handed to the view
        int32_t folderId = -1;
        bool intoFolder = false;
        bool allowed = false; // performed on release
    };

    static ShownRows shownRows(const CMangaView* view);
    int32_t rowAtY(const ShownRows& rows, int32_t y) const;
    int32_t rowIndent(const CMangaView* view, const ShownRows& rows, int32_t row) const;
    int32_t dropSlot(const ShownRows& rows, bool& intoFolder) const;
    DropTarget dropTarget(const CMangaView* view, const ShownRows& rows) const;
    // False for a drag of less than half a row; noOp tells a legal drop that changes nothing.
    bool canDropAt(const CMangaView* view, int32_t target, bool& noOp) const;
    // The left press on a row; lockColumn tells a press in the lock column, which changes nothing.
    RefreshFlags pressLeft(LayerListAction& action, CMangaView* view, const ShownRows& rows, int32_t row,
                           bool& lockColumn);

    // The whole rebuilds a file read left owed, run for the layers of the rows in view: their
    // thumbnails are drawn by it.
    void settleShownThumbnails(const ShownRows& rows) const;
    // Painting, one step per part of a row.
    void renderRow(QPainter& text, CImageView& rowImage, const CMangaView* view, const ShownRows& rows, int32_t row,
                   int32_t hoverZone, bool dropShown);
    void drawThumbnail(CImage32& rowImage, const CMangaLayer& layer, int32_t cellX);
    void drawRightTexts(QPainter& text, CImage32& rowImage, const CMangaLayer& layer, int32_t indent, int32_t margin);
    void drawDropIndicator(int32_t slot, bool intoFolder, int32_t rowCount);

    CImageView image_;
    LayerListGeometry geometry_;
    IListScroll* scrollBar_ = nullptr;
    CImage32 icons_[int32_t(Icon::count)];
    const CImage32* gear_ = nullptr;

    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
    bool dragArmed_ = false;
    int32_t dragSource_ = -1;
    int32_t deferredActivation_ = -1;
    int32_t hoveredRow_ = -1;
    bool dropIndicatorShown_ = false;
    int32_t ctrlTarget_ = -1;
    // A press on an eye flips the layers the pointer then sweeps over, each once, to the opposite
    // of what it showed at the press.
    bool eyeDrag_ = false;
    std::vector<bool> visibleAtPress_;
    std::vector<bool> flippedInDrag_;
};

} // namespace tolv
