/*
 * Answers questions about the layer tree, such as nesting, visibility, locks and clipping, and
 * decides which layer commands are allowed. The tree is stored as a flat list in which each layer
 * names its folder by parentId, with -1 for the top level, and a folder's contents stand at lower
 * indices than the folder. Most ancestor questions go through treeWalkUp, either directly or by
 * way of treeAnyAncestor. Clip-group questions are passed to a TLayerStack that layerStack builds
 * anew for each call. The can... methods only test and change nothing in the document.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/composite/layer_stack.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

namespace {

// Opaque black and white, the two colours that anyColouredMonoLayer does not count as coloured.
constexpr uint32_t treeBlack = 0xff000000u;
constexpr uint32_t treeWhite = 0xffffffffu;

// Calls visit for every folder up the layer's parent chain, nearest first, until visit returns
// false. True when the walk reached the top level, false when it met a missing folder, was stopped
// or found the chain looping (more steps than layers).
template <class Visit>
bool treeWalkUp(const CMangaDocument& doc, const CMangaLayer& layer, Visit visit)
{
    int32_t id = layer.parentId;
    // A layer among n layers has at most n - 1 folders above it, so n + 1 steps reach the top of
    // any sound tree, and a looping chain still ends.
    for (int32_t steps = 0; steps <= doc.layers.count(); ++steps) {
        if (id == -1)
            return true;
        const CMangaLayer* folder = doc.findLayerById(id);
        if (!folder || !visit(*folder))
            return false;
        id = folder->parentId;
    }
    return false;
}

// Whether any folder up the chain answers the test; a missing folder ends the walk.
template <class Test>
bool treeAnyAncestor(const CMangaDocument& doc, const CMangaLayer& layer, Test test)
{
    bool any = false;
    treeWalkUp(doc, layer, [&](const CMangaLayer& folder) {
        // The visitor returns false on the first match to stop the walk. That makes treeWalkUp
        // return false as well, so the answer is carried in any and not in the walk's result.
        any = test(folder);
        return !any;
    });
    return any;
}

// Every folder up the chain is visible and not locked; a missing folder ends the walk with true.
bool treeAncestorsEditable(const CMangaDocument& doc, const CMangaLayer& layer)
{
    return !treeAnyAncestor(
        doc, layer, [](const CMangaLayer& folder) { return !folder.attributes.visible || folder.attributes.locked; });
}

// Empty slots in the list are skipped, so the test receives a valid layer.
template <class Test>
bool treeAnyLayer(const CMangaDocument& doc, Test test)
{
    for (int32_t i = 0; i < doc.layers.count(); ++i)
        if (const CMangaLayer* layer = doc.layers.at(i); layer && test(*layer))
            return true;
    return false;
}

// Bounds on the canvas of a pixel layer's image of its kind; null for other kinds.
TRect treePixelBounds(const CMangaLayer& layer, bool tight)
{
    TRect bounds;
    if (layer.kind == CMangaLayer::kind32)
        bounds = tight ? layer.image32.getContentBounds() : layer.image32.getTileBounds();
    else if (layer.kind == CMangaLayer::kind8)
        bounds = tight ? layer.image8.getContentBounds() : layer.image8.getTileBounds();
    else if (layer.kind == CMangaLayer::kind1)
        bounds = tight ? layer.image1.getContentBounds() : layer.image1.getTileBounds();
    // Image bounds are relative to the layer, and the offset moves them onto the canvas. A null
    // rect is left as it is, so that it still reads as empty.
    if (!bounds.isNull()) {
        bounds.x += layer.attributes.ofsx;
        bounds.y += layer.attributes.ofsy;
    }
    return bounds;
}

} // namespace

// Finds the folder at any depth by comparing parent ids, first the layer's own and then those of
// the folders above it. A folder does not count as inside itself.
bool CMangaDocument::isInsideFolder(int32_t index, int32_t folderId) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    if (layer->parentId == folderId)
        return true;
    return treeAnyAncestor(*this, *layer,
                           [folderId](const CMangaLayer& folder) { return folder.parentId == folderId; });
}

// Lists nested contents too, in ascending index order, without the folder itself.
std::vector<int32_t> CMangaDocument::getFolderContents(int32_t index) const
{
    std::vector<int32_t> contents;
    const CMangaLayer* folder = layers.at(index);
    if (!folder || !folder->isFolder())
        return contents;
    for (int32_t i = 0; i < layers.count(); ++i)
        if (isInsideFolder(i, folder->id))
            contents.push_back(i);
    return contents;
}

// The range ends with the folder itself: contents at 2 to 4 under a folder at 5 give first = 2 and
// last = 5. For an empty folder the result is false, first is -1 and last is not written.
bool CMangaDocument::getFolderRange(int32_t index, int32_t& first, int32_t& last) const
{
    const CMangaLayer* folder = layers.at(index);
    if (!folder || !folder->isFolder())
        return false;
    first = -1;
    for (int32_t i = 0; i < layers.count() && first == -1; ++i)
        if (isInsideFolder(i, folder->id))
            first = i;
    if (first == -1)
        return false;
    last = index;
    return true;
}

// A flagged folder brings in all its contents. Going through the list once keeps the result
// ascending and free of duplicates: with folder 5 and its child 3 both flagged, 3 appears once.
// canMoveLayer relies on that order.
std::vector<int32_t> CMangaDocument::getSelectedLayerIndices() const
{
    std::vector<const CMangaLayer*> flagged;
    for (int32_t i : layers.getFlaggedIndices())
        if (const CMangaLayer* layer = layers.at(i))
            flagged.push_back(layer);
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < layers.count(); ++i) {
        const int32_t id = layers.at(i)->id;
        const bool taken = std::any_of(flagged.begin(), flagged.end(), [&](const CMangaLayer* f) {
            return f->id == id || (f->isFolder() && isInFolderChain(i, f->id));
        });
        if (taken)
            indices.push_back(i);
    }
    return indices;
}

// Counts the folders above the layer, so a top-level layer has depth 0. If the chain breaks, the
// folders found up to there are counted.
int32_t CMangaDocument::getLayerDepth(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    int32_t depth = 0;
    if (layer)
        treeWalkUp(*this, *layer, [&depth](const CMangaLayer&) {
            ++depth;
            return true;
        });
    return depth;
}

// When there is no layer at the index, clipped is left unwritten, so the caller should give it a
// value beforehand.
int32_t CMangaDocument::getLayerDepthAndClip(int32_t index, bool& clipped) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return 0;
    clipped = layer->isClippingOrMasking();
    return getLayerDepth(index);
}

// Appends to both vectors without clearing them, keeping them parallel. The result is the number
// of all layers, not of those shown.
int32_t CMangaDocument::listShownLayers(std::vector<CMangaLayer*>& shown, std::vector<int32_t>& indices) const
{
    const int32_t n = layers.count();
    for (int32_t i = 0; i < n; ++i) {
        if (areAncestorsOpen(i)) {
            shown.push_back(layers.at(i));
            indices.push_back(i);
        }
    }
    return n;
}

bool CMangaDocument::isLayerShown(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer || !layer->attributes.visible)
        return false;
    // Uses the walk's own result, so a missing folder or a looping chain makes the layer hidden.
    // The tests built on treeAnyAncestor, such as isLayerLocked, treat a missing folder as no
    // match instead.
    return treeWalkUp(*this, *layer, [](const CMangaLayer& folder) { return folder.attributes.visible != 0; });
}

// A lock on any folder above holds for the layer too.
bool CMangaDocument::isLayerLocked(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    return layer->attributes.locked
        || treeAnyAncestor(*this, *layer, [](const CMangaLayer& folder) { return folder.attributes.locked != 0; });
}

bool CMangaDocument::isDraftInTree(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    return layer->attributes.draft
        || treeAnyAncestor(*this, *layer, [](const CMangaLayer& folder) { return folder.attributes.draft != 0; });
}

// Membership is inherited: a layer whose own group differs still belongs when a folder above it
// has the group.
bool CMangaDocument::isInLinkGroup(int32_t index, int32_t group) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    return layer->group == group
        || treeAnyAncestor(*this, *layer, [group](const CMangaLayer& folder) { return folder.group == group; });
}

// Only the folders above count, so a closed folder is itself still listed while its contents are
// not.
bool CMangaDocument::areAncestorsOpen(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    return !treeAnyAncestor(*this, *layer, [](const CMangaLayer& folder) { return !folder.isFolderOpen(); });
}

// Every call builds a whole stack over all layers, which matters when asking for many layers in a
// loop.
int32_t CMangaDocument::findBlendingParent(int32_t index, bool& isVisible, int32_t& opacity) const
{
    return layerStack().blendingParent(index, isVisible, opacity);
}

// The clip-group rules are compositing's; the document answers them over its record.
bool CMangaDocument::hasClippingAbove(int32_t index) const
{
    return layerStack().hasClippingAbove(index);
}

int32_t CMangaDocument::getClipBaseIndex(int32_t index, bool& found) const
{
    return layerStack().clipBaseIndex(index, found);
}

// The given layer decides whether there is a base at all, while the index is what the stack looks
// up, so both should name the same layer.
int32_t CMangaDocument::getClipGroupBase(const CMangaLayer* layer, int32_t index) const
{
    if (!layer || !layer->isClippingOrMasking())
        return -1;
    return layerStack().clipGroupBase(index);
}

CImage32* CMangaDocument::getClipBaseCache(int32_t index, TRect& rect, int32_t slot)
{
    return layerStack().clipBaseCache(index, rect, slot);
}

// Builds a value that compositing can work on without the document. It still holds pointers to the
// overlay images and the colour management, so it must not outlive the document or be kept across
// changes to them.
TLayerStack CMangaDocument::layerStack() const
{
    TLayerStack stack;
    stack.width = width;
    stack.height = height;
    stack.background = background.value();
    stack.transparent = checkerBG != 0;
    // The composite applies the display transform, which builds its transforms on first use.
    stack.colour = const_cast<CColorManagement*>(&colorManagement);
    stack.settings = settings;
    stack.animationBackgroundFirst = animation.backgroundFirst;
    for (int32_t i = 0; i < overlays.size(); ++i)
        if (CMangaOverlayImage* overlay = overlays.at(i))
            stack.overlays.push_back({&overlay->image, overlay->x, overlay->y});
    const int32_t count = layers.count();
    // Sized in full beforehand so that a stack index equals the layer index; an empty slot keeps a
    // default entry.
    stack.layers.resize(size_t(count));
    // A folder is the first layer with its id, as findLayerById finds it.
    std::unordered_map<int32_t, int32_t> firstOfId;
    firstOfId.reserve(size_t(count));
    // try_emplace keeps the first entry when two layers share an id, and the map spares a list
    // search for each layer.
    for (int32_t i = 0; i < count; ++i)
        if (const CMangaLayer* layer = layers.at(i))
            firstOfId.try_emplace(layer->id, i);
    for (int32_t i = 0; i < count; ++i) {
        CMangaLayer* layer = layers.at(i);
        if (!layer)
            continue;
        TStackLayer& entry = stack.layers[size_t(i)];
        entry = layer->stackLayer();
        // Turns the parent id into an index: with parentId 7 and the first layer of id 7 at index
        // 4, entry.parent becomes 4. At the top level, or when the folder is missing, the parent
        // stays as stackLayer set it.
        if (const auto found = firstOfId.find(layer->parentId); layer->parentId != -1 && found != firstOfId.end())
            entry.parent = found->second;
        // With animation off, every layer counts as part of the frame.
        entry.inFrame = !animation.enabled || animation.isLayerShown(i);
    }
    return stack;
}

// Works on the active layer, which must be a folder with contents; otherwise the rect stays
// cleared. The bounds are both written to rect and returned. Hidden or locked layers add nothing,
// including those hidden or locked through a folder.
TRect CMangaDocument::getFolderContentBounds(TRect& rect, bool tight) const
{
    rect.clear();
    int32_t first = -1;
    int32_t last = -1;
    if (!getFolderRange(getActiveIndex(), first, last))
        return rect;
    for (int32_t i = first; i <= last; ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (layer->isPixelKind() && isLayerShown(i) && !isLayerLocked(i))
            rect.unite(treePixelBounds(*layer, tight));
    }
    return rect;
}

// For vector layers and folders the layer's own visible and locked flags count as well as those of
// the folders above. For other kinds only the folders above are tested here.
bool CMangaDocument::canEditLayer(int32_t index) const
{
    const CMangaLayer* layer = layers.at(index);
    if (!layer)
        return false;
    if (layer->isVectorLayer())
        return isLayerShown(index) && !isLayerLocked(index);
    if (layer->isFolder() && (!layer->attributes.visible || layer->attributes.locked))
        return false;
    return treeAncestorsEditable(*this, *layer);
}

// Looks at the layer's own flags only, not at its folders.
bool CMangaDocument::isActivePaintable() const
{
    const CMangaLayer* layer = getActiveLayer();
    if (!layer || !layer->attributes.visible || layer->attributes.locked)
        return false;
    // Depends on the order of the kind values: the pixel kinds must stay contiguous from kind1 to
    // kind64.
    if (layer->kind >= CMangaLayer::kind1 && layer->kind <= CMangaLayer::kind64)
        return true;
    return layer->isVectorLayer() && layer->vectors.count() > 0;
}

bool CMangaDocument::isActivePixelEditable() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layer && layer->attributes.visible && !layer->attributes.locked && layer->isPixelKind();
}

bool CMangaDocument::canToggleClipping(int32_t activeIndex) const
{
    const CMangaLayer* layer = getActiveLayer();
    if (!layer)
        return false;
    // Clipping can always be switched off. Switching it on needs an unclipped layer somewhere
    // below to clip to, and a masking layer cannot take it.
    if (layer->attributes.clipping)
        return true;
    if (layer->attributes.masking)
        return false;
    // The bound is capped at the layer count, so an activeIndex past the end cannot read beyond
    // the list.
    for (int32_t i = 0; i < std::min(activeIndex, layers.count()); ++i)
        if (!layers.at(i)->attributes.clipping)
            return true;
    return false;
}

// The flag decides only for a layer that is neither masking nor clipping; masking gives true and
// clipping gives false whatever the flag says.
bool CMangaDocument::canClipOrMask(bool flag) const
{
    const CMangaLayer* layer = getActiveLayer();
    if (!layer)
        return false;
    if (layer->attributes.masking)
        return true;
    if (layer->attributes.clipping)
        return false;
    return flag;
}

// Looks at the active layer and the one directly below it, which must share a folder and both be
// unlocked.
bool CMangaDocument::canMergeDown() const
{
    const int32_t active = getActiveIndex();
    const CMangaLayer* upper = layers.at(active);
    const CMangaLayer* lower = layers.at(active - 1);
    if (!upper || !lower)
        return false;
    if (upper->parentId != lower->parentId || upper->attributes.locked || lower->attributes.locked)
        return false;
    // Relies on kindVector and the kinds after it having no pixels to merge, so a new pixel kind
    // must be placed before it.
    const auto noPixels = [](const CMangaLayer* l) { return l->kind >= CMangaLayer::kindVector; };
    if (noPixels(upper) || noPixels(lower))
        return false;
    const bool sameMode = upper->attributes.mode == lower->attributes.mode;
    // A 1-bit or 8-bit layer merges into a 32-bit one in any mode, and that case returns before
    // the clipping test below. A 1-bit layer on an 8-bit one needs equal modes. Otherwise the
    // kinds must match, and only two 32-bit layers may differ in mode; 8-bit onto 1-bit is
    // refused.
    const bool monoUpper = upper->kind == CMangaLayer::kind1 || upper->kind == CMangaLayer::kind8;
    if (upper->kind == CMangaLayer::kind1 && lower->kind == CMangaLayer::kind8) {
        if (!sameMode)
            return false;
    } else if (monoUpper && lower->kind == CMangaLayer::kind32) {
        return true;
    } else if (upper->kind != lower->kind || (lower->kind != CMangaLayer::kind32 && !sameMode)) {
        return false;
    }
    // A clipped or masking layer reaching this point merges only into a 32-bit layer for which
    // hasClippingAbove holds.
    if (upper->isClippingOrMasking())
        return lower->kind == CMangaLayer::kind32 && hasClippingAbove(active - 1);
    return true;
}

// Needs room for one more layer besides a folder that has contents; the two indices are only there
// to satisfy the call.
bool CMangaDocument::canMergeFolder() const
{
    int32_t first = -1;
    int32_t last = -1;
    return layers.count() < maxLayers && getFolderRange(getActiveIndex(), first, last);
}

bool CMangaDocument::canRasterizeActive() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layer && (layer->isFolder() || layer->isVectorLayer()) && canAddLayer();
}

// A layer at index 0 can still be lowered while it is inside a folder, that is, while its parentId
// is not -1.
bool CMangaDocument::canLowerActive() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layers.count() > 1 && layer && (getActiveIndex() != 0 || layer->parentId != -1);
}

bool CMangaDocument::canRaiseActive() const
{
    return layers.count() >= 2 && getActiveIndex() != layers.count() - 1;
}

// Only folders are held to having a group already; a layer of another kind may be linked with
// group -1. The rule applies to both sides.
bool CMangaDocument::canLinkLayer(int32_t index) const
{
    const CMangaLayer* active = getActiveLayer();
    const CMangaLayer* other = layers.at(index);
    const auto unlinkedFolder = [](const CMangaLayer* l) { return l->isFolder() && l->group == -1; };
    return active && other && !unlinkedFolder(active) && !unlinkedFolder(other);
}

// A pixel layer answers for itself and a folder through its content bounds; other kinds have
// nothing movable here.
bool CMangaDocument::hasMovableContent(const CMangaLayer* layer) const
{
    if (!layer)
        return false;
    if (layer->isPixelKind())
        return layer->hasContent();
    TRect bounds;
    return layer->isFolder() && !getFolderContentBounds(bounds, false).isNull();
}

bool CMangaDocument::canMoveActiveContent() const
{
    return layers.countSelected() <= 1 && hasMovableContent(getActiveLayer());
}

// Stricter than canMoveActiveContent: the layer must also be shown and unlocked, counting the
// folders above it.
bool CMangaDocument::canTransformActive() const
{
    const int32_t active = getActiveIndex();
    return isLayerShown(active) && !isLayerLocked(active) && layers.countSelected() <= 1
        && hasMovableContent(getActiveLayer());
}

// The first material cannot go lower, and an empty list has nothing to move.
bool CMangaDocument::canLowerMaterial() const
{
    const CMangaLayer* layer = getActiveLayer();
    return layer && layer->materials.list.count() > 0 && layer->materials.list.currentIndex() != 0;
}

bool CMangaDocument::canRaiseMaterial() const
{
    const CMangaLayer* layer = getActiveLayer();
    if (!layer)
        return false;
    const CMangaMaterialList& list = layer->materials.list;
    return list.count() > 0 && list.currentIndex() != list.count() - 1;
}

// Tells whether a layer dropped at target would move. noOp starts as true and is cleared where a
// move is accepted, so a plain refusal leaves it set.
bool CMangaDocument::canMoveLayer(int32_t target, int32_t source, bool& noOp) const
{
    noOp = true;
    if (target == source)
        return false;
    if (layers.countSelected() < 2) {
        // Directly above its own place: only a drop into a folder standing there moves it.
        if (target == source + 1) {
            noOp = false;
            return false;
        }
        const CMangaLayer* moved = layers.at(source);
        // A folder dropped among its own contents, or into a folder inside it, would become its own
        // ancestor.
        if (moved && moved->isFolder() && isInsideFolder(target, moved->id))
            return false;
        noOp = false;
        return true;
    }
    // Several layers move as one block, so a target between the lowest and highest selected index
    // is refused: with 2, 3 and 6 selected, target 4 fails and 7 is accepted.
    const std::vector<int32_t> selected = getSelectedLayerIndices();
    if (selected.empty() || (target >= selected.front() && target <= selected.back()))
        return false;
    noOp = false;
    return true;
}

bool CMangaDocument::anyLayerClipping() const
{
    return treeAnyLayer(*this, [](const CMangaLayer& l) { return l.attributes.clipping != 0; });
}

bool CMangaDocument::anyMaskingLayer() const
{
    return treeAnyLayer(*this, [](const CMangaLayer& l) { return l.attributes.masking != 0; });
}

bool CMangaDocument::anyVectorLayer() const
{
    return treeAnyLayer(*this, [](const CMangaLayer& l) { return l.isVectorLayer(); });
}

// Only an 8-bit layer with a non-zero halftoneType counts; the same attribute on other kinds is
// ignored.
bool CMangaDocument::anyHalftoneLayer() const
{
    return treeAnyLayer(
        *this, [](const CMangaLayer& l) { return l.kind == CMangaLayer::kind8 && l.attributes.halftoneType != 0; });
}

// Only 1-bit and 8-bit layers are drawn in their colour attribute, so it is not looked at on other
// kinds. The comparison covers alpha too, so a translucent black counts as coloured.
bool CMangaDocument::anyColouredMonoLayer() const
{
    return treeAnyLayer(*this, [](const CMangaLayer& l) {
        const bool mono = l.kind == CMangaLayer::kind1 || l.kind == CMangaLayer::kind8;
        return mono && l.attributes.color != treeBlack && l.attributes.color != treeWhite;
    });
}

int32_t CMangaDocument::countNonFolderLayers() const
{
    int32_t n = 0;
    for (int32_t i = 0; i < layers.count(); ++i)
        n += layers.at(i)->isFolder() ? 0 : 1;
    return n;
}

// Counts objects rather than layers: a vector layer with three objects of this kind adds 3.
int32_t CMangaDocument::countComicObjects() const
{
    constexpr uint32_t comicFrameKind = 30;
    int32_t n = 0;
    for (int32_t i = 0; i < layers.count(); ++i) {
        const CMangaLayer* layer = layers.at(i);
        if (!layer->isVectorLayer())
            continue;
        for (int32_t j = 0; j < layer->vectors.count(); ++j)
            n += layer->vectors.at(j)->prop.kind == comicFrameKind ? 1 : 0;
    }
    return n;
}

} // namespace tolv
