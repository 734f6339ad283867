#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/image/image8.h"
#include "engine/image/quarter_turn.h"
#include "engine/mask/selection_outline.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;

// One selection of a document: an 8-bit coverage mask the size of the canvas (0 not selected,
// 255 selected, soft edges between), its reduced levels for zoomed-out display, a thumbnail and
// the outline the view draws as marching ants. Whoever changes the mask calls one of the
// refresh operations afterwards and then touch(), so the levels, the thumbnail and the change
// stamp follow the mask. Uniform tiles of the mask and the levels are kept as fill values: a
// fully selected tile costs nothing.
class CMangaSelection {
public:
    // What the last edit made of the selection.
    enum : int32_t { stateNone = 0, stateRect = 1, stateOther = 2, stateAll = 3 };

    static constexpr int32_t thumbnailSide = 50;

    CMangaSelection();
    CMangaSelection(const CMangaSelection&) = delete;
    CMangaSelection& operator=(const CMangaSelection&) = delete;

    CMangaDocument* document() const { return document_; }
    void setDocument(CMangaDocument* document) { document_ = document; }

    // Makes this selection a copy of other: document, mask, outline, levels, thumbnail and
    // state; the change stamp stays this selection's own. False when a copy could not be
    // allocated in full.
    bool assign(const CMangaSelection& other);

    // Refresh after the mask changed inside the rectangle (aligned out to whole tiles): the
    // levels and that part of the thumbnail. The answer is the thumbnail's.
    bool updateRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // The same after emptying the levels and the thumbnail: for a rectangle covering the mask.
    bool rebuildRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Every level rebuilt from the mask, then the whole thumbnail.
    bool rebuildPyramid();
    // After the mask was cleared: empty levels, thumbnail 0.
    void clearDisplay();
    // After the mask was filled with 255: levels and thumbnail all 255.
    void selectAllDisplay();

    void touch();
    bool isChanged() const { return changed_ != 0; }
    void setChanged(bool value) { changed_ = value ? 1 : 0; }
    int64_t changeTime() const { return changeTime_; }

    // Empties the mask, the levels and the outline; state none. The thumbnail is left alone.
    void clear();
    // Scales the mask to a new canvas size; levels, thumbnail and outline follow. False when the
    // mask cannot take the new size or its content cannot be kept through the resample; the
    // selection is then unchanged.
    bool resizeImage(int32_t width, int32_t height, ProgressCallback progress);
    // A new canvas of w x h whose top-left lies at (x, y) of the old one, without scaling: the
    // mask moves by (-x, -y) and what falls outside is dropped. False as resizeImage.
    bool resizeCanvas(int32_t x, int32_t y, int32_t w, int32_t h);
    // The mask turned or flipped with the canvas; uniform tiles fold back into fills, and the
    // levels, thumbnail and outline follow.
    bool turn(TQuarterTurn turn, ProgressCallback progress);

    // Sizes the thumbnail to the largest rectangle with the mask's aspect in 50 x 50 (at least
    // 1 x 1); its content is not redrawn.
    void sizeThumbnail();
    // Redraws the part of the thumbnail that shows the mask rectangle (nearest sampling).
    bool updateThumbnailRect(int32_t x, int32_t y, int32_t w, int32_t h);
    bool updateThumbnail();
    void clearThumbnail();
    const CImage8& thumbnail() const { return thumbnail_; }

    // Something is selected: the outline has an edge or the mask holds any coverage. The one test
    // of every command that needs a selection.
    bool isPresent() const { return !outline.edges.empty() || mask.hasContent(); }

    // Bytes of the allocated tiles of the mask and of the levels (16384 each).
    int64_t memoryUsage() const;

    CImageTile<CImage8> mask;
    // Level 0 is the mask.
    CImagePyramid<CImage8> pyramid{&mask};
    CMangaSelectionOutline outline;
    int32_t selectState = stateNone;

private:
    // Folds the level tiles that came out uniform under a rectangle of the mask into fills.
    void collapseLevelsIn(const TRect& rect);
    // Rebuilds levels, thumbnail and outline after the mask got a new size.
    bool refreshAfterResize();

    CMangaDocument* document_ = nullptr;
    CImage8 thumbnail_;
    uint8_t changed_ = 0;
    int64_t changeTime_ = 0;
};

} // namespace tolv
