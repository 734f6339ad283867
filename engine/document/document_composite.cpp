/*
 * Connects the document to the compositor, which works on the record returned by layerStack()
 * instead of on the document. Many functions only swap the document for that record and call the
 * overload of the same name; those taking a renderer first check that it holds a document. Band
 * exports also turn the export mode into a rectangle and an optional sheet of crop marks. The
 * scaled paths settle the layer levels before compositing, and flattening first renders its own
 * reduced images of the vector layers.
 */
#include "engine/document/document_composite.h"

#include <memory>

#include "engine/composite/composite_band.h"
#include "engine/composite/composite_layers.h"
#include "engine/composite/export_bands.h"
#include "engine/composite/layer_stack.h"
#include "engine/document/comic_guide.h"
#include "engine/document/document_renderer.h"
#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// The export's mode turned into the band loop's rectangle and crop-mark sheet (drawn into marks),
// then the loop over the document's record.
template <class Band>
int32_t documentExportBands(CMangaDocument& document, const TExportOptions& options, int32_t (*callback)(Band&, void*),
                            void* user)
{
    TExportBandRun run;
    // The caller's rectangle is the default, kept by every mode except modeDocument, which
    // replaces it with the whole canvas. An unknown mode returns -1 before anything is drawn.
    run.rect = options.rect;
    run.loop = options.bandLoop;
    bool marked = false;
    switch (options.mode) {
    case TExportOptions::modeDocument:
        run.rect = TRect(0, 0, document.width, document.height);
        break;
    case TExportOptions::modeFinishedPage:
    case TExportOptions::modeBleed:
        break;
    case TExportOptions::modeCropMarks:
    case TExportOptions::modePaper:
        marked = true;
        break;
    default:
        return -1;
    }
    // Tested after the switch so that it covers the caller's rectangle and an empty canvas alike,
    // before the marks sheet is sized from it.
    if (run.rect.w <= 0 || run.rect.h <= 0)
        return -1;
    // Declared outside the block below because run keeps only a pointer to it, and the band loop
    // starts after that block has ended.
    CImageTile<CImage32> marks;
    if (marked) {
        if (!marks.resize(run.rect.w, run.rect.h))
            return -1;
        // The sheet has the rectangle's size and the marks are centred in it, so they depend on
        // the rectangle's width and height, not on its x and y.
        document.comicGuide.drawCropMarks(marks, int32_t(document.getDpi()), options.centerMarks != 0);
        run.marks = &marks;
    }
    // The type of callback has already fixed Band, so this one template serves the 1-bit, 8-bit
    // and 32-bit exports.
    return renderExportBands(document.layerStack(), options, run, callback, user);
}

// Readers of a reduced level settle the levels they read first.
void settleLevelsForScale(CMangaDocument& document, double scale)
{
    int32_t level = 0;
    // Filled by the call but not used: settling needs the level alone.
    double residual = 0.0;
    compositeLevelForScale(scale, level, residual);
    settleLayerLevels(document, level);
}

} // namespace

void compositeBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n, int32_t xOffset,
                   int32_t slot)
{
    // The record's type selects the compositor's overload; passing the document itself would call
    // this function again without end.
    compositeBand(document.layerStack(), band, options, n, xOffset, slot);
}

void renderDocumentBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset)
{
    // Callers that have no slot to give are passed on with slot -1.
    compositeBand(document.layerStack(), band, options, n, xOffset, -1);
}

void renderDocumentBand(CMangaDocument& document, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset, int32_t slot)
{
    compositeBand(document.layerStack(), band, options, n, xOffset, slot);
}

void renderDocumentBand(CMangaDocumentRenderer& renderer, CImage32& band, const TRenderOptions& options, int32_t n,
                        int32_t xOffset, int32_t slot)
{
    // A renderer without a document leaves the band as it was.
    if (renderer.document)
        compositeBand(renderer.document->layerStack(), band, options, n, xOffset, slot);
}

void renderDocumentToTiles(CMangaDocument& document, CImageTile<CImage32>& target, const TRenderOptions& options)
{
    renderDocumentToTiles(document.layerStack(), target, options);
}

bool renderDocumentToTilesProgress(CMangaDocument& document, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress)
{
    return renderDocumentToTilesProgress(document.layerStack(), target, options, y0, h, progress);
}

bool renderDocumentToTilesProgress(CMangaDocumentRenderer& renderer, CImageTile<CImage32>& target,
                                   const TRenderOptions& options, int32_t y0, int32_t h, ProgressCallback progress)
{
    // Without a document the result is true and the target is untouched: having nothing to render
    // does not count as a failure.
    return !renderer.document
        || renderDocumentToTilesProgress(renderer.document->layerStack(), target, options, y0, h, progress);
}

bool renderDocumentToTiles8(CMangaDocument& document, CImageTile<CImage8>& target, const TRenderOptions& options,
                            int32_t y0, int32_t h, ProgressCallback progress)
{
    return renderDocumentToTiles8(document.layerStack(), target, options, y0, h, progress);
}

bool renderDocumentToImage(CMangaDocument& document, CImage32& target, const TRenderOptions& options,
                           ProgressCallback progress)
{
    return renderDocumentToImage(document.layerStack(), target, options, progress);
}

void renderDocumentColorMask(CMangaDocument& document, CImageTile<CImage8>& mask, const CImageTile<CImage8>* reference,
                             const TRenderOptions& options, uint32_t colour)
{
    renderDocumentColorMask(document.layerStack(), mask, reference, options, colour);
}

void renderLayerToTiles(CMangaDocument& document, CImageTile<CImage32>& target, CMangaLayer& layer)
{
    // The layer is handed over as its own stack record too, to match the record of the document.
    renderLayerToTiles(document.layerStack(), target, layer.stackLayer());
}

void renderLayerToTiles(CMangaDocumentRenderer& renderer, CImageTile<CImage32>& target, CMangaLayer& layer)
{
    // Goes through the document overload above, which does the conversion to records.
    if (renderer.document)
        renderLayerToTiles(*renderer.document, target, layer);
}

void renderFolderRasterToTiles(CMangaDocument& document, CImageTile<CImage32>& target, CMangaLayer& layer)
{
    renderFolderRasterToTiles(document.layerStack(), target, layer.stackLayer());
}

void compositeLayers(CMangaDocument& document, CImage32& destination, double scale, uint32_t background)
{
    settleLevelsForScale(document, scale);
    compositeLayers(document.layerStack(), destination, scale, background);
}

void flattenDocument(CMangaDocument& document, CImage32& destination, int64_t bandBytes)
{
    // An empty destination leaves before its width is used to choose the scale.
    if (destination.width <= 0 || destination.height <= 0)
        return;
    // Composited aside at the preview reduction for the destination's width, so the cost follows
    // the destination, not the canvas, and the document's own preview images stay as they are.
    const double scale = document.previewScaleFor(destination.width);
    // The cast drops the fraction: a canvas 2001 wide at scale 0.25 gives 500.
    const auto pw = int32_t(document.width * scale);
    const auto ph = int32_t(document.height * scale);
    // Owns the reduced images until flattenStack returns, while vectorImages holds only pointers
    // to them. Each image is allocated separately, so its address stays valid when this vector
    // grows.
    std::vector<std::unique_ptr<CImage32>> rendered;
    TVectorImages vectorImages;
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        CMangaLayer* layer = document.layers.at(i);
        if (!layer || layer->kind != CMangaLayer::kindVector)
            continue;
        rendered.push_back(std::make_unique<CImage32>());
        CImage32& image = *rendered.back();
        image.resize(pw, ph);
        image.fill(0);
        layer->renderVectorPreview(image);
        // Pairs the address of the layer's own preview with the image rendered here for the
        // reduced scale.
        vectorImages.emplace_back(&layer->vectorPreview, &image);
    }
    // Uses the same scale as the flatten call below, so the level settled is the one that belongs
    // to that scale.
    settleLevelsForScale(document, scale);
    flattenStack(document.layerStack(), destination, scale, vectorImages, bandBytes);
}

void renderDocumentToMask8(CImageTile<CImage8>& target, CMangaDocument& document, const TRenderOptions& options,
                           uint32_t keyColour, const TRect* rows, ProgressCallback progress)
{
    renderDocumentToMask8(target, document.layerStack(), options, keyColour, rows, progress);
}

void renderDocumentToTargets(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CMangaDocument& document,
                             const TRenderOptions& options, ProgressCallback progress)
{
    renderDocumentToTargets(target32, target8, document.layerStack(), options, progress);
}

bool renderAnimationFrame(CImageTile<CImage32>& target, CMangaDocument& document, const std::vector<int32_t>& frames,
                          int32_t entry, int32_t backgroundIndex)
{
    return renderAnimationFrame(target, document.layerStack(), frames, entry, backgroundIndex);
}

bool CMangaDocument::exportBandsPayInParallel(int32_t visibleLayers, int64_t pagePixels)
{
    // The leading :: is needed: inside the class the bare name finds this member, which takes the
    // same arguments and would call itself forever.
    return ::tolv::exportBandsPayInParallel(visibleLayers, pagePixels);
}

bool CMangaDocument::exportsBandsInParallel() const
{
    // Qualified for the same reason, though here the bare name would not compile, as the member
    // takes no argument.
    return ::tolv::exportsBandsInParallel(layerStack());
}

int32_t CMangaDocument::renderExportBands1(const TExportOptions& options, ExportBand1 callback, void* user)
{
    return documentExportBands(*this, options, callback, user);
}

int32_t CMangaDocument::renderExportBands8(const TExportOptions& options, ExportBand8 callback, void* user)
{
    return documentExportBands(*this, options, callback, user);
}

int32_t CMangaDocument::renderExportBands32(const TExportOptions& options, ExportBand32 callback, void* user)
{
    return documentExportBands(*this, options, callback, user);
}

void CMangaDocument::renderCompositeTile(int32_t col, int32_t row)
{
    renderTile(layerStack(), col, row);
}

bool CMangaDocument::renderNextCompositeTile(int32_t& percent)
{
    // percent is passed through by reference, so the value the caller sees is whatever the tile
    // renderer leaves in it.
    return renderNextTile(layerStack(), percent);
}

bool CMangaDocument::isCompositeCacheComplete() const
{
    // Called without the stack record, unlike the tile renderers above; the two invalidation
    // functions below do the same.
    return isComplete();
}

void CMangaDocument::invalidateCompositeRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    invalidateRect(x, y, w, h);
}

void CMangaDocument::invalidateComposite()
{
    invalidateAll();
}

} // namespace tolv
