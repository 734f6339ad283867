/*
 * Switches the active layer and keeps before-edit copies of that layer and of the selection mask,
 * which the restore methods write back. Both ways of switching by index end in
 * onActiveLayerChanged, which takes the copies afresh for the layer that is now current. There is
 * one layer copy per pixel depth, and the layer's kind picks it in the snapshot, refresh and
 * restore methods alike, so a new kind has to be added to each switch. The Rect methods work on
 * part of the copies and build on an earlier full snapshot of the same layer.
 */
#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// An empty list gives -1, because std::clamp is undefined when its upper bound (here -1) lies
// below its lower bound. With 5 layers, 9 becomes 4 and -3 becomes 0.
int32_t activeClampIndex(int32_t index, int32_t count)
{
    return count <= 0 ? -1 : std::clamp(index, 0, count - 1);
}

} // namespace

void CMangaDocument::setActiveLayer(int32_t index)
{
    index = activeClampIndex(index, layers.count());
    // Fetched before the switch, since afterwards currentIndex() no longer leads to the layer
    // being left.
    CMangaLayer* previous = layers.at(layers.currentIndex());
    layers.setActive(index);
    onActiveLayerChanged(index, previous);
}

void CMangaDocument::setActiveLayerKeepSelection(int32_t index)
{
    index = activeClampIndex(index, layers.count());
    CMangaLayer* previous = layers.at(layers.currentIndex());
    layers.setActiveKeepSelection(index);
    onActiveLayerChanged(index, previous);
}

// The first layer with the id wins. An unknown id changes nothing, and no new snapshot is taken.
void CMangaDocument::setActiveLayerById(int32_t id)
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer && layer->id == id) {
            setActiveLayer(i);
            return;
        }
    }
}

void CMangaDocument::setLayerAt(int32_t index, CMangaLayer* layer)
{
    layers.setAt(index, layer);
}

// Must run after the list has switched, because the snapshot reads the current layer from it. The
// previous layer may be null, or the same layer again when the index did not change.
void CMangaDocument::onActiveLayerChanged(int32_t index, CMangaLayer* previous)
{
    snapshotActiveLayer();
    snapshotSelection();
    resizeStrokeBuffers();
    if (previous && previous->isModified() && previous->isVectorLayer()) {
        previous->refreshVectorPreview();
        previous->rebuildPyramid();
    }
    if (animation.enabled) {
        const int32_t frameLayer = topLevelIndex(index);
        animation.setCurrentFrameFromLayer(frameLayer);
        animation.updateOnionSkins(frameLayer);
    }
}

bool CMangaDocument::snapshotActiveLayer()
{
    // All three are emptied, not just the one filled below: the last layer may have had another
    // depth, and its copy would go on sharing that layer's tiles.
    layerCopy32.clear();
    layerCopy8.clear();
    layerCopy1.clear();
    CMangaLayer* layer = layers.at(layers.currentIndex());
    if (!layer)
        return true;
    // The copy holds the layer's tiles (shareFrom): whichever of the two writes a tile first gives
    // its slot a copy of its own, so the copy keeps the pixels from before the edit while costing
    // only the tiles an edit touches, not a copy of the whole layer at every change of layer.
    switch (layer->kind) {
    case CMangaLayer::kind32:
        layerCopy32.shareFrom(layer->image32);
        break;
    case CMangaLayer::kind8:
        layerCopy8.shareFrom(layer->image8);
        break;
    case CMangaLayer::kind1:
        layerCopy1.shareFrom(layer->image1);
        break;
    default:
        break;
    }
    // The layer pair follows the layer's size, not the canvas size. False means this sizing
    // failed; having no current layer counts as success.
    return strokeBuffers.resizeLayerPair(layer->getWidth(), layer->getHeight());
}

namespace {

// Brings the copy up to date with the image in the tiles under the rectangle; the whole image
// makes it hold all of the image's tiles. Images of another size are not copied from.
template <class Tile>
void activeRefreshCopy(CImageTile<Tile>& copy, const CImageTile<Tile>& image, const TRect& rect)
{
    if (rect.equalsSize(image.width(), image.height()))
        copy.shareFrom(image);
    else
        copy.copyTilesIn(image, &rect);
}

} // namespace

// Moves the restore point forward under the rectangle: a later restore there brings back the
// present pixels, while the rest of the copy stays as it was.
void CMangaDocument::snapshotActiveLayerRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const TRect rect(x, y, w, h);
    if (CMangaLayer* layer = layers.at(layers.currentIndex())) {
        switch (layer->kind) {
        case CMangaLayer::kind32:
            activeRefreshCopy(layerCopy32, layer->image32, rect);
            break;
        case CMangaLayer::kind8:
            activeRefreshCopy(layerCopy8, layer->image8, rect);
            break;
        case CMangaLayer::kind1:
            activeRefreshCopy(layerCopy1, layer->image1, rect);
            break;
        default:
            break;
        }
    }
    strokeBuffers.clearLayerPair();
}

void CMangaDocument::snapshotSelection()
{
    // Emptied first, so that without an active mask no copy of an earlier selection remains.
    selectionCopy.clear();
    if (const CMangaSelection* selection = activeSelectionMask())
        selectionCopy.copyFrom(selection->mask);
}

void CMangaDocument::snapshotSelectionRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    CMangaSelection* selection = activeSelectionMask();
    if (!selection)
        return;
    if (TRect(x, y, w, h).equalsSize(selection->mask.width(), selection->mask.height()))
        selectionCopy.copyFrom(selection->mask);
    else
        selectionCopy.copyRect(x, y, selection->mask, x, y, w, h);
}

void CMangaDocument::restoreActiveLayerRect(const TRect& rect)
{
    CMangaLayer* layer = layers.at(layers.currentIndex());
    if (!layer)
        return;
    switch (layer->kind) {
    case CMangaLayer::kind32:
        layer->image32.copyRect(rect.x, rect.y, layerCopy32, rect.x, rect.y, rect.w, rect.h);
        break;
    case CMangaLayer::kind8:
        layer->image8.copyRect(rect.x, rect.y, layerCopy8, rect.x, rect.y, rect.w, rect.h);
        break;
    case CMangaLayer::kind1:
        layer->image1.copyRect(rect.x, rect.y, layerCopy1, rect.x, rect.y, rect.w, rect.h);
        break;
    // Other kinds have no copy to restore from, so the pyramid is left alone too.
    default:
        return;
    }
    layer->updatePyramidRect(rect.x, rect.y, rect.w, rect.h);
}

void CMangaDocument::restoreActiveLayer()
{
    CMangaLayer* layer = layers.at(layers.currentIndex());
    if (!layer)
        return;
    switch (layer->kind) {
    case CMangaLayer::kind32:
        layer->image32.copyFrom(layerCopy32);
        break;
    case CMangaLayer::kind8:
        layer->image8.copyFrom(layerCopy8);
        break;
    case CMangaLayer::kind1:
        layer->image1.copyFrom(layerCopy1);
        break;
    default:
        return;
    }
    // Any pixel may have changed, so the whole pyramid is rebuilt instead of one rectangle.
    layer->rebuildPyramid();
}

void CMangaDocument::restoreSelectionRect(const TRect& rect)
{
    CMangaSelection* selection = activeSelectionMask();
    if (!selection)
        return;
    selection->mask.copyRect(rect.x, rect.y, selectionCopy, rect.x, rect.y, rect.w, rect.h);
    // The pyramid update gets only the part inside the mask. On a mask 100 wide, a rectangle at x
    // 90 with width 20 is cut to width 10; one wholly outside leaves nothing to update.
    TRect clipped = rect;
    clipped.clipToSize(selection->mask.width(), selection->mask.height());
    if (clipped.w > 0 && clipped.h > 0)
        selection->pyramid.updateRect(clipped.x, clipped.y, clipped.w, clipped.h);
}

} // namespace tolv
