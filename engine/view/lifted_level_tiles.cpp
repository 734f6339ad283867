#include "engine/view/lifted_level_tiles.h"

#include <algorithm>

#include "engine/base/parallel_func_param.h"
#include "engine/document/manga_layer.h"
#include "engine/tile/pyramid_levels.h"

namespace tolv {

namespace {

// Level pixels a level tile's footprint may reach past the rectangle's right or bottom edge
// before the image's edge: below it, no level of a rectangle runs into the pixels that the
// levels rounded up to an even size read past the edge, so the border needs no special rule.
constexpr int32_t liftedEdgeMargin = 2 * tileSide;

bool liftedLevelsServe(const CMangaLayer& layer)
{
    if (layer.kind == CMangaLayer::kind32)
        return layer.attributes.effect == 0;
    if (layer.kind == CMangaLayer::kind8)
        return layer.attributes.halftoneType == 0;
    return false;
}

bool liftedRectInside(const TRect& rect, int32_t width, int32_t height)
{
    return rect.w > 0 && rect.h > 0 && rect.x >= 0 && rect.y >= 0
        && int64_t(rect.x) + rect.w + liftedEdgeMargin <= width
        && int64_t(rect.y) + rect.h + liftedEdgeMargin <= height;
}

template <class Level>
bool liftedSameGrid(const Level& a, const Level& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.tileBits() == b.tileBits()
        && a.tilesX() == b.tilesX() && a.tilesY() == b.tilesY();
}

// Level k reduced from level k - 1 under the band (level k pixels) in pieces of fewer target
// tiles than a parallel batch: the pyramid reduces those on the calling thread, and a band one
// pixel thin is far cheaper to reduce here than to hand to the pool. A band is thinner than a
// tile, so it meets at most two tiles across; a piece of a third of a batch in tiles along it
// meets at most that many plus one.
template <class Pyramid>
void liftedReduceBand(Pyramid& pyramid, int32_t k, const TRect& band, int32_t side)
{
    if (band.w <= 0 || band.h <= 0)
        return;
    const int32_t piece = parallelBatchSize / 3 * side;
    const bool across = band.w >= band.h;
    const int32_t length = across ? band.w : band.h;
    for (int32_t at = 0; at < length; at += piece) {
        const int32_t n = std::min(piece, length - at);
        const TRect part = across ? TRect(band.x + at, band.y, n, band.h) : TRect(band.x, band.y + at, band.w, n);
        pyramid.updateLevelRect(k, 2 * part.x, 2 * part.y, 2 * part.w, 2 * part.h);
    }
}

// Slot (col, row) of target made what it is in source: a copy of the tile, or the fill with
// the target's own tile freed (copyTile keeps a tile the target holds under a fill).
template <class Level>
void liftedCopySlot(Level& target, int32_t col, int32_t row, const Level& source)
{
    typename Level::Pixel fill = 0;
    if (source.tileAndFill(col, row, fill))
        target.copyTile(col, row, source);
    else
        target.setTileFill(col, row, fill);
}

} // namespace

template <class Pyramid, class Level>
bool CLiftedLevelTiles::keepLevels(const Pyramid& pyramid, Level (&kept)[CMipmapTile::levelCount])
{
    bool any = false;
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k) {
        const Level* level = pyramid.levelAt(k);
        if (!level)
            break;
        // The tiles of this level whose footprint in layer pixels lies inside the rectangle.
        const int32_t side = level->tileWidth();
        const int32_t footprint = side << k;
        const int32_t col0 = (rect.x + footprint - 1) / footprint;
        const int32_t row0 = (rect.y + footprint - 1) / footprint;
        const int32_t col1 = std::min((rect.x + rect.w) / footprint, level->tilesX());
        const int32_t row1 = std::min((rect.y + rect.h) / footprint, level->tilesY());
        if (col1 <= col0 || row1 <= row0)
            continue;
        if (!kept[k].resize(level->width(), level->height(), level->tileBits(), level->tilesX() * side,
                            level->tilesY() * side))
            return false;
        for (int32_t row = row0; row < row1; ++row)
            for (int32_t col = col0; col < col1; ++col)
                liftedCopySlot(kept[k], col, row, *level);
        tiles[k] = TRect(col0, row0, col1 - col0, row1 - row0);
        any = true;
    }
    return any;
}

template <class Pyramid, class Level>
bool CLiftedLevelTiles::restoreLevels(Pyramid& pyramid, Level (&kept)[CMipmapTile::levelCount])
{
    // Every kept level must still have its grid before anything is written.
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k) {
        if (tiles[k].w <= 0)
            continue;
        const Level* level = pyramid.levelAt(k);
        if (!level || !liftedSameGrid(*level, kept[k]))
            return false;
    }
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k) {
        Level* level = pyramid.levelAt(k);
        if (!level)
            break;
        const TRect& t = tiles[k];
        for (int32_t row = t.y; row < t.y + t.h; ++row)
            for (int32_t col = t.x; col < t.x + t.w; ++col)
                liftedCopySlot(*level, col, row, kept[k]);
        // The level pixels over the rectangle outside the kept tiles, reduced from the level
        // above (already whole): four bands round the kept block, or everything without one.
        const TRect all = pyramidLevelRect(rect, k);
        const int32_t side = level->tileWidth();
        const TRect inner(t.x * side, t.y * side, t.w * side, t.h * side);
        TRect bands[4] = {all};
        int32_t count = 1;
        if (inner.w > 0 && inner.h > 0) {
            bands[0] = TRect(all.x, all.y, all.w, inner.y - all.y);
            bands[1] = TRect(all.x, inner.y + inner.h, all.w, all.y + all.h - inner.y - inner.h);
            bands[2] = TRect(all.x, inner.y, inner.x - all.x, inner.h);
            bands[3] = TRect(inner.x + inner.w, inner.y, all.x + all.w - inner.x - inner.w, inner.h);
            count = 4;
        }
        for (int32_t i = 0; i < count; ++i)
            liftedReduceBand(pyramid, k, bands[i], side);
    }
    return true;
}

bool CLiftedLevelTiles::keep(const CMangaLayer& source, const TRect& lifted)
{
    clear();
    if (!liftedLevelsServe(source))
        return false;
    const bool depth32 = source.kind == CMangaLayer::kind32;
    const int32_t width = depth32 ? source.image32.width() : source.image8.width();
    const int32_t height = depth32 ? source.image32.height() : source.image8.height();
    if (!liftedRectInside(lifted, width, height))
        return false;
    rect = lifted;
    const bool kept = depth32 ? keepLevels(source.pyramid32, kept32) : keepLevels(source.pyramid8, kept8);
    if (!kept) {
        clear();
        return false;
    }
    layer = &source;
    layerId = source.id;
    kind = source.kind;
    return true;
}

bool CLiftedLevelTiles::restore(CMangaLayer& target)
{
    const bool same = isKept() && &target == layer && target.id == layerId && target.kind == kind
        && liftedLevelsServe(target);
    bool restored = false;
    if (same && kind == CMangaLayer::kind32) {
        restored = liftedRectInside(rect, target.image32.width(), target.image32.height())
            && restoreLevels(target.pyramid32, kept32);
        if (restored)
            collapseLevels32(target.pyramid32, rect);
    } else if (same) {
        restored = liftedRectInside(rect, target.image8.width(), target.image8.height())
            && restoreLevels(target.pyramid8, kept8);
        if (restored)
            collapseLevels8(target.pyramid8, rect);
    }
    if (restored) {
        TRect drawn = rect;
        drawn.alignOut(tileSide);
        target.updateThumbnailRect(drawn.x, drawn.y, drawn.w, drawn.h);
    }
    clear();
    return restored;
}

void CLiftedLevelTiles::clear()
{
    for (int32_t k = 0; k < CMipmapTile::levelCount; ++k) {
        kept32[k].freeAll();
        kept8[k].freeAll();
        tiles[k] = TRect();
    }
    layer = nullptr;
    layerId = -1;
    kind = 0;
    rect = TRect();
}

} // namespace tolv
