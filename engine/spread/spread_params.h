#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/comic_guide.h"

namespace tolv {

class CMangaDocument;
class CMangaSnap;
struct TMangaSettings;

// Joins comic pages into one spread document: the pages side by side from left to right, each
// centred vertically and its layers gathered in a folder of its own, the canvas as wide as all
// pages together and as high as the highest.
struct TSpreadParams {
    // Result codes of build.
    static constexpr int32_t resultOk = 0;
    static constexpr int32_t resultNameCount = 1;
    static constexpr int32_t resultTooLarge = 2;
    static constexpr int32_t resultCanvas = 3;
    static constexpr int32_t resultLayer = 4;
    static constexpr int32_t resultFolder = 5;

    int32_t dpi = 600;
    // 0xAARRGGBB, stored whole as the new document's background colour.
    uint32_t background = 0xffffffffu;
    uint8_t checkerBG = 1;
    TComicGuide comicGuide;
    // The engine's shared state every document is bound to.
    CMangaSnap* snap = nullptr;
    TMangaSettings* settings = nullptr;
    // Largest canvas width and height allowed.
    int32_t maxSide = 20000;

    // The pages are copied, never changed. names is empty (folders keep their default names) or
    // holds one name per page. On success out receives the new document, which the caller owns;
    // on failure out is left as it was and nothing is kept. Every layer of the result has an id
    // of its own, also when the pages used the same ids, and each page's layers keep their
    // folder structure inside the page's folder.
    int32_t build(CMangaDocument*& out, const std::vector<CMangaDocument*>& pages,
                  const std::vector<std::u16string>& names) const;
};

} // namespace tolv
