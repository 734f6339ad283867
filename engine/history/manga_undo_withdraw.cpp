/*
 * Takes the newest undo entry back when its region turns out not to have changed. The recorded
 * tiles are restored into a scratch image and compared with the layer's present pixels; if they
 * match, the entry is dropped and the counters step back by one.
 */
#include <algorithm>

#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_tiles.h"

namespace tolv {

namespace {

// Whether every tile slot the rectangle meets holds the same pixels in both images of one grid.
template <class TileImage>
bool sameTilesOver(const CImageTile<TileImage>& a, const CImageTile<TileImage>& b, const TRect& rect)
{
    const int32_t side = a.tileWidth();
    const int32_t firstCol = std::max(0, rect.x / side);
    const int32_t firstRow = std::max(0, rect.y / side);
    // The end is rounded up to take in a partly covered tile: with side 256, x 300 and w 100,
    // firstCol is 1 and endCol is 655 / 256 = 2, so column 1 alone is compared, over its full
    // width.
    const int32_t endCol = std::min(a.tilesX(), (rect.x + rect.w + side - 1) / side);
    const int32_t endRow = std::min(a.tilesY(), (rect.y + rect.h + side - 1) / side);
    for (int32_t row = firstRow; row < endRow; ++row) {
        for (int32_t col = firstCol; col < endCol; ++col) {
            typename CImageTile<TileImage>::Pixel fillA{}, fillB{};
            const TileImage* tileA = a.tileAndFill(col, row, fillA);
            const TileImage* tileB = b.tileAndFill(col, row, fillB);
            if (!tileA && !tileB) {
                if (fillA != fillB)
                    return false;
                continue;
            }
            // At least one side has real pixels, so they are compared by value: an allocated tile
            // whose pixels all equal the other side's fill still matches. The limits cut off tiles
            // that overhang the image.
            const int32_t right = std::min(a.width(), (col + 1) * side);
            const int32_t bottom = std::min(a.height(), (row + 1) * side);
            for (int32_t y = row * side; y < bottom; ++y)
                for (int32_t x = col * side; x < right; ++x)
                    if (a.pixelValue(x, y) != b.pixelValue(x, y))
                        return false;
        }
    }
    return true;
}

// Whether the block's tiles, put back into an empty image of the layer image's grid, match it.
template <class TileImage>
bool regionUnchanged(const CMangaUndoTiles* block, const CImageTile<TileImage>& image, const TRect& rect)
{
    // An unfilled block restores nothing, and the blank scratch image could then pass for a match
    // with a blank layer.
    if (!block || !block->isFilled())
        return false;
    CImageTile<TileImage> recorded;
    if (!recorded.resize(image.width(), image.height(), image.tileBits()) || !block->restoreTiles(recorded))
        return false;
    return sameTilesOver(recorded, image, rect);
}

} // namespace

bool CMangaUndo::withdrawUnchangedRegion(const CMangaLayer& layer)
{
    if (undoCount == 0)
        return false;
    // The newest entry sits just before head; wrap handles head being 0.
    const int32_t slot = wrap(head - 1);
    const TMangaUndoEntry& entry = entries[slot];
    bool unchanged = false;
    if (entry.kind == UndoKind::region32 && layer.kind == CMangaLayer::kind32)
        unchanged = regionUnchanged(entry.tiles32.get(), layer.image32, entry.rect);
    else if (entry.kind == UndoKind::region8 && layer.kind == CMangaLayer::kind8)
        unchanged = regionUnchanged(entry.tiles8.get(), layer.image8, entry.rect);
    else if (entry.kind == UndoKind::region1 && layer.kind == CMangaLayer::kind1)
        unchanged = regionUnchanged(entry.tiles1.get(), layer.image1, entry.rect);
    if (!unchanged)
        return false;
    takeBackNewest(slot);
    return true;
}

void CMangaUndo::takeBackNewest(int32_t slot)
{
    dropSlot(slot);
    // The next entry recorded reuses this slot, so slot must be the one just before head.
    head = slot;
    --undoCount;
    --modificationLevel;
}

} // namespace tolv
