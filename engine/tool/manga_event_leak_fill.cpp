#include <algorithm>
#include <cstdint>

#include "engine/base/profiler.h"
#include "engine/document/layer_boundary_mask.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/gap_closing_fill.h"
#include "engine/mask/mark_different_from_seed.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/paste_op.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"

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

// The plain region of a canvas bucket click beyond which the boundary is rendered everywhere.
constexpr int64_t leakFillPlainLimit = 0x400000;

// Times a step on the engine stopwatch; the timing has no effect.
class CLeakFillTiming {
public:
    explicit CLeakFillTiming(int32_t slot) : slot_(slot) { CProfiler::instance().start(slot_); }
    ~CLeakFillTiming() { CProfiler::instance().stop(slot_); }
    CLeakFillTiming(const CLeakFillTiming&) = delete;
    CLeakFillTiming& operator=(const CLeakFillTiming&) = delete;

private:
    int32_t slot_;
};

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

// How far from the area a fill finds the boundary still counts: the lines' closing over the gaps
// (grown by the level, shrunk by one less) and the closing of radius 2 that finds the gaps, with
// a pixel to spare.
int32_t leakFillReach(int32_t level)
{
    return 2 * level + 8;
}

// The tiles on each side of the seed's tile whose boundary a layer click builds first: a cell of
// line art a few hundred pixels wide lies within them.
constexpr int32_t leakFillFirstTiles = 2;

// The side of the square around the seed inside which the plain region of a layer click is looked
// for at most: a panel of a page lies within it.
constexpr int32_t leakFillPlainSide = 2048;

// The tiles of the plain region's box grown by the reach: the fill with gap closing only adds to
// the boundary, so it ends inside the plain region, and lines beyond the reach of that region
// change nothing. The plain region is the plain fill of the layer's own pixels around the seed
// within the square (cut to the canvas); false, leaving tiles as they are, where that fill reaches
// a side of the square inside the canvas or the layer is not the canvas's image as it is (moved,
// of another size, or with placed materials).
bool leakFillPlainRegionTiles(const CMangaLayer& layer, int32_t width, int32_t height, int32_t x, int32_t y,
                              int32_t tolerance, int32_t reach, TRect square, TRect& tiles)
{
    if (layer.attributes.ofsx != 0 || layer.attributes.ofsy != 0 || layer.getWidth() != width
        || layer.getHeight() != height || layer.materials.hasMaterials())
        return false;
    square.clipToSize(width, height);
    CImageTile<CImage8> region;
    if (!region.resize(width, height))
        return false;
    bool found = false;
    if (layer.kind == CMangaLayer::kind32)
        found = floodFill(layer.image32, region, x, y, 255, tolerance, &square);
    else if (layer.kind == CMangaLayer::kind8)
        found = floodFill(layer.image8, region, x, y, 255, tolerance, &square);
    else if (layer.kind == CMangaLayer::kind1)
        found = floodFill(layer.image1, region, x, y, 255, tolerance, &square);
    const TRect box = found ? region.getContentBounds() : TRect();
    if (box.isNull())
        return false;
    const bool atSide = (box.x == square.x && square.x > 0) || (box.y == square.y && square.y > 0)
        || (box.x + box.w == square.x + square.w && square.x + square.w < width)
        || (box.y + box.h == square.y + square.h && square.y + square.h < height);
    if (atSide)
        return false;
    TRect reached = box;
    reached.inflate(reach, reach);
    reached.clipToSize(width, height);
    const int32_t left = reached.x / tileSide;
    const int32_t top = reached.y / tileSide;
    tiles = TRect(left, top, (reached.x + reached.w - 1) / tileSide - left + 1,
                  (reached.y + reached.h - 1) / tileSide - top + 1);
    return true;
}

// The range of tiles cut to the boundary's grid.
TRect leakFillTilesOnCanvas(const TRect& tiles, const CImageTile<CImage8>& boundary)
{
    const int32_t left = std::max(tiles.x, 0);
    const int32_t top = std::max(tiles.y, 0);
    const int32_t right = std::min(tiles.x + tiles.w, boundary.tilesX());
    const int32_t bottom = std::min(tiles.y + tiles.h, boundary.tilesY());
    return TRect(left, top, right - left, bottom - top);
}

// Every tile of the boundary outside the range becomes a wall, the fill stops at it; the range is
// left empty for its lines. The walls are whole rows of fills, so the cost follows the range and
// not the canvas.
void leakFillWallsOutside(CImageTile<CImage8>& boundary, const TRect& tiles)
{
    boundary.fillAllTiles(255);
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col)
            boundary.setTileFill(col, row, 0);
}

// Whether the filled pixels, grown by the reach, stay inside the range of tiles (or the canvas):
// then the walls beyond it changed nothing.
bool leakFillStaysInside(const CImageTile<CImage8>& out, const TRect& tiles, int32_t reach)
{
    TRect filled = out.getContentBounds();
    if (filled.isNull())
        return true;
    filled.inflate(reach, reach);
    filled.clipToSize(out.width(), out.height());
    TRect built(tiles.x * tileSide, tiles.y * tileSide, tiles.w * tileSide, tiles.h * tileSide);
    built.clipToSize(out.width(), out.height());
    TRect meet;
    intersectRect(meet, filled, built);
    return meet == filled;
}

} // namespace

// The fill of a bucket or wand click that stops at gaps of up to about twice the level in
// the boundary mask (255 where the reference differs from the seed): the boundary is closed
// over its gaps, the area it encloses around the seed found, and the pixels of the seed's
// value inside it filled with 255 into out, with the corners and slivers between the lines
// and the area. The boundary is emptied. False, with nothing done, for a level below 1; false
// when the seed lies outside the masks. The layer is passed through.
bool CMangaEventLeakFill::fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                            CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t level)
{
    (void)layer;
    if (level < 1)
        return false;
    if (x < 0 || y < 0 || x >= boundary.width() || y >= boundary.height()) {
        boundary.clear();
        return false;
    }
    fillClosingGaps(boundary, out, x, y, level, clip);
    boundary.clear();
    return true;
}

// The bucket with leak check against the canvas (the composite as the page shows it, its
// boundary rendered near the plain region while that stays under 4,194,304 pixels of box) or
// against the layer alone; the fill goes through applyBucketFill. Nothing when the seed lies
// outside.
void CMangaEventLeakFill::fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer,
                                                  const TRect* clip)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !layer || !state_.redudState)
        return;
    const int32_t tolerance = int32_t(state_.redudState->bucketTolerance);
    const uint32_t seed = leakFillSeedColour(*document, x, y);
    // The boundary is rendered near the plain region only while that region stays small.
    CImageTile<CImage8> plain;
    bool plainComplete = false;
    {
        CLeakFillTiming timing(23);
        plainComplete = plain.resize(document->width, document->height)
            && document->floodFill(plain, x, y, 255, tolerance, false, nullptr, leakFillPlainLimit);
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
    if (fillWithLeakCheck(x, y, layer, clip, boundary, out, leakCheckLevel(state_.redudState->bucketGapLevel)))
        owner_.applyBucketFill(out, colour, *layer);
}

void CMangaEventLeakFill::fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer,
                                                         const TRect* clip)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !layer || !state_.redudState)
        return;
    const int32_t tolerance = int32_t(state_.redudState->bucketTolerance);
    const int32_t level = leakCheckLevel(state_.redudState->bucketGapLevel);
    CImageTile<CImage8> boundary;
    CImageTile<CImage8> out;
    if (!boundary.resize(document->width, document->height) || !out.resize(document->width, document->height))
        return;
    // Lines farther than the closing's reach from the area change nothing: the boundary is built
    // over the plain region's tiles grown by the reach, or where that region is not found nearby,
    // over the tiles around the seed, walls beyond. The plain region is first looked for within
    // those tiles alone: a cell whose outline has gaps leaks out of them at once, and the fill
    // there, which closes the gaps, is what it takes. Only when that fill comes within the reach
    // of the walls is the plain region looked for as far as a panel goes; while the fill still
    // comes within the reach, the tiles grow to twice the side and the fill runs again, up to the
    // whole canvas.
    const int32_t reach = leakFillReach(level);
    TRect tiles(x / tileSide - leakFillFirstTiles, y / tileSide - leakFillFirstTiles, 2 * leakFillFirstTiles + 1,
                2 * leakFillFirstTiles + 1);
    bool plainFound = false;
    {
        CLeakFillTiming timing(23);
        const TRect near(tiles.x * tileSide, tiles.y * tileSide, tiles.w * tileSide, tiles.h * tileSide);
        plainFound =
            leakFillPlainRegionTiles(*layer, document->width, document->height, x, y, tolerance, reach, near, tiles);
    }
    bool farLooked = plainFound;
    for (;;) {
        tiles = leakFillTilesOnCanvas(tiles, boundary);
        const bool whole = tiles.w == boundary.tilesX() && tiles.h == boundary.tilesY();
        {
            CLeakFillTiming timing(24);
            leakFillWallsOutside(boundary, tiles);
            layer->buildBoundaryMask(boundary, x, y, tolerance, &tiles);
        }
        if (!fillWithLeakCheck(x, y, layer, clip, boundary, out, level))
            return;
        if (whole || leakFillStaysInside(out, tiles, reach))
            break;
        out.clear();
        if (!farLooked) {
            farLooked = true;
            CLeakFillTiming timing(23);
            const TRect square(x - leakFillPlainSide / 2, y - leakFillPlainSide / 2, leakFillPlainSide,
                               leakFillPlainSide);
            if (leakFillPlainRegionTiles(*layer, document->width, document->height, x, y, tolerance, reach, square,
                                         tiles))
                continue;
        }
        const int32_t grow = std::max(std::max(tiles.w, tiles.h) / 2, 1);
        tiles.inflate(grow, grow);
    }
    owner_.applyBucketFill(out, colour, *layer);
}

// The wand with leak check against the canvas: every colour change is a boundary, and with
// excludeSelection the current selection is one too.
bool CMangaEventLeakFill::selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                                  bool excludeSelection)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.redudState)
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
    return fillWithLeakCheck(x, y, layer, nullptr, boundary, out, leakCheckLevel(state_.redudState->wandGapLevel));
}

int32_t leakCheckLevel(uint32_t gapLevel)
{
    static constexpr int32_t levels[] = {2, 4, 8, 12, 15};
    return gapLevel >= 1 && gapLevel <= 5 ? levels[gapLevel - 1] : 0;
}

// The wand with leak check against the layer alone: (x, y) in the layer's coordinates, the
// wand's tolerance and gap level from the paint state; out is the caller's empty mask.
bool CMangaEventLeakFill::selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                                         CImageTile<CImage8>& out)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !layer || !state_.redudState)
        return false;
    CImageTile<CImage8> boundary;
    boundary.resize(document->width, document->height);
    buildLayerBoundaryMask(*layer, boundary, x, y, int32_t(state_.redudState->wandTolerance));
    return fillWithLeakCheck(x, y, layer, clip, boundary, out, leakCheckLevel(state_.redudState->wandGapLevel));
}

} // namespace tolv
