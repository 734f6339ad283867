#include "engine/image/image_pyramid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "engine/image/averaging.h"
#include "engine/image/clip.h"
#include "engine/image/parallel_for_each.h"

namespace tolv {

namespace {

// A source tile halves into one quadrant of its target tile.
constexpr int32_t pyramidQuadrant = tileSide / 2;

// Tile columns c0..c1 and rows r0..r1 of one level, both ends included.
struct TPyramidTileSpan {
    int32_t c0 = 0;
    int32_t r0 = 0;
    int32_t c1 = -1;
    int32_t r1 = -1;

    bool isEmpty() const { return c1 < c0 || r1 < r0; }
    bool contains(int32_t c, int32_t r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
};

// The tiles of image holding the pixels of the rectangle; empty when it misses the image.
template <class Image>
TPyramidTileSpan pyramidSpanUnder(const Image& image, int32_t x, int32_t y, int32_t w, int32_t h)
{
    TRect r(x, y, w, h);
    if (!clipRect(image.width(), image.height(), r))
        return {};
    return {r.x >> tileShift, r.y >> tileShift, (r.x + r.w - 1) >> tileShift, (r.y + r.h - 1) >> tileShift};
}

template <class Image>
TPyramidTileSpan pyramidWholeSpan(const Image& image)
{
    return {0, 0, image.tilesX() - 1, image.tilesY() - 1};
}

void pyramidHalveTile(const CImage32& tile, CImage32& out, int32_t qx, int32_t qy)
{
    const auto* source = reinterpret_cast<const uint32_t*>(tile.pixels);
    auto* target = reinterpret_cast<uint32_t*>(out.pixels);
    for (int32_t j = 0; j < pyramidQuadrant; ++j) {
        const uint32_t* s = source + size_t(2 * j) * tileSide;
        uint32_t* t = target + size_t(qy + j) * tileSide + qx;
        for (int32_t i = 0; i < pyramidQuadrant; ++i)
            t[i] = average2x2Pixel(s + 2 * i, tileSide);
    }
}

void pyramidHalveTile(const CImage8& tile, CImage8& out, int32_t qx, int32_t qy)
{
    for (int32_t j = 0; j < pyramidQuadrant; ++j) {
        const uint8_t* s = tile.pixels + size_t(2 * j) * tileSide;
        uint8_t* t = out.pixels + size_t(qy + j) * tileSide + qx;
        for (int32_t i = 0; i < pyramidQuadrant; ++i)
            t[i] = average2x2Byte(s + 2 * i, tileSide);
    }
}

// 1-bit blocks become coverage 0, 64, 128, 192 or 255.
void pyramidHalveTile(const CImage1& tile, CImage8& out, int32_t qx, int32_t qy)
{
    for (int32_t j = 0; j < pyramidQuadrant; ++j) {
        uint8_t* t = out.pixels + size_t(qy + j) * tileSide + qx;
        for (int32_t i = 0; i < pyramidQuadrant; ++i)
            t[i] = tile.average2x2Unchecked(2 * i, 2 * j);
    }
}

// What a fill-only source slot reduces to: its fill; a 1-bit fill is all set or all clear by
// its lowest bit.
template <class SourceTile, class Fill>
Fill pyramidFillValue(Fill fill)
{
    if constexpr (std::is_same_v<SourceTile, CImage1>)
        return (fill & 1) ? Fill(255) : Fill(0);
    else
        return fill;
}

// Rewrites the quadrant of level slot (sc / 2, sr / 2) that source slot (sc, sr) reduces to.
template <class SourceTile, class LevelTile>
void pyramidReduceQuadrant(CImageTile<LevelTile>& target, const CImageTile<SourceTile>& source, int32_t sc,
                           int32_t sr)
{
    const int32_t tc = sc >> 1;
    const int32_t tr = sr >> 1;
    const int32_t qx = (sc & 1) * pyramidQuadrant;
    const int32_t qy = (sr & 1) * pyramidQuadrant;
    typename CImageTile<SourceTile>::Pixel fill = 0;
    if (const SourceTile* tile = source.tileAndFill(sc, sr, fill)) {
        if (LevelTile* out = target.tileForWrite(tc, tr))
            pyramidHalveTile(*tile, *out, qx, qy);
        return;
    }
    using LevelPixel = typename CImageTile<LevelTile>::Pixel;
    const auto value = LevelPixel(pyramidFillValue<SourceTile>(fill));
    LevelPixel targetFill = 0;
    LevelTile* out = target.tileAndFill(tc, tr, targetFill);
    if (!out) {
        // An unallocated slot reads as its own fill, whatever that is (collapsing may have set
        // it): only a different value needs the tile.
        if (value == targetFill)
            return;
        out = target.tileForWrite(tc, tr);
        if (!out)
            return;
    }
    out->fillRect(qx, qy, pyramidQuadrant, pyramidQuadrant, value);
}

// One target slot and the span of source slots that changed: a job writes only its own slot.
template <class SourceTile, class LevelTile>
struct TPyramidSlotJob {
    const CImageTile<SourceTile>* source = nullptr;
    CImageTile<LevelTile>* target = nullptr;
    int32_t col = 0;
    int32_t row = 0;
    TPyramidTileSpan sourceSpan;
};

template <class SourceTile, class LevelTile>
void pyramidSlotJob(TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    const auto* job = static_cast<const TPyramidSlotJob<SourceTile, LevelTile>*>(param->get(slot, batchSize, jobId));
    for (int32_t q = 0; q < 4; ++q) {
        const int32_t sc = 2 * job->col + (q & 1);
        const int32_t sr = 2 * job->row + (q >> 1);
        if (job->sourceSpan.contains(sc, sr))
            pyramidReduceQuadrant(*job->target, *job->source, sc, sr);
    }
}

// Recomputes the quadrants of target that the source slots of span reduce to; returns the
// target slots they lie in.
template <class SourceTile, class LevelTile>
TPyramidTileSpan pyramidReduceSpan(const CImageTile<SourceTile>& source, CImageTile<LevelTile>& target,
                                   const TPyramidTileSpan& span)
{
    const TPyramidTileSpan out {span.c0 >> 1, span.r0 >> 1, std::min(span.c1 >> 1, target.tilesX() - 1),
        std::min(span.r1 >> 1, target.tilesY() - 1)};
    if (out.isEmpty())
        return out;
    using Job = TPyramidSlotJob<SourceTile, LevelTile>;
    std::vector<Job> jobs;
    jobs.reserve(size_t(out.c1 - out.c0 + 1) * size_t(out.r1 - out.r0 + 1));
    for (int32_t row = out.r0; row <= out.r1; ++row)
        for (int32_t col = out.c0; col <= out.c1; ++col)
            jobs.push_back(Job {&source, &target, col, row, span});
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (Job& job : jobs)
        items.push_back(&job);
    runParallelForEach(&pyramidSlotJob<SourceTile, LevelTile>, items, nullptr);
    return out;
}

// Refreshes level k (1..7, present, as is level k - 1) over the changed slots of level k - 1.
template <class BaseTile>
TPyramidTileSpan pyramidReduceLevel(const CImagePyramid<BaseTile>& pyramid, int32_t k, const TPyramidTileSpan& span)
{
    if (k == 1)
        return pyramidReduceSpan(*pyramid.base(), *pyramid.levelAt(1), span);
    return pyramidReduceSpan(*pyramid.levelAt(k - 1), *pyramid.levelAt(k), span);
}

} // namespace

template <class BaseTile>
CImagePyramid<BaseTile>::CImagePyramid(Base* base) : base_(base)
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
int32_t CImagePyramid<BaseTile>::levelSide(int32_t side0, int32_t k)
{
    auto side = int32_t(double(side0) * std::ldexp(1.0, -k));
    if (side & 1)
        ++side;
    return std::max(side, 1);
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::resetLevels()
{
    if (!base_)
        return false;
    bool sized = true;
    for (int32_t k = 1; k < levelCount; ++k)
        if (levels_[k] && !levels_[k]->resize(levelSide(base_->width(), k), levelSide(base_->height(), k)))
            sized = false;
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
bool CImagePyramid<BaseTile>::rebuildLevels()
{
    if (!base_)
        return false;
    resetLevels();
    // The levels are empty now, so reducing the whole grid of the level above creates tiles
    // only where there is something other than 0.
    for (int32_t k = 1; k < levelCount && levels_[k]; ++k)
        pyramidReduceLevel(*this, k, k == 1 ? pyramidWholeSpan(*base_) : pyramidWholeSpan(*levels_[k - 1]));
    return true;
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::updateRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!base_)
        return false;
    TPyramidTileSpan span = pyramidSpanUnder(*base_, x, y, w, h);
    if (span.isEmpty())
        return false;
    // Each level's changed tiles follow from the tiles that changed above, not from the
    // rectangle divided by 2^k: a rectangle thinner than 2^k still changes pixels of level k.
    for (int32_t k = 1; k < levelCount && levels_[k] && !span.isEmpty(); ++k)
        span = pyramidReduceLevel(*this, k, span);
    return true;
}

template <class BaseTile>
bool CImagePyramid<BaseTile>::updateLevelRect(int32_t k, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!base_ || k < 1 || k >= levelCount || !levels_[k] || (k > 1 && !levels_[k - 1]))
        return false;
    const TPyramidTileSpan span =
        k == 1 ? pyramidSpanUnder(*base_, x, y, w, h) : pyramidSpanUnder(*levels_[k - 1], x, y, w, h);
    if (span.isEmpty())
        return false;
    pyramidReduceLevel(*this, k, span);
    return true;
}

template class CImagePyramid<CImage32>;
template class CImagePyramid<CImage8>;
template class CImagePyramid<CImage1>;

} // namespace tolv
