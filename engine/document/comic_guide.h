#pragma once

#include <cstdint>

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
};

} // namespace tolv
