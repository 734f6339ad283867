#include "engine/pyramid/image_pyramid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/geometry/clip.h"
#include "engine/pixel/averaging.h"
#include "engine/rows/halve_row32.h"

namespace tolv {

namespace {

// Below this many target tiles a level is reduced on the calling thread: waking the pool
// costs more than the work.
constexpr size_t pyramidParallelMinSlots = size_t(parallelBatchSize);

// Pixels x0 .. x1 - 1 and y0 .. y1 - 1 of one level, in 64 bits so that the tile grid's far
// edge always fits.
struct TPyramidArea {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t x1 = 0;
    int64_t y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// The pixels of the rectangle inside the image. Where it reaches the right or bottom edge it
// runs on to the end of the tile grid: the pixels past the edge inside the last tiles feed the
// levels whose size was rounded up, and whole-tile changes at the edge change them too.
template <class Image>
TPyramidArea pyramidAreaUnder(const Image& image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    TRect r(x, y, w, h);
    if (!clipRect(image.width(), image.height(), r))
        return {};
    TPyramidArea area{r.x, r.y, int64_t(r.x) + r.w, int64_t(r.y) + r.h};
    if (area.x1 == image.width())
        area.x1 = int64_t(image.tilesX()) * image.tileWidth();
    if (area.y1 == image.height())
        area.y1 = int64_t(image.tilesY()) * image.tileWidth();
    return area;
}

template <class Image>
TPyramidArea pyramidWholeArea(const Image& image)
{
    return {0, 0, int64_t(image.tilesX()) * image.tileWidth(), int64_t(image.tilesY()) * image.tileWidth()};
}

// How a source tile of side s lands in the target tiles of side t (t is s / 2 or s): it halves
// into a square block of side s / 2, and a target tile holds 2t / s of them a side, so the
// source slot (sc, sr) feeds target slot (sc >> shift, sr >> shift).
struct TPyramidFit {
    int32_t sourceSide = tileSide;
    int32_t targetSide = tileSide;
    int32_t block = tileSide / 2;
    int32_t shift = 1;
};

template <class SourceTile, class LevelTile>
TPyramidFit pyramidFit(const CImageTile<SourceTile>& source, const CImageTile<LevelTile>& target)
{
    TPyramidFit fit;
    fit.sourceSide = source.tileWidth();
    fit.targetSide = target.tileWidth();
    fit.block = fit.sourceSide / 2;
    fit.shift = target.tileBits() + 1 - source.tileBits();
    return fit;
}

// Halving into the w x h block at (x, y) of a target tile, inside one source tile's block:
// target pixel (tx, ty) averages the source tile's 2 x 2 block at (2 (tx mod b), 2 (ty mod b)),
// b the block side.
// The block lies inside one block of the target tile, so its columns map to consecutive source
// pairs from 2 (x mod b): the walk steps through them without a division per pixel.
void pyramidHalveTile(const CImage32& tile, CImage32& out, const TRect& block, const TPyramidFit& fit)
{
    const auto* source = reinterpret_cast<const uint32_t*>(tile.pixels);
    auto* target = reinterpret_cast<uint32_t*>(out.pixels);
    const int32_t firstPair = 2 * (block.x % fit.block);
    for (int32_t ty = block.y; ty < block.y + block.h; ++ty) {
        const uint32_t* s = source + size_t(2 * (ty % fit.block)) * size_t(fit.sourceSide) + firstPair;
        halveRows32(s, s + fit.sourceSide, target + size_t(ty) * size_t(fit.targetSide) + block.x, block.w);
    }
}

void pyramidHalveTile(const CImage8& tile, CImage8& out, const TRect& block, const TPyramidFit& fit)
{
    const int32_t firstPair = 2 * (block.x % fit.block);
    for (int32_t ty = block.y; ty < block.y + block.h; ++ty) {
        const uint8_t* s = tile.pixels + size_t(2 * (ty % fit.block)) * size_t(fit.sourceSide) + firstPair;
        uint8_t* t = out.pixels + size_t(ty) * size_t(fit.targetSide) + block.x;
        for (int32_t i = 0; i < block.w; ++i)
            t[i] = average2x2Byte(s + 2 * i, fit.sourceSide);
    }
}

// 1-bit blocks become coverage 0, 64, 128, 192 or 255.
void pyramidHalveTile(const CImage1& tile, CImage8& out, const TRect& block, const TPyramidFit& fit)
{
    const int32_t firstPair = 2 * (block.x % fit.block);
    for (int32_t ty = block.y; ty < block.y + block.h; ++ty) {
        uint8_t* t = out.pixels + size_t(ty) * size_t(fit.targetSide) + block.x;
        const int32_t sy = 2 * (ty % fit.block);
        for (int32_t i = 0; i < block.w; ++i)
            t[i] = tile.average2x2Unchecked(firstPair + 2 * i, sy);
    }
}

// What a fill-only source slot reduces to: what a tile of its fill would. A 1-bit fill is all
// set or all clear by its lowest bit; a 32-bit fill goes through the alpha-weighted average, so
// that a transparent colour becomes 0 like transparent pixels do.
template <class SourceTile, class Fill>
Fill pyramidFillValue(Fill fill)
{
    if constexpr (std::is_same_v<SourceTile, CImage1>) {
        return (fill & 1) ? Fill(255) : Fill(0);
    } else if constexpr (std::is_same_v<SourceTile, CImage32>) {
        const uint32_t block[4] = {fill, fill, fill, fill};
        return average2x2Pixel(block, 2);
    } else {
        return fill;
    }
}

// Rewrites the block (target tile coordinates, inside the part source slot (sc, sr) feeds) of
// its level slot from that source slot.
template <class SourceTile, class LevelTile>
void pyramidReduceBlock(CImageTile<LevelTile>& target, const CImageTile<SourceTile>& source, int32_t sc, int32_t sr,
                        const TRect& block, const TPyramidFit& fit)
{
    const int32_t tc = sc >> fit.shift;
    const int32_t tr = sr >> fit.shift;
    typename CImageTile<SourceTile>::Pixel fill = 0;
    if (const SourceTile* tile = source.tileAndFill(sc, sr, fill)) {
        if (LevelTile* out = target.tileForWrite(tc, tr))
            pyramidHalveTile(*tile, *out, block, fit);
        return;
    }
    using LevelPixel = typename CImageTile<LevelTile>::Pixel;
    const auto value = LevelPixel(pyramidFillValue<SourceTile>(fill));
    LevelPixel targetFill = 0;
    LevelTile* out = target.ownTileAndFill(tc, tr, targetFill);
    if (!out) {
        // An unallocated slot reads as its own fill, whatever that is (collapsing may have set
        // it): only a different value needs the tile.
        if (value == targetFill)
            return;
        out = target.tileForWrite(tc, tr);
        if (!out)
            return;
    }
    out->fillRect(block.x, block.y, block.w, block.h, value);
}

// One target slot and the target pixels to recompute: a job writes only its own slot.
template <class SourceTile, class LevelTile>
struct TPyramidSlotJob {
    const CImageTile<SourceTile>* source = nullptr;
    CImageTile<LevelTile>* target = nullptr;
    int32_t col = 0;
    int32_t row = 0;
    TPyramidArea area;
    TPyramidFit fit;
};

// A target slot recomputed whole from source slots without tiles that reduce to one value
// becomes that fill, with no tile made: a uniform layer's levels stay fills at any size. False
// when the slot needs the block-by-block walk.
template <class SourceTile, class LevelTile>
bool pyramidFoldSlot(const TPyramidSlotJob<SourceTile, LevelTile>& job, int64_t tileX, int64_t tileY)
{
    const int32_t side = job.fit.targetSide;
    if (job.area.x0 > tileX || job.area.y0 > tileY || job.area.x1 < tileX + side || job.area.y1 < tileY + side)
        return false;
    using LevelPixel = typename CImageTile<LevelTile>::Pixel;
    LevelPixel value = 0;
    const int32_t across = 1 << job.fit.shift;
    for (int32_t q = 0; q < across * across; ++q) {
        typename CImageTile<SourceTile>::Pixel fill = 0;
        if (job.source->tileAndFill((job.col << job.fit.shift) + q % across, (job.row << job.fit.shift) + q / across,
                                    fill))
            return false;
        const auto reduced = LevelPixel(pyramidFillValue<SourceTile>(fill));
        if (q > 0 && reduced != value)
            return false;
        value = reduced;
    }
    LevelPixel targetFill = 0;
    if (!job.target->tileAndFill(job.col, job.row, targetFill) && targetFill == value)
        return true;
    job.target->setTileFill(job.col, job.row, value);
    // A fill the slot could not take leaves it to the walk, which writes the pixels instead.
    return !job.target->tileAndFill(job.col, job.row, targetFill) && targetFill == value;
}

template <class SourceTile, class LevelTile>
void pyramidReduceSlot(const TPyramidSlotJob<SourceTile, LevelTile>* job)
{
    const TPyramidFit& fit = job->fit;
    const int64_t tileX = int64_t(job->col) * fit.targetSide;
    const int64_t tileY = int64_t(job->row) * fit.targetSide;
    if (pyramidFoldSlot(*job, tileX, tileY))
        return;
    const int32_t across = 1 << fit.shift;
    // A slot whose every block is halved from a source tile is written through: its new tile
    // need not take the slot's fill first.
    const bool whole = job->area.x0 <= tileX && job->area.y0 <= tileY && job->area.x1 >= tileX + fit.targetSide
        && job->area.y1 >= tileY + fit.targetSide;
    bool tiled = whole;
    for (int32_t q = 0; q < across * across && tiled; ++q)
        tiled = job->source->tileAt((job->col << fit.shift) + q % across, (job->row << fit.shift) + q / across);
    if (tiled && !job->target->tileForOverwrite(job->col, job->row))
        return;
    for (int32_t q = 0; q < across * across; ++q) {
        const int64_t qx = tileX + int64_t(q % across) * fit.block;
        const int64_t qy = tileY + int64_t(q / across) * fit.block;
        const int64_t x0 = std::max(qx, job->area.x0);
        const int64_t y0 = std::max(qy, job->area.y0);
        const int64_t x1 = std::min(qx + fit.block, job->area.x1);
        const int64_t y1 = std::min(qy + fit.block, job->area.y1);
        if (x1 <= x0 || y1 <= y0)
            continue;
        const TRect block(int32_t(x0 - tileX), int32_t(y0 - tileY), int32_t(x1 - x0), int32_t(y1 - y0));
        pyramidReduceBlock(*job->target, *job->source, (job->col << fit.shift) + q % across,
                           (job->row << fit.shift) + q / across, block, fit);
    }
}

// A run of target slots in row order from the slot count first of a rectangle of slots cols wide
// whose top left slot is (col0, row0): the jobs of a level hold runs, not slots, so that a large
// level lists a few dozen of them instead of a record per slot.
template <class SourceTile, class LevelTile>
struct TPyramidSlotRun {
    TPyramidSlotJob<SourceTile, LevelTile> slot;
    int32_t col0 = 0;
    int32_t row0 = 0;
    int32_t cols = 1;
    int64_t first = 0;
    int64_t count = 0;
};

template <class SourceTile, class LevelTile>
void pyramidSlotRunJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    const auto* run = static_cast<const TPyramidSlotRun<SourceTile, LevelTile>*>(param->get(slot, batchSize, jobId));
    TPyramidSlotJob<SourceTile, LevelTile> job = run->slot;
    for (int64_t i = run->first; i < run->first + run->count; ++i) {
        job.col = run->col0 + int32_t(i % run->cols);
        job.row = run->row0 + int32_t(i / run->cols);
        pyramidReduceSlot(&job);
    }
}

// Runs per worker of the pool a level is shared out in, so that a worker done early takes another.
constexpr int64_t pyramidRunsPerWorker = 8;

// The runs that recompute the pixels of target the changed area of source reduces to, appended
// to runs, with the count of their slots; returns those pixels.
template <class SourceTile, class LevelTile>
TPyramidArea pyramidPlanArea(const CImageTile<SourceTile>& source, CImageTile<LevelTile>& target,
                             const TPyramidArea& area, std::vector<TPyramidSlotRun<SourceTile, LevelTile>>& runs,
                             int64_t& slots)
{
    slots = 0;
    const TPyramidArea out{area.x0 >> 1, area.y0 >> 1, std::min((area.x1 + 1) >> 1, pyramidWholeArea(target).x1),
                           std::min((area.y1 + 1) >> 1, pyramidWholeArea(target).y1)};
    if (out.isEmpty())
        return out;
    using Run = TPyramidSlotRun<SourceTile, LevelTile>;
    const int32_t bits = target.tileBits();
    Run whole;
    whole.slot = TPyramidSlotJob<SourceTile, LevelTile>{&source, &target, 0, 0, out, pyramidFit(source, target)};
    whole.col0 = int32_t(out.x0 >> bits);
    whole.row0 = int32_t(out.y0 >> bits);
    whole.cols = int32_t((out.x1 - 1) >> bits) - whole.col0 + 1;
    slots = int64_t(whole.cols) * (int32_t((out.y1 - 1) >> bits) - whole.row0 + 1);
    const int64_t length = std::max<int64_t>(1, slots / (pyramidRunsPerWorker * parallelBatchSize));
    for (int64_t first = 0; first < slots; first += length) {
        Run run = whole;
        run.first = first;
        run.count = std::min(length, slots - first);
        runs.push_back(run);
    }
    return out;
}

// Runs the runs of one or more images' levels, on the calling thread when there are few slots.
template <class SourceTile, class LevelTile>
void pyramidRunRuns(std::vector<TPyramidSlotRun<SourceTile, LevelTile>>& runs, int64_t slots)
{
    std::vector<void*> items;
    items.reserve(runs.size());
    for (TPyramidSlotRun<SourceTile, LevelTile>& run : runs)
        items.push_back(&run);
    if (slots < int64_t(pyramidParallelMinSlots))
        runSerialForEach(&pyramidSlotRunJob<SourceTile, LevelTile>, items, nullptr);
    else
        runParallelForEach(&pyramidSlotRunJob<SourceTile, LevelTile>, items, nullptr);
}

// Recomputes the pixels of target that the changed area of source reduces to; returns them.
template <class SourceTile, class LevelTile>
TPyramidArea pyramidReduceArea(const CImageTile<SourceTile>& source, CImageTile<LevelTile>& target,
                               const TPyramidArea& area)
{
    std::vector<TPyramidSlotRun<SourceTile, LevelTile>> runs;
    int64_t slots = 0;
    const TPyramidArea out = pyramidPlanArea(source, target, area, runs, slots);
    if (slots > 0)
        pyramidRunRuns(runs, slots);
    return out;
}

// Whether every slot of the image holds one value without a tile; that value.
template <class Tile>
bool pyramidUniformValue(const CImageTile<Tile>& image, typename CImageTile<Tile>::Pixel& value)
{
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            typename CImageTile<Tile>::Pixel fill = 0;
            if (image.tileAndFill(col, row, fill) || ((row > 0 || col > 0) && fill != value))
                return false;
            value = fill;
        }
    return image.tilesX() > 0 && image.tilesY() > 0;
}

// Before an empty level is reduced whole from a level above of one value everywhere whose grid
// reaches over all of it, the level takes that value's reduction as the fill of every slot: the
// reduction then leaves the slots that come out so as they are, instead of giving each its fill
// on its own, which would give every row of slots a table of its own. Every pixel is still
// recomputed, so the pixels are the same.
template <class SourceTile, class LevelTile>
void pyramidStartUniform(const CImageTile<SourceTile>& source, CImageTile<LevelTile>& target)
{
    typename CImageTile<SourceTile>::Pixel value = 0;
    const TPyramidArea above = pyramidWholeArea(source);
    const TPyramidArea level = pyramidWholeArea(target);
    if ((above.x1 + 1) >> 1 >= level.x1 && (above.y1 + 1) >> 1 >= level.y1 && pyramidUniformValue(source, value))
        target.fillAllTiles(typename CImageTile<LevelTile>::Pixel(pyramidFillValue<SourceTile>(value)));
}

// Refreshes level k (1..7, present, as is level k - 1) from the changed area of level k - 1.
template <class BaseTile>
TPyramidArea pyramidReduceLevel(const CImagePyramid<BaseTile>& pyramid, int32_t k, const TPyramidArea& area)
{
    if (k == 1)
        return pyramidReduceArea(*pyramid.base(), *pyramid.levelAt(1), area);
    return pyramidReduceArea(*pyramid.levelAt(k - 1), *pyramid.levelAt(k), area);
}

// Reduces the rectangle (source pixels) of source into the next level; false when it misses.
template <class SourceTile, class LevelTile>
bool pyramidReduceRect(const CImageTile<SourceTile>& source, CImageTile<LevelTile>& target, const TRect& rect)
{
    const TPyramidArea area = pyramidAreaUnder(source, rect.x, rect.y, rect.w, rect.h);
    if (area.isEmpty())
        return false;
    pyramidReduceArea(source, target, area);
    return true;
}

} // namespace

template <class BaseTile>
CImagePyramid<BaseTile>::CImagePyramid(Base* base, ELevelTiles tiles, ELevelSize size)
    : base_(base), tiles_(tiles), size_(size)
{
    for (int32_t k = 1; k < levelCount; ++k)
        levels_[k] = new (std::nothrow) Level();
}

template <class BaseTile>
typename CImagePyramid<BaseTile>::Level* CImagePyramid<BaseTile>::levelAt(int32_t i) const
{
    if (i == 0) {
        if constexpr (std::is_same_v<Base, Level>)
            return base_;
        else
            return nullptr;
    }
    return i > 0 && i < levelCount ? levels_[i] : nullptr;
}

template <class BaseTile>
int32_t CImagePyramid<BaseTile>::levelSide(int32_t side0, int32_t k, ELevelSize size)
{
    auto side = int32_t(double(side0) * std::ldexp(1.0, -k));
    if (side & 1)
        side += size == ELevelSize::evenUp ? 1 : -1;
    return std::max(side, 1);
}

template <class BaseTile>
int32_t CImagePyramid<BaseTile>::levelForSize(int32_t w, int32_t h) const
{
    if (!base_)
        return -1;
    for (int32_t i = 0; i + 1 < levelCount; ++i) {
        const double half = std::ldexp(1.0, -(i + 1));
        if (w >= double(base_->width()) * half && h >= double(base_->height()) * half)
            return i;
    }
    return -1;
}

template <class BaseTile>
int32_t CImagePyramid<BaseTile>::levelTileBits(int32_t k) const
{
    if (tiles_ == ELevelTiles::fixed)
        return tileShift;
    return std::max(tileShift - k, Level::tileBitsMin);
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::resetLevels()
{
    if (!base_)
        return false;
    // Halving levels keep the grid of the fixed rule's reach: every pixel the level above holds
    // in its grid reduces into this level's grid, down from the base's whole tiles, since a
    // level whose size was rounded up reads pixels past the size of the level above, and whole
    // tiles at the edge of the base take part in those.
    bool sized = true;
    int64_t reachW = int64_t(base_->tilesX()) * base_->tileWidth();
    int64_t reachH = int64_t(base_->tilesY()) * base_->tileWidth();
    for (int32_t k = 1; k < levelCount; ++k) {
        reachW = (reachW + 1) / 2;
        reachH = (reachH + 1) / 2;
        if (!levels_[k])
            continue;
        const bool halving = tiles_ == ELevelTiles::halving;
        if (!levels_[k]->resize(levelSide(base_->width(), k, size_), levelSide(base_->height(), k, size_),
                                levelTileBits(k), halving ? int32_t(reachW) : 0, halving ? int32_t(reachH) : 0))
            sized = false;
        else if (halving) {
            reachW = int64_t(levels_[k]->tilesX()) * levels_[k]->tileWidth();
            reachH = int64_t(levels_[k]->tilesY()) * levels_[k]->tileWidth();
        }
    }
    return sized;
}

template <class BaseTile>
void CImagePyramid<BaseTile>::clearLevels()
{
    for (int32_t k = 1; k < levelCount; ++k)
        if (levels_[k])
            levels_[k]->clear();
}

template <class BaseTile>
void CImagePyramid<BaseTile>::freeLevels()
{
    for (int32_t k = 1; k < levelCount; ++k) {
        delete levels_[k];
        levels_[k] = nullptr;
    }
}

template <class BaseTile>
void CImagePyramid<BaseTile>::fillLevels(typename Level::Pixel value)
{
    if (!base_)
        return;
    for (int32_t k = 1; k < levelCount; ++k)
        if (levels_[k])
            levels_[k]->fillAllTiles(value);
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::rebuildLevels()
{
    if (!base_)
        return false;
    CImagePyramid* self = this;
    rebuildLevelsOf(&self, 1);
    return true;
}

template <class BaseTile>
void CImagePyramid<BaseTile>::rebuildLevelsOf(CImagePyramid* const* pyramids, size_t count)
{
    std::vector<CImagePyramid*> live;
    for (size_t i = 0; i < count; ++i)
        if (pyramids[i]->base_) {
            pyramids[i]->resetLevels();
            live.push_back(pyramids[i]);
        }
    // The levels are empty now, so reducing the whole grid of the level above creates tiles
    // only where there is something other than 0. A level of every pyramid is one run: a
    // pyramid's level needs the one above it whole, other pyramids' levels need nothing of it.
    std::vector<TPyramidSlotRun<BaseTile, LevelTile>> firstRuns;
    std::vector<TPyramidSlotRun<LevelTile, LevelTile>> runs;
    for (int32_t k = 1; k < levelCount; ++k) {
        int64_t slots = 0;
        for (CImagePyramid* pyramid : live) {
            // A pyramid's levels end at its first missing one.
            const bool present = std::all_of(pyramid->levels_ + 1, pyramid->levels_ + k + 1,
                                             [](const Level* l) { return l != nullptr; });
            if (!present)
                continue;
            Level* level = pyramid->levels_[k];
            int64_t planned = 0;
            if (k == 1) {
                pyramidStartUniform(*pyramid->base_, *level);
                pyramidPlanArea(*pyramid->base_, *level, pyramidWholeArea(*pyramid->base_), firstRuns, planned);
            } else {
                const Level& above = *pyramid->levels_[k - 1];
                pyramidStartUniform(above, *level);
                pyramidPlanArea(above, *level, pyramidWholeArea(above), runs, planned);
            }
            slots += planned;
        }
        if (k == 1)
            pyramidRunRuns(firstRuns, slots);
        else
            pyramidRunRuns(runs, slots);
        runs.clear();
    }
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::updateRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return updateRectLevels(x, y, w, h, levelCount - 1);
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::updateRectLevels(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lastLevel)
{
    if (!base_)
        return false;
    TPyramidArea area = pyramidAreaUnder(*base_, x, y, w, h);
    if (area.isEmpty())
        return false;
    // Each level's changed pixels are those whose 2 x 2 blocks changed above, rounded outward,
    // not the rectangle divided by 2^k: a rectangle thinner than 2^k still changes level k.
    const int32_t last = lastLevel < levelCount - 1 ? lastLevel : levelCount - 1;
    for (int32_t k = 1; k <= last && levels_[k] && !area.isEmpty(); ++k)
        area = pyramidReduceLevel(*this, k, area);
    return true;
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::updateLevelRect(int32_t k, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!base_ || k < 1 || k >= levelCount || !levels_[k] || (k > 1 && !levels_[k - 1]))
        return false;
    const TPyramidArea area =
        k == 1 ? pyramidAreaUnder(*base_, x, y, w, h) : pyramidAreaUnder(*levels_[k - 1], x, y, w, h);
    if (area.isEmpty())
        return false;
    pyramidReduceLevel(*this, k, area);
    return true;
}

bool reduceLevel8(CImageTile<CImage8>& target, const CImageTile<CImage8>& source, const TRect& rect)
{
    return pyramidReduceRect(source, target, rect);
}

bool reduceLevel1(CImageTile<CImage8>& target, const CImageTile<CImage1>& source, const TRect& rect)
{
    return pyramidReduceRect(source, target, rect);
}

template class CImagePyramid<CImage32>;
template class CImagePyramid<CImage8>;
template class CImagePyramid<CImage1>;

} // namespace tolv
