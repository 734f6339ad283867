#include <cstdint>
#include <cstring>

#include "engine/base/profiler.h"
#include "engine/document/layer_boundary_mask.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_selection.h"
#include "engine/paint/redud_state.h"
#include "engine/geometry/rect.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/mask/image_row_cache.h"
#include "engine/mask/mark_different_from_seed.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/mask/region_fill.h"
#include "engine/tool/manga_event.h"

namespace tolv {

namespace {

// A whole-mask paste at (0, 0) at full strength: OR (op 2) or saturating subtraction (op 4).
void leakFillPaste(CImageTile<CImage8>& target, CImageTile<CImage8>& source, PasteOp op)
{
    TBlendParam param;
    param.op = op;
    param.opacity = 255;
    target.blendRectAll(param, 0, 0, source);
}

// Whether a tile of the area lies among the 3 x 3 tiles around (col, row).
bool leakFillAreaNear(const CImageTile<CImage8>& area, int32_t col, int32_t row)
{
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = col - 1; c <= col + 1; ++c) {
            if (!area.containsTile(c, r))
                continue;
            uint8_t fill = 0;
            if (area.tileAndFill(c, r, fill) || fill != area.defaultFill())
                return true;
        }
    return false;
}

// Sides of a window, as bits.
enum TLeakSide : uint8_t { leakSideLeft = 1, leakSideTop = 2, leakSideRight = 4, leakSideBottom = 8 };

// Whole tiles [c0, c1) x [r0, r1) of a canvas grid of tilesX x tilesY tiles.
struct TLeakWindow {
    int32_t c0 = 0;
    int32_t r0 = 0;
    int32_t c1 = 0;
    int32_t r1 = 0;
    int32_t tilesX = 0;
    int32_t tilesY = 0;

    TLeakWindow(const CImageTile<CImage8>& canvas, int32_t col0, int32_t row0, int32_t col1, int32_t row1)
        : c0(col0 > 0 ? col0 : 0)
        , r0(row0 > 0 ? row0 : 0)
        , c1(col1 < canvas.tilesX() ? col1 : canvas.tilesX())
        , r1(row1 < canvas.tilesY() ? row1 : canvas.tilesY())
        , tilesX(canvas.tilesX())
        , tilesY(canvas.tilesY())
    {
    }
    int32_t x0() const { return c0 * tileSide; }
    int32_t y0() const { return r0 * tileSide; }
    // The sides that lie inside the canvas, where the window's pixels are not the canvas's.
    uint8_t innerSides() const
    {
        return uint8_t((c0 > 0 ? leakSideLeft : 0) | (r0 > 0 ? leakSideTop : 0) | (c1 < tilesX ? leakSideRight : 0)
                       | (r1 < tilesY ? leakSideBottom : 0));
    }
    // At least doubles the window across the given sides.
    void grow(uint8_t sides)
    {
        const int32_t across = c1 - c0 > 2 ? c1 - c0 : 2;
        const int32_t down = r1 - r0 > 2 ? r1 - r0 : 2;
        c0 = (sides & leakSideLeft) ? (c0 - across > 0 ? c0 - across : 0) : c0;
        c1 = (sides & leakSideRight) ? (c1 + across < tilesX ? c1 + across : tilesX) : c1;
        r0 = (sides & leakSideTop) ? (r0 - down > 0 ? r0 - down : 0) : r0;
        r1 = (sides & leakSideBottom) ? (r1 + down < tilesY ? r1 + down : tilesY) : r1;
    }
};

// The window's part of a canvas-sized mask as a mask of its own, tile for tile.
void leakFillWindowCopy(const CImageTile<CImage8>& source, const TLeakWindow& window, CImageTile<CImage8>& target)
{
    const int32_t right = window.c1 * tileSide < source.width() ? window.c1 * tileSide : source.width();
    const int32_t bottom = window.r1 * tileSide < source.height() ? window.r1 * tileSide : source.height();
    target.resize(right - window.x0(), bottom - window.y0());
    for (int32_t row = window.r0; row < window.r1; ++row)
        for (int32_t col = window.c0; col < window.c1; ++col) {
            uint8_t fill = 0;
            const CImage8* tile = source.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 0)
                    target.setTileFill(col - window.c0, row - window.r0, fill);
                continue;
            }
            CImage8* copy = target.tileForOverwrite(col - window.c0, row - window.r0);
            if (!copy)
                continue;
            for (int32_t j = 0; j < tileSide; ++j)
                std::memcpy(copy->pixels + size_t(j) * size_t(copy->stride), tile->pixels + size_t(j) * size_t(tile->stride),
                            size_t(tileSide));
        }
}

// The window's mask back into its place on the canvas-sized one.
void leakFillWindowStore(const CImageTile<CImage8>& source, const TLeakWindow& window, CImageTile<CImage8>& target)
{
    for (int32_t row = window.r0; row < window.r1; ++row)
        for (int32_t col = window.c0; col < window.c1; ++col) {
            uint8_t fill = 0;
            const CImage8* tile = source.tileAndFill(col - window.c0, row - window.r0, fill);
            if (!tile) {
                uint8_t present = 0;
                if (target.tileAndFill(col, row, present) || present != fill)
                    target.setTileFill(col, row, fill);
                continue;
            }
            CImage8* copy = target.tileForOverwrite(col, row);
            if (!copy)
                continue;
            for (int32_t j = 0; j < tileSide; ++j)
                std::memcpy(copy->pixels + size_t(j) * size_t(copy->stride), tile->pixels + size_t(j) * size_t(tile->stride),
                            size_t(tileSide));
        }
}

// The w x h window less a margin on its inner sides.
TRect leakFillInset(int32_t w, int32_t h, uint8_t inner, int32_t margin)
{
    const int32_t left = (inner & leakSideLeft) ? margin : 0;
    const int32_t top = (inner & leakSideTop) ? margin : 0;
    const int32_t right = (inner & leakSideRight) ? w - margin : w;
    const int32_t bottom = (inner & leakSideBottom) ? h - margin : h;
    return TRect(left, top, right - left, bottom - top);
}

// The inner sides of a w x h window that the rectangle comes within margin pixels of.
uint8_t leakFillNearSides(const TRect& r, int32_t w, int32_t h, uint8_t inner, int32_t margin)
{
    if (r.w <= 0 || r.h <= 0)
        return 0;
    const uint8_t near = uint8_t((r.x < margin ? leakSideLeft : 0) | (r.y < margin ? leakSideTop : 0)
                                 | (r.x + r.w > w - margin ? leakSideRight : 0)
                                 | (r.y + r.h > h - margin ? leakSideBottom : 0));
    return uint8_t(near & inner);
}

// The tiles a region around the seed of the boundary's lines lies in, with one more all round:
// the plain region of the seed's value bounds the region the closed lines leave, which is
// smaller. A region that runs out of the search (a leak, or a large region) gives the search's
// own tiles.
constexpr int32_t leakFillSearchTiles = 3;

TLeakWindow leakFillFirstWindow(const CImageTile<CImage8>& boundary, int32_t x, int32_t y)
{
    const int32_t col = x / tileSide;
    const int32_t row = y / tileSide;
    const TLeakWindow search(boundary, col - leakFillSearchTiles, row - leakFillSearchTiles,
                             col + leakFillSearchTiles + 1, row + leakFillSearchTiles + 1);
    const TRect searchRect(search.x0(), search.y0(), search.c1 * tileSide - search.x0(),
                           search.r1 * tileSide - search.y0());
    CImageTile<CImage8> plain;
    if (plain.resize(boundary.width(), boundary.height()) && floodFill(boundary, plain, x, y, 255, 1, &searchRect)) {
        const TRect found = plain.getContentBounds();
        const TRect inWindow(found.x - search.x0(), found.y - search.y0(), found.w, found.h);
        const int32_t w = (search.c1 - search.c0) * tileSide;
        const int32_t h = (search.r1 - search.r0) * tileSide;
        if (found.w > 0 && leakFillNearSides(inWindow, w, h, search.innerSides(), 1) == 0)
            return TLeakWindow(boundary, found.x / tileSide - 1, found.y / tileSide - 1,
                               (found.x + found.w - 1) / tileSide + 2, (found.y + found.h - 1) / tileSide + 2);
    }
    return search;
}

// What one window gave: complete (the fill is in out), or the sides to grow it across.
struct TLeakWindowResult {
    bool complete = false;
    uint8_t nearSides = 0;
};

// The plain region of a canvas bucket click beyond which the boundary is rendered everywhere.
constexpr int64_t leakFillPlainLimit = 0x400000;

// Times a step on the engine stopwatch; the timing has no effect.
class CLeakFillTiming {
public:
    explicit CLeakFillTiming(int32_t slot)
        : slot_(slot)
    {
        CProfiler::instance().start(slot_);
    }
    ~CLeakFillTiming() { CProfiler::instance().stop(slot_); }
    CLeakFillTiming(const CLeakFillTiming&) = delete;
    CLeakFillTiming& operator=(const CLeakFillTiming&) = delete;

private:
    int32_t slot_;
};


// The closing pass and the fill over one window. The boundary closed over its gaps (grown by
// the level, shrunk back by one less, so lines come out a pixel thicker on each side) is exact
// 2 level - 1 pixels inside the window's inner sides; the area it encloses around the seed must
// keep a tile away from them, so that the gaps near it lie in the window too; the fill, which
// reads the closed lines a pixel further, stays a pixel inside that. Otherwise the window is
// reported too small and out is left as it is.
TLeakWindowResult leakFillInWindow(const TLeakWindow& window, int32_t x, int32_t y, const TRect* clip,
                                   const CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t level)
{
    CImageTile<CImage8> lines;
    leakFillWindowCopy(boundary, window, lines);
    const int32_t w = lines.width();
    const int32_t h = lines.height();
    const int32_t sx = x - window.x0();
    const int32_t sy = y - window.y0();
    const uint8_t inner = window.innerSides();
    const int32_t closedExact = 2 * level - 1;
    CImageTile<CImage8> closed;
    {
        CLeakFillTiming timing(25);
        closed.copyFrom(lines);
        closed.collapseUniformTiles();
        dilateMask(closed, level);
        closed.collapseUniformTiles();
        erodeMaskKeepEdges(closed, level - 1);
    }
    // The area the closed boundary encloses around the seed.
    CImageTile<CImage8> area;
    {
        CLeakFillTiming timing(27);
        area.resize(w, h);
        const TRect exact = leakFillInset(w, h, inner, closedExact);
        CImageRowCache rows(closed);
        rows.fillRegion(area, sx, sy, 255, 1, &exact, nullptr);
    }
    const uint8_t areaNear = leakFillNearSides(area.getContentBounds(), w, h, inner, tileSide);
    if (areaNear != 0)
        return {false, areaNear};
    // Allowed: the area and the closed lines, less a one-pixel rim around their union.
    {
        CLeakFillTiming timing(28);
        leakFillPaste(closed, area, PASTE_OR);
        closed.collapseUniformTiles();
        erodeMaskKeepEdges(closed, 1);
    }
    // Gaps: what a closing of radius 2 adds to the lines near the area (corners and slivers
    // between lines), without the lines themselves.
    CImageTile<CImage8> gaps;
    {
        CLeakFillTiming timing(30);
        gaps.copyFrom(lines);
        for (int32_t row = 0; row < gaps.tilesY(); ++row)
            for (int32_t col = 0; col < gaps.tilesX(); ++col)
                if (!leakFillAreaNear(area, col, row))
                    gaps.setTileFill(col, row, 0);
        area.clear();
        gaps.collapseUniformTiles();
        dilateMask(gaps, 2);
        gaps.collapseUniformTiles();
        erodeMaskKeepEdges(gaps, 2);
        leakFillPaste(gaps, lines, PASTE_ERASE);
    }
    const int32_t fillExact = closedExact + 2;
    TRect bounds = leakFillInset(w, h, inner, fillExact);
    if (clip) {
        const TRect shifted(clip->x - window.x0(), clip->y - window.y0(), clip->w, clip->h);
        intersectRect(bounds, bounds, shifted);
    }
    CImageTile<CImage8> filled;
    leakFillWindowCopy(out, window, filled);
    {
        CLeakFillTiming timing(29);
        if (bounds.contains(sx, sy))
            fillRegionStoppingAtGaps(lines, gaps, closed, filled, sx, sy, 255, &bounds);
    }
    const uint8_t fillNear = leakFillNearSides(filled.getContentBounds(), w, h, inner, fillExact + 1);
    if (fillNear != 0)
        return {false, fillNear};
    leakFillWindowStore(filled, window, out);
    return {true, 0};
}

// The composite pixel as the page shows it: over the background colour unless the page is
// transparent.
uint32_t leakFillRendered(uint32_t c, const CMangaDocument& document)
{
    if (document.checkerBG || (c >> 24) == 0xFF)
        return c;
    const uint32_t background = document.background.value() | 0xFF000000u;
    if ((c >> 24) == 0)
        return background;
    uint8_t dst[4] = {uint8_t(background), uint8_t(background >> 8), uint8_t(background >> 16), 0xFF};
    const uint8_t src[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
    blendPixelNormal(dst, src, 255);
    return uint32_t(dst[0]) | (uint32_t(dst[1]) << 8) | (uint32_t(dst[2]) << 16) | 0xFF000000u;
}

// 255 in the boundary mask where the rendered composite differs from the seed colour beyond the
// tolerance (both seen on white), over the tiles near the region when one is given, else over
// every tile. Uniform tiles of the result are folded into fills.
void leakFillCompositeBoundary(CMangaDocument& document, CImageTile<CImage8>& boundary, uint32_t seed,
                               int32_t tolerance, const CImageTile<CImage8>* near)
{
    document.freeCompositeCache();
    for (int32_t row = 0; row < boundary.tilesY(); ++row)
        for (int32_t col = 0; col < boundary.tilesX(); ++col) {
            if (near && !leakFillAreaNear(*near, col, row))
                continue;
            CImage8* tile = boundary.tileForWrite(col, row);
            if (!tile)
                continue;
            for (int32_t j = 0; j < tileSide; ++j) {
                const int32_t y = row * tileSide + j;
                const uint32_t* composite = y < document.height ? document.getCompositeRow(y, false) : nullptr;
                if (!composite)
                    continue;
                uint8_t* out = tile->pixels + size_t(j) * size_t(tile->stride);
                for (int32_t i = 0; i < tileSide && col * tileSide + i < document.width; ++i) {
                    const uint32_t v = leakFillRendered(composite[col * tileSide + i], document);
                    if (colourDiffersFromSeed(v, seed, tolerance))
                        out[i] = 255;
                }
            }
        }
    document.freeCompositeCache();
    boundary.collapseUniformTiles();
}

// The rendered composite colour at a canvas point; the page's own colour outside it.
uint32_t leakFillSeedColour(CMangaDocument& document, int32_t x, int32_t y)
{
    document.freeCompositeCache();
    const uint32_t* row = x >= 0 && x < document.width ? document.getCompositeRow(y, false) : nullptr;
    const uint32_t c = row ? row[x] : 0;
    document.freeCompositeCache();
    return leakFillRendered(c, document);
}

} // namespace

// The fill of a bucket or wand click that stops at gaps of up to about twice the level in
// the boundary mask (255 where the reference differs from the seed): the boundary is closed
// over its gaps, the area it encloses around the seed found, and the pixels of the seed's
// value inside it filled with 255 into out, with the corners and slivers between the lines
// and the area. The boundary is emptied. False, with nothing done, for a level below 1; false
// when the seed lies outside the masks. The layer is passed through.
bool CMangaEvent::fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                    CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t level)
{
    (void)layer;
    if (level < 1)
        return false;
    if (x < 0 || y < 0 || x >= boundary.width() || y >= boundary.height()) {
        boundary.clear();
        return false;
    }
    // Every step looks no further than a few pixels, so the work is done on a window of whole
    // tiles around the region and repeated on a larger one whenever the region comes near a
    // side of the window that is not the canvas edge: the pixels are those of the whole canvas.
    TLeakWindow window = leakFillFirstWindow(boundary, x, y);
    for (;;) {
        const TLeakWindowResult step = leakFillInWindow(window, x, y, clip, boundary, out, level);
        if (step.complete)
            break;
        window.grow(step.nearSides);
    }
    boundary.clear();
    return true;
}

// The bucket with leak check against the canvas (the composite as the page shows it, its
// boundary rendered near the plain region while that stays under 4,194,304 pixels of box) or
// against the layer alone; the fill goes through applyBucketFill. Nothing when the seed lies
// outside.
void CMangaEvent::fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip)
{
    CMangaDocument* document = getDocument();
    if (!document || !layer || !redudState)
        return;
    const int32_t tolerance = int32_t(redudState->bucketTolerance);
    const uint32_t seed = leakFillSeedColour(*document, x, y);
    // The boundary is rendered near the plain region only while that region stays small.
    CImageTile<CImage8> plain;
    bool plainComplete = false;
    {
        CLeakFillTiming timing(23);
        plainComplete = plain.resize(document->width, document->height) &&
                        document->floodFill(plain, x, y, 255, tolerance, false, nullptr, leakFillPlainLimit);
    }
    CImageTile<CImage8> boundary;
    if (!boundary.resize(document->width, document->height))
        return;
    {
        CLeakFillTiming timing(24);
        leakFillCompositeBoundary(*document, boundary, seed, tolerance, plainComplete ? &plain : nullptr);
    }
    plain.clear();
    CImageTile<CImage8> out;
    if (!out.resize(document->width, document->height))
        return;
    if (fillWithLeakCheck(x, y, layer, clip, boundary, out, leakCheckLevel(redudState->bucketGapLevel)))
        applyBucketFill(out, colour, *layer);
}

void CMangaEvent::fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer,
                                                 const TRect* clip)
{
    CMangaDocument* document = getDocument();
    if (!document || !layer || !redudState)
        return;
    CImageTile<CImage8> boundary;
    CImageTile<CImage8> out;
    if (!boundary.resize(document->width, document->height) || !out.resize(document->width, document->height))
        return;
    layer->buildBoundaryMask(boundary, x, y, int32_t(redudState->bucketTolerance));
    if (fillWithLeakCheck(x, y, layer, clip, boundary, out, leakCheckLevel(redudState->bucketGapLevel)))
        applyBucketFill(out, colour, *layer);
}

bool CMangaEvent::selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                          bool excludeSelection)
{
    CMangaDocument* document = getDocument();
    if (!document || !redudState)
        return false;
    CImageTile<CImage8> boundary;
    if (!boundary.resize(document->width, document->height))
        return false;
    // The wand's own tolerance does not apply: every colour change is a boundary.
    leakFillCompositeBoundary(*document, boundary, leakFillSeedColour(*document, x, y), 1, nullptr);
    CMangaSelection* selection = document->activeSelectionMask();
    if (excludeSelection && selection && selection->mask.hasContent()) {
        leakFillPaste(boundary, selection->mask, PASTE_ADD);
        boundary.collapseUniformTiles();
    }
    return fillWithLeakCheck(x, y, layer, nullptr, boundary, out, leakCheckLevel(redudState->wandGapLevel));
}

int32_t leakCheckLevel(uint32_t gapLevel)
{
    static constexpr int32_t levels[] = {2, 4, 8, 12, 15};
    return gapLevel >= 1 && gapLevel <= 5 ? levels[gapLevel - 1] : 0;
}

bool CMangaEvent::selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                                 CImageTile<CImage8>& out)
{
    CMangaDocument* document = getDocument();
    if (!document || !layer || !redudState)
        return false;
    CImageTile<CImage8> boundary;
    boundary.resize(document->width, document->height);
    buildLayerBoundaryMask(*layer, boundary, x, y, int32_t(redudState->wandTolerance));
    return fillWithLeakCheck(x, y, layer, clip, boundary, out, leakCheckLevel(redudState->wandGapLevel));
}

} // namespace tolv
