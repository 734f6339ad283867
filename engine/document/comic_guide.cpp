/*
 * Sizes the guide from the canvas, whose pixel width and height become centimetres at the
 * document's resolution.
 */
#include "engine/document/comic_guide.h"

#include <algorithm>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document_base.h"

namespace tolv {

void TComicGuide::fitToDocument(const CMangaDocumentBase& document)
{
    const auto dpi = int32_t(document.getDpi());
    outerWidth = pixelToCm(document.width, dpi);
    outerHeight = pixelToCm(document.height, dpi);
    // A canvas 2.5 cm wide would give -0.5 here, so 0.1 is used.
    innerWidth = std::max(outerWidth - 3.0, 0.1);
    innerHeight = std::max(outerHeight - 3.0, 0.1);
}

} // namespace tolv
