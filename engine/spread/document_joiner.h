#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/comic_guide.h"
#include "engine/page/background_colour.h"

namespace tolv {

class CMangaDocument;
class CMangaSnap;
struct TMangaSettings;

// Why a side-by-side join made no document.
enum class EDocumentJoin : int32_t {
    ok = 0,
    // No page, or a name list that is neither empty nor one name per page.
    badInput = 1,
    // The joined canvas would be wider or higher than the limit.
    tooLarge = 2,
    // The joined document could not be made at its size.
    noDocument = 3,
    // A page layer could not be copied (the joined stack is full).
    layerCopy = 4,
    // A page's folder could not be added (the joined stack is full).
    folder = 5,
};

// Pages laid side by side into one new document, the first page at the left, each vertically centred,
// each page's layers inside a folder of its own named after the page. The pages are only read.
struct CDocumentJoiner {
    int32_t dpi = 0;
    TBackgroundColour background;
    bool transparent = true;
    TComicGuide guide;
    CMangaSnap* snap = nullptr;
    TMangaSettings* settings = nullptr;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;

    // out receives the joined document only with ok. Every copied layer and page folder takes an
    // id of its own in the joined document, and folders inside a page keep their contents, so
    // pages whose layers shared ids do not end up in one another's folders.
    EDocumentJoin join(std::unique_ptr<CMangaDocument>& out, const std::vector<CMangaDocument*>& pages,
                       const std::vector<std::u16string>& names) const;
};

} // namespace tolv
