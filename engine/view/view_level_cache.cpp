/*
 * Keeps composited tiles of one display level so that a render can copy them instead of
 * compositing the layers again. composite is the way in: it refuses renders the tiles cannot stand
 * for, calls follow to drop what has gone stale, composites the missing tiles, copies the covered
 * part to the destination and trims old tiles. Staleness is judged by a hash of document and layer
 * state, by the document's composite serial and by its changed rectangle. A false from composite
 * means the destination was not written, so the caller can render another way.
 */
#include "engine/view/view_level_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/parallel_for_each.h"
#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/tile/tile_traits.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_composite.h"
#include "engine/view/view_image_bands.h"

namespace tolv {

namespace {

// Canvas pixels a change can reach beyond the rectangle it was reported with: a layer's edge
// effect spreads up to eleven pixels past the changed ones, and the refresh of levels and
// halftone dots redraws whole layer tiles (layers sit at multiples of the tile side).
constexpr int32_t levelCacheChangeReach = 16;

// FNV-1a over the values the key is made of.
class CLevelCacheKey {
public:
    template <class T>
    void add(T value)
    {
        // Values are widened to eight bytes, so a number hashes alike whatever its integer type.
        // The bytes go into a running hash, which makes the order of the add calls part of the
        // key.
        const auto bits = uint64_t(value);
        for (int32_t b = 0; b < 8; ++b) {
            hash_ ^= (bits >> (8 * b)) & 0xff;
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern, since a cast to an integer would lose the fraction: 0.25 and 0.5
    // would both count as 0.
    void addDouble(double value) { add(std::bit_cast<uint64_t>(value)); }
    void addPointer(const void* p) { add(reinterpret_cast<uintptr_t>(p)); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

// Adds the layer's identity, placement and display attributes, but no pixels: changes to those
// reach the cache through the serial and the changed rectangle. An attribute that alters the
// composite must be added here, or a change to it alone leaves old tiles in use.
void levelCacheAddLayer(CLevelCacheKey& key, const CMangaLayer& layer)
{
    const TLayerAttributes& a = layer.attributes;
    // The address alone could be reused by a new layer after a deletion; the id helps tell the two
    // apart.
    key.addPointer(&layer);
    key.add(layer.id);
    key.add(layer.kind);
    key.add(layer.parentId);
    key.add(a.mode);
    key.add(a.visible);
    key.add(a.alpha);
    key.add(a.color);
    key.add(a.draft);
    key.add(a.clipping);
    key.add(a.ofsx);
    key.add(a.ofsy);
    // A text layer is drawn where its text sits, beyond the layer offset.
    int64_t originX = 0;
    int64_t originY = 0;
    layer.getDrawOrigin(originX, originY);
    key.add(originX);
    key.add(originY);
    key.addDouble(a.moveOffsetX);
    key.addDouble(a.moveOffsetY);
    key.add(a.masking);
    key.add(a.maskingType);
    key.add(a.effect);
    key.add(a.wcEdgePx);
    key.add(a.wcEdgeAlpha);
    key.add(a.halftoneType);
    key.add(a.halftoneLine);
    key.add(a.halftoneDensityType);
    key.add(a.halftoneDensityValue);
    key.add(a.halftoneOriginX);
    key.add(a.halftoneOriginY);
}

// One tile composited by a parallel job.
struct TLevelCacheJob {
    CMangaViewComposite* compositor = nullptr;
    // Borrowed from the cache's tile list, so the list must stay as it is until the job has ended.
    CImage32* tile = nullptr;
    // In canvas pixels, while the tile holds level pixels.
    TRect region;
    int32_t level = 0;
    double scale = 1.0;
    bool noVectors = false;
};

void levelCacheTileJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    auto* job = static_cast<TLevelCacheJob*>(param->get(slot, batch, id));
    // Passes on the slot read from the parameter; the path without threads passes -1 instead.
    job->compositor->composite(*job->tile, job->region, job->level, job->scale, job->noVectors, slot, 0);
}

// Level pixels first..last - 1 hold the canvas pixels x .. x + w - 1 at the level.
void levelCacheSpan(int64_t x, int64_t w, int32_t level, int64_t& first, int64_t& last)
{
    // The shift floors the start, and shifting the negated end rounds it up. For x 5 and w 6 at
    // level 2 the span is 1 to 3, so level pixels 1 and 2 hold canvas pixels 5 to 10.
    first = x >> level;
    last = -((-(x + w)) >> level);
}

} // namespace

// Refuses states in which the composite shows something that stateKey does not cover; a new kind
// of live content needs a test here or an entry in the key.
bool CViewLevelCache::canServe(const CMangaView& view, bool noVectors) const
{
    const CMangaDocument* document = view.document;
    if (!enabled || !document)
        return false;
    // Floating pixels and filter previews change while the user works, and the key holds nothing
    // of them.
    if (view.floatingTransform.isActive() || view.floatingTransform.isMoving() || view.preview.isCaptured())
        return false;
    if (document->animation.enabled || const_cast<CMangaDocument*>(document)->getColorManagement().isEnabled())
        return false;
    const TMangaSettings* settings = document->settings;
    const CMangaSelection* selection = document->activeSelectionMask();
    // A selection matters just when it is displayed and its mask has content; otherwise the tiles
    // are served as usual.
    if (settings && selection
        && (settings->selectionPenMode || settings->selectionDisplay == 2 || settings->selectionDisplay == 3)
        && selection->mask.hasContent())
        return false;
    for (int32_t i = 0; i < document->layers.count(); ++i) {
        const CMangaLayer* layer = document->layers.at(i);
        if (!layer)
            continue;
        // The key knows a layer's attributes but not its vector render or its materials. A render
        // without vectors can still be served, as the vector pixels are then left out.
        if ((layer->kind == CMangaLayer::kindVector && !noVectors) || layer->materials.hasMaterials())
            return false;
    }
    return true;
}

uint64_t CViewLevelCache::stateKey(const CMangaView& view, bool noVectors) const
{
    // Needs a document; composite has canServe check for one first.
    const CMangaDocument& document = *view.document;
    CLevelCacheKey key;
    key.addPointer(&document);
    key.add(document.width);
    key.add(document.height);
    key.add(document.checkerBG);
    key.add(document.background.value());
    key.add(document.getActiveIndex());
    if (const TMangaSettings* settings = document.settings) {
        key.add(settings->checkerColor1);
        key.add(settings->checkerColor2);
        key.add(settings->checkerCellSize);
    }
    key.add(document.layers.count());
    bool vectorLayers = false;
    // Layers are hashed in stack order, so swapping two of them changes the key although the set
    // of layers is the same.
    for (int32_t i = 0; i < document.layers.count(); ++i)
        if (const CMangaLayer* layer = document.layers.at(i)) {
            levelCacheAddLayer(key, *layer);
            vectorLayers = vectorLayers || layer->kind == CMangaLayer::kindVector;
        }
    // Leaving vectors out changes only vector layers: the quick renders of a stroke, which leave
    // them out, share the tiles of the full ones on a page without any.
    key.add(vectorLayers && noVectors);
    return key.value();
}

// Brings the grid and the valid flags into line with the document before tiles are looked up. The
// grid covers the whole page at the level, not just the part in view.
void CViewLevelCache::follow(CMangaView& view, int32_t level, bool noVectors)
{
    CMangaDocument& document = *view.document;
    int64_t levelW = 0;
    int64_t levelH = 0;
    int64_t first = 0;
    // The span starts at 0, so its end is the page size at the level, rounded up: a width of 1001
    // at level 2 gives 251.
    levelCacheSpan(0, document.width, level, first, levelW);
    levelCacheSpan(0, document.height, level, first, levelH);
    const auto columns = int32_t((levelW + cacheTileSide - 1) / cacheTileSide);
    const auto rows = int32_t((levelH + cacheTileSide - 1) / cacheTileSide);
    const uint64_t key = stateKey(view, noVectors);
    // Another level or grid size makes the tile indices meaningless, so the images go as well.
    if (level != level_ || columns != columns_ || rows != rows_) {
        clear();
        level_ = level;
        columns_ = columns;
        rows_ = rows;
        tiles_.resize(size_t(columns) * size_t(rows));
        valid_.assign(tiles_.size(), 0);
        used_.assign(tiles_.size(), 0);
    } else if (key != key_ || document.compositeSerial != serial_) {
        // The grid still fits, so the images are kept for reuse and merely marked stale.
        valid_.assign(valid_.size(), 0);
    }
    key_ = key;
    serial_ = document.compositeSerial;
    // Comes after the grid is set up, because invalidateRect works with the stored level and
    // columns. The rectangle is reset once its tiles are marked, so the next call sees just what
    // was reported since.
    if (!document.compositeChangedRect.isNull()) {
        invalidateRect(document.compositeChangedRect);
        document.compositeChangedRect = TRect();
    }
}

bool CViewLevelCache::composite(CMangaView& view, CMangaViewComposite& compositor, CImage32& destination,
                                const TRect& at, const TRect& region, int32_t level, double scale, bool noVectors,
                                const TViewReadArea& needed)
{
    // The scale must be exactly the level's power of two, 0.125 for level 3, since tiles are
    // copied without resampling.
    if (level < 0 || level > 7 || scale != std::ldexp(1.0, -level) || !canServe(view, noVectors))
        return false;
    const double dx = region.x * scale;
    const double dy = region.y * scale;
    // The region has to start on a whole level pixel: x 6 at level 2 would be 1.5 and is refused.
    // Scaling by a power of two keeps the comparison exact.
    if (dx != std::floor(dx) || dy != std::floor(dy))
        return false;
    TRect covered = at;
    covered.clipToSize(destination.width, destination.height);
    if (at.w <= 0 || at.h <= 0 || covered.w <= 0 || covered.h <= 0)
        return false;
    follow(view, level, noVectors);
    // Level pixel (x0, y0) lands on destination pixel (at.x, at.y); only the covered part is read.
    const auto x0 = int32_t(dx);
    const auto y0 = int32_t(dy);
    // Where the clipped part starts in the level: if at.x is -10 and x0 is 100, the first
    // destination column shows level pixel 110.
    const int64_t left = int64_t(x0) + covered.x - at.x;
    const int64_t top = int64_t(y0) + covered.y - at.y;
    // Parts reaching outside the tile grid have no tiles to copy from.
    if (left < 0 || top < 0 || left + covered.w > int64_t(columns_) * cacheTileSide
        || top + covered.h > int64_t(rows_) * cacheTileSide)
        return false;
    const auto c0 = int32_t(left / cacheTileSide);
    const auto r0 = int32_t(top / cacheTileSide);
    // The last column and row are inclusive, hence the -1.
    const auto c1 = int32_t((left + covered.w - 1) / cacheTileSide);
    const auto r1 = int32_t((top + covered.h - 1) / cacheTileSide);

    // The tiles the render shows: those whose part of the covered rectangle meets needed.
    const int32_t shown = c1 - c0 + 1;
    // Indexed from the first shown tile, not from the grid's origin; each entry starts as wanted,
    // which is what needed.all asks for.
    std::vector<uint8_t> wanted(size_t(shown) * size_t(r1 - r0 + 1), 1);
    if (!needed.all)
        for (int32_t row = r0; row <= r1; ++row)
            for (int32_t col = c0; col <= c1; ++col) {
                // The tile's square in destination pixels, then cut to the covered rectangle.
                TRect part(int32_t(covered.x + int64_t(col) * cacheTileSide - left),
                           int32_t(covered.y + int64_t(row) * cacheTileSide - top), cacheTileSide, cacheTileSide);
                intersectRect(part, part, covered);
                int32_t first = 0;
                int32_t end = 0;
                // The column range is half-open, so a part that merely touches its end does not
                // count.
                const bool meets =
                    needed.columns(part.y, part.y + part.h, first, end) && first < part.x + part.w && end > part.x;
                wanted[size_t(row - r0) * size_t(shown) + size_t(col - c0)] = meets ? 1 : 0;
            }
    const auto isWanted = [&](int32_t row, int32_t col) {
        return wanted[size_t(row - r0) * size_t(shown) + size_t(col - c0)] != 0;
    };

    // The tiles the render lacks, with their images made here on this thread.
    const auto span = int32_t(cacheTileSide / scale);
    std::vector<TLevelCacheJob> jobs;
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t col = c0; col <= c1; ++col) {
            const size_t i = size_t(row) * size_t(columns_) + size_t(col);
            if (valid_[i] || !isWanted(row, col))
                continue;
            // A stale tile brings its old image along, so memory is requested just for tiles
            // without one. If that fails the render is refused; images made earlier in the loop
            // stay but are not yet marked valid.
            if (!tiles_[i]) {
                tiles_[i] = std::make_unique<CImage32>();
                if (!tiles_[i]->resize(cacheTileSide, cacheTileSide)) {
                    tiles_[i].reset();
                    return false;
                }
            }
            // At level 2 a tile spans four times its side in canvas pixels. Tiles at the page's
            // edge keep the full span and reach beyond the page.
            jobs.push_back(
                {&compositor, tiles_[i].get(), TRect(col * span, row * span, span, span), level, scale, noVectors});
        }
    composited_ = int32_t(jobs.size());
    compositedTotal_ += jobs.size();
    if (isMultiThreadEnabled() && jobs.size() > 1) {
        // The items point into the jobs vector, which must not grow from here on.
        std::vector<void*> items;
        for (TLevelCacheJob& job : jobs)
            items.push_back(&job);
        // Done on this thread before any job starts.
        compositor.prepareJobSlots(level);
        runParallelForEach(levelCacheTileJob, items, nullptr);
    } else {
        for (TLevelCacheJob& job : jobs)
            compositor.composite(*job.tile, job.region, level, scale, noVectors, -1, 0);
    }
    // Numbers this render; the stamp put on its tiles tells trim which were used last and which
    // are in use now.
    ++renders_;
    for (int32_t row = r0; row <= r1; ++row)
        for (int32_t col = c0; col <= c1; ++col) {
            const size_t i = size_t(row) * size_t(columns_) + size_t(col);
            if (!isWanted(row, col))
                continue;
            // Marked after the compositing and not when the jobs are queued, so an early return
            // cannot leave an unfinished tile marked valid.
            valid_[i] = 1;
            used_[i] = renders_;
        }
    // The covered rows in bands, each band copying its part of every tile it crosses.
    runRowBands(covered.h, [&](int32_t first, int32_t end) {
        const int64_t bandTop = top + first;
        const int64_t bandEnd = top + end;
        // Starts at the tile row holding the band's first line. A tile crossed by two bands is
        // read by both, each writing its own destination rows.
        for (auto row = int32_t(bandTop / cacheTileSide); int64_t(row) * cacheTileSide < bandEnd; ++row)
            for (int32_t col = c0; col <= c1; ++col) {
                // Such a tile may have no image at all; its destination pixels are left alone.
                if (!isWanted(row, col))
                    continue;
                // The tile's part inside the band and the covered columns, in level pixels.
                const int64_t fromX = std::max<int64_t>(int64_t(col) * cacheTileSide, left);
                const int64_t toX = std::min<int64_t>(int64_t(col + 1) * cacheTileSide, left + covered.w);
                const int64_t fromY = std::max<int64_t>(int64_t(row) * cacheTileSide, bandTop);
                const int64_t toY = std::min<int64_t>(int64_t(row + 1) * cacheTileSide, bandEnd);
                const CImage32& tile = *tiles_[size_t(row) * size_t(columns_) + size_t(col)];
                // The same corner is expressed twice: relative to the covered rectangle for the
                // destination, and relative to the tile's own corner for the source.
                destination.copyRect(int32_t(covered.x + fromX - left), int32_t(covered.y + fromY - top), tile,
                                     int32_t(fromX - int64_t(col) * cacheTileSide),
                                     int32_t(fromY - int64_t(row) * cacheTileSide), int32_t(toX - fromX),
                                     int32_t(toY - fromY));
            }
    });
    // Waits until the copy is finished, as it frees tile images.
    trim();
    return true;
}

void CViewLevelCache::trim()
{
    // Counts images, valid or stale, since both take memory.
    int32_t excess = allocatedTileCount() - tileBudget;
    while (excess > 0) {
        size_t oldest = tiles_.size();
        // Finds the image unused for the longest time. The list's size stands for none found yet,
        // and tiles of the current render are passed over.
        for (size_t i = 0; i < tiles_.size(); ++i)
            if (tiles_[i] && used_[i] != renders_ && (oldest == tiles_.size() || used_[i] < used_[oldest]))
                oldest = i;
        // What remains belongs to the current render, so the budget may be exceeded by a view that
        // needs more tiles.
        if (oldest == tiles_.size())
            return;
        tiles_[oldest].reset();
        // The flag must go with the image: composite skips valid tiles and would then copy from
        // one that is gone.
        valid_[oldest] = 0;
        --excess;
    }
}

void CViewLevelCache::invalidateRect(const TRect& rect)
{
    // Without a grid there is nothing to mark.
    if (level_ < 0 || rect.w <= 0 || rect.h <= 0)
        return;
    TRect reach = rect;
    // Widened first and aligned afterwards, so that a reach crossing into the next layer tile
    // takes in that whole tile. The alignment uses the layers' tile side, not the cache's.
    reach.inflate(levelCacheChangeReach, levelCacheChangeReach);
    reach.alignOut(tileSide);
    int64_t x0 = 0;
    int64_t x1 = 0;
    int64_t y0 = 0;
    int64_t y1 = 0;
    levelCacheSpan(reach.x, reach.w, level_, x0, x1);
    levelCacheSpan(reach.y, reach.h, level_, y0, y1);
    // Clamped to the grid, because the widened rectangle can start before the page or end after
    // it. The ends are exclusive and rounded up to whole tiles.
    const int64_t c0 = std::max<int64_t>(x0 / cacheTileSide, 0);
    const int64_t r0 = std::max<int64_t>(y0 / cacheTileSide, 0);
    const int64_t c1 = std::min<int64_t>((x1 + cacheTileSide - 1) / cacheTileSide, columns_);
    const int64_t r1 = std::min<int64_t>((y1 + cacheTileSide - 1) / cacheTileSide, rows_);
    for (int64_t row = r0; row < r1; ++row)
        for (int64_t col = c0; col < c1; ++col)
            valid_[size_t(row * columns_ + col)] = 0;
}

void CViewLevelCache::clear()
{
    tiles_.clear();
    valid_.clear();
    used_.clear();
    // No render is served at level -1, so the next follow sees a different level and rebuilds the
    // grid. That is why the old key and serial can stay.
    level_ = -1;
    columns_ = 0;
    rows_ = 0;
}

int32_t CViewLevelCache::keptTileCount() const
{
    int32_t count = 0;
    // The flags are 0 or 1, so their sum is the number of valid tiles.
    for (const uint8_t v : valid_)
        count += v;
    return count;
}

// Can exceed keptTileCount, as stale tiles hold on to their images.
int32_t CViewLevelCache::allocatedTileCount() const
{
    int32_t count = 0;
    for (const auto& tile : tiles_)
        count += tile ? 1 : 0;
    return count;
}

} // namespace tolv
