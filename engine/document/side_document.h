#pragma once

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"

namespace tolv {

// A document that no canvas shows, to read a file into or to build one to save: it holds the snap
// state and the engine settings a document needs of its own, so that using it changes nothing the
// open canvases use.
struct TSideDocument {
    TMangaSettings settings;
    CMangaSnap snap;
    CMangaDocument document{&snap, &settings};
};

} // namespace tolv
