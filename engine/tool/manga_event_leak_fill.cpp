#include <cstdint>

#include "engine/base/profiler.h"
#include "engine/document/layer_boundary_mask.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/redud_state.h"
#include "engine/geometry/rect.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_row_cache.h"
#include "engine/tile/mask_grow_shrink.h"
#include "engine/tile/region_fill.h"
#include "engine/tool/manga_event.h"

namespace tolv {

namespace {

// A whole-mask paste at (0, 0) at full strength: OR (op 2) or saturating subtraction (op 4).
void leakFillPaste(CImageTile<CImage8>& target, CImageTile<CImage8>& source, int32_t op)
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

} // namespace

bool CMangaEvent::fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                    CImageTile<CImage8>& boundary, CImageTile<CImage8>& out, int32_t level)
{
    (void)layer;
    if (level < 1)
        return false;
    // The boundary closed over its gaps: grown by the level, shrunk back by one less, so lines
    // come out a pixel thicker on each side.
    CImageTile<CImage8> closed;
    {
        CLeakFillTiming timing(25);
        closed.copyFrom(boundary);
        closed.collapseUniformTiles();
        dilateMask(closed, level);
        closed.collapseUniformTiles();
        erodeMaskKeepEdges(closed, level - 1);
    }
    // The area the closed boundary encloses around the seed.
    CImageTile<CImage8> area;
    {
        CLeakFillTiming timing(27);
        area.resize(closed.width(), closed.height());
        CImageRowCache rows(closed);
        rows.fillRegion(area, x, y, 255, 1, nullptr, nullptr);
    }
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
        gaps.copyFrom(boundary);
        for (int32_t row = 0; row < gaps.tilesY(); ++row)
            for (int32_t col = 0; col < gaps.tilesX(); ++col)
                if (!leakFillAreaNear(area, col, row))
                    gaps.setTileFill(col, row, 0);
        area.clear();
        gaps.collapseUniformTiles();
        dilateMask(gaps, 2);
        gaps.collapseUniformTiles();
        erodeMaskKeepEdges(gaps, 2);
        leakFillPaste(gaps, boundary, PASTE_ERASE);
    }
    bool result = false;
    {
        CLeakFillTiming timing(29);
        result = fillRegionStoppingAtGaps(boundary, gaps, closed, out, x, y, 255, clip);
    }
    boundary.clear();
    return result;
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
