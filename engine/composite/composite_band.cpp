#include "engine/composite/composite_band.h"

#include "engine/base/thread_count.h"
#include "engine/colour/color_management.h"
#include "engine/composite/composite_band_pass.h"
#include "engine/composite/composite_stack.h"
#include "engine/composite/export_plain_layer.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/vector_render_param.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_value.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"

#include <algorithm>
#include <vector>

namespace tolv {

namespace {

constexpr int32_t bandRows = 128;

// The band composite: every layer at full resolution, shifted by the band's offset.
class CBandLayerDrawer : public ICompositeLayerDrawer {
public:
    CBandLayerDrawer(const TRenderOptions& options, int32_t xOffset, int32_t yOffset, int32_t slot)
        : options_(options), xOffset_(xOffset), yOffset_(yOffset), slot_(slot)
    {
    }

    bool isLayerDrawn(const TLayerStack& stack, int32_t index, const TStackLayer& layer) override
    {
        return bandDrawsLayer(stack, options_, index, layer);
    }

    uint32_t paintColour(const TStackLayer& layer) override
    {
        uint32_t colour = layer.attributes->color;
        if (options_.monochromeColors)
            colour = contrastColour(colour);
        if (options_.blackCoverage)
            colour = 0xff000000u;
        return colour;
    }

    void drawContent(const TStackLayer& layer, TLayerBlend& blend, CImage32& dst) override
    {
        const TLayerAttributes& a = *layer.attributes;
        const int32_t x = xOffset_ + a.ofsx;
        const int32_t y = yOffset_ + a.ofsy;
        switch (layer.kind) {
        case TStackLayer::kind32:
            if (CImageTile<CImage32>* image = layer.level32(0))
                blend.blendImage(dst, x, y, *image);
            break;
        case TStackLayer::kindText:
            if (!options_.excludeText)
                if (CImageTile<CImage32>* image = layer.level32(0))
                    blend.blendImage(dst, x + layer.textX, y + layer.textY, *image);
            break;
        case TStackLayer::kind8:
            // A halftone layer prints its dots, held like a 1-bit layer's pixels.
            if (a.halftoneType != 0 && !options_.halftoneAsGray)
                blend.blendImage1(dst, x, y, *layer.image1);
            else
                blend.blendImage8(dst, x, y, *layer.image8);
            break;
        case TStackLayer::kind1:
            blend.blendImage1(dst, x, y, *layer.image1);
            break;
        case TStackLayer::kindVector:
            drawVectors(layer, blend, dst);
            break;
        default:
            break;
        }
        if (layer.materials->hasMaterials())
            blend.blendImage(dst, xOffset_, yOffset_, layer.materials->image);
    }

private:
    // Vector objects are rendered on the spot at full resolution into a transparent image of the
    // band's size, which then goes onto the band like any layer's pixels.
    void drawVectors(const TStackLayer& layer, const TLayerBlend& blend, CImage32& dst)
    {
        if (work_.width != dst.width || work_.height != dst.height)
            work_.resize(dst.width, dst.height);
        work_.fill(0);
        TVectorRenderParam param;
        param.offsetX = xOffset_;
        param.offsetY = yOffset_;
        param.aa = layer.attributes->aa;
        param.finalOutput = options_.vectorGuides ? 0 : 1;
        param.excludeText = options_.excludeText;
        TVectorRenderCache cache;
        for (int32_t k = 0; k < layer.vectors->count(); ++k) {
            const CMangaVector* object = layer.vectors->at(k);
            if (!object || !object->prop.visible)
                continue;
            CMangaVector::prepareRender(*object, cache, work_.width, work_.height, param);
            CMangaVector::render(*object, work_, param, cache, slot_);
        }
        dst.blitAll(blend, 0, 0, work_);
    }

    const TRenderOptions& options_;
    int32_t xOffset_;
    int32_t yOffset_;
    int32_t slot_;
    CImage32 work_;
};

// The band image of the serial passes, kept by the thread for its next pass: a fresh band of a
// wide page is a fresh mapping whose every page faults in on first write, which costs more than
// compositing a light stack into it.
CImage32& serialBandImage(int32_t width)
{
    thread_local CImage32 band;
    if (band.width != width || band.height != bandRows)
        band.resize(width, bandRows);
    return band;
}

// The columns of a band composited at a time where the page allows it (compositesInChunks): every
// layer of the stack goes over one such chunk before the next, so that the chunk stays in the
// core's own cache for all of them instead of the whole band passing through memory once per
// layer. 256 columns of 128 rows are 128 KiB, two source tiles wide.
constexpr int32_t chunkColumns = 256;

// Whether a page of this width is composited a chunk at a time: it is wider than a chunk and no
// layer holds vector objects, which are rendered for the window they are drawn into. Every other
// drawing of the band is pixel by pixel, so a chunk holds the bytes of the same columns of the
// whole band.
bool compositesInChunks(const TLayerStack& stack, int32_t width)
{
    return width > chunkColumns && !stack.hasVectorLayer();
}

// Band n of the page composited chunk by chunk into the target's rows of it; the last chunk's
// columns past the page are composited and clipped away.
void compositeBandInChunks(const TLayerStack& pass, CImage32& target, const TRenderOptions& options, int32_t n,
                           int32_t slot)
{
    thread_local CImage32 chunk;
    if ((chunk.width != chunkColumns || chunk.height != bandRows) && !chunk.resize(chunkColumns, bandRows))
        return;
    for (int32_t x = 0; x < target.width; x += chunkColumns) {
        compositePassBand(pass, chunk, options, n, -x, slot);
        target.copy(x, n * bandRows, chunk);
    }
}

// Bands 0 .. height / 128 (the last one may lie wholly below the image; its paste is clipped
// away) that meet rows y0 .. y0 + h - 1, each composited and handed to paste(band, n, slot). With
// the multi-thread switch on the bands inside the image run as parallel jobs, each in its job
// slot, with progress as they finish; otherwise one after another in slot -1, reporting (band,
// last band) before each. A paste taking (n, slot) alone composites band n itself, with the
// folder's flags held around the whole pass.
template <class Paste>
bool renderBandsInto(const TLayerStack& pass, int32_t width, int32_t height, const TRenderOptions& options, int32_t y0,
                     int32_t h, ProgressCallback progress, Paste paste)
{
    if (width <= 0 || height <= 0)
        return true;
    const int32_t lastBand = height / bandRows;
    const auto meets = [y0, h](int32_t n) {
        const int64_t top = int64_t(n) * bandRows;
        return top + bandRows >= y0 && top < int64_t(y0) + h;
    };
    if (isMultiThreadEnabled()) {
        std::vector<int32_t> bands;
        for (int32_t n = 0; n <= lastBand; ++n)
            if (meets(n) && int64_t(n) * bandRows < height)
                bands.push_back(n);
        CCompositeBandPass<Paste> bandPass(pass, options, width, paste);
        bandPass.run(bands, progress);
        return true;
    }
    if constexpr (bandPasteCompositesItself<Paste>) {
        for (int32_t n = 0; n <= lastBand; ++n) {
            reportProgressCount(progress, n, lastBand);
            if (meets(n))
                paste(n, -1);
        }
    } else {
        CImage32& band = serialBandImage(width);
        for (int32_t n = 0; n <= lastBand; ++n) {
            reportProgressCount(progress, n, lastBand);
            if (!meets(n))
                continue;
            compositePassBand(pass, band, options, n, 0, -1);
            paste(band, n, -1);
        }
    }
    return true;
}

// compositePassBand onto a band that already holds the options' background.
void compositeBandOntoBackground(const TLayerStack& pass, CImage32& band, const TRenderOptions& options, int32_t n,
                                 int32_t xOffset, int32_t slot)
{
    CBandLayerDrawer drawer(options, xOffset, -(n * band.height), slot);
    compositeLayerStack(pass, band, slot, drawer, options.background >> 24 == 255u);
    if (options.colorManaged && pass.colour) {
        // Bands of a job slot run on worker threads, which only use transforms built before.
        if (slot < 0)
            pass.colour->applyToImage(band);
        else
            pass.colour->applyBuiltToImageRect(band, TRect(0, 0, band.width, band.height));
    }
    for (const TStackOverlay& overlay : pass.overlays) {
        TLayerBlend over(slot);
        over.op = PASTE_NORMAL_ALPHA;
        over.blendImage(band, xOffset + overlay.x, -(n * band.height) + overlay.y, *overlay.image);
    }
}

// Tile (col, row) of the page composited straight into the target's tile, as storeBandRow
// would leave that slot after the band: into an empty slot (no tile, fill 0) a fresh tile takes
// the composite, with zeros outside a page cut by its edge, and a tile of one value becomes a
// fill; an occupied slot gets the composite ORed in. The folder's flags are held by the caller.
// An empty slot of a page that is one plain layer (plain, when given) is written from the layer's
// tile alone. False when the tile could not be allocated.
bool compositeTileInto(const TLayerStack& pass, CImageTile<CImage32>& target, const TRenderOptions& options,
                       const TPlainLayerExport* plain, int32_t col, int32_t row, int32_t slot)
{
    const int32_t w = std::min(bandRows, target.width() - col * bandRows);
    const int32_t h = std::min(bandRows, target.height() - row * bandRows);
    uint32_t fill = 0;
    const bool occupied = target.tileAndFill(col, row, fill) || fill != 0;
    if (!occupied && plain)
        return exportPlainLayerTile(*plain, target, col, row);
    if (!occupied) {
        // The background, the composite and the zeros past the page's edge write every pixel of
        // the fresh tile, so it is taken unfilled; the background goes in as one run.
        CImage32* tile = target.tileForOverwrite(col, row);
        if (!tile)
            return false;
        fillPixels32(tile->pixels, size_t(tile->stride) * size_t(tile->height), options.background);
        compositeBandOntoBackground(pass, *tile, options, row, -col * bandRows, slot);
        for (int32_t y = 0; y < bandRows; ++y) {
            uint32_t* to = tile->rowWrite(y);
            if (y >= h)
                std::fill_n(to, bandRows, 0u);
            else if (w < bandRows)
                std::fill_n(to + w, bandRows - w, 0u);
        }
    } else {
        thread_local CImage32 aside;
        if ((aside.width != bandRows || aside.height != bandRows) && !aside.resize(bandRows, bandRows))
            return false;
        CImage32* tile = target.tileForWrite(col, row);
        if (!tile)
            return false;
        compositePassBand(pass, aside, options, row, -col * bandRows, slot);
        for (int32_t y = 0; y < h; ++y) {
            uint32_t* to = tile->rowWrite(y);
            const uint32_t* from = aside.rowRead(y);
            for (int32_t x = 0; x < w; ++x)
                to[x] |= from[x];
        }
    }
    target.collapseTile(col, row);
    return true;
}

// Whether an export may composite the page a tile at a time into the target's own tiles, which
// saves the band image and its copy: the target has tiles of the band's height, and no layer
// holds vector objects, which are rendered for the window they are drawn into.
bool exportsTileByTile(const TLayerStack& stack, const CImageTile<CImage32>& target)
{
    return target.tileWidth() == bandRows && !stack.hasVectorLayer();
}

// Allocated tiles of the band's tile row holding one value become fills.
template <class Tile>
void collapseBandTiles(CImageTile<Tile>& target, int32_t n)
{
    for (int32_t col = 0; col < target.tilesX(); ++col)
        target.collapseTile(col, n);
}

bool renderTiles32(const TLayerStack& stack, CImageTile<CImage32>& target, const TRenderOptions& options, int32_t y0,
                   int32_t h, ProgressCallback progress)
{
    const CBandPassStack passStack(stack, options.folderId);
    const TLayerStack& pass = passStack.stack();
    if (exportsTileByTile(pass, target)) {
        TPlainLayerExport plainLayer;
        const TPlainLayerExport* plain = findPlainLayerExport(pass, options, plainLayer) ? &plainLayer : nullptr;
        return renderBandsInto(pass, target.width(), target.height(), options, y0, h, progress,
                               [&pass, &target, &options, plain](int32_t n, int32_t slot) {
                                   for (int32_t col = 0; col < target.tilesX(); ++col)
                                       compositeTileInto(pass, target, options, plain, col, n, slot);
                               });
    }
    return renderBandsInto(pass, target.width(), target.height(), options, y0, h, progress,
                           [&target](const CImage32& band, int32_t n, int32_t) { target.storeBandRow(n, band); });
}

// A slot of the reference with something in it: a tile, or a fill other than the default.
bool referenceSlotUsed(const CImageTile<CImage8>& reference, int32_t col, int32_t row)
{
    uint8_t fill = 0;
    return reference.tileAndFill(col, row, fill) || fill != reference.defaultFill();
}

bool referenceNear(const CImageTile<CImage8>& reference, int32_t col, int32_t row)
{
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = col - 1; c <= col + 1; ++c)
            if (reference.containsTile(c, r) && referenceSlotUsed(reference, c, r))
                return true;
    return false;
}

TRenderOptions layerRenderOptions(const TStackLayer& folder, bool rasterOnly)
{
    TRenderOptions options;
    options.background = 0;
    options.folderId = folder.id;
    options.rasterOnly = rasterOnly ? 1 : 0;
    return options;
}

} // namespace

uint32_t contrastColour(uint32_t colour)
{
    return luminance(&colour) < 128 ? 0xff000000u : 0xffffffffu;
}

bool bandDrawsLayer(const TLayerStack& stack, const TRenderOptions& options, int32_t index, const TStackLayer& layer)
{
    const bool folderOnly = options.folderId != -1;
    if (folderOnly) {
        if (layer.kind != TStackLayer::kindFolder && !stack.isInsideFolder(index, options.folderId))
            return false;
        if (options.rasterOnly
            && (layer.kind == TStackLayer::kind64 || layer.kind == TStackLayer::kindVector
                || layer.kind == TStackLayer::kindText))
            return false;
    } else if (!layer.inFrame) {
        return false;
    }
    const bool draftsDrawn = options.includeDrafts || (folderOnly && options.rasterOnly);
    return draftsDrawn || !stack.isDraftInTree(index);
}

CBandPassStack::CBandPassStack(const TLayerStack& stack, int32_t folderId) : stack_(stack)
{
    const int32_t index = folderId == -1 ? -1 : stack.indexOfId(folderId);
    if (index < 0)
        return;
    unclipped_.emplace(stack);
    TStackLayer& folder = unclipped_->layers[size_t(index)];
    folder.clipping = 0;
    folder.masking = 0;
}

void compositeBand(const TLayerStack& stack, CImage32& band, const TRenderOptions& options, int32_t n, int32_t xOffset,
                   int32_t slot)
{
    const CBandPassStack pass(stack, options.folderId);
    compositePassBand(pass.stack(), band, options, n, xOffset, slot);
}

void compositePassBand(const TLayerStack& pass, CImage32& band, const TRenderOptions& options, int32_t n,
                       int32_t xOffset, int32_t slot)
{
    band.fill(options.background);
    compositeBandOntoBackground(pass, band, options, n, xOffset, slot);
}

void renderDocumentToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TRenderOptions& options)
{
    renderTiles32(stack, target, options, 0, target.height(), nullptr);
}

bool renderDocumentToTilesProgress(const TLayerStack& stack, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress)
{
    return renderTiles32(stack, target, options, y0, h, progress);
}

bool renderDocumentToTiles8(const TLayerStack& stack, CImageTile<CImage8>& target, const TRenderOptions& options,
                            int32_t y0, int32_t h, ProgressCallback progress)
{
    const CBandPassStack pass(stack, options.folderId);
    return renderBandsInto(pass.stack(), target.width(), target.height(), options, y0, h, progress,
                           [&target](const CImage32& band, int32_t n, int32_t slot) {
                               TBlendParam ink(slot);
                               ink.op = PASTE_INK;
                               target.pasteImage32(ink, 0, n * bandRows, band);
                               collapseBandTiles(target, n);
                           });
}

bool renderDocumentToImage(const TLayerStack& stack, CImage32& target, const TRenderOptions& options,
                           ProgressCallback progress)
{
    const CBandPassStack passStack(stack, options.folderId);
    const TLayerStack& pass = passStack.stack();
    if (compositesInChunks(pass, target.width))
        return renderBandsInto(pass, target.width, target.height, options, 0, target.height, progress,
                               [&pass, &target, &options](int32_t n, int32_t slot) {
                                   compositeBandInChunks(pass, target, options, n, slot);
                               });
    return renderBandsInto(pass, target.width, target.height, options, 0, target.height, progress,
                           [&target](const CImage32& band, int32_t n, int32_t) { target.copy(0, n * bandRows, band); });
}

void renderDocumentColorMask(const TLayerStack& stack, CImageTile<CImage8>& mask, const CImageTile<CImage8>* reference,
                             const TRenderOptions& options, uint32_t colour)
{
    const CBandPassStack pass(stack, options.folderId);
    const int32_t side = CImageTile<CImage8>::tileSize();
    CImage32 tile(side, side);
    TBlendParam match;
    match.op = PASTE_COLOR_MATCH;
    match.colorKey = colour;
    match.tolerance = options.tolerance;
    for (int32_t row = 0; row < mask.tilesY(); ++row)
        for (int32_t col = 0; col < mask.tilesX(); ++col) {
            if (reference && !referenceNear(*reference, col, row))
                continue;
            compositePassBand(pass.stack(), tile, options, row, -col * side, -1);
            mask.pasteImage32(match, col * side, row * side, tile);
        }
}

void renderLayerToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TStackLayer& layer)
{
    target.resize(stack.width, stack.height);
    if (layer.kind == TStackLayer::kindFolder) {
        renderDocumentToTiles(stack, target, layerRenderOptions(layer, false));
        return;
    }
    const int32_t x = layer.attributes->ofsx;
    const int32_t y = layer.attributes->ofsy;
    TLayerBlend blend;
    // Only the kind's own image is drawn, and only when it has content.
    switch (layer.kind) {
    case TStackLayer::kind1:
        if (!layer.image1->hasContent())
            return;
        blend.op = PASTE_OR;
        blendImage1To32(blend, target, x, y, *layer.image1);
        break;
    case TStackLayer::kind8:
        if (!layer.image8->hasContent())
            return;
        blend.op = PASTE_NORMAL_ALPHA;
        blendImage8To32(blend, target, x, y, *layer.image8);
        break;
    case TStackLayer::kind32:
        if (!layer.image32->hasContent())
            return;
        blend.op = PASTE_OR;
        blendTileImage32(blend, target, x, y, *layer.image32);
        break;
    default:
        break;
    }
}

void renderFolderRasterToTiles(const TLayerStack& stack, CImageTile<CImage32>& target, const TStackLayer& layer)
{
    if (layer.kind != TStackLayer::kindFolder)
        return;
    target.resize(stack.width, stack.height);
    renderDocumentToTiles(stack, target, layerRenderOptions(layer, true));
}

} // namespace tolv
