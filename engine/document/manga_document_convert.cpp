/*
 * Changes a layer between the 1-, 8- and 32-bit depths and runs whole-image operations on the
 * active layer. A pixel conversion switches the layer's kind, fills the new depth's image from the
 * old one, mostly through convertPixels, and then drops the old image with its levels. Each
 * conversion ends with snapshotActiveLayer and a rebuild of the levels from the finished image,
 * and the document's busy flag is up throughout. In 1- and 8-bit images the value is ink, so 0 is
 * empty, and the colour sits in the layer's attributes.
 */
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_value.h"
#include "engine/pyramid/halftone_render.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

namespace {

// CImage32::bitOp kinds.
constexpr int32_t convertOpOver = 4;
constexpr int32_t convertOpInk = 5;
constexpr uint32_t convertOpaqueWhite = 0xffffffffu;
constexpr uint32_t convertOpaqueBlack = 0xff000000u;
// Normal compositing at full alpha.
constexpr PasteOp convertPasteNormal = PASTE_NORMAL_ALPHA;

// Every pixel of the source, row by row, into the target sized to it (and so emptied) as
// convert makes it. Values equal to an untouched slot's fill (0) allocate no tile; uniform
// tiles are folded into fills afterwards. Progress after every row.
template <class DstTile, class SrcTile, class Convert>
void convertPixels(CImageTile<DstTile>& dst, CImageTile<SrcTile>& src, ProgressCallback progress, Convert convert)
{
    using DstTraits = typename CImageTile<DstTile>::PixelTraits;
    using SrcTraits = typename CImageTile<SrcTile>::PixelTraits;
    const int32_t w = src.width();
    const int32_t h = src.height();
    if (!dst.resize(w, h))
        return;
    auto* out = dst.rowBuffer();
    for (int32_t y = 0; y < h; ++y) {
        // One buffer serves all rows; every pixel of it is rewritten before writeRow, so nothing
        // carries over. A row that cannot be read stays 0 in the target, and progress still
        // advances.
        const auto* in = out ? src.readRow(0, y, w) : nullptr;
        if (in) {
            for (int32_t x = 0; x < w; ++x)
                DstTraits::write(out, x, convert(SrcTraits::read(in, x)));
            dst.writeRow(out, 0, y, w);
        }
        reportProgress(progress, y + 1, h);
    }
    dst.collapseUniformTiles();
}

// A 32-bit pixel laid over opaque white is dark.
uint8_t convertDarkBit(uint32_t pixel)
{
    if ((pixel >> 24) == 0)
        return 0;
    uint32_t result = convertOpaqueWhite;
    blendPixelNormalAlpha(pixelBytes(&result), pixelBytes(&pixel), 255);
    return luminance(&result) < 128 ? 1 : 0;
}

// The ink of a 32-bit pixel (255 minus its luminance, alpha ignored) at the pixel's alpha,
// blended onto 0.
uint8_t convertInk(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    const int32_t grey = luminance(&pixel);
    if (alpha == 0 || grey == 255)
        return 0;
    // Luminance 55 at alpha 128 gives 200 * 128 / 255 = 100.
    return uint8_t(uint32_t(255 - grey) * alpha / 255);
}

// The colour blended onto a transparent pixel at the opacity: its alpha scaled by opacity + 1.
uint32_t convertCoverage(uint32_t colour, uint8_t opacity)
{
    // Without this return the colour bits would remain at alpha 0, a nonzero value that would
    // allocate tiles for empty areas.
    if (opacity == 0)
        return 0;
    // The added 1 makes full opacity exact, since 256 * alpha >> 8 is alpha again. Opacity 127 on
    // an opaque colour gives 128 * 255 >> 8 = 127.
    return (colour & 0x00ffffffu) | ((((opacity + 1u) * (colour >> 24)) >> 8) << 24);
}

} // namespace

// A halftoned 8-bit layer is rendered through its pattern, so its greys become dots; an 8-bit
// layer without halftone and a 32-bit layer are cut at a threshold instead.
void CMangaDocument::convertLayerTo1(CMangaLayer* layer, ProgressCallback progress)
{
    if (!layer || layer->kind == CMangaLayer::kind1)
        return;
    // Raised only after the early return, so that path cannot leave it set. It is not a nesting
    // count: the end of this call clears it for a caller too.
    busy = 1;
    const int32_t source = layer->kind;
    layer->kind = CMangaLayer::kind1;
    if (source == CMangaLayer::kind8) {
        if (layer->attributes.halftoneType != 0) {
            layer->image1.resize(layer->image8.width(), layer->image8.height());
            const TRect bounds = layer->image8.getTileBounds();
            // With null bounds there is nothing to screen, and image1 stays empty at the right
            // size.
            if (!bounds.isNull())
                renderHalftone(layer->image1, layer->image8, bounds, layer->halftonePatterns[0],
                               layer->getHalftoneOrigin(), layer->getToneTable());
            layer->image1.collapseUniformTiles();
        } else {
            // The top bit is the threshold: 127 becomes 0 and 128 becomes 1.
            convertPixels(layer->image1, layer->image8, progress, [](uint8_t v) { return uint8_t(v >> 7); });
        }
        // The source can go only now, after its last pixel has been read.
        layer->image8.clear();
        layer->pyramid8.clearLevels();
    } else if (source == CMangaLayer::kind32) {
        convertPixels(layer->image1, layer->image32, progress, convertDarkBit);
        layer->image32.clear();
        layer->pyramid32.clearLevels();
    }
    // The materials follow the layer to a depth without colour of its own. They are made gray
    // first, so that render works from the gray images.
    if (source == CMangaLayer::kind8 || source == CMangaLayer::kind32) {
        layer->materials.makeImagesGray();
        layer->materials.render();
    }
    snapshotActiveLayer();
    layer->pyramid1.resetLevels();
    layer->rebuildPyramid();
    busy = 0;
}

// From 1 bit, colourToGrey decides where the layer's colour goes: into the pixel values as grey,
// or, when false, nowhere, with set bits becoming 255 and the colour attribute kept.
void CMangaDocument::convertLayerTo8(CMangaLayer* layer, bool colourToGrey, ProgressCallback progress)
{
    if (!layer || layer->kind == CMangaLayer::kind8)
        return;
    busy = 1;
    const int32_t source = layer->kind;
    layer->kind = CMangaLayer::kind8;
    if (source == CMangaLayer::kind1) {
        uint8_t value = 255;
        if (colourToGrey) {
            // The colour is read before it is replaced. Luminance 55 gives ink 200, and black at
            // that strength shows the same grey; keeping the old colour would lighten it twice.
            value = uint8_t(255 - luminance(&layer->attributes.color));
            layer->attributes.color = convertOpaqueBlack;
        }
        convertPixels(layer->image8, layer->image1, progress, [value](uint8_t bit) { return bit ? value : 0; });
        layer->image1.clear();
        layer->pyramid1.clearLevels();
    } else if (source == CMangaLayer::kind32) {
        convertPixels(layer->image8, layer->image32, progress, convertInk);
        layer->image32.clear();
        layer->pyramid32.clearLevels();
    }
    if (source == CMangaLayer::kind1 || source == CMangaLayer::kind32) {
        layer->materials.makeImagesGray();
        layer->materials.render();
    }
    snapshotActiveLayer();
    // The levels of the new depth are reset before the rebuild, which then starts from the
    // converted image; those of the old depth were cleared above.
    layer->pyramid8.resetLevels();
    layer->rebuildPyramid();
    busy = 0;
}

// The layer's colour is baked into the pixels: a set bit takes it whole, alpha included, and an
// 8-bit value scales its alpha. Unlike the other two conversions, this one leaves the materials as
// they are.
void CMangaDocument::convertLayerTo32(CMangaLayer* layer, ProgressCallback progress)
{
    if (!layer || layer->kind == CMangaLayer::kind32)
        return;
    busy = 1;
    const int32_t source = layer->kind;
    layer->kind = CMangaLayer::kind32;
    const uint32_t colour = layer->attributes.color;
    if (source == CMangaLayer::kind1) {
        convertPixels(layer->image32, layer->image1, progress,
                      [colour](uint8_t bit) { return bit ? colour : uint32_t(0); });
        layer->image1.clear();
        layer->pyramid1.clearLevels();
    } else if (source == CMangaLayer::kind8) {
        convertPixels(layer->image32, layer->image8, progress,
                      [colour](uint8_t value) { return convertCoverage(colour, value); });
        layer->image8.clear();
        layer->pyramid8.clearLevels();
    } else if (source == CMangaLayer::kindText) {
        // The text image lies at its own size at the text offsets; the layer becomes the canvas.
        CImageTile<CImage32> text;
        // The text already lives in image32, which is also the target, so it is copied aside
        // before the layer takes the canvas size.
        text.copyFrom(layer->image32);
        layer->setSize(width, height);
        TLayerBlend blend;
        blend.op = convertPasteNormal;
        blendTileImage32(blend, layer->image32, layer->tofsx, layer->tofsy, text);
        layer->resizeThumbnail();
    }
    snapshotActiveLayer();
    layer->pyramid32.resetLevels();
    layer->rebuildPyramid();
    busy = 0;
}

void CMangaDocument::convertAllLayersTo32()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        // Folders are passed over; layers already at 32 bits return at once from the conversion.
        if (layer && !layer->isFolder())
            convertLayerTo32(layer, nullptr);
    }
}

// An 8-bit layer keeps its depth and loses only its halftone. A 1-bit layer becomes 8-bit with its
// colour still in the attributes, as colourToGrey is false.
void CMangaDocument::simplifyLayerKinds()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers.at(i);
        if (!layer)
            continue;
        if (layer->kind == CMangaLayer::kind8) {
            layer->clearHalftoneType(true);
            layer->refreshHalftone();
        } else if (layer->kind == CMangaLayer::kind1) {
            convertLayerTo8(layer, false, nullptr);
        } else if (layer->isVectorLayer()) {
            convertLayerTo32(layer, nullptr);
        }
    }
}

void CMangaDocument::applyHalftoneToActive()
{
    CMangaLayer* layer = getActiveLayer();
    // Only an 8-bit layer with a halftone type set has anything to apply; otherwise the document
    // is left untouched.
    if (!layer || layer->kind != CMangaLayer::kind8 || layer->attributes.halftoneType == 0)
        return;
    busy = 1;
    layer->applyHalftone();
    snapshotActiveLayer();
    layer->rebuildPyramid();
    busy = 0;
}

namespace {

// CImage32::bitOp over every tile slot of the active 32-bit layer, then its copies and levels.
void convertActiveBitOp(CMangaDocument& doc, int32_t kind, uint32_t value, ProgressCallback progress)
{
    CMangaLayer* layer = doc.getActiveLayer();
    if (!layer || layer->kind != CMangaLayer::kind32)
        return;
    doc.busy = 1;
    bitOpAllTiles(layer->image32, kind, value, progress);
    // Folding comes after the operation, which may have made whole tiles uniform.
    layer->image32.collapseUniformTiles();
    doc.snapshotActiveLayer();
    layer->pyramid32.resetLevels();
    layer->rebuildPyramid();
    doc.busy = 0;
}

} // namespace

// Does nothing unless the active layer is 32-bit; the colour is handed to the operation as its
// value.
void CMangaDocument::luminanceToAlphaActive(uint32_t colour, ProgressCallback progress)
{
    convertActiveBitOp(*this, convertOpInk, colour, progress);
}

void CMangaDocument::flattenActiveOntoWhite(ProgressCallback progress)
{
    // The value is white with full alpha, the same backing convertDarkBit uses.
    convertActiveBitOp(*this, convertOpOver, convertOpaqueWhite, progress);
}

} // namespace tolv
