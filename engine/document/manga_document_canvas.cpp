#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/alloc_pixels.h"
#include "engine/document/manga_document.h"

namespace tolv {

namespace {

// Sizes (and so empties) every image of the document that follows the canvas. False when one
// could not be sized.
bool docCanvasSizeImages(CMangaDocument& doc, int32_t w, int32_t h)
{
    bool sized = doc.composite.resize(w, h);
    sized = doc.compositePyramid.resetLevels() && sized;
    sized = doc.compositeValid.resize(doc.composite.tilesX() * doc.composite.tilesY()) && sized;
    sized = doc.sampleComposite.resize(w, h) && sized;
    sized = doc.strokeBuffers.resize(w, h) && sized;
    sized = doc.layerCopy32.resize(w, h) && sized;
    sized = doc.layerCopy8.resize(w, h) && sized;
    sized = doc.layerCopy1.resize(w, h) && sized;
    sized = doc.selectionCopy.resize(w, h) && sized;
    sized = doc.previewImage.resize(w / 4, h / 4) && sized;
    return sized;
}

} // namespace

void CMangaDocument::freeRowCache()
{
    for (int32_t i = 0; i < rowCacheCount; ++i)
        std::free(rowCache[i]);
    std::free(rowCache);
    std::free(rowFallback);
    rowCache = nullptr;
    rowCacheCount = 0;
    rowFallback = nullptr;
}

bool CMangaDocument::setCanvasSize(int32_t w, int32_t h)
{
    if (!hasTables())
        return false;
    w = std::clamp(w, 1, maxCanvasSide);
    h = std::clamp(h, 1, maxCanvasSide);

    // The new row tables come first: without them nothing is changed.
    auto** table = static_cast<uint32_t**>(allocPixels(uint64_t(h) * sizeof(uint32_t*)));
    auto* fallback = static_cast<uint32_t*>(allocPixels(uint64_t(w) * sizeof(uint32_t)));
    if (table && fallback && docCanvasSizeImages(*this, w, h)) {
        std::fill_n(table, h, nullptr);
        freeRowCache();
        rowCache = table;
        rowCacheCount = h;
        rowFallback = fallback;
        width = w;
        height = h;
        canvasReady_ = true;
        return true;
    }
    // The images are work images and caches, empty after any resize: they go back to the old size
    // so that everything keeps matching the canvas. An image that already has it needs no memory.
    canvasReady_ = docCanvasSizeImages(*this, width, height);
    std::free(table);
    std::free(fallback);
    return false;
}

} // namespace tolv
