/*
 * Answers the folder and clipping questions that compositing asks of a stack, over a flat list of
 * layers ordered bottom first. Folder questions climb the parent links through stackWalkUp, which
 * bounds the climb. Clipping questions scan the list and compare parentId, so only layers of the
 * same folder count. A record without attributes reads as no layer in at, which lets the methods
 * built on it use attributes unchecked.
 */
#include "engine/composite/layer_stack.h"

#include "engine/pixel/layer_blend_mode.h"

namespace tolv {

namespace {

// Visits the folders up the layer's chain, nearest first, until visit answers false. True when
// the walk reached the top level; false when it was stopped, met a missing folder or found the
// chain looping (more steps than layers).
template <class Visit>
bool stackWalkUp(const TLayerStack& stack, const TStackLayer& layer, Visit visit)
{
    // The id, not the index, marks the top level: the index is -1 there but also for a missing
    // folder, and only the first may count as reaching the top.
    int32_t id = layer.parentId;
    int32_t index = layer.parent;
    for (int32_t steps = 0; steps <= stack.count(); ++steps) {
        if (id == -1)
            return true;
        const TStackLayer* folder = stack.at(index);
        if (!folder || !visit(*folder))
            return false;
        id = folder->parentId;
        index = folder->parent;
    }
    return false;
}

// The result of the walk is dropped, so a broken or looping chain is judged by the folders that
// were reached, and is false if none of them passed.
template <class Test>
bool stackAnyAncestor(const TLayerStack& stack, const TStackLayer& layer, Test test)
{
    bool any = false;
    stackWalkUp(stack, layer, [&](const TStackLayer& folder) {
        any = test(folder);
        return !any;
    });
    return any;
}

} // namespace

CImageTile<CImage32>* TStackLayer::level32(int32_t level) const
{
    if (!levels32 || level < 0 || level >= CMipmapTile::levelCount)
        return nullptr;
    return levels32->levelAt(level);
}

PasteOp TStackLayer::pasteOp() const
{
    return alphaKeepingOpForMode(attributes->mode);
}

PasteOp TStackLayer::pasteOp2() const
{
    return alphaCompositingOpForMode(attributes->mode);
}

const TStackLayer* TLayerStack::at(int32_t index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    const TStackLayer& layer = layers[size_t(index)];
    return layer.attributes ? &layer : nullptr;
}

int32_t TLayerStack::indexOfId(int32_t id) const
{
    for (int32_t i = 0; i < count(); ++i)
        if (const TStackLayer* layer = at(i); layer && layer->id == id)
            return i;
    return -1;
}

bool TLayerStack::hasVectorLayer() const
{
    for (int32_t i = 0; i < count(); ++i)
        if (const TStackLayer* layer = at(i); layer && layer->kind == TStackLayer::kindVector)
            return true;
    return false;
}

// The caller seeds visible and opacity with the layer's own values, which are then changed in
// place; visible can only turn false. The folder that stops the walk does not apply its own alpha
// or visibility.
int32_t TLayerStack::blendingParent(int32_t index, bool& visible, int32_t& opacity) const
{
    const TStackLayer* layer = at(index);
    if (!layer)
        return -1;
    int32_t parent = -1;
    stackWalkUp(*this, *layer, [&](const TStackLayer& folder) {
        if (folder.attributes->mode != 0) {
            parent = int32_t(&folder - layers.data());
            return false;
        }
        // The fraction is dropped at each folder: opacity 200 under a folder of alpha 128 becomes
        // 25600 / 255 = 100, and a second such folder makes it 50.
        opacity = folder.attributes->alpha * opacity / 255;
        if (!folder.attributes->visible)
            visible = false;
        return true;
    });
    return parent;
}

bool TLayerStack::hasClippingAbove(int32_t index) const
{
    const TStackLayer* layer = at(index);
    if (!layer || layer->isClippingOrMasking())
        return false;
    // The nearest layer above in the same folder decides alone; the contents of a folder in
    // between have another parentId and are passed over. A through folder there answers false even
    // when it is clipped.
    for (int32_t i = index + 1; i < count(); ++i) {
        const TStackLayer* above = at(i);
        if (above && above->parentId == layer->parentId)
            return !above->isClipBase();
    }
    return false;
}

// A result of -1 has two meanings, told apart by found: true when the layer is absent or needs no
// base, false when it is clipped or masking but has nothing to rest on.
int32_t TLayerStack::clipBaseIndex(int32_t index, bool& found) const
{
    found = true;
    const TStackLayer* layer = at(index);
    if (!layer || !layer->isClippingOrMasking())
        return -1;
    for (int32_t i = index; i >= 0; --i) {
        const TStackLayer* below = at(i);
        if (below && below->parentId == layer->parentId && !below->isClippingOrMasking())
            return i;
    }
    found = false;
    return -1;
}

int32_t TLayerStack::clipGroupBase(int32_t index) const
{
    const TStackLayer* layer = at(index);
    if (!layer || !layer->isClippingOrMasking())
        return -1;
    bool found = true;
    const int32_t base = clipBaseIndex(index, found);
    for (int32_t i = index + 1; i < count(); ++i) {
        const TStackLayer* above = at(i);
        // A higher layer with the same base means this one is not the topmost. Clipped through
        // folders are not counted, so a group can end below one.
        if (clipBaseIndex(i, found) == base && !(above && above->isPassThroughFolder()))
            return -1;
    }
    return base;
}

CImage32* TLayerStack::clipBaseCache(int32_t index, TRect& rect, int32_t slot) const
{
    const TStackLayer* layer = at(index);
    if (!layer)
        return nullptr;
    // The search starts at the layer itself, so an unclipped layer gets its own cache. Unlike
    // clipBaseIndex, it also accepts a through folder that is clipped.
    for (int32_t i = index; i >= 0; --i) {
        const TStackLayer* below = at(i);
        if (!below || below->parentId != layer->parentId || !below->isClipBase())
            continue;
        CImage32* image = below->cache->getClipCacheImage(slot);
        // For a slot from 12 on there is no rectangle, so rect keeps the caller's value and the
        // image returned is null.
        if (const TRect* cacheRect = below->cache->getClipCacheRect(slot))
            rect = *cacheRect;
        return image;
    }
    return nullptr;
}

bool TLayerStack::isInsideFolder(int32_t index, int32_t folderId) const
{
    const TStackLayer* layer = at(index);
    if (!layer)
        return false;
    if (layer->parentId == folderId)
        return true;
    // The walk tests each folder's parent, which is why the layer's own parent is tested first.
    return stackAnyAncestor(*this, *layer,
                            [folderId](const TStackLayer& folder) { return folder.parentId == folderId; });
}

bool TLayerStack::isDraftInTree(int32_t index) const
{
    const TStackLayer* layer = at(index);
    if (!layer)
        return false;
    return layer->attributes->draft
        || stackAnyAncestor(*this, *layer, [](const TStackLayer& folder) { return folder.attributes->draft != 0; });
}

void TLayerStack::invalidateCacheSlot(int32_t slot) const
{
    for (const TStackLayer& layer : layers)
        if (layer.cache)
            layer.cache->setCacheFlag(true, slot);
}

} // namespace tolv
