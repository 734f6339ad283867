#include <algorithm>
#include <cstdlib>

#include "engine/base/unit_conversion.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"

namespace tolv {

namespace {

// A length of the comic guide in pixels, rounded, at least 1.
int32_t exportRectPixels(double cm, int32_t dpi)
{
    return std::max(1, int32_t(cmToPixel(cm, dpi) + 0.5));
}

// Centres a w x h rectangle on the W x H document, w and h first moved by one pixel in the
// direction given (+1 grow, -1 shrink) where the margin would be odd.
TRect exportRectCentred(int32_t docW, int32_t docH, int32_t w, int32_t h, int32_t evenOut)
{
    if ((docW - w) % 2 != 0)
        w += evenOut;
    if ((docH - h) % 2 != 0)
        h += evenOut;
    return TRect((docW - w) / 2, (docH - h) / 2, w, h);
}

} // namespace

bool TExportOptions::resolveRect(const CMangaDocument& document)
{
    const int32_t docW = document.width;
    const int32_t docH = document.height;
    const auto dpi = int32_t(document.getDpi());
    const CMangaSelection* selection = document.activeSelectionMask();
    const bool selected = selection && selection->mask.hasTiles();
    const TComicGuide& guide = document.comicGuide;

    int32_t resolved = mode;
    bool automatic = false;
    if (resolved == modeAuto)
        resolved = selected ? modeSelection : modeDocument;
    if (resolved == modeAutoComic) {
        automatic = true;
        resolved = guide.visible && guide.present ? modeFinishedPage : modeDocument;
    }

    TRect r;
    const TRect whole(0, 0, docW, docH);
    const double pageCm = guide.spread ? 2 * guide.outerWidth + guide.spineWidth : guide.outerWidth;
    switch (resolved) {
    case modeSelection:
        if (!selected)
            return false;
        r = selection->mask.getContentBounds();
        break;
    case modeDocument:
        r = whole;
        break;
    case modeFinishedPage:
    case modeBleed: {
        if (!guide.present)
            return false;
        const double bleed = resolved == modeBleed ? 2 * guide.bleed : 0.0;
        const int32_t w = exportRectPixels(pageCm + bleed, dpi);
        const int32_t h = exportRectPixels(guide.outerHeight + bleed, dpi);
        if (std::abs(docW - w) <= 1 && std::abs(docH - h) <= 1) {
            resolved = modeDocument;
            r = whole;
        } else if (docW < w || docH < h) {
            // A page larger than the document: the automatic mode keeps the document, an
            // explicit page mode extends it with margins.
            if (automatic) {
                resolved = modeDocument;
                r = whole;
            } else {
                r = exportRectCentred(docW, docH, w, h, -1);
            }
        } else {
            r = exportRectCentred(docW, docH, w, h, +1);
        }
        break;
    }
    case modeCropMarks:
    case modePaper: {
        if (!guide.present)
            return false;
        const bool marks = resolved == modeCropMarks;
        const int32_t w =
            marks ? exportRectPixels(pageCm + 2 * guide.bleed + 4.0, dpi) : exportRectPixels(paperWidth, dpi);
        const int32_t h = marks ? exportRectPixels(guide.outerHeight + 2 * guide.bleed + 4.0, dpi)
                                : exportRectPixels(paperHeight, dpi);
        r = exportRectCentred(docW, docH, w, h, -1);
        break;
    }
    default:
        return false;
    }
    mode = resolved;
    rect = r;
    return true;
}

} // namespace tolv
