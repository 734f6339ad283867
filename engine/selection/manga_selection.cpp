/*
 * Keeps the reduced levels, thumbnail and outline of an 8-bit mask in step with it. Refreshes run
 * levels first, fold their uniform tiles, then redraw the thumbnail. Changes of size or
 * orientation alter the mask first and end in refreshAfterResize, which also rebuilds the outline;
 * the rectangle refreshes leave the outline as it is.
 */
#include "engine/selection/manga_selection.h"

#include <algorithm>

#include "engine/base/elapsed_clock.h"
#include "engine/geometry/rect.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/image_tile_stretch.h"

namespace tolv {

namespace {

// One byte per pixel: 128 * 128 = 16384.
constexpr int64_t selectionTileBytes = tileSide * tileSide;

// Samplings of the mask's stretches.
constexpr int32_t selectionNearest = 0;
constexpr int32_t selectionAreaAverage = 1;

} // namespace

CMangaSelection::CMangaSelection()
{
    pyramid.resetLevels();
}

// A failed copy does not stop the rest, so false can leave this selection partly copied.
bool CMangaSelection::assign(const CMangaSelection& other)
{
    document_ = other.document_;
    bool copied = mask.copyFrom(other.mask);
    outline = other.outline;
    // Starts at 1 because level 0 is the mask, copied above.
    for (int32_t k = 1; k < CImagePyramid<CImage8>::levelCount; ++k) {
        auto* level = pyramid.levelAt(k);
        const auto* source = other.pyramid.levelAt(k);
        // copied stands last so that a failure at one level does not skip copyFrom for the next.
        copied = level && source && level->copyFrom(*source) && copied;
    }
    copied = thumbnail_.copyFrom(other.thumbnail_) && copied;
    selectState = other.selectState;
    return copied;
}

bool CMangaSelection::updateRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    TRect r(x, y, w, h);
    r.alignOut(tileSide);
    // The levels' result only decides whether folding runs; it is not passed on to the caller.
    if (pyramid.updateRect(r.x, r.y, r.w, r.h))
        collapseLevelsIn(r);
    return updateThumbnailRect(r.x, r.y, r.w, r.h);
}

// Levels and thumbnail stay empty outside the rectangle, so a smaller one would lose the display
// of the remaining mask.
bool CMangaSelection::rebuildRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    pyramid.clearLevels();
    thumbnail_.fill(0);
    return updateRect(x, y, w, h);
}

bool CMangaSelection::rebuildPyramid()
{
    if (!pyramid.rebuildLevels())
        return false;
    for (int32_t k = 1; k < CImagePyramid<CImage8>::levelCount; ++k)
        if (auto* level = pyramid.levelAt(k))
            level->collapseUniformTiles();
    return updateThumbnail();
}

void CMangaSelection::collapseLevelsIn(const TRect& rect)
{
    for (int32_t k = 1; k < CImagePyramid<CImage8>::levelCount; ++k) {
        auto* level = pyramid.levelAt(k);
        if (!level)
            continue;
        const int32_t x0 = rect.x >> k;
        const int32_t y0 = rect.y >> k;
        // The sum is taken in 64 bits so that x + w cannot overflow. The end is rounded down and
        // then counted in: x 128, w 128 at level 1 gives x0 64, x1 128 and a width of 65.
        const auto x1 = int32_t((int64_t(rect.x) + rect.w) >> k);
        const auto y1 = int32_t((int64_t(rect.y) + rect.h) >> k);
        level->collapseUniformTilesIn(TRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
    }
}

void CMangaSelection::clearDisplay()
{
    pyramid.clearLevels();
    thumbnail_.fill(0);
}

void CMangaSelection::selectAllDisplay()
{
    pyramid.fillLevels(255);
    thumbnail_.fill(255);
}

void CMangaSelection::touch()
{
    changed_ = 1;
    changeTime_ = elapsedMsec();
}

void CMangaSelection::clear()
{
    mask.clear();
    pyramid.clearLevels();
    outline.edges.clear();
    selectState = stateNone;
}

bool CMangaSelection::resizeImage(int32_t width, int32_t height, ProgressCallback progress)
{
    const TRect source = mask.getTileBounds();
    // With null tile bounds the copy and the stretch are skipped: the mask only takes its new
    // size.
    if (source.isNull())
        return mask.resize(width, height) && refreshAfterResize();
    // The old mask is resampled from a copy; without the copy the selection stays as it was.
    CImageTile<CImage8> old;
    if (!old.copyFrom(mask) || !mask.resize(width, height))
        return false;
    // The rectangle is in the old mask's coordinates. Averaging keeps partial coverage along
    // edges, which nearest sampling would not.
    stretchSourceRect(mask, old, source.x, source.y, source.w, source.h, selectionAreaAverage, progress);
    mask.collapseUniformTiles();
    return refreshAfterResize();
}

bool CMangaSelection::resizeCanvas(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (mask.getTileBounds().isNull())
        return mask.resize(w, h) && refreshAfterResize();
    CImageTile<CImage8> old;
    if (!old.copyFrom(mask) || !mask.resize(w, h))
        return false;
    TBlendParam param;
    param.op = PASTE_OR;
    // The offset is negated because (x, y) is a point of the old canvas: with x = 20 old column 20
    // lands at column 0, with x = -20 old column 0 lands at column 20.
    mask.blendRectAll(param, -x, -y, old);
    mask.collapseUniformTiles();
    return refreshAfterResize();
}

bool CMangaSelection::turn(TQuarterTurn turn, ProgressCallback progress)
{
    const int32_t w = mask.width();
    mask.turn(turn, progress);
    // The turn writes uniform areas of other values than the default fill as tiles.
    mask.collapseUniformTiles();
    // A turn keeps or swaps the sides, so an equal width means an equal shape. 300 x 200 turned to
    // 200 x 300 needs a new thumbnail size.
    if (mask.width() != w)
        sizeThumbnail();
    return refreshAfterResize();
}

bool CMangaSelection::refreshAfterResize()
{
    pyramid.resetLevels();
    const bool rebuilt = rebuildPyramid();
    // Built even when the levels or thumbnail failed; the result reports only those.
    outline.build(mask);
    return rebuilt;
}

void CMangaSelection::sizeThumbnail()
{
    TRect fit;
    fitAspect(thumbnailSide, thumbnailSide, mask.width(), mask.height(), fit);
    // A 10000 x 100 mask fits as 50 x 0.5, so a side that comes out as 0 is raised to 1.
    thumbnail_.resize(std::max(fit.w, 1), std::max(fit.h, 1));
}

bool CMangaSelection::updateThumbnailRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Samples the mask itself, not a level, so the thumbnail does not depend on the pyramid.
    return thumbnail_.stretchSourceRect(mask, x, y, w, h, selectionNearest, nullptr);
}

bool CMangaSelection::updateThumbnail()
{
    return updateThumbnailRect(0, 0, mask.width(), mask.height());
}

void CMangaSelection::clearThumbnail()
{
    thumbnail_.fill(0);
}

int64_t CMangaSelection::memoryUsage() const
{
    int64_t tiles = mask.allocatedTileCount();
    // Level 0 is left out, since the mask's tiles are already counted.
    for (int32_t k = 1; k < CImagePyramid<CImage8>::levelCount; ++k)
        if (const auto* level = pyramid.levelAt(k))
            tiles += level->allocatedTileCount();
    return selectionTileBytes * tiles;
}

} // namespace tolv
