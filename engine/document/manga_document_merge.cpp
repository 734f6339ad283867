#include <set>
#include <string>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// The op with which the upper layer lands on the lower one, as the compositor would draw it:
// a clipped layer keeps the lower layer's alpha, a mask erases by its own alpha (outside it for
// mask type 1), every other layer composites with full alpha.
TLayerBlend mergeBlendOf(const CMangaLayer& upper)
{
    TLayerBlend blend;
    const TLayerAttributes& a = upper.attributes;
    if (a.masking)
        blend.op = a.maskingType == 1 ? PASTE_ERASE_ALPHA_OUTSIDE : PASTE_ERASE_ALPHA;
    else if (a.clipping)
        blend.op = upper.getPasteOp();
    else
        blend.op = upper.getPasteOp2();
    blend.opacity = a.alpha;
    return blend;
}

// The upper layer's coverage in its colour as 32-bit pixels of its own size, which then blend
// onto the lower layer like any 32-bit layer.
template <class Coverage, class Paint>
void mergeCoverageInto32(CMangaLayer& upper, CMangaLayer& lower, Coverage& coverage, int32_t dx, int32_t dy,
                         Paint paint)
{
    CImageTile<CImage32> painted;
    if (!painted.resize(coverage.width(), coverage.height()))
        return;
    TLayerBlend colour;
    colour.op = PASTE_NORMAL_ALPHA;
    colour.color = upper.attributes.color;
    paint(colour, painted, coverage);
    blendTileImage32(mergeBlendOf(upper), lower.image32, dx, dy, painted);
}

void merge32Into32(CMangaLayer& upper, CMangaLayer& lower, int32_t dx, int32_t dy)
{
    CImageTile<CImage32>* source = upper.hasEdgeEffect() && !lower.hasEdgeEffect() ? &upper.edgeImage : &upper.image32;
    // Placed materials are part of what the layer shows: they go onto a copy of its pixels.
    CImageTile<CImage32> withMaterials;
    if (upper.materials.hasMaterials() && withMaterials.copyFrom(*source)) {
        TLayerBlend over;
        over.op = PASTE_NORMAL_ALPHA;
        blendTileImage32(over, withMaterials, -upper.attributes.ofsx, -upper.attributes.ofsy, upper.materials.image);
        source = &withMaterials;
    }
    lower.image32.blendRectAll(mergeBlendOf(upper), dx, dy, *source);
}

void mergePixels(CMangaLayer& upper, CMangaLayer& lower)
{
    const int32_t dx = upper.attributes.ofsx - lower.attributes.ofsx;
    const int32_t dy = upper.attributes.ofsy - lower.attributes.ofsy;
    const int32_t pair = upper.kind * 8 + lower.kind;
    constexpr int32_t k1 = CMangaLayer::kind1;
    constexpr int32_t k8 = CMangaLayer::kind8;
    constexpr int32_t k32 = CMangaLayer::kind32;
    TBlendParam param;
    switch (pair) {
    case k32 * 8 + k32:
        merge32Into32(upper, lower, dx, dy);
        break;
    case k8 * 8 + k8:
        // Coverage adds up: the lower value moves toward full by the upper one at its opacity.
        param.op = PASTE_FILL_COVER;
        param.fillValue = 255;
        param.opacity = upper.attributes.alpha;
        lower.image8.blendRectAll(param, dx, dy, upper.image8);
        break;
    case k8 * 8 + k32:
        mergeCoverageInto32(upper, lower, upper.image8, dx, dy,
                            [](TLayerBlend& b, CImageTile<CImage32>& dst, CImageTile<CImage8>& src) {
                                blendImage8To32(b, dst, 0, 0, src);
                            });
        break;
    case k1 * 8 + k1:
        // Bits carry no colour or opacity: they are ORed in.
        param.op = PASTE_OR;
        lower.image1.blendRectAll(param, dx, dy, upper.image1);
        break;
    case k1 * 8 + k8:
        param.op = PASTE_OR;
        blendImage1To8(param, lower.image8, dx, dy, upper.image1);
        break;
    case k1 * 8 + k32:
        mergeCoverageInto32(upper, lower, upper.image1, dx, dy,
                            [](TLayerBlend& b, CImageTile<CImage32>& dst, CImageTile<CImage1>& src) {
                                blendImage1To32(b, dst, 0, 0, src);
                            });
        break;
    default:
        break;
    }
}

} // namespace

void CMangaDocument::mergeDown(int32_t index)
{
    CMangaLayer* upper = layers.at(index);
    CMangaLayer* lower = layers.at(index - 1);
    if (!upper || !lower)
        return;
    mergePixels(*upper, *lower);
    lower->rebuildPyramid();
    layers.removeAt(index);
    if (layers.count() > 0)
        setActiveLayer(index - 1);
    setModified();
    addDirtyAll();
}

void CMangaDocument::mergeFolder()
{
    const int32_t folderIndex = getActiveIndex();
    CMangaLayer* folder = getActiveLayer();
    if (!folder || !folder->isFolder())
        return;
    const TLayerAttributes kept = folder->attributes;
    const int32_t parentId = folder->parentId;

    CImageTile<CImage32> flattened;
    renderLayerToTiles(*this, flattened, *folder);

    int32_t index = -1;
    CMangaLayer* merged = addLayer32(index, false, false);
    if (!merged)
        return;
    merged->image32.copyFrom(flattened);
    merged->resizeThumbnail();
    merged->rebuildPyramid();
    merged->parentId = parentId;
    merged->attributes.mode = kept.mode == 0 ? 1 : kept.mode;
    merged->attributes.name = kept.name;
    if (kept.clipping)
        merged->attributes.clipping = 1;
    if (kept.masking) {
        merged->attributes.masking = 1;
        merged->attributes.maskingType = kept.maskingType;
    }
    const int32_t mergedId = merged->id;

    setActiveLayer(folderIndex);
    deleteLayer(folderIndex);
    setActiveLayerById(mergedId);
}

void CMangaDocument::mergeAllLayers(const TExportOptions& options)
{
    if (options.mergeToLayer && !canAddLayer())
        return;
    CImageTile<CImage32> flattened;
    if (!flattened.resize(width, height))
        return;
    renderDocumentToTiles(*this, flattened, options);
    if (!options.mergeToLayer) {
        initFromImage32(flattened);
        return;
    }

    // The flattened image goes in at the bottom, at the top level.
    layers.setActive(0);
    int32_t index = -1;
    CMangaLayer* merged = addLayer32(index, false, true);
    if (!merged)
        return;
    merged->image32.copyFrom(flattened);
    merged->resizeThumbnail();
    merged->rebuildPyramid();
    setActiveLayer(getActiveIndex());

    // What the image now shows goes. Hidden layers, drafts (also those in draft folders, which
    // the composite leaves out) and text layers kept out of it stay.
    for (int32_t i = layers.count() - 1; i >= 1; --i) {
        const CMangaLayer* layer = layers.at(i);
        if (!layer || layer->isFolder() || !isLayerShown(i) || isDraftInTree(i))
            continue;
        if (options.excludeText && layer->kind == CMangaLayer::kindText)
            continue;
        deleteLayer(i);
    }

    // Folders left without content go as well; a folder's content lies directly below it, so
    // walking up from the bottom has seen every survivor inside a folder before the folder.
    std::set<int32_t> holders;
    for (int32_t i = 0; i < layers.count();) {
        const CMangaLayer* layer = layers.at(i);
        if (layer->isFolder() && !holders.contains(layer->id)) {
            deleteLayer(i);
            continue;
        }
        if (layer->parentId != -1)
            holders.insert(layer->parentId);
        ++i;
    }
}

} // namespace tolv
