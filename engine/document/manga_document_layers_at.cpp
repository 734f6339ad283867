#include <optional>
#include <vector>

#include "engine/composite/layer_stack.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/vector_render_param.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Whether the visible objects of a vector layer, drawn on canvas row y, cover pixel x.
bool layersAtVectorCovers(const CMangaLayer& layer, int32_t canvasWidth, int32_t x, int32_t y)
{
    CImage32 row;
    if (!row.resize(canvasWidth, 1))
        return false;
    row.fill(0);
    TVectorImageParam param;
    param.originY = -double(y);
    for (int32_t k = 0; k < layer.vectors.count(); ++k) {
        const CMangaVector* object = layer.vectors.at(k);
        if (object && object->prop.visible)
            CMangaVector::renderToImage(*object, row, param);
    }
    const uint32_t* pixel = row.pixelPtr(x, 0);
    return pixel && (*pixel >> 24) != 0;
}

// Whether the layer has something at the canvas point by its kind, at its own offsets.
bool layersAtHasContent(const CMangaLayer& layer, int32_t canvasWidth, int32_t x, int32_t y)
{
    const int32_t lx = x - layer.attributes.ofsx;
    const int32_t ly = y - layer.attributes.ofsy;
    switch (layer.kind) {
    case CMangaLayer::kind32:
        return (layer.image32.getPixel32(lx, ly) >> 24) != 0;
    case CMangaLayer::kind8:
        return layer.image8.getPixel8(lx, ly) != 0;
    case CMangaLayer::kind1:
        return layer.image1.getPixel1(lx, ly) != 0;
    case CMangaLayer::kindText:
        return (layer.image32.getPixel32(lx - layer.tofsx, ly - layer.tofsy) >> 24) != 0;
    case CMangaLayer::kindVector:
        return layersAtVectorCovers(layer, canvasWidth, lx, y);
    default:
        return false;
    }
}

} // namespace

bool CMangaDocument::findLayersAtPoint(int32_t x, int32_t y, bool skipDrafts, std::vector<int32_t>& found) const
{
    found.clear();
    if (uint32_t(x) >= uint32_t(width) || uint32_t(y) >= uint32_t(height))
        return false;
    // Built once, at the first clipping layer: each clip base is looked up in the same record.
    std::optional<TLayerStack> stack;
    for (int32_t i = layers.count() - 1; i >= 0; --i) {
        const CMangaLayer* layer = layers.at(i);
        if (!layer || !isLayerShown(i))
            continue;
        const TLayerAttributes& a = layer->attributes;
        if ((skipDrafts && a.draft) || a.masking || a.alpha == 0)
            continue;
        if (a.clipping) {
            // A clipping layer shows only where its base does.
            bool baseFound = false;
            if (!stack)
                stack = layerStack();
            const CMangaLayer* base = layers.at(stack->clipBaseIndex(i, baseFound));
            if (!base || !base->attributes.visible || !layersAtHasContent(*base, width, x, y))
                continue;
        }
        int32_t material = -1;
        if ((layer->materials.hasMaterials() && (layer->materials.pickColor(x, y, material) >> 24) != 0)
            || layersAtHasContent(*layer, width, x, y))
            found.push_back(i);
    }
    return !found.empty();
}

} // namespace tolv
