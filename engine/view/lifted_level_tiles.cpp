#include "engine/view/lifted_level_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/base/parallel_func_param.h"
#include "engine/document/manga_layer.h"
#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

namespace {

// Level pixels a level tile's footprint may reach past the rectangle's right or bottom edge
// before the image's edge: below it, no level of a rectangle runs into the pixels that the
// levels rounded up to an even size read past the edge, so the border needs no special rule.
constexpr int32_t liftedEdgeMargin = 2 * tileSide;

bool liftedLevelsServe(const CMangaLayer& layer)
{
    // Levels a stroke left owed are not current and must not be handed back as they are.
    if (layer.kind == CMangaLayer::kind32)
        return layer.attributes.effect == 0 && !layer.hasOwedLevels();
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

// Whether thumbnail pixel t of count lies, drawn from a source of size pixels, over source
// pixels [low, high) only: its area-average footprint t size / count .. (t + 1) size / count,
// widened by a source pixel on each side for the fixed-point steps.
bool liftedThumbFootprintInside(int32_t t, int32_t count, int32_t size, int64_t low, int64_t high)
{
    const int64_t first = int64_t(t) * size / count - 1;
    const int64_t end = (int64_t(t + 1) * size + count - 1) / count + 1;
    return first >= low && end <= high;
}

// The thumbnail pixels [first, end) along one axis whose footprint lies inside the layer pixels
// [from, to) whether they are drawn from the layer's pixels (size) or from level 2 (size2, each
// pixel the 4 x 4 block of layer pixels under it; 0 when there is no level 2). Empty when none.
void liftedThumbInside(int32_t count, int32_t size, int32_t size2, int32_t from, int32_t to, int32_t& first,
                       int32_t& end)
{
    first = 0;
    end = 0;
    for (int32_t t = 0; t < count; ++t) {
        const bool inside = liftedThumbFootprintInside(t, count, size, from, to)
            && (size2 <= 0 || liftedThumbFootprintInside(t, count, size2, (int64_t(from) + 3) / 4, to / 4));
        if (!inside)
            continue;
        if (end == 0)
            first = t;
        end = t + 1;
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

template <class Thumbnail>
void CLiftedLevelTiles::restoreThumbnail(CMangaLayer& target, Thumbnail& thumbnail, const Thumbnail& keptThumbnail,
                                         int32_t width, int32_t height, int32_t width2, int32_t height2)
{
    int32_t x0 = 0;
    int32_t x1 = 0;
    int32_t y0 = 0;
    int32_t y1 = 0;
    liftedThumbInside(thumbnail.width, width, width2, rect.x, rect.x + rect.w, x0, x1);
    liftedThumbInside(thumbnail.height, height, height2, rect.y, rect.y + rect.h, y0, y1);
    if (x1 <= x0 || y1 <= y0 || keptThumbnail.width != thumbnail.width || keptThumbnail.height != thumbnail.height) {
        TRect drawn = rect;
        drawn.alignOut(tileSide);
        target.updateThumbnailRect(drawn.x, drawn.y, drawn.w, drawn.h);
        return;
    }
    const size_t pixelBytes = std::is_same_v<Thumbnail, CImage32> ? 4 : 1;
    for (int32_t y = y0; y < y1; ++y)
        std::memcpy(thumbnail.pixels + size_t(y) * size_t(thumbnail.stride) + size_t(x0) * pixelBytes,
                    keptThumbnail.pixels + size_t(y) * size_t(keptThumbnail.stride) + size_t(x0) * pixelBytes,
                    size_t(x1 - x0) * pixelBytes);
    // The rest is drawn again through four strips of layer pixels along the rectangle's edges,
    // each wide enough that the thumbnail pixels it redraws reach the kept block whichever
    // source the thumbnail is drawn from (the smallest scale for the inner edge of the left and
    // top strips, the largest for the right and bottom ones).
    const double sx = double(thumbnail.width) / width;
    const double sy = double(thumbnail.height) / height;
    const double sx2 = width2 > 0 ? double(thumbnail.width) / (4.0 * width2) : sx;
    const double sy2 = height2 > 0 ? double(thumbnail.height) / (4.0 * height2) : sy;
    const int32_t right = rect.x + rect.w;
    const int32_t bottom = rect.y + rect.h;
    const auto leftEnd = std::clamp(int32_t(std::ceil(x0 / std::min(sx, sx2))), rect.x + 1, right);
    const auto rightStart = std::clamp(int32_t(std::floor(x1 / std::max(sx, sx2))), rect.x, right - 1);
    const auto topEnd = std::clamp(int32_t(std::ceil(y0 / std::min(sy, sy2))), rect.y + 1, bottom);
    const auto bottomStart = std::clamp(int32_t(std::floor(y1 / std::max(sy, sy2))), rect.y, bottom - 1);
    target.updateThumbnailRect(rect.x, rect.y, rect.w, topEnd - rect.y);
    target.updateThumbnailRect(rect.x, bottomStart, rect.w, bottom - bottomStart);
    target.updateThumbnailRect(rect.x, rect.y, leftEnd - rect.x, rect.h);
    target.updateThumbnailRect(rightStart, rect.y, right - rightStart, rect.h);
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
    if (depth32)
        keptThumbnail = source.thumbnail;
    else
        keptThumbnailMask = source.thumbnailMask;
    layer = &source;
    layerId = source.id;
    kind = source.kind;
    return true;
}

bool CLiftedLevelTiles::restore(CMangaLayer& target)
{
    const bool same =
        isKept() && &target == layer && target.id == layerId && target.kind == kind && liftedLevelsServe(target);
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
    if (restored && kind == CMangaLayer::kind32) {
        const CImageTile<CImage32>* level2 = target.pyramid32.levelAt(2);
        restoreThumbnail(target, target.thumbnail, keptThumbnail, target.image32.width(), target.image32.height(),
                         level2 ? level2->width() : 0, level2 ? level2->height() : 0);
    } else if (restored) {
        const CImageTile<CImage8>* level2 = target.pyramid8.levelAt(2);
        restoreThumbnail(target, target.thumbnailMask, keptThumbnailMask, target.image8.width(), target.image8.height(),
                         level2 ? level2->width() : 0, level2 ? level2->height() : 0);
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
    keptThumbnail.resize(1, 1);
    keptThumbnailMask.resize(1, 1);
    layer = nullptr;
    layerId = -1;
    kind = 0;
    rect = TRect();
}

} // namespace tolv
