/*
 * Picks the background colour carried by export options from the document's checker flag and
 * stored colour.
 */
#include "engine/document/export_options.h"

#include "engine/document/manga_document_base.h"

namespace tolv {

void getExportBackground(TExportOptions& options, const CMangaDocumentBase& document)
{
    options.background = document.checkerBG ? 0x00ffffffu : document.background.value();
}

} // namespace tolv
