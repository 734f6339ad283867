#include "engine/history/manga_undo_layer.h"

#include <new>

#include "engine/document/manga_document.h"

namespace tolv {

namespace {

// The tiles of image that hold anything, into a new block of the method; null when the block
// cannot be made or written.
template <class TileImage>
std::unique_ptr<CMangaUndoTiles> undoLayerTiles(const CImageTile<TileImage>& image, int32_t method)
{
    std::unique_ptr<CMangaUndoTiles> block(new (std::nothrow) CMangaUndoTiles(method));
    const TRect bounds = image.getTileBounds();
    if (block && !block->copyTiles(image, &bounds))
        block.reset();
    return block;
}

} // namespace

void CMangaUndoLayer::release()
{
    layer.reset();
    tiles32.reset();
    tiles8.reset();
    tiles1.reset();
    materials.reset();
}

bool CMangaUndoLayer::capture(CMangaLayer& source, CMangaDocument* document)
{
    release();
    layer.reset(new (std::nothrow) CMangaLayer());
    if (!layer)
        return false;
    CMangaLayer::copyAttributes(*layer, source, document);
    bool ok = true;
    if (source.kind == CMangaLayer::kind1) {
        tiles1 = undoLayerTiles(source.image1, tileStoreMethod);
        ok = tiles1 != nullptr;
    } else if (source.kind == CMangaLayer::kind8) {
        tiles8 = undoLayerTiles(source.image8, tileStoreMethod);
        ok = tiles8 != nullptr;
    } else if (source.hasImage32()) {
        tiles32 = undoLayerTiles(source.image32, tileStoreMethod);
        ok = tiles32 != nullptr;
        layer->textStyle = source.textStyle;
    }
    if (ok && source.materials.hasMaterials()) {
        materials.reset(new (std::nothrow) CMangaLayerMaterials());
        ok = materials != nullptr;
        if (ok)
            materials->copyFrom(source.materials);
    }
    width = source.getWidth();
    height = source.getHeight();
    if (!ok)
        release();
    return ok;
}

bool CMangaUndoLayer::restore(CMangaLayer& target, CMangaDocument* document)
{
    if (!layer)
        return true;
    CMangaLayer::copyAttributes(target, *layer, document);
    bool ok = target.setSize(width, height);
    if (ok && layer->kind == CMangaLayer::kind1 && tiles1)
        ok = tiles1->restoreTiles1(target.image1);
    else if (ok && layer->kind == CMangaLayer::kind8 && tiles8)
        ok = tiles8->restoreTiles8(target.image8);
    else if (ok && layer->hasImage32() && tiles32)
        ok = tiles32->restoreTiles32(target.image32);
    if (layer->hasImage32())
        target.textStyle = layer->textStyle;
    if (target.isPixelKind() || target.hasImage32())
        target.rebuildPyramid();
    if (materials)
        target.materials.copyFrom(*materials);
    else
        target.materials.clear();
    return ok;
}

uint64_t CMangaUndoLayer::memorySize() const
{
    uint64_t size = 0;
    for (const auto* block : {tiles32.get(), tiles8.get(), tiles1.get()})
        if (block)
            size += block->memorySize();
    if (layer)
        size += uint64_t(layer->memorySize());
    if (materials)
        size += uint64_t(materials->memoryUse());
    return size;
}

} // namespace tolv
