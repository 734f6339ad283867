#include <type_traits>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// What a filter on the layer may change, in layer pixels: the tile bounds of a selection that
// limits the edit (tiles or non-zero fills, so a rectangle on tile boundaries counts), shifted by
// minus the layer offset and not clipped to the image, or else the whole image.
TRect filterRegion(const CMangaLayer& layer, const CMangaSelection* selection)
{
    if (isSelectionLimiting(selection)) {
        TRect r = selection->mask.getTileBounds();
        r.x -= layer.attributes.ofsx;
        r.y -= layer.attributes.ofsy;
        return r;
    }
    return TRect(0, 0, layer.getWidth(), layer.getHeight());
}

// The record of beginLayerFilter, of the active layer's region, taken from an image of the layer's pixels
// as they were; nothing for a layer of another kind.
template <class TileImage>
RefreshFlags recordFilterRegion(CMangaDocument* document, CMangaUndo* undo, std::string name,
                                const CImageTile<TileImage>& before)
{
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    constexpr int32_t kind = std::is_same_v<TileImage, CImage32> ? CMangaLayer::kind32 : CMangaLayer::kind8;
    if (!layer || !undo || layer->kind != kind)
        return RefreshFlag::NONE;
    const TRect region = filterRegion(*layer, document->activeSelectionMask());
    if constexpr (kind == CMangaLayer::kind32)
        undo->pushRegion32(before, region, document->getActiveIndex(), std::move(name));
    else
        undo->pushRegion8(before, region, document->getActiveIndex(), std::move(name));
    return RefreshFlag::afterContentEdit;
}

} // namespace

// Filter bracket around a filter's or adjustment's pixel work on the active layer: begin
// records the region the filter may change (the whole layer image, or the tile bounds of a
// selection with tiles, in layer pixels) under the name; finish folds the tiles the filter
// made uniform into fills and notifies the view of the region. Layers of other kinds than
// 1, 8 and 32 bits get neither.
RefreshFlags CMangaEvent::beginLayerFilter(std::string name)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !impl->undo)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    const TRect region = filterRegion(*layer, document->activeSelectionMask());
    switch (layer->kind) {
    case CMangaLayer::kind32:
        impl->undo->pushRegion32(layer->image32, region, index, std::move(name));
        break;
    case CMangaLayer::kind8:
        impl->undo->pushRegion8(layer->image8, region, index, std::move(name));
        break;
    case CMangaLayer::kind1:
        impl->undo->pushRegion1(layer->image1, region, index, std::move(name));
        break;
    default:
        return RefreshFlag::NONE;
    }
    // The filter edits the recorded region of the layer's pixels in place.
    return RefreshFlag::afterContentEdit;
}

RefreshFlags CMangaEvent::recordLayerFilter(std::string name, const CImageTile<CImage32>& before)
{
    return recordFilterRegion(getDocument(), impl->undo, std::move(name), before);
}

RefreshFlags CMangaEvent::recordLayerFilter(std::string name, const CImageTile<CImage8>& before)
{
    return recordFilterRegion(getDocument(), impl->undo, std::move(name), before);
}

void CMangaEvent::finishLayerFilter()
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->isPixelKind())
        return;
    const TRect region = filterRegion(*layer, document->activeSelectionMask());
    // Tiles a filter made flat go back to single fill values.
    if (layer->kind == CMangaLayer::kind32)
        layer->image32.collapseUniformTiles();
    else if (layer->kind == CMangaLayer::kind8)
        layer->image8.collapseUniformTiles();
    else
        layer->image1.collapseUniformTiles();
    impl->view->notifyLayerChanged(*layer, region);
}

} // namespace tolv
