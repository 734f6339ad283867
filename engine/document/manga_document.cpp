/*
 * Looks up layers by id, walks their folder chains and copies whole documents. Folders are linked
 * by parent id rather than by pointer or index, so each climb searches the list again, and -1 as a
 * parent id means the top level. A copy runs in two stages: copyStructureFrom sizes the canvas and
 * creates empty layers and masks, then copyFrom fills them slot by slot.
 */
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

#include <algorithm>

namespace tolv {

CMangaDocument::CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings)
    : CMangaDocumentBase(snap, engineSettings)
{
    // The reduced levels of the still empty composite, each sized to its halving (1 x 1).
    levelsReady_ = true;
    // Each level is tested for allocation before resetLevels runs; one failure keeps levelsReady_
    // false, and hasTables then refuses for the life of the document.
    for (int32_t k = 1; k < CMipmapTile::levelCount; ++k)
        levelsReady_ = levelsReady_ && compositePyramid.levelAt(k) != nullptr;
    levelsReady_ = levelsReady_ && compositePyramid.resetLevels();
}

CMangaDocument::~CMangaDocument()
{
    // The cached rows are held through raw pointers, so no member destructor would release them.
    freeRowCache();
}

bool CMangaDocument::hasTables() const
{
    return layers.objects.capacity() == maxLayers && layers.flags.capacity() == maxLayers
        && selections.capacity() == maxSelections && levelsReady_;
}

CMangaLayer* CMangaDocument::findLayerById(int32_t id) const
{
    // -1 is turned away first because it stands for no folder, while indexOfLayerId would search
    // for it like any other id.
    return id == -1 ? nullptr : layers.at(indexOfLayerId(id));
}

int32_t CMangaDocument::indexOfLayerId(int32_t id) const
{
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer && layer->id == id)
            return i;
    }
    return -1;
}

int32_t CMangaDocument::getMaxLayerId() const
{
    // Starting at 0 makes the first id handed out in an empty document 1.
    int32_t maxId = 0;
    for (int32_t i = 0; i < layers.count(); ++i)
        if (const CMangaLayer* layer = layers.at(i))
            maxId = std::max(maxId, layer->id);
    return maxId;
}

int32_t CMangaDocument::getParentIndex(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer || layer->parentId == -1)
        return -1;
    return indexOfLayerId(layer->parentId);
}

int32_t CMangaDocument::topLevelIndex(int32_t layerIndex) const
{
    const CMangaLayer* layer = layers.at(layerIndex);
    // Each step climbs one folder; more steps than layers means the chain loops.
    for (int32_t steps = 0; layer && steps <= layers.count(); ++steps) {
        if (layer->parentId == -1)
            return layerIndex;
        layerIndex = indexOfLayerId(layer->parentId);
        layer = layers.at(layerIndex);
    }
    return -1;
}

void CMangaDocument::setModified()
{
    modified = 1;
    if (CMangaLayer* layer = getActiveLayer())
        layer->setModified();
}

void CMangaDocument::clearLayersModified()
{
    for (int32_t i = 0; i < layers.count(); ++i)
        if (CMangaLayer* layer = layers.at(i))
            layer->setModifiedFlag(false);
}

CMangaSelection* CMangaDocument::addSelection(int32_t& index)
{
    if (!hasTables())
        return nullptr;
    CMangaSelection* selection = selections.appendNew(index);
    if (selection)
        selection->setDocument(this);
    return selection;
}

CMangaVectorList* CMangaDocument::getActiveVectorList() const
{
    CMangaLayer* layer = getActiveLayer();
    // The pointer leads into the layer itself and must not be kept past the layer's deletion.
    return layer && layer->isVectorLayer() ? &layer->vectors : nullptr;
}

bool CMangaDocument::copyStructureFrom(const CMangaDocument& other)
{
    // Copying a document onto itself would clear the very layers about to be read.
    if (&other == this)
        return true;
    if (!hasTables())
        return false;
    // The page part, but the canvas size only through setCanvasSize, which keeps the old size when
    // the new one cannot be allocated.
    const int32_t oldWidth = width;
    const int32_t oldHeight = height;
    copyAttributes(other);
    // copyAttributes has overwritten the size; the old one is put back so that setCanvasSize
    // starts from the size the images still have.
    width = oldWidth;
    height = oldHeight;
    bool complete = setCanvasSize(other.width, other.height);

    layers.clear();
    for (int32_t i = 0; complete && i < other.layers.count(); ++i) {
        int32_t index = -1;
        CMangaLayer* layer = layers.appendNew(index);
        if (layer)
            layer->document = this;
        complete = layer != nullptr;
    }
    selections.clear();
    for (int32_t i = 0; complete && i < other.selections.count(); ++i)
        complete = addSelection() != nullptr;
    return complete;
}

bool CMangaDocument::copyFrom(const CMangaDocument& other, ELayerPixels pixels)
{
    if (&other == this)
        return true;
    bool complete = copyStructureFrom(other);
    // The count is this document's own, since a failed allocation may have left fewer layers than
    // other has.
    for (int32_t i = 0; i < layers.count(); ++i)
        CMangaLayer::copyFrom(*layers.at(i), *other.layers.at(i), this, pixels);
    // A selection copy takes the other's document; these masks belong to this one.
    for (int32_t i = 0; i < selections.count(); ++i) {
        // assign stands before complete so that it still runs for the remaining masks after an
        // earlier failure.
        complete = selections.at(i)->assign(*other.selections.at(i)) && complete;
        selections.at(i)->setDocument(this);
    }
    complete = overlays.copyFrom(other.overlays) && complete;
    // Activation comes last because it takes the before-edit copies of the active layer and
    // selection, which need their final pixels.
    setActiveLayer(other.getActiveIndex());
    return complete;
}

} // namespace tolv
