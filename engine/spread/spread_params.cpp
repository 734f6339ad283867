/*
 * Joins pages side by side into one new document, working from the last page to the first. Each
 * page's layers are copied with fresh ids, then a folder is added and becomes the parent of the
 * top-level copies. A unique_ptr holds the document until the end, so an early return frees it and
 * leaves out untouched; on success the caller owns the raw pointer.
 */
#include "engine/spread/spread_params.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// Copies one page's layers above index n (advanced past them), moved by (x, y), each with a
// fresh id; the page's own folders are linked to their copies and every top-level copy (and any
// layer whose folder the page lacks) goes into folder. False when the document is full.
bool spreadCopyPage(CMangaDocument& doc, const CMangaDocument& page, int32_t& n, int32_t x, int32_t y,
                    std::vector<CMangaLayer*>& topLevel)
{
    std::unordered_map<int32_t, int32_t> newIds;
    std::vector<std::pair<CMangaLayer*, int32_t>> nested;
    for (int32_t i = 0; i < page.layers.count(); ++i) {
        CMangaLayer* source = page.layers.at(i);
        CMangaLayer* copy = doc.insertLayerCopy(n, source);
        if (!copy)
            return false;
        ++n;
        copy->moveContent(x, y);
        copy->id = doc.nextLayerId();
        // If a page repeats an id, emplace keeps the first copy as the parent.
        newIds.emplace(source->id, copy->id);
        if (source->parentId == -1)
            topLevel.push_back(copy);
        else
            nested.emplace_back(copy, source->parentId);
    }
    // Linked in a second pass because a folder may come after its contents. Layer 5 with parent 7,
    // copied as 12 and 13, gets parent 13 only once both are in the map.
    for (auto& [copy, oldParent] : nested) {
        const auto it = newIds.find(oldParent);
        if (it != newIds.end())
            copy->parentId = it->second;
        else
            topLevel.push_back(copy);
    }
    return true;
}

} // namespace

int32_t TSpreadParams::build(CMangaDocument*& out, const std::vector<CMangaDocument*>& pages,
                             const std::vector<std::u16string>& names) const
{
    if (!names.empty() && names.size() != pages.size())
        return resultNameCount;
    // Summed in 64 bits so that many wide pages reach the limit test without overflowing.
    int64_t width = 0;
    int32_t height = 0;
    for (const CMangaDocument* page : pages) {
        if (!page)
            return resultCanvas;
        width += page->width;
        height = std::max(height, page->height);
    }
    const int64_t limit = std::min<int64_t>(maxSide, CMangaDocument::maxCanvasSide);
    if (width > limit || height > limit)
        return resultTooLarge;
    // No pages make no canvas.
    if (width < 1 || height < 1)
        return resultCanvas;

    auto doc = std::make_unique<CMangaDocument>(snap, settings);
    if (!doc->reset(int32_t(width), height, CMangaLayer::kind1) || !doc->isValid())
        return resultCanvas;
    // Remembered by address, so it can be found among the copies and deleted after the pages are
    // in.
    const CMangaLayer* initial = doc->layers.at(0);
    doc->setDpi(dpi);

    int32_t x = int32_t(width);
    int32_t n = 0;
    for (size_t p = pages.size(); p-- > 0;) {
        const CMangaDocument& page = *pages[p];
        // Counts down from the right edge: widths 100 and 200 put the second page at 100 and the
        // first at 0.
        x -= page.width;
        // An odd difference rounds down: a page 801 high in 1000 starts at 99.
        const int32_t y = (doc->height - page.height) / 2;
        std::vector<CMangaLayer*> topLevel;
        if (!spreadCopyPage(*doc, page, n, x, y, topLevel))
            return resultLayer;
        CMangaLayer* folder = doc->addFolder(n, false);
        if (!folder)
            return resultFolder;
        if (!names.empty())
            folder->setName(names[p]);
        for (CMangaLayer* copy : topLevel)
            copy->parentId = folder->id;
    }
    for (int32_t i = 0; i < doc->layers.count(); ++i) {
        if (doc->layers.at(i) == initial) {
            doc->deleteLayer(i);
            break;
        }
    }

    doc->comicGuide = comicGuide;
    // Unpacks blue from the lowest byte up to alpha: 0xFF102030 gives b 0x30, g 0x20, r 0x10, a
    // 0xFF.
    doc->background.b = uint8_t(background);
    doc->background.g = uint8_t(background >> 8);
    doc->background.r = uint8_t(background >> 16);
    doc->background.a = uint8_t(background >> 24);
    doc->checkerBG = checkerBG;
    doc->rebuildResolutionDependent();
    out = doc.release();
    return resultOk;
}

} // namespace tolv
