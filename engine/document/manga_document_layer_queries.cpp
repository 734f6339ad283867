/*
 * Answers questions that need a look through the layers, such as export depth, fonts in use and
 * the colour at a point, and refreshes thumbnails and pyramids for the whole list. The colour test
 * relies on 1-bit and 8-bit layers having one colour in their attributes, while vector objects
 * each have their own. Where a pass over the list returns a count, it is the number of layers, not
 * of items found.
 */
#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

constexpr uint32_t queryOpaqueBlack = 0xFF000000u;
constexpr uint32_t queryOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t queryImageObject = 11;
constexpr uint32_t queryTextObject = 12;

// Compares the full value, so a grey such as 0xFF808080, or black that is not fully opaque, also
// counts as colour.
bool queryIsColour(uint32_t color)
{
    return color != queryOpaqueBlack && color != queryOpaqueWhite;
}

bool queryLayerNeedsColour(const CMangaLayer& layer)
{
    switch (layer.kind) {
    case CMangaLayer::kind32:
        return true;
    case CMangaLayer::kind1:
    case CMangaLayer::kind8:
        return queryIsColour(layer.attributes.color);
    case CMangaLayer::kindVector:
        for (int32_t i = 0; i < layer.vectors.count(); ++i) {
            const CMangaVector* object = layer.vectors.at(i);
            if (object->prop.visible && (queryIsColour(object->prop.color) || object->prop.kind == queryImageObject))
                return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

int32_t CMangaDocument::getExportDepth() const
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        // The layer's own flag decides, so a visible layer inside a hidden folder still counts.
        if (layer->attributes.visible && queryLayerNeedsColour(*layer))
            return 32;
    }
    return 8;
}

// Appends to names and skips those already there, so one list can be gathered over several calls.
// Hidden layers and objects are included.
int32_t CMangaDocument::collectFontNames(std::vector<std::u16string>& names) const
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer->kind != CMangaLayer::kindVector)
            continue;
        for (int32_t j = 0; j < layer->vectors.count(); ++j) {
            const CMangaVector* object = layer->vectors.at(j);
            if (object->prop.kind == queryTextObject
                && std::find(names.begin(), names.end(), object->textStyle.fontName) == names.end())
                names.push_back(object->textStyle.fontName);
        }
    }
    return layers.count();
}

CMangaVector* CMangaDocument::getVectorObject(int32_t layerIndex, int32_t objectIndex) const
{
    const CMangaLayer* layer = layers.at(layerIndex);
    return layer ? layer->vectors.at(objectIndex) : nullptr;
}

uint32_t CMangaDocument::pickActiveLayerColor(int32_t x, int32_t y, uint8_t& is32, uint32_t* raw) const
{
    const CMangaLayer* layer = layers.at(layers.currentIndex());
    if (!layer || layer->kind != CMangaLayer::kind32) {
        is32 = 0;
        return 0;
    }
    is32 = 1;
    // In 64 bits: a point far left of a layer moved far right must not wrap into the image.
    const int64_t lx = int64_t(x) - layer->attributes.ofsx;
    const int64_t ly = int64_t(y) - layer->attributes.ofsy;
    // Checked in 64 bits before the casts below, so narrowing loses nothing.
    const bool inside = lx >= 0 && ly >= 0 && lx < layer->image32.width() && ly < layer->image32.height();
    const uint32_t value = inside ? layer->image32.getPixel32(int32_t(lx), int32_t(ly)) : 0;
    // raw gets the stored pixel unchanged, while the result turns full transparency into white:
    // 0x00123456 gives that value in raw and returns 0xFFFFFFFF.
    if (raw)
        *raw = value;
    return (value >> 24) == 0 ? queryOpaqueWhite : value;
}

int32_t CMangaDocument::refreshAllThumbnails()
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        layers.at(i)->resizeThumbnail();
        layers.at(i)->updateThumbnail();
    }
    return layers.count();
}

int32_t CMangaDocument::rebuildAllPyramids()
{
    for (int32_t i = 0; i < layers.count(); ++i)
        layers.at(i)->rebuildPyramid();
    return layers.count();
}

CMangaSelection* CMangaDocument::addSelectionUnbound(int32_t& index)
{
    return selections.appendNew(index);
}

} // namespace tolv
