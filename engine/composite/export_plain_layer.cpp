/*
 * Fills the tiles of an exported page straight from the tiles of its single layer, without running
 * the layer-stack composite. findPlainLayerExport first decides whether the page qualifies and
 * fills the record; exportPlainLayerTile then needs only that record and the target. Because the
 * layer sits at whole-tile offsets, one page tile draws on at most one source tile. Slots that are
 * known to be uniform become fills, the others get a tile of blended pixels, background and zeros.
 */
#include "engine/composite/export_plain_layer.h"

#include <algorithm>

#include "engine/composite/composite_band.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/render_options.h"
#include "engine/pixel/paste_op.h"
#include "engine/rows/normal_over_colour.h"

namespace tolv {

namespace {

constexpr int32_t plainTileSide = 128;

// With a remainder of zero the division is exact for negative offsets too: -256 gives -2, while
// 100 is refused and leaves tiles untouched.
bool plainLayerOffsetInTiles(int32_t offset, int32_t& tiles)
{
    if (offset % plainTileSide != 0)
        return false;
    tiles = offset / plainTileSide;
    return true;
}

// The span of a tile row or column the layer's pixels cover: its tile index along the axis and
// how many pixels of it lie inside both the layer and the page (0 when none do).
int32_t plainLayerCover(int32_t sourceIndex, int32_t sourceLength, int32_t pageCover)
{
    // Without this test a negative index would add to the length and pass for a covered tile. With
    // a length of 300, index 2 leaves 300 - 256 = 44 pixels and index 3 gives -84, clamped to 0.
    if (sourceIndex < 0)
        return 0;
    return std::clamp(sourceLength - sourceIndex * plainTileSide, 0, pageCover);
}

bool plainRowsContiguous(const CImage32& tile)
{
    return tile.rowRead(plainTileSide - 1) == tile.rowRead(0) + (plainTileSide - 1) * plainTileSide;
}

} // namespace

// The record is complete only on true; a refused row offset leaves the column offset already
// written.
bool findPlainLayerExport(const TLayerStack& stack, const TRenderOptions& options, TPlainLayerExport& plain)
{
    if (options.background >> 24 != 255u || options.colorManaged || options.folderId != -1 || stack.count() != 1
        || !stack.overlays.empty())
        return false;
    const TStackLayer* layer = stack.at(0);
    if (!layer || layer->kind != TStackLayer::kind32 || layer->isClippingOrMasking() || layer->materials->hasMaterials()
        || layer->pasteOp2() != PASTE_NORMAL_ALPHA)
        return false;
    bool visible = layer->attributes->visible != 0;
    int32_t opacity = layer->attributes->alpha;
    if (stack.blendingParent(0, visible, opacity) >= 0 || !visible || !bandDrawsLayer(stack, options, 0, *layer))
        return false;
    const CImageTile<CImage32>* source = layer->level32(0);
    if (!source || source->tileWidth() != plainTileSide)
        return false;
    if (!plainLayerOffsetInTiles(layer->attributes->ofsx, plain.colOffset)
        || !plainLayerOffsetInTiles(layer->attributes->ofsy, plain.rowOffset))
        return false;
    plain.source = source;
    plain.background = options.background;
    plain.opacity = uint32_t(opacity);
    return true;
}

bool exportPlainLayerTile(const TPlainLayerExport& plain, CImageTile<CImage32>& target, int32_t col, int32_t row)
{
    constexpr int32_t side = plainTileSide;
    const CImageTile<CImage32>& source = *plain.source;
    const int32_t w = std::min(side, target.width() - col * side);
    const int32_t h = std::min(side, target.height() - row * side);
    const int32_t sourceCol = col - plain.colOffset;
    const int32_t sourceRow = row - plain.rowOffset;
    int32_t sw = plainLayerCover(sourceCol, source.width(), w);
    int32_t sh = plainLayerCover(sourceRow, source.height(), h);
    // Missing on one axis means no source pixels at all, so both are zeroed and the tests below
    // can look at sw alone.
    if (sw == 0 || sh == 0)
        sw = sh = 0;
    uint32_t sourceFill = 0;
    const CImage32* from = sw > 0 ? source.tileAndFill(sourceCol, sourceRow, sourceFill) : nullptr;
    // What the layer leaves where its slot has no tile: its fill over the background.
    uint32_t covered = 0;
    blendRow32NormalOverColour(&sourceFill, &covered, 1, plain.background, plain.opacity);
    const bool wholePage = w == side && h == side;
    // A fill covers the whole slot, so it cannot serve a tile cut by the page edge, which needs
    // zeros there, nor one that the layer covers in part.
    if (!from && wholePage && (sw == 0 || (sw == side && sh == side))) {
        target.setTileFill(col, row, sw == 0 ? plain.background : covered);
        return true;
    }
    CImage32* tile = target.tileForOverwrite(col, row);
    if (!tile)
        return false;
    if (from && wholePage && sw == side && sh == side && plainRowsContiguous(*from) && plainRowsContiguous(*tile)) {
        blendRow32NormalOverColour(from->rowRead(0), tile->rowWrite(0), side * side, plain.background, plain.opacity);
    } else {
        // Every pixel of the tile is written, whatever it held before. With w = 100 and sw = 40, a
        // row gets 40 layer pixels, 60 of background and 28 zeros.
        for (int32_t y = 0; y < side; ++y) {
            uint32_t* to = tile->rowWrite(y);
            if (y >= h) {
                std::fill_n(to, side, 0u);
                continue;
            }
            const int32_t inside = y < sh ? sw : 0;
            if (from && inside > 0)
                blendRow32NormalOverColour(from->rowRead(y), to, inside, plain.background, plain.opacity);
            else
                std::fill_n(to, inside, covered);
            std::fill_n(to + inside, w - inside, plain.background);
            std::fill_n(to + w, side - w, 0u);
        }
    }
    target.collapseTile(col, row);
    return true;
}

} // namespace tolv
