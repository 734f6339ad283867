#include "engine/document/manga_document.h"

namespace tolv {

CMangaDocument::CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings)
    : CMangaDocumentBase(snap, engineSettings)
{
}

CMangaDocument::~CMangaDocument() = default;

} // namespace tolv
