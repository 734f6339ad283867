#pragma once

#include <memory>
#include <new>

#include "engine/document/manga_document.h"
#include "engine/geometry/rect.h"
#include "engine/history/manga_undo_entry.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/material/manga_material.h"
#include "engine/tile/image_tile.h"

// The copies undo entries and redo images are made of. Each is false when a copy could not be
// made whole: the caller then drops the entry rather than keep half of it.
namespace tolv::undo_copy {

// The tiles of image meeting rect (null: all of it) in a new block.
template <class TileImage>
bool copyTiles(std::unique_ptr<CMangaUndoTiles>& block, const CImageTile<TileImage>& image, const TRect* rect,
               int32_t method)
{
    block.reset(new (std::nothrow) CMangaUndoTiles(method));
    return block && block->copyTiles(image, rect);
}

// A snapshot of the layer keeping its pixels by the store; nothing (and true) without a layer.
inline bool copyLayer(std::unique_ptr<CMangaUndoLayer>& snapshot, CMangaLayer* layer, CMangaDocument* document,
                      UndoPixelStore store = UndoPixelStore::packed)
{
    if (!layer)
        return true;
    snapshot.reset(new (std::nothrow) CMangaUndoLayer());
    if (!snapshot)
        return false;
    snapshot->pixelStore = store;
    return snapshot->capture(*layer, document);
}

// A new tiled image of the rectangle's size holding image's pixels under it.
template <class TileImage>
bool copyPixels(std::unique_ptr<CImageTile<TileImage>>& copy, CImageTile<TileImage>& image, const TRect& rect)
{
    copy.reset(new (std::nothrow) CImageTile<TileImage>());
    if (!copy || !copy->resize(rect.w, rect.h))
        return false;
    copy->copyRect(0, 0, image, rect.x, rect.y, rect.w, rect.h);
    return true;
}

// The pixels of the rectangle of the layer's image of its depth; nothing for layers without one.
inline bool copyLayerPixels(TMangaUndoEntry& entry, CMangaLayer& layer, const TRect& rect)
{
    if (layer.kind == CMangaLayer::kind1)
        return copyPixels(entry.pixels1, layer.image1, rect);
    if (layer.kind == CMangaLayer::kind8)
        return copyPixels(entry.pixels8, layer.image8, rect);
    return !layer.hasImage32() || copyPixels(entry.pixels32, layer.image32, rect);
}

// A whole copy of a 32-bit tiled image; nothing (and true) without a source.
inline bool copyImage32(std::unique_ptr<CImageTile<CImage32>>& copy, const CImageTile<CImage32>* source)
{
    if (!source)
        return true;
    copy.reset(new (std::nothrow) CImageTile<CImage32>());
    return copy && copy->copyFrom(*source);
}

// A material's placement in the form material entries record it: its type in param3, then by
// type the picture placement, the rectangle and line width, or the outline and line width.
inline void recordMaterialState(TMangaUndoEntry& entry, const CMangaMaterial& material)
{
    const TMaterialPlacement& p = material.placement;
    entry.param3 = int32_t(material.type);
    if (material.type == CMangaMaterial::typeImage) {
        entry.real1 = p.x;
        entry.real2 = p.y;
        entry.real3 = p.scaleX;
        entry.real4 = p.scaleY;
        entry.real5 = p.angle;
    } else if (material.type == CMangaMaterial::typeRectFrame) {
        entry.real1 = p.x0;
        entry.real2 = p.y0;
        entry.real3 = p.x1;
        entry.real4 = p.y1;
        entry.real5 = p.width;
    } else {
        entry.points = p.points;
        entry.real1 = p.width;
    }
    entry.materialColor = p.colour;
}

} // namespace tolv::undo_copy
