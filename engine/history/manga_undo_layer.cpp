/*
 * Keeps one layer's state for undo and writes it back later. capture() drops what was held, makes
 * a layer copy without pixels, stores the one image that matches the layer's kind, packed or
 * shared, and copies the materials; restore() takes the same path the other way. In between,
 * pack() can turn a shared snapshot into a packed one. Both pick the image by the kind of the
 * layer copy and the store by pixelStore, so these must not change while a snapshot is held.
 */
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

// The snapshot's copy of image by the store: a packed block, or the image's tiles shared.
template <class TileImage>
bool undoLayerKeep(std::unique_ptr<CMangaUndoTiles>& block, CImageTile<TileImage>& shared,
                   const CImageTile<TileImage>& image, UndoPixelStore store, int32_t method)
{
    if (store == UndoPixelStore::shared)
        return shared.shareFrom(image);
    block = undoLayerTiles(image, method);
    return block != nullptr;
}

// The kept pixels back into image, which the caller has sized; nothing kept changes nothing.
template <class TileImage>
bool undoLayerPutBack(const std::unique_ptr<CMangaUndoTiles>& block, const CImageTile<TileImage>& shared,
                      CImageTile<TileImage>& image, UndoPixelStore store)
{
    if (store == UndoPixelStore::shared)
        return image.shareFrom(shared);
    return !block || block->restoreTiles(image);
}

// The shared image packed into a new block, and let go; false, keeping it, when the block cannot
// be made.
template <class TileImage>
bool undoLayerPack(std::unique_ptr<CMangaUndoTiles>& block, CImageTile<TileImage>& shared, int32_t method)
{
    block = undoLayerTiles(shared, method);
    if (!block)
        return false;
    // Freed only once the block exists, so a failed pack leaves the shared pixels in place.
    shared.freeAll();
    return true;
}

} // namespace

bool CMangaUndoLayer::pack()
{
    if (pixelStore != UndoPixelStore::shared || !layer)
        return false;
    bool ok = true;
    if (layer->kind == CMangaLayer::kind1)
        ok = undoLayerPack(tiles1, shared1, tileStoreMethod);
    else if (layer->kind == CMangaLayer::kind8)
        ok = undoLayerPack(tiles8, shared8, tileStoreMethod);
    else if (layer->hasImage32())
        ok = undoLayerPack(tiles32, shared32, tileStoreMethod);
    // A layer with none of the three images arrives here with ok still true and just changes its
    // store. After a failure the store has to stay shared, because restore() decides by it where
    // to look for the pixels.
    if (ok)
        pixelStore = UndoPixelStore::packed;
    return ok;
}

void CMangaUndoLayer::release()
{
    // pixelStore and tileStoreMethod are left alone: capture() calls this first and still needs
    // the values its caller set.
    layer.reset();
    tiles32.reset();
    tiles8.reset();
    tiles1.reset();
    shared32.freeAll();
    shared8.freeAll();
    shared1.freeAll();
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
        ok = undoLayerKeep(tiles1, shared1, source.image1, pixelStore, tileStoreMethod);
    } else if (source.kind == CMangaLayer::kind8) {
        ok = undoLayerKeep(tiles8, shared8, source.image8, pixelStore, tileStoreMethod);
    } else if (source.hasImage32()) {
        ok = undoLayerKeep(tiles32, shared32, source.image32, pixelStore, tileStoreMethod);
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
    // A layer copy without its pixels must not stay behind, since restore() takes a non-null layer
    // as a complete snapshot.
    if (!ok)
        release();
    return ok;
}

bool CMangaUndoLayer::restore(CMangaLayer& target, CMangaDocument* document)
{
    // An empty snapshot counts as success, so that one in a list does not make the whole restore
    // fail.
    if (!layer)
        return true;
    CMangaLayer::copyAttributes(target, *layer, document);
    // The size comes before the pixels, as undoLayerPutBack expects. If it fails, no pixel branch
    // runs, but the text style, pyramid and materials are still handled.
    bool ok = target.setSize(width, height);
    if (ok && layer->kind == CMangaLayer::kind1)
        ok = undoLayerPutBack(tiles1, shared1, target.image1, pixelStore);
    else if (ok && layer->kind == CMangaLayer::kind8)
        ok = undoLayerPutBack(tiles8, shared8, target.image8, pixelStore);
    else if (ok && layer->hasImage32())
        ok = undoLayerPutBack(tiles32, shared32, target.image32, pixelStore);
    if (layer->hasImage32())
        target.textStyle = layer->textStyle;
    if (target.isPixelKind() || target.hasImage32())
        target.rebuildPyramid();
    // No kept materials means the layer had none at the capture, so those placed since are
    // cleared.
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
    size += shared32.memoryShare() + shared8.memoryShare() + shared1.memoryShare();
    if (layer)
        size += uint64_t(layer->memorySize());
    if (materials)
        size += uint64_t(materials->memoryUse());
    return size;
}

} // namespace tolv
