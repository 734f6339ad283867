#include "engine/spread/document_joiner.h"

#include <algorithm>
#include <unordered_map>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// The initial layer a reset document holds until the pages are in: one bit deep, at the bottom.
constexpr int32_t joinScratchKind = 0;
constexpr int32_t joinScratchIndex = 0;

// Copies the page's layers bottom-up onto the top of out's stack, moved by (x, y), then a folder for
// them. Ids are given anew from out's next id; parents inside the page follow their folder's new id,
// and layers at the page's top level (or under a folder the page lacks) go into the page folder.
EDocumentJoin joinCopyPage(CMangaDocument& out, CMangaDocument& page, int32_t x, int32_t y, const std::u16string* name)
{
    const int32_t count = page.layers.count();
    const int32_t firstId = out.nextLayerId();
    std::unordered_map<int32_t, int32_t> newIds;
    for (int32_t i = 0; i < count; ++i)
        newIds.emplace(page.getLayer(i)->id, firstId + i);
    std::vector<CMangaLayer*> topLevel;
    for (int32_t i = 0; i < count; ++i) {
        CMangaLayer* source = page.getLayer(i);
        CMangaLayer* copy = out.insertLayerCopy(out.layers.count() - 1, source);
        if (!copy)
            return EDocumentJoin::layerCopy;
        copy->id = firstId + i;
        const auto parent = newIds.find(source->parentId);
        if (source->parentId >= 0 && parent != newIds.end() && parent->first != source->id) {
            copy->parentId = parent->second;
        } else {
            copy->parentId = -1;
            topLevel.push_back(copy);
        }
        copy->moveContent(x, y);
    }
    out.setActiveLayer(out.layers.count() - 1);
    int32_t index = -1;
    CMangaLayer* folder = out.addFolder(index, false);
    if (!folder)
        return EDocumentJoin::folder;
    folder->id = firstId + count;
    if (name)
        folder->setName(*name);
    for (CMangaLayer* layer : topLevel)
        layer->parentId = folder->id;
    return EDocumentJoin::ok;
}

} // namespace

EDocumentJoin CDocumentJoiner::join(std::unique_ptr<CMangaDocument>& out, const std::vector<CMangaDocument*>& pages,
                                    const std::vector<std::u16string>& names) const
{
    if (pages.empty() || (!names.empty() && names.size() != pages.size()))
        return EDocumentJoin::badInput;
    int64_t width = 0;
    int32_t height = 0;
    for (const CMangaDocument* page : pages) {
        if (!page)
            return EDocumentJoin::badInput;
        width += page->width;
        height = std::max(height, page->height);
    }
    if (width > maxWidth || height > maxHeight)
        return EDocumentJoin::tooLarge;
    auto joined = std::make_unique<CMangaDocument>(snap, settings);
    if (!joined->isValid() || !joined->reset(int32_t(width), height, joinScratchKind) || joined->width != width
        || joined->height != height)
        return EDocumentJoin::noDocument;
    joined->setDpi(dpi);

    std::vector<int32_t> left(pages.size(), 0);
    for (size_t e = 1; e < pages.size(); ++e)
        left[e] = left[e - 1] + pages[e - 1]->width;
    for (size_t e = pages.size(); e-- > 0;) {
        CMangaDocument& page = *pages[e];
        const EDocumentJoin result =
            joinCopyPage(*joined, page, left[e], (height - page.height) / 2, names.empty() ? nullptr : &names[e]);
        if (result != EDocumentJoin::ok)
            return result;
    }
    joined->deleteLayer(joinScratchIndex);
    joined->comicGuide = guide;
    joined->background = background;
    joined->checkerBG = transparent ? 1 : 0;
    joined->rebuildResolutionDependent();
    joined->setActiveLayer(joined->layers.count() - 1);
    out = std::move(joined);
    return EDocumentJoin::ok;
}

} // namespace tolv
