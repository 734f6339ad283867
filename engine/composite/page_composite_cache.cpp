/*
 * Keeps the page's cached tiles in step with their valid bits. The invalidate methods clear bits;
 * renderNextTile, called repeatedly, finds the first cleared one and has renderTile composite that
 * tile and update the reduced levels. A tile's bit is at col + row * tilesX, which renderNextTile
 * turns back into column and row.
 */
#include "engine/composite/page_composite_cache.h"

#include "engine/composite/composite_band.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

namespace {

bool compositeCacheAllZero(const CImage32& image)
{
    for (int32_t y = 0; y < image.height; ++y) {
        const uint32_t* row = image.rowRead(y);
        for (int32_t x = 0; x < image.width; ++x)
            if (row[x] != 0)
                return false;
    }
    return true;
}

} // namespace

void CPageCompositeCache::renderTile(const TLayerStack& stack, int32_t col, int32_t row)
{
    if (!composite.containsTile(col, row))
        return;
    const int32_t side = CImageTile<CImage32>::tileSize();
    compositeValid.set(col + row * composite.tilesX(), true);
    CImage32 work;
    if (!work.resize(side, side))
        return;
    TRenderOptions options;
    options.background = 0;
    options.includeDrafts = 1;
    options.vectorGuides = 1;
    compositeBand(stack, work, options, row, -col * side, -1);
    // The old tile goes first because the paste below combines with OR, which would mix old pixels
    // into the new ones. An all-zero result is not pasted at all.
    composite.freeTile(col, row);
    if (!compositeCacheAllZero(work)) {
        TLayerBlend paste;
        paste.op = PASTE_OR;
        // The page's pixels only: a reader of the cache sees what the band compositor made.
        composite.pasteImage(paste, col * side, row * side, work);
    }
    compositePyramid.updateRect(col * side, row * side, side, side);
}

bool CPageCompositeCache::renderNextTile(const TLayerStack& stack, int32_t& percent)
{
    percent = 100;
    const int32_t count = compositeValid.count();
    if (!compositeCacheOn || count == 0)
        return true;
    // Each call scans from the start, so a tile invalidated behind the progress is rendered next
    // and percent can fall. Tile 30 of 120 reports 25.
    for (int32_t i = 0; i < count; ++i) {
        if (compositeValid.test(i))
            continue;
        const int32_t tilesX = composite.tilesX();
        renderTile(stack, i % tilesX, i / tilesX);
        percent = int32_t(float(i) / float(count) * 100.0f);
        return false;
    }
    return true;
}

bool CPageCompositeCache::isComplete() const
{
    if (!compositeCacheOn)
        return false;
    for (int32_t i = 0; i < compositeValid.count(); ++i)
        if (!compositeValid.test(i))
            return false;
    return true;
}

void CPageCompositeCache::invalidateRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return;
    // This comes before the cache test because a view needs the changed area even when no tiles
    // are kept.
    compositeChangedRect.unite(TRect(x, y, w, h));
    if (!compositeCacheOn)
        return;
    const int32_t side = CImageTile<CImage32>::tileSize();
    TRect tiles(x, y, w, h);
    tiles.alignOut(side);
    tiles.divide(side);
    // The rectangle may reach past the page, where col equal to tilesX would clear the bit of the
    // next row's first tile.
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col)
            if (composite.containsTile(col, row))
                compositeValid.set(col + row * composite.tilesX(), false);
}

void CPageCompositeCache::invalidateAll()
{
    ++compositeSerial;
    compositeValid.setAll(false);
}

} // namespace tolv
