#pragma once

#include <cstdint>

#include "engine/composite/export_bands.h"
#include "engine/geometry/rect.h"
#include "engine/page/render_options.h"

namespace tolv {

class CMangaDocument;
class CMangaDocumentBase;

// The options of every flattened use of a document: export, rasterizing, brushes made from the
// canvas, comic pages, merging all layers. It is passed wherever render options are taken.
struct TExportOptions : TRenderOptions {
    // Which part of the document is exported; resolveRect turns it into rect.
    enum : int32_t {
        modeAuto = 0,      // the selection's content when there is a selection, else the document
        modeAutoComic = 1, // the finished page when the comic guide shows and is smaller, else the document
        modeSelection = 2, // the bounds of the selection's content
        modeDocument = 3,
        modeFinishedPage = 4, // the comic guide's outer page, centred
        modeBleed = 5,        // the page with bleed, centred
        modeCropMarks = 6,    // the page with bleed plus 4 cm, centred, with crop marks
        modePaper = 7,        // paperWidth x paperHeight cm, centred, with crop marks
    };

    int32_t mode = modeAuto;
    // Centimetres, for modePaper.
    double paperWidth = -1.0;
    double paperHeight = -1.0;
    // Merging all layers adds the composite as a new layer instead of replacing the document.
    uint8_t mergeToLayer = 0;
    // The crop marks get a short mark across each page-centre mark.
    uint8_t centerMarks = 0;
    // The export rectangle in document pixels; it may reach beyond the document.
    TRect rect;
    EExportBandLoop bandLoop = EExportBandLoop::chosen;

    TRect getRect() const { return rect; }

    // Turns the mode into the export rectangle of the document and stores both; the automatic
    // modes resolve to the mode they stand for, and a comic page within a pixel of the document's
    // size to the whole document. Odd margins are evened out by growing a crop or shrinking an
    // extension by one pixel, so the rectangle lies centred. False, nothing stored, for a
    // selection mode without a selection, a comic mode without a comic guide, or an unknown mode.
    bool resolveRect(const CMangaDocument& document);
};

// Transparent white over a checkered background, else the document's background colour.
void getExportBackground(TExportOptions& options, const CMangaDocumentBase& document);

} // namespace tolv
