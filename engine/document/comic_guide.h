#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocumentBase;

// The comic page guide of a document, lengths in centimetres.
struct TComicGuide {
    uint8_t visible = 0;
    // The document has a guide at all; only then is it stored with the document.
    uint8_t present = 0;
    uint8_t spread = 0;
    double bleed = 0.3;
    double innerWidth = 5.0;
    double innerHeight = 5.0;
    // The finished page (one page of a spread).
    double outerWidth = 10.0;
    double outerHeight = 10.0;
    // Between the two pages of a spread.
    double spineWidth = 0.0;

    // Makes the finished page the whole canvas and the inner frame 3 cm smaller on each axis, but
    // never below 0.1 cm; nothing else changes.
    void fitToDocument(const CMangaDocumentBase& document);

    // Print crop marks around the page (or the two pages of a spread) centred in the target, in
    // two-pixel black lines 2 cm long: at the outer corners the bleed and finished edges, the
    // centre of every side, and with centreBar a bar 1 cm above the top across each page centre.
    // A spread has its fold (and spine) marks and no marks at the inner corners.
    void drawCropMarks(CImageTile<CImage32>& target, int32_t dpi, bool centreBar) const;
};

} // namespace tolv
