/*
 * Answers what the finished canvas looks like, as whole rows, tiles, single pixels or a scaled
 * copy. Rows and tiles are rendered by renderDocumentBand and then kept, rows in rowCache and
 * tiles in sampleComposite, until freeCompositeCache drops both. A kept row or tile is returned as
 * stored, without looking at the layers again. getMergedPixel blends the layers itself at one
 * point, while getMergedPixelAt and its mono and over-white variants render a one-row band on each
 * call; none of these touches the caches.
 */
#include <cstdlib>
#include <cstring>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/blend_pixel_by_mode.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Rows of the canvas composited together for the row cache.
constexpr int32_t mergedRowBand = 64;

// The blend works on bytes, so both colours are copied into arrays with memcpy, and the result is
// copied back the same way.
uint32_t mergedOverWhite(uint32_t colour)
{
    uint32_t white = 0xffffffffu;
    uint8_t d[4];
    uint8_t s[4];
    std::memcpy(d, &white, 4);
    std::memcpy(s, &colour, 4);
    blendPixelNormal(d, s, 255);
    std::memcpy(&white, d, 4);
    return white;
}

} // namespace

// The returned row belongs to the document and must not be freed by the caller. It is either a
// cached row or rowFallback, which a later fallback overwrites. Null means that y is outside the
// canvas or the cache, or that an uncached row was asked for with a selection while none is
// active.
const uint32_t* CMangaDocument::getCompositeRow(int32_t y, bool withSelection)
{
    if (y < 0 || y >= height || y >= rowCacheCount || !rowCache)
        return nullptr;
    if (rowCache[y])
        return rowCache[y];
    CMangaSelection* selection = withSelection ? activeSelectionMask() : nullptr;
    if (withSelection && !selection)
        return nullptr;

    CImage32 work;
    if (!work.resize(width, mergedRowBand)) {
        std::memset(rowFallback, 0, size_t(width) * sizeof(uint32_t));
        return rowFallback;
    }
    // For y = 130 the band is 2 and y0 is 128, so one render fills rows 128 to 191, cut off at the
    // bottom of the canvas.
    const int32_t band = y / mergedRowBand;
    const int32_t y0 = band * mergedRowBand;
    TRenderOptions options;
    options.background = 0;
    options.halftoneAsGray = 1;
    renderDocumentBand(*this, work, options, band, 0);
    if (selection) {
        TLayerBlend shift;
        shift.op = PASTE_HALF_SHIFT;
        shift.blendTiledRect8(work, 0, 0, selection->mask, 0, y0, width, mergedRowBand);
    }

    const size_t rowBytes = size_t(width) * sizeof(uint32_t);
    // Rows cached earlier keep their memory, since a caller may still hold the pointer. A failed
    // allocation leaves its entry null, so that row is rendered again when next asked for.
    for (int32_t r = y0; r < y0 + mergedRowBand && r < height; ++r) {
        if (rowCache[r])
            continue;
        rowCache[r] = static_cast<uint32_t*>(std::malloc(rowBytes));
        if (rowCache[r])
            std::memcpy(rowCache[r], work.rowRead(r - y0), rowBytes);
    }
    if (rowCache[y])
        return rowCache[y];
    // Only a failed allocation for row y itself leads here; the pixels are still in work, so the
    // call can succeed without the cache.
    std::memcpy(rowFallback, work.rowRead(y - y0), rowBytes);
    return rowFallback;
}

uint32_t CMangaDocument::getCompositePixel(int32_t x, int32_t y)
{
    // The unsigned cast turns a negative coordinate into a huge one (-1 becomes 4294967295), so
    // one comparison per axis rejects both sides.
    if (uint32_t(x) >= uint32_t(width) || uint32_t(y) >= uint32_t(height))
        return 0;
    const int32_t side = CImageTile<CImage32>::tileSize();
    if (const CImage32* tile = getMergedTile(x / side, y / side))
        return tile->getPixelUnchecked(x % side, y % side);
    uint32_t fill = 0;
    sampleComposite.tileAndFillAt(x, y, fill);
    return fill;
}

// Pointers returned by getCompositeRow or getMergedTile must not be used after this. Entries are
// nulled so that the next request renders them afresh.
void CMangaDocument::freeCompositeCache()
{
    for (int32_t i = 0; i < rowCacheCount; ++i) {
        std::free(rowCache[i]);
        rowCache[i] = nullptr;
    }
    sampleComposite.clear();
}

CImage32* CMangaDocument::getMergedTile(int32_t col, int32_t row)
{
    if (CImage32* tile = sampleComposite.ownTileAt(col, row))
        return tile;
    CImage32* tile = sampleComposite.tileForWrite(col, row);
    // The tile row serves as the band number, and the negative offset moves the tile's left edge
    // to x 0: column 2 is rendered shifted left by two tile widths.
    if (tile)
        renderDocumentBand(*this, *tile, TRenderOptions(), row, -col * CImageTile<CImage32>::tileSize());
    return tile;
}

// Blends from index 0 upwards, so later layers lie on top. A point outside the canvas gives the
// background over white.
uint32_t CMangaDocument::getMergedPixel(int32_t x, int32_t y) const
{
    uint32_t merged = checkerBG ? 0u : background.value();
    if (uint32_t(x) >= uint32_t(width) || uint32_t(y) >= uint32_t(height))
        return mergedOverWhite(merged);
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (!layer || !isLayerShown(i) || (animation.enabled && !animation.isLayerShown(i)))
            continue;
        const TLayerAttributes& a = layer->attributes;
        if (a.masking || a.alpha == 0)
            continue;
        const int32_t lx = x - a.ofsx;
        const int32_t ly = y - a.ofsy;
        switch (layer->kind) {
        case CMangaLayer::kind32: {
            // The kernel weighs the pixel by its own alpha; the layer adds its opacity.
            const uint32_t pixel = layer->image32.getPixel32(lx, ly);
            if (pixel >> 24)
                blendPixelByMode(a.mode, merged, pixel, a.alpha);
            break;
        }
        case CMangaLayer::kind8: {
            const uint32_t value = layer->image8.getPixel8(lx, ly);
            // Coverage and layer opacity multiply in integers: 128 with alpha 128 gives 16384 /
            // 255 = 64. A product below 255 gives 0 and skips the blend.
            if (const auto opacity = uint8_t(value * a.alpha / 255))
                blendPixelByMode(a.mode, merged, a.color, opacity);
            break;
        }
        case CMangaLayer::kind1:
            if (layer->image1.getPixel1(lx, ly))
                blendPixelByMode(a.mode, merged, a.color, a.alpha);
            break;
        default:
            break;
        }
    }
    return mergedOverWhite(merged);
}

void CMangaDocument::sampleMergedScaled(const TRect& source, int32_t w, int32_t h, CImage32& image) const
{
    if (w <= 0 || h <= 0 || !image.resize(w, h))
        return;
    for (int32_t i = 0; i < h; ++i) {
        uint32_t* row = image.rowWrite(i);
        // Takes the nearest lower source row without averaging: 10 source rows scaled to 4 read
        // rows 0, 2, 5 and 7. The 64-bit product cannot overflow on large sizes.
        const auto sy = int32_t(source.y + int64_t(i) * source.h / h);
        for (int32_t j = 0; j < w; ++j)
            row[j] = getMergedPixel(int32_t(source.x + int64_t(j) * source.w / w), sy);
    }
}

namespace {

// Pixel x of canvas row y composited alone with the options; 0 for x outside the canvas.
uint32_t mergedPixelThroughBand(CMangaDocument& document, int32_t x, int32_t y, const TRenderOptions& options)
{
    if (uint32_t(x) >= uint32_t(document.width))
        return 0;
    CImage32 row;
    if (!row.resize(document.width, 1))
        return 0;
    renderDocumentBand(document, row, options, y, 0);
    return row.getPixelUnchecked(x, 0);
}

} // namespace

uint32_t CMangaDocument::getMergedPixelAt(int32_t x, int32_t y)
{
    TRenderOptions options;
    options.background = checkerBG ? 0u : background.value();
    options.halftoneAsGray = 1;
    return mergedPixelThroughBand(*this, x, y, options);
}

uint32_t CMangaDocument::getMergedPixelMono(int32_t x, int32_t y)
{
    TRenderOptions options;
    // White is used whatever checkerBG says, unlike in the two neighbouring getters.
    options.background = 0xffffffffu;
    options.monochromeColors = 1;
    options.halftoneAsGray = 1;
    return mergedPixelThroughBand(*this, x, y, options);
}

uint32_t CMangaDocument::getMergedPixelOverWhite(int32_t x, int32_t y, bool blackColours, bool skipDrafts,
                                                 uint32_t* raw)
{
    TRenderOptions options;
    options.background = checkerBG ? 0u : background.value();
    options.halftoneAsGray = 1;
    options.blackCoverage = blackColours ? 1 : 0;
    options.includeDrafts = skipDrafts ? 0 : 1;
    const uint32_t pixel = mergedPixelThroughBand(*this, x, y, options);
    // The caller's raw value is taken before white goes underneath, so it keeps the rendered
    // alpha.
    if (raw)
        *raw = pixel;
    return mergedOverWhite(pixel);
}

uint32_t CMangaDocument::contrastColour(uint32_t colour)
{
    // The leading :: is needed: without it the name would find this member, which would call
    // itself without end.
    return ::tolv::contrastColour(colour);
}

} // namespace tolv
