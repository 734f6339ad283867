/*
 * Flattens a document into one tiled image, then cuts or enlarges it to suit the export mode. A
 * selection export takes its own path and returns before the comic guide's sheet and crop mark
 * steps. Otherwise the document is composited at its own size first, and a visible guide may then
 * have that result moved onto a sheet of the final size. Crop marks come last, because moving the
 * picture resizes the target.
 */
#include "engine/render/export_render.h"

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/unit_conversion.h"
#include "engine/document/comic_guide.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// The selection's bounds of the composite, each pixel's alpha cut to its selection.
void exportRenderSelection(CImageTile<CImage32>& target, CMangaDocument& document, const TExportOptions& options,
                           CImageTile<CImage8>& mask)
{
    const TRect bounds = mask.getContentBounds();
    CImageTile<CImage32> whole;
    if (!whole.resize(document.width, document.height) || !target.resize(bounds.w, bounds.h))
        return;
    renderDocumentToTilesProgress(document, whole, options, bounds.y, bounds.h, nullptr);
    TLayerBlend copy;
    copy.op = PASTE_COPY;
    // The negative offset moves the corner of the bounds to the origin: with bounds at (40, 60),
    // document pixel (45, 70) lands on (5, 10).
    blendTileImage32(copy, target, -bounds.x, -bounds.y, whole);
    TLayerBlend outside;
    outside.op = PASTE_ERASE_ALPHA_OUTSIDE;
    blendImage8To32(outside, target, -bounds.x, -bounds.y, mask);
}

// The composite moved onto a fresh sheet of w x h at (x, y), cut where the sheet is smaller.
void exportRenderOnSheet(CImageTile<CImage32>& target, int32_t w, int32_t h, int32_t x, int32_t y)
{
    // The picture is copied out first, since target itself is resized to become the sheet.
    CImageTile<CImage32> document;
    if (!document.copyFrom(target) || !target.resize(w, h))
        return;
    TLayerBlend onto;
    onto.op = PASTE_OR;
    blendTileImage32(onto, target, x, y, document);
}

} // namespace

void renderDocument(CImageTile<CImage32>& target, CMangaDocument& document, const TExportOptions& options)
{
    beginWaitCursor();
    CMangaSelection* selection = document.activeSelectionMask();
    // Without a mask that has tiles, selection mode falls through to the whole document, and the
    // switch below leaves it uncut.
    if (options.mode == TExportOptions::modeSelection && selection && selection->mask.hasTiles()) {
        exportRenderSelection(target, document, options, selection->mask);
        endWaitCursor();
        return;
    }
    const int32_t docW = document.width;
    const int32_t docH = document.height;
    if (target.resize(docW, docH))
        renderDocumentToTiles(document, target, options);
    const TComicGuide& guide = document.comicGuide;
    const auto dpi = int32_t(document.getDpi());
    if (guide.visible) {
        // The sheet for crop marks: 2 cm around the document.
        const int32_t margin = cmToPixelInt(2.0, dpi);
        const int32_t sheetW = docW + cmToPixelInt(4.0, dpi);
        const int32_t sheetH = docH + cmToPixelInt(4.0, dpi);
        switch (options.mode) {
        case TExportOptions::modeFinishedPage: {
            const double pageCm = guide.spread ? 2 * guide.outerWidth + guide.spineWidth : guide.outerWidth;
            const int32_t w = cmToPixelInt(pageCm, dpi);
            const int32_t h = cmToPixelInt(guide.outerHeight, dpi);
            // Half the excess goes from either side: a document 1000 wide and a page 800 wide give
            // x = -100. A page larger than the document gives a positive offset, which centres the
            // document on it.
            exportRenderOnSheet(target, w, h, -((docW - w) / 2), -((docH - h) / 2));
            break;
        }
        case TExportOptions::modeCropMarks:
            exportRenderOnSheet(target, sheetW, sheetH, margin, margin);
            guide.drawCropMarks(target, dpi, options.centerMarks != 0);
            break;
        case TExportOptions::modePaper: {
            const int32_t paperW = cmToPixelInt(options.paperWidth, dpi);
            const int32_t paperH = cmToPixelInt(options.paperHeight, dpi);
            // Both sides must be strictly larger: against a sheet of 1400 x 2000, a paper of 1500
            // x 2000 is refused and the sheet is used.
            const bool paper = paperW > sheetW && paperH > sheetH;
            const int32_t w = paper ? paperW : sheetW;
            const int32_t h = paper ? paperH : sheetH;
            exportRenderOnSheet(target, w, h, (w - docW) / 2, (h - docH) / 2);
            guide.drawCropMarks(target, dpi, options.centerMarks != 0);
            break;
        }
        default:
            break;
        }
    }
    endWaitCursor();
}

} // namespace tolv
