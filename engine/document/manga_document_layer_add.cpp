/*
 * Creates and duplicates layers in the document's list, and tells whether duplicating or deleting
 * is allowed. The ordinary add methods share one path: insertNewLayer picks slot and parent and
 * inserts the layer, prepareNewLayer gives it size and id, kind, thumbnail and name follow, and
 * finishNewLayer selects it and attaches it to its parent. The name is built from the id, so the
 * id has to come first. Duplicates go through insertLayerCopy instead, and its callers renumber
 * ids and parent links.
 */
#include <algorithm>
#include <string>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "text/engine_text.h"

namespace tolv {

namespace {

// Engine text ids of default layer names.
constexpr int32_t addTextLayerName = 0;
constexpr int32_t addTextFolderName = 2;
constexpr int32_t addTextMaskName = 3;
constexpr int32_t addTextStencilName = 4;

// The text followed by id + 1 in decimal.
std::u16string addNumberedName(int32_t textId, int32_t id)
{
    // Widened first so that the largest 32-bit id cannot overflow on + 1; id 4 gives "5".
    const std::string number = std::to_string(int64_t(id) + 1);
    return getEngineText(textId) + std::u16string(number.begin(), number.end());
}

int32_t addKindOfDepth(int32_t depth)
{
    switch (depth) {
    case 1:
        return CMangaLayer::kind1;
    case 8:
        return CMangaLayer::kind8;
    case 64:
        return CMangaLayer::kind64;
    default:
        return CMangaLayer::kind32;
    }
}

} // namespace

// Finds the folder a new layer belongs in, or null when no parent is to be set. The flags are
// written only in the cases that change them, so the caller must set both beforehand. An active
// layer inside a folder, or a closed folder nested in one, hands on its own parent.
CMangaLayer* CMangaDocument::getInsertParent(uint8_t& inFolder, uint8_t& atActive, bool newIsFolder, bool place) const
{
    if (!place)
        return nullptr;
    CMangaLayer* active = getActiveLayer();
    if (!active) {
        inFolder = 1;
        atActive = 1;
        return nullptr;
    }
    if (active->kind == CMangaLayer::kindFolder) {
        // For a new folder an empty folder counts as closed: the new one goes beside it.
        const bool closed =
            !active->isFolderOpen() || (newIsFolder && getFolderContents(layers.currentIndex()).empty());
        // An open folder gives up its own index to the new layer: with the folder at 5, the layer
        // lands at 5 and the folder moves to 6, so the layer tops the folder's contents.
        if (!closed) {
            inFolder = 1;
            atActive = 1;
            return active;
        }
    }
    if (active->parentId == -1)
        return nullptr;
    inFolder = 1;
    return findLayerById(active->parentId);
}

void CMangaDocument::openAncestorFolders(int32_t index)
{
    const CMangaLayer* layer = layers.at(index);
    // More steps than layers means the chain loops.
    for (int32_t steps = 0; layer && layer->parentId != -1 && steps < layers.count(); ++steps) {
        CMangaLayer* folder = findLayerById(layer->parentId);
        if (!folder)
            return;
        folder->setFolderOpen(true);
        layer = folder;
    }
}

// Placement and insertion of a default layer; the caller prepares it, sets up its kind and
// finishes with finishNewLayer.
CMangaLayer* CMangaDocument::insertNewLayer(int32_t& index, bool place, bool newIsFolder, bool below,
                                            CMangaLayer*& parent)
{
    uint8_t inFolder = 0;
    uint8_t atActive = below ? 1 : 0;
    parent = getInsertParent(inFolder, atActive, newIsFolder, place);
    const int32_t active = layers.currentIndex();
    index = atActive ? active : active + 1;
    return layers.insertNew(index);
}

void CMangaDocument::prepareNewLayer(CMangaLayer* layer)
{
    layer->document = this;
    layer->setSize(width, height);
    layer->id = nextLayerId();
}

void CMangaDocument::finishNewLayer(CMangaLayer* layer, CMangaLayer* parent, int32_t index)
{
    // Selection comes first because the ancestor walk starts at layers.currentIndex(), and
    // parentId must be set before that walk or it would have no chain to follow.
    setActiveLayer(index);
    if (parent) {
        layer->parentId = parent->id;
        openAncestorFolders(layers.currentIndex());
    }
}

void CMangaDocument::initNewLayer(int32_t depth, int32_t subType, CMangaLayer* parent, CMangaLayer* layer,
                                  int32_t index)
{
    prepareNewLayer(layer);
    layer->kind = addKindOfDepth(depth);
    layer->resizeThumbnail();
    layer->clearThumbnail();
    int32_t textId = addTextLayerName;
    // subType counts only at depth 8: 1 makes a mask of type 0, which mergeBlendOf lets erase by
    // its own alpha, and 2 one of type 1, which erases outside it. Other values give an ordinary
    // layer.
    if (depth == 8 && (subType == 1 || subType == 2)) {
        textId = subType == 1 ? addTextMaskName : addTextStencilName;
        layer->attributes.masking = 1;
        layer->attributes.maskingType = subType == 1 ? 0 : 1;
    }
    layer->setName(addNumberedName(textId, layer->id));
    finishNewLayer(layer, parent, index);
}

CMangaLayer* CMangaDocument::addLayer1(int32_t& index, bool place)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, false, false, parent);
    if (layer)
        initNewLayer(1, 0, parent, layer, index);
    return layer;
}

CMangaLayer* CMangaDocument::addLayer8(int32_t& index, bool place, int32_t subType)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, false, false, parent);
    if (layer)
        initNewLayer(8, subType, parent, layer, index);
    return layer;
}

CMangaLayer* CMangaDocument::addLayer32(int32_t& index, bool place, bool below)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, false, below, parent);
    if (layer)
        initNewLayer(32, 0, parent, layer, index);
    return layer;
}

CMangaLayer* CMangaDocument::addFolder(int32_t& index, bool place)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, true, false, parent);
    if (!layer)
        return nullptr;
    prepareNewLayer(layer);
    layer->kind = CMangaLayer::kindFolder;
    layer->attributes.mode = settings && settings->defaultLayerFolderBlend ? 1 : 0;
    layer->resizeThumbnail();
    layer->clearThumbnail();
    layer->setName(addNumberedName(addTextFolderName, layer->id));
    finishNewLayer(layer, parent, index);
    return layer;
}

CMangaLayer* CMangaDocument::addTextLayer(int32_t& index, bool place)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, false, false, parent);
    if (!layer)
        return nullptr;
    prepareNewLayer(layer);
    layer->kind = CMangaLayer::kindText;
    layer->resizeThumbnail();
    layer->clearThumbnail();
    layer->setName(addNumberedName(addTextLayerName, layer->id));
    layer->refreshVectorPreview();
    finishNewLayer(layer, parent, index);
    return layer;
}

CMangaLayer* CMangaDocument::addVectorLayer(int32_t& index, bool place)
{
    CMangaLayer* parent = nullptr;
    CMangaLayer* layer = insertNewLayer(index, place, false, false, parent);
    if (!layer)
        return nullptr;
    prepareNewLayer(layer);
    layer->kind = CMangaLayer::kindVector;
    layer->resizeThumbnail();
    layer->clearThumbnail();
    // The new layer's preview takes the size of the others'.
    setPreviewSize(viewImage.width, viewImage.height);
    layer->setName(addNumberedName(addTextLayerName, layer->id));
    layer->refreshVectorPreview();
    finishNewLayer(layer, parent, index);
    return layer;
}

// Goes in at index 0, the bottom of the list, and skips finishNewLayer, so it is neither selected
// nor given a parent here. Its 1-bit image holds only coverage; the colour comes from the
// attributes.
CMangaLayer* CMangaDocument::addBackgroundLayer(uint32_t colour)
{
    CMangaLayer* layer = layers.insertNew(0);
    if (!layer)
        return nullptr;
    prepareNewLayer(layer);
    layer->image1.fillAllTiles(1);
    layer->kind = CMangaLayer::kind1;
    layer->attributes.color = colour;
    layer->setName(u"BG");
    return layer;
}

// The copy lands one above index. It gets no fresh id here, so callers have to renumber it and,
// where needed, its parent link, or a lookup by id could meet two layers.
CMangaLayer* CMangaDocument::insertLayerCopy(int32_t index, CMangaLayer* source)
{
    if (!source)
        return nullptr;
    CMangaLayer* copy = layers.insertNew(index + 1);
    if (copy)
        CMangaLayer::copyFrom(*copy, *source, this);
    return copy;
}

bool CMangaDocument::isActiveLayerLeaf() const
{
    const CMangaLayer* active = getActiveLayer();
    return !active || active->kind != CMangaLayer::kindFolder || getFolderContents(layers.currentIndex()).empty();
}

// A leaf is copied, selected and returned. A folder with contents is copied as a whole run; the
// result is then null even when all copies were made, and index is left unchanged.
CMangaLayer* CMangaDocument::duplicateLayer(int32_t& index)
{
    const int32_t active = layers.currentIndex();
    if (isActiveLayerLeaf()) {
        index = active + 1;
        CMangaLayer* copy = insertLayerCopy(active, getActiveLayer());
        if (!copy)
            return nullptr;
        copy->id = nextLayerId();
        setActiveLayer(index);
        return copy;
    }
    int32_t first = -1;
    int32_t last = -1;
    if (!getFolderRange(active, first, last) || first < 0)
        return nullptr;
    std::vector<CMangaLayer*> run;
    int32_t smallest = layers.at(first)->id;
    for (int32_t i = first; i <= active; ++i) {
        run.push_back(layers.at(i));
        smallest = std::min(smallest, layers.at(i)->id);
    }
    // Ids move past every existing id; links among the copies move with them.
    const int64_t shift = int64_t(nextLayerId()) - smallest;
    const int32_t n = int32_t(run.size());
    // With ids 3, 4 and 5 in the run and 10 as the next id, shift is 7 and the copies become 10,
    // 11 and 12. Copy j goes in at active + j + 1, above the whole run, so the order is kept.
    for (int32_t j = 0; j < n; ++j) {
        CMangaLayer* copy = insertLayerCopy(active + j, run[j]);
        if (!copy)
            return nullptr;
        copy->id = int32_t(copy->id + shift);
        // The last copy is the folder itself. Its parent lies outside the run, so that link must
        // keep pointing at the original.
        if (copy->parentId != -1 && j != n - 1)
            copy->parentId = int32_t(copy->parentId + shift);
    }
    return nullptr;
}

void CMangaDocument::duplicateSelectedLayers()
{
    const std::vector<int32_t> selected = getSelectedLayerIndices();
    if (selected.empty())
        return;
    std::vector<CMangaLayer*> sources;
    std::vector<int32_t> ids;
    for (int32_t i : selected) {
        sources.push_back(layers.at(i));
        ids.push_back(layers.at(i)->id);
    }
    const int32_t top = selected.back();
    const int32_t topParent = layers.at(top)->parentId;
    // Copies take consecutive ids from here in selection order, so a parent's new id can be
    // computed before that parent is copied.
    const int32_t base = nextLayerId();
    for (size_t j = 0; j < sources.size(); ++j) {
        CMangaLayer* copy = insertLayerCopy(top + int32_t(j), sources[j]);
        if (!copy)
            break;
        copy->id = base + int32_t(j);
        // A parent that is also selected maps to its copy; otherwise the copy joins the folder of
        // the topmost selected layer. With ids 4 and 7 selected, 4 inside 7, and base 10, the
        // copies get 10 and 11, and the first has parent 11.
        const auto parent = std::find(ids.begin(), ids.end(), sources[j]->parentId);
        copy->parentId = parent == ids.end() ? topParent : base + int32_t(parent - ids.begin());
    }
    setActiveLayer(layers.currentIndex());
}

CMangaVector* CMangaDocument::addVectorObject(CMangaLayer* layer, int32_t position)
{
    if (!layer || layer->kind != CMangaLayer::kindVector)
        return nullptr;
    CMangaVector* object = layer->vectors.insertNew(position);
    if (object)
        object->setDocument(this);
    return object;
}

void CMangaDocument::resetLayerLevels(CMangaLayer* layer)
{
    resizeStrokeBuffers();
    if (!layer)
        return;
    switch (layer->kind) {
    case CMangaLayer::kind32:
        layer->pyramid32.resetLevels();
        break;
    case CMangaLayer::kind8:
        layer->pyramid8.resetLevels();
        break;
    case CMangaLayer::kind1:
        layer->pyramid1.resetLevels();
        break;
    default:
        break;
    }
}

// Checks the layer limit against what duplication would add: one for a leaf, the folder's range
// for a filled folder, and the flagged count unless exactly one layer is flagged.
bool CMangaDocument::canDuplicateLayers() const
{
    const int32_t count = layers.count();
    const int32_t flagged = layers.countSelected();
    if (flagged != 1)
        return count + flagged <= maxLayers;
    if (isActiveLayerLeaf())
        return count != maxLayers;
    int32_t first = -1;
    int32_t last = -1;
    if (!getFolderRange(layers.currentIndex(), first, last) || first < 0)
        return false;
    return count + (last - first + 1) <= maxLayers;
}

// At least one layer has to remain, and a locked active layer blocks deletion.
bool CMangaDocument::canDeleteLayers() const
{
    const int32_t count = layers.count();
    const int32_t active = layers.currentIndex();
    if (count <= 1 || !layers.at(active))
        return false;
    if (int32_t(getSelectedLayerIndices().size()) == count || isLayerLocked(active))
        return false;
    if (layers.at(active)->kind != CMangaLayer::kindFolder)
        return true;
    // A folder takes its contents along: with 4 layers, a folder holding 3 gives 4 - 1 - 3 = 0, so
    // it is refused.
    return count - 1 - int32_t(getFolderContents(active).size()) > 0;
}

} // namespace tolv
