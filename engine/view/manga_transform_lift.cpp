/*
 * Lifts the active layer's pixels, or those under the selection, into a floating image, and later
 * merges them back or undoes the lift. The begin methods go through liftLayer, which resets the
 * placement, finds the rectangle and hands over to the pixel layer or the folder path. Those paths
 * fill the floating image and its backup and, on a cut, erase the source. commitMove blends the
 * floating image in at a rounded offset, while cancel writes the saved pixels back; both finish
 * with clear, so the backups last for one lift. At the lift, x and y are document pixels,
 * moveOriginX and moveOriginY layer pixels.
 */
#include "engine/view/manga_transform.h"

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/mask/mask_block_erase.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/stroke_transfer.h"
#include "engine/tileops/tile_span_copy.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/view/manga_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tolv {

namespace {

using TLiftParam8 = CImageTile<CImage8>::Params;

// Members other than op keep the defaults of the type, so callers choose just the paste mode.
TLiftParam8 liftParam8(PasteOp op)
{
    TLiftParam8 p;
    p.op = op;
    return p;
}

TLayerBlend liftBlend32(PasteOp op)
{
    TLayerBlend b;
    b.op = op;
    return b;
}

// The kind's pixels under the selection taken out of a layer, the mask placed at minus the layer
// offset (a mask pixel of the document lies there in layer pixels). Answers the layer area that
// may have changed.
TRect liftEraseSelected(CMangaLayer& layer, CImageTile<CImage8>& mask)
{
    // With a layer offset of 30, document pixel 100 is layer pixel 70, so the mask's pixel 0 goes
    // to -30.
    const int32_t mx = -layer.attributes.ofsx;
    const int32_t my = -layer.attributes.ofsy;
    if (layer.kind == CMangaLayer::kind32) {
        // The block erase reports the area it touched, which can be much smaller than the mask and
        // keeps the later level update small.
        TRect touched;
        eraseByMaskBlocks32(liftBlend32(PASTE_ERASE_ALPHA), layer.image32, mx, my, mask,
                            TRect(0, 0, layer.image32.width(), layer.image32.height()), &touched);
        return touched;
    }
    if (layer.kind == CMangaLayer::kind8)
        layer.image8.blendRect(liftParam8(PASTE_ERASE), mx, my, mask, 0, 0, mask.width(), mask.height());
    else if (layer.kind == CMangaLayer::kind1)
        blendTiles8(liftParam8(PASTE_ERASE), layer.image1, mx, my, mask, 0, 0, mask.width(), mask.height());
    // The 8 and 1 bit blends report no area, so the whole mask rectangle is answered; it may reach
    // outside the layer, and liftPixelLayer intersects it with the lifted rectangle.
    return TRect(mx, my, mask.width(), mask.height());
}

// Pixels moved between the layer and the floating images tile to tile; images of another tile
// side (none a lift makes) through the row buffers.
template <class TileImage>
void liftCopyRect(CImageTile<TileImage>& target, int32_t dx, int32_t dy, CImageTile<TileImage>& source, int32_t sx,
                  int32_t sy, int32_t w, int32_t h)
{
    if (target.tileBits() == source.tileBits())
        copyTileSpans(target, dx, dy, source, sx, sy, w, h);
    else
        target.copyRect(dx, dy, source, sx, sy, w, h);
}

// The lifted pixels copied back into the layer at (lx, ly): each slot of the floating image from
// the backup where it holds the slot, else from the floating image; a run of slots of one source
// along a slot row in one copy.
void liftRestoreSlots32(CImageTile<CImage32>& target, int32_t lx, int32_t ly, CImageTile<CImage32>& lifted,
                        CImageTile<CImage32>& backup, const std::vector<uint8_t>& held)
{
    // Slots that were not saved still hold the layer's original pixels in the floating image, so
    // the two images together make up the full original. For a slot row flagged 0 0 1 1 1 0 this
    // makes three copies: columns 0 to 1 from lifted, 2 to 4 from backup, 5 from lifted.
    const int32_t side = lifted.tileWidth();
    const int32_t cols = lifted.tilesX();
    for (int32_t row = 0; row < lifted.tilesY(); ++row) {
        const int32_t y0 = row * side;
        const int32_t rows = std::min(side, lifted.height() - y0);
        for (int32_t col = 0; col < cols;) {
            const uint8_t fromBackup = held[size_t(row) * size_t(cols) + size_t(col)];
            int32_t end = col + 1;
            while (end < cols && held[size_t(row) * size_t(cols) + size_t(end)] == fromBackup)
                ++end;
            const int32_t x0 = col * side;
            // The last slot may be partly outside the image. With a side of 64 and a width of 150,
            // column 2 starts at 128 and copies 22 pixels, not 64.
            liftCopyRect(target, lx + x0, ly + y0, fromBackup ? backup : lifted, x0, y0,
                         std::min(end * side, lifted.width()) - x0, rows);
            col = end;
        }
    }
}

// Clears the one image that the layer's kind uses; a layer of another kind, such as a folder, is
// left as it is.
void liftEmptyLayer(CMangaLayer& layer)
{
    if (layer.kind == CMangaLayer::kind32)
        layer.image32.clear();
    else if (layer.kind == CMangaLayer::kind8)
        layer.image8.clear();
    else if (layer.kind == CMangaLayer::kind1)
        layer.image1.clear();
}

} // namespace

// Answers the rectangle to lift in document pixels. A selection wins over the layer's own content;
// a folder gives the union of its shown, unlocked pixel layers. The result stays a default
// rectangle when a folder has no document or nothing in it qualifies.
TRect CMangaTransform::liftBounds(CMangaLayer& layer, CMangaSelection* selection, bool hasSelection) const
{
    TRect rect;
    if (hasSelection) {
        rect = selection->mask.getContentBounds();
    } else if (layer.isFolder()) {
        CMangaDocument* document = layer.document;
        const int32_t folderIndex = document ? document->indexOfLayerId(layer.id) : -1;
        if (folderIndex >= 0)
            for (int32_t i : document->getFolderContents(folderIndex)) {
                CMangaLayer* inner = document->getLayer(i);
                if (!inner || !inner->isPixelKind() || !document->isLayerShown(i) || document->isLayerLocked(i))
                    continue;
                TRect bounds = inner->getContentBounds();
                // Tested before the offset is added, so an empty layer cannot pull the union
                // towards its offset.
                if (bounds.isNull())
                    continue;
                bounds.x += inner->attributes.ofsx;
                bounds.y += inner->attributes.ofsy;
                rect.unite(bounds);
            }
    } else {
        // Content bounds are in layer pixels; adding the offset turns them into document pixels,
        // as the mask bounds already are.
        rect = layer.getContentBounds();
        if (!rect.isNull()) {
            rect.x += layer.attributes.ofsx;
            rect.y += layer.attributes.ofsy;
        }
    }
    return rect;
}

// Common start of a move, transform or mesh. The placement goes back to neutral and the kept
// levels are dropped even when layer is null, so nothing of an earlier placement carries over. The
// images themselves are not freed here; clear does that.
void CMangaTransform::liftLayer(CMangaLayer* layer, CMangaSelection* selection, bool cutPixels, bool grow)
{
    cut = cutPixels ? 1 : 0;
    translateX = translateY = 0.0;
    angle = 0.0;
    scaleX = scaleY = 1.0;
    flip = 0;
    mode = modeNormal;
    moveOffsetX = moveOffsetY = 0.0;
    keptLevels.clear();
    if (!layer)
        return;
    // A selection without content counts as no selection, and the whole layer content is lifted.
    const bool hasSelection = selection && selection->mask.hasContent();
    TRect rect = liftBounds(*layer, selection, hasSelection);
    // One extra pixel on each side: a content rectangle of 50 by 50 at (10, 10) becomes 52 by 52
    // at (9, 9).
    if (grow)
        rect.inflate(1, 1);
    x = rect.x;
    y = rect.y;
    w = rect.w;
    h = rect.h;
    // The lift's corner in layer pixels, later the base for both commitMove and restoreOriginal. A
    // corner at document x 120 on a layer with offset 100 gives 20.
    moveOriginX = double(x - layer->attributes.ofsx);
    moveOriginY = double(y - layer->attributes.ofsy);
    if (layer->isFolder())
        liftFolder(*layer, selection, hasSelection);
    else if (layer->isPixelKind())
        liftPixelLayer(*layer, selection, hasSelection);
}

// Copies the rectangle into the floating image, clears what lies outside the mask there, and on a
// cut removes the same pixels from the layer. If the floating image can't be resized it returns
// before the layer is changed.
void CMangaTransform::liftPixelLayer(CMangaLayer& layer, CMangaSelection* selection, bool hasSelection)
{
    const int32_t lx = x - layer.attributes.ofsx;
    const int32_t ly = y - layer.attributes.ofsy;
    CImageTile<CImage8>* mask = hasSelection ? &selection->mask : nullptr;
    // Taken before anything below changes the layer.
    keptLevels.keep(layer, TRect(lx, ly, w, h));
    // Flags from an earlier lift would describe slots of another floating image.
    backupHeld.clear();
    if (layer.kind == CMangaLayer::kind32) {
        if (!image32.resize(w, h))
            return;
        // Assigned, not or-ed in, so just this kind's levels are pending. Building them is left to
        // prepareLevels.
        levelsPending = pendingLevels32;
        liftCopyRect(image32, 0, 0, layer.image32, lx, ly, w, h);
        // Only the slots the masking is about to change are saved as they were.
        backup32.resize(w, h);
        backupHeld.assign(size_t(image32.tilesX()) * size_t(image32.tilesY()), 0);
        // Runs on a block before it is masked and copies the tiles it overlaps into the backup.
        // The flag keeps a second block in the same tile from overwriting the saved pixels with
        // partly erased ones. The last pixel is block.x + block.w - 1: with 64 pixel tiles, a
        // block from 0 with width 64 stays in column 0, while one from 60 with width 10 covers
        // columns 0 and 1.
        const auto save = [this](const TRect& block) {
            const int32_t bits = image32.tileBits();
            for (int32_t row = block.y >> bits; row <= (block.y + block.h - 1) >> bits; ++row)
                for (int32_t col = block.x >> bits; col <= (block.x + block.w - 1) >> bits; ++col) {
                    uint8_t& held = backupHeld[size_t(row) * size_t(image32.tilesX()) + size_t(col)];
                    if (!held)
                        backup32.copyTile(col, row, image32);
                    held = 1;
                }
        };
        // The floating image's pixel 0 is document pixel x, so the mask is shifted by -x and -y:
        // with x at 120, mask pixel 120 falls on floating pixel 0.
        if (mask)
            eraseByMaskBlocks32(liftBlend32(PASTE_ERASE_ALPHA_OUTSIDE), image32, -x, -y, *mask, TRect(0, 0, w, h),
                                nullptr, save);
        // Without a mask the whole rectangle leaves the layer. The masked cut waits until after
        // the kind branches, where one call serves the three kinds.
        if (cut && !mask)
            layer.image32.fillRect(lx, ly, w, h, 0u);
    } else if (layer.kind == CMangaLayer::kind8) {
        if (!image8.resize(w, h))
            return;
        levelsPending = pendingLevels8;
        liftCopyRect(image8, 0, 0, layer.image8, lx, ly, w, h);
        // The full copy has to come before the masking, which would otherwise remove pixels that
        // cancel needs.
        backup8.copyFrom(image8);
        if (mask)
            image8.blendRect(liftParam8(PASTE_ERASE_OUTSIDE), -x, -y, *mask, 0, 0, mask->width(), mask->height());
        if (cut && !mask)
            layer.image8.fillRect(lx, ly, w, h, uint8_t(0));
    } else {
        if (!image1.resize(w, h))
            return;
        levelsPending = pendingLevels1;
        image1.copyRect(0, 0, layer.image1, lx, ly, w, h);
        backup1.copyFrom(image1);
        if (mask)
            blendTiles8(liftParam8(PASTE_ERASE_OUTSIDE), image1, -x, -y, *mask, 0, 0, mask->width(), mask->height());
        if (cut && !mask)
            layer.image1.fillRect(lx, ly, w, h, uint8_t(0));
    }
    // Under a selection only the erased blocks need their levels redrawn.
    TRect dirty(lx, ly, w, h);
    if (cut && mask)
        intersectRect(dirty, dirty, liftEraseSelected(layer, *mask));
    // A lift that doesn't cut has left the layer unchanged, so its levels still match.
    if (cut && dirty.w > 0 && dirty.h > 0)
        layer.updatePyramidRect(dirty.x, dirty.y, dirty.w, dirty.h);
}

// Lifts a folder as one 32 bit picture. Its layers can't be rebuilt from that picture, so on a cut
// each layer found in the folder's range is copied whole into folderCopies before its pixels are
// erased, and restoreOriginal works from those copies.
void CMangaTransform::liftFolder(CMangaLayer& folder, CMangaSelection* selection, bool hasSelection)
{
    folderCopies.clear();
    CMangaDocument* document = folder.document;
    if (!document)
        return;
    CImageTile<CImage32> whole;
    renderFolderRasterToTiles(*document, whole, folder);
    if (!image32.resize(w, h))
        return;
    // The rendered raster is in document pixels, so x and y address it directly, with no layer
    // offset.
    image32.copyRect(0, 0, whole, x, y, w, h);
    backup32.copyFrom(image32);
    if (hasSelection)
        eraseByMaskBlocks32(liftBlend32(PASTE_ERASE_ALPHA_OUTSIDE), image32, -x, -y, selection->mask,
                            TRect(0, 0, w, h));
    levelsPending = pendingLevels32;
    if (!cut)
        return;
    // The -1 stands for no range found; the test below then leaves the layers untouched.
    int32_t first = -1;
    int32_t last = document->indexOfLayerId(folder.id);
    if (!document->getFolderRange(last, first, last) || first < 0)
        return;
    for (int32_t i = first; i <= last; ++i) {
        CMangaLayer* layer = document->getLayer(i);
        if (!layer)
            continue;
        // Non-pixel entries get a record as well, which restoreOriginal passes over because their
        // kind has no image to copy back.
        TFolderCopy& copy = *folderCopies.emplace_back(std::make_unique<TFolderCopy>());
        copy.layerId = layer->id;
        copy.kind = layer->kind;
        copy.image32.copyFrom(layer->image32);
        copy.image8.copyFrom(layer->image8);
        copy.image1.copyFrom(layer->image1);
        if (!layer->isPixelKind())
            continue;
        if (hasSelection)
            liftEraseSelected(*layer, selection->mask);
        else
            liftEmptyLayer(*layer);
        // The lifted rectangle is moved into this layer's own pixels, since offsets can differ
        // within a folder.
        layer->updatePyramidRect(x - layer->attributes.ofsx, y - layer->attributes.ofsy, w, h);
    }
}

// Lifts without the extra border, as a move shifts pixels by whole steps and does not resample
// them. The pixels are cut from the layer or just copied, as the caller asks.
void CMangaTransform::beginMove(bool cutPixels)
{
    CMangaDocument* document = view ? view->document : nullptr;
    if (!document)
        return;
    liftLayer(document->getActiveLayer(), document->activeSelectionMask(), cutPixels, false);
    moving = 1;
}

// A transform cuts in every case and lifts with the one pixel border.
void CMangaTransform::beginTransform()
{
    CMangaDocument* document = view ? view->document : nullptr;
    if (!document)
        return;
    liftLayer(document->getActiveLayer(), document->activeSelectionMask(), true, true);
    active = 1;
}

void CMangaTransform::beginMesh()
{
    // The lift comes first because liftLayer sets mode back to modeNormal and fixes the rectangle.
    beginTransform();
    mode = modeMesh;
    meshFromCorners();
}

// Merges the floating pixels into the active layer at the moved position, then drops the lift. The
// layer is written to only if it is a pixel layer and the rounded offset is not zero; clear runs
// in either case.
void CMangaTransform::commitMove()
{
    CMangaDocument* document = view ? view->document : nullptr;
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (layer && layer->isPixelKind()) {
        const bool shift = document->isShiftHeld() != 0;
        // Rounds to the nearest pixel with halves going up: 2.5 gives 3 and -2.5 gives -2. A plain
        // cast would cut towards zero.
        const int32_t dx = int32_t(std::floor(getMoveOffsetX(shift) + 0.5));
        const int32_t dy = int32_t(std::floor(getMoveOffsetY(shift) + 0.5));
        if (dx != 0 || dy != 0) {
            CMangaSelection* selection = document->activeSelectionMask();
            if (cut && selection && selection->mask.hasContent())
                liftEraseSelected(*layer, selection->mask);
            const int32_t px = int32_t(moveOriginX) + dx;
            const int32_t py = int32_t(moveOriginY) + dy;
            if (layer->kind == CMangaLayer::kind32)
                blendTileImage32(liftBlend32(PASTE_NORMAL_ALPHA), layer->image32, px, py, image32);
            else if (layer->kind == CMangaLayer::kind8)
                layer->image8.blendRectAll(liftParam8(PASTE_OR), px, py, image8);
            else
                blendRect1To1(liftParam8(PASTE_OR), layer->image1, px, py, image1, 0, 0, image1.width(),
                              image1.height());
            // Read before clear and after the blend, so the levels are rebuilt from the merged
            // pixels.
            const TRect dirty = getDirtyRect(*layer, shift);
            layer->updatePyramidRect(dirty.x, dirty.y, dirty.w, dirty.h);
        }
    }
    clear();
}

void CMangaTransform::cancel()
{
    CMangaDocument* document = view ? view->document : nullptr;
    // The restore must precede clear, which frees the backups it reads.
    if (document)
        restoreOriginal(document->getActiveLayer());
    clear();
}

// Puts the pixels from before the lift back into the layer. A folder is restored layer by layer
// from whole copies; a pixel layer gets just the lifted rectangle, at the origin stored by
// liftLayer.
void CMangaTransform::restoreOriginal(CMangaLayer* layer)
{
    if (!layer)
        return;
    if (layer->isFolder()) {
        CMangaDocument* document = layer->document;
        if (!document)
            return;
        for (const std::unique_ptr<TFolderCopy>& held : folderCopies) {
            TFolderCopy& copy = *held;
            // Looked up by id, so a changed layer order does no harm. A layer that is gone or has
            // another kind is skipped, as the copy would not fit it.
            CMangaLayer* target = document->findLayerById(copy.layerId);
            if (!target || target->kind != copy.kind)
                continue;
            if (copy.kind == CMangaLayer::kind32)
                target->image32.copyFrom(copy.image32);
            else if (copy.kind == CMangaLayer::kind8)
                target->image8.copyFrom(copy.image8);
            else if (copy.kind == CMangaLayer::kind1)
                target->image1.copyFrom(copy.image1);
            else
                continue;
            target->rebuildPyramid();
        }
        return;
    }
    const int32_t lx = int32_t(moveOriginX);
    const int32_t ly = int32_t(moveOriginY);
    // The flags are usable only while their count and the backup size agree with the floating
    // image. Otherwise the 32 bit branch copies the whole backup.
    const bool heldSlots = !backupHeld.empty()
        && backupHeld.size() == size_t(image32.tilesX()) * size_t(image32.tilesY())
        && backup32.width() == image32.width() && backup32.height() == image32.height();
    if (layer->kind == CMangaLayer::kind32 && heldSlots)
        liftRestoreSlots32(layer->image32, lx, ly, image32, backup32, backupHeld);
    else if (layer->kind == CMangaLayer::kind32)
        liftCopyRect(layer->image32, lx, ly, backup32, 0, 0, backup32.width(), backup32.height());
    else if (layer->kind == CMangaLayer::kind8)
        liftCopyRect(layer->image8, lx, ly, backup8, 0, 0, backup8.width(), backup8.height());
    else if (layer->kind == CMangaLayer::kind1)
        blendRect1To1(liftParam8(PASTE_COPY), layer->image1, lx, ly, backup1, 0, 0, backup1.width(), backup1.height());
    else
        return;
    // The levels kept at the lift are put back if possible; otherwise they are recomputed from the
    // restored pixels.
    if (!keptLevels.restore(*layer))
        layer->updatePyramidRect(lx, ly, w, h);
}

// Ends the lift and frees its images. The placement values stay until the next liftLayer resets
// them.
void CMangaTransform::clear()
{
    image32.freeAll();
    image8.freeAll();
    image1.freeAll();
    backup32.freeAll();
    backup8.freeAll();
    backup1.freeAll();
    backupHeld.clear();
    pyramid32.clearLevels();
    pyramid8.clearLevels();
    pyramid1.clearLevels();
    // Without this a later prepareLevels would rebuild levels over images that were just freed.
    levelsPending = 0;
    keptLevels.clear();
    folderCopies.clear();
    moving = 0;
    active = 0;
}

// Builds the levels a lift left pending. The flags are taken and reset first, so further calls do
// nothing until another lift sets them.
void CMangaTransform::prepareLevels()
{
    const uint8_t pending = levelsPending;
    levelsPending = 0;
    if (pending & pendingLevels32)
        pyramid32.rebuildLevels();
    if (pending & pendingLevels8)
        pyramid8.rebuildLevels();
    if (pending & pendingLevels1)
        pyramid1.rebuildLevels();
}

// Area of the layer, in layer pixels, that a move changes. A cut changes both the old and the new
// place, so the rectangle grows by the distance on both sides: x 20 and width 100 moved by 15
// become x 5 and width 130. Without a cut the old place is unchanged and the rectangle just shifts
// to x 35.
TRect CMangaTransform::getDirtyRect(const CMangaLayer& layer, bool shiftHeld) const
{
    TRect rect(x - layer.attributes.ofsx, y - layer.attributes.ofsy, w, h);
    const int32_t mx = int32_t(getMoveOffsetX(shiftHeld));
    const int32_t my = int32_t(getMoveOffsetY(shiftHeld));
    if (cut) {
        rect.inflate(std::abs(mx), std::abs(my));
    } else {
        rect.x += mx;
        rect.y += my;
    }
    // The casts above cut towards zero while commitMove rounds: an offset of 10.7 counts as 10
    // here but is drawn at 11. The margin covers that pixel.
    rect.inflate(2, 2);
    return rect;
}

} // namespace tolv
