#include "engine/document/manga_document.h"

namespace tolv {

CMangaDocument::CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings)
    : snapState(snap)
    , settings(engineSettings)
{
}

} // namespace tolv
