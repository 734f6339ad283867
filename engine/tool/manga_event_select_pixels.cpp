#include <algorithm>

#include "engine/base/edit_busy.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/pixel/pixel_value.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// One value of the selection from a source pixel: alpha (32 bits, darkened in mode 1), ink (8
// bits) or 255 for a set bit; add keeps the larger of old and new (1 bit: a clear bit keeps).
template <class TileImage>
uint8_t pixelSelectValue(typename CImageTile<TileImage>::Pixel s, uint8_t old, int32_t mode, bool add)
{
    if constexpr (CImageTile<TileImage>::isDepth32) {
        uint32_t m = s >> 24;
        if (add)
            m = std::max<uint32_t>(m, old);
        if (mode == 1) {
            const uint32_t pixel = s;
            m = m * uint32_t(255 - std::min(luminanceOf(&pixel), 255)) / 255u;
        }
        return uint8_t(m);
    } else if constexpr (CImageTile<TileImage>::isDepth8) {
        return add ? std::max<uint8_t>(s, old) : s;
    } else {
        return (s & 1) ? 255 : add ? old : 0;
    }
}

// Cell by cell: the source cell under each mask cell (the source moved by whole cells), empty
// source cells skipped, every other mask cell given pixels and recomputed.
template <class TileImage>
void pixelSelectCells(CImageTile<CImage8>& mask, const CImageTile<TileImage>& source, int32_t ox, int32_t oy,
                      int32_t mode, bool add)
{
    using Image = CImageTile<TileImage>;
    for (int32_t row = 0; row < mask.tilesY(); ++row) {
        for (int32_t col = 0; col < mask.tilesX(); ++col) {
            typename Image::Pixel fill = source.defaultFill();
            const TileImage* tile =
                source.containsTile(col - ox, row - oy) ? source.tileAndFill(col - ox, row - oy, fill) : nullptr;
            if (!tile && (Image::isDepth1 ? (fill & 1) == 0 : fill == 0))
                continue;
            CImage8* target = mask.tileForWrite(col, row);
            if (!target)
                continue;
            for (int32_t y = 0; y < tileSide; ++y) {
                const auto* line = tile
                    ? reinterpret_cast<const typename Image::Store*>(tile->pixels + size_t(y) * Image::Traits::rowBytes)
                    : nullptr;
                uint8_t* out = target->pixels + size_t(y) * tileSide;
                for (int32_t x = 0; x < tileSide; ++x) {
                    const typename Image::Pixel s = line ? Image::PixelTraits::read(line, x) : fill;
                    out[x] = pixelSelectValue<TileImage>(s, out[x], mode, add);
                }
            }
        }
    }
}

} // namespace

// Selections from layers: selectPixels takes the
// layer's opacity (mode 0) or opacity and darkness (mode 1; 8-bit ink and 1-bit bits alike
// in both) as the selection ("Select Pixels"), replacing it or, with add, keeping the larger
// value; a folder gives its composite, a vector layer nothing. trimCanvasToSelection makes
// the canvas the selection's content bounds (a rectangle selection goes) and returns 0x11.
RefreshFlags CMangaEventSelection::selectPixels(int32_t layerIndex, int32_t mode, bool add)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection || !state_.undo)
        return RefreshFlag::NONE;
    CEditBusyScope busy;
    if (!busy.held())
        return RefreshFlag::NONE;
    CMangaLayer* layer =
        layerIndex >= 0 && layerIndex < document->layers.count() ? document->getLayer(layerIndex) : nullptr;
    if (!layer || layer->kind == CMangaLayer::kindVector)
        return RefreshFlag::NONE;
    CImageTile<CImage8>& mask = selection->mask;
    state_.undo->pushSelection(mask, TRect(0, 0, mask.width(), mask.height()), document->selections.currentIndex(),
                               selection->selectState, "Select Pixels");
    TRect changed = mask.getTileBounds();
    if (!add)
        mask.clear();
    const int32_t ox = layer->attributes.ofsx / tileSide;
    const int32_t oy = layer->attributes.ofsy / tileSide;
    if (layer->kind == CMangaLayer::kindFolder) {
        CImageTile<CImage32> composite;
        if (composite.resize(document->width, document->height)) {
            renderLayerToTiles(*document, composite, *layer);
            pixelSelectCells(mask, composite, 0, 0, mode, add);
        }
    } else if (layer->kind == CMangaLayer::kind32) {
        pixelSelectCells(mask, layer->image32, ox, oy, mode, add);
    } else if (layer->kind == CMangaLayer::kind8) {
        pixelSelectCells(mask, layer->image8, ox, oy, mode, add);
    } else if (layer->kind == CMangaLayer::kind1) {
        pixelSelectCells(mask, layer->image1, ox, oy, mode, add);
    }
    selection->outline.build(mask);
    selection->selectState = CMangaSelection::stateOther;
    changed.unite(mask.getTileBounds());
    state_.view->notifySelectionChanged(*selection, changed.x, changed.y, changed.w, changed.h);
    return RefreshFlag::afterSelection;
}

RefreshFlags CMangaEventSelection::trimCanvasToSelection(bool deleteOutside, ProgressCallback progress)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    if (!selection)
        return RefreshFlag::NONE;
    CEditBusyScope busy;
    if (!busy.held())
        return RefreshFlag::NONE;
    // An empty selection has no bounds to trim to: refused, nothing changes.
    const TRect bounds = selection->mask.getContentBounds();
    if (bounds.w <= 0 || bounds.h <= 0)
        return RefreshFlag::NONE;
    if (selection->selectState == CMangaSelection::stateRect)
        selection->clear();
    document->resizeCanvasTo(bounds, deleteOutside, progress);
    if (state_.view) {
        state_.view->viewMovedMark = 1;
        state_.view->zoomChangedMark = 1;
    }
    return RefreshFlag::LAYER | RefreshFlag::NAVI;
}

} // namespace tolv
