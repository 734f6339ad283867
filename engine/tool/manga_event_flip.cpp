/*
 * Flips the active layer left-right or top-to-bottom, with the folder's members, a vector layer's
 * objects, a whole image or just the selected part as the target. Both commands go through one
 * function, which chooses the path from the layer's kind and the selection, while a small constant
 * record carries the direction and the undo names down to the helpers. Whichever path is taken,
 * the undo entry is pushed before the flip, because it has to hold the content as it was. The
 * document is marked as modified and the view notified along the same path.
 */
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tileops/flip_rect.h"
#include "engine/tileops/flip_selected_part.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr RefreshFlags flipLayerFlags = RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::CHILD;
// Returned by the upside-down folder flip alone; a mirrored folder returns
// RefreshFlag::afterStructure instead.
constexpr RefreshFlags upsideDownFolderFlags =
    RefreshFlag::LAYER | RefreshFlag::NAVI_R | RefreshFlag::CHILD | RefreshFlag::CHILD_R | RefreshFlag::LAYER_R;

// Keeps the direction and its undo names together, so that the helpers serve both commands without
// choosing names themselves.
struct TLayerFlip {
    bool horizontal;
    const char* layerName;
    const char* folderName;
};

constexpr TLayerFlip layerMirror{true, "Layer Mirror", "Folder Mirror"};
constexpr TLayerFlip layerUpsideDown{false, "Layer Upside Down", "Folder Upside Down"};

// The objects are flipped within the document's size, not that of a layer image, so they move
// across the canvas as well as turning over. Empty slots in the list are skipped.
void flipVectorObjects(CMangaLayer& layer, const CMangaDocument& document, bool horizontal)
{
    for (int32_t k = 0; k < layer.vectors.count(); ++k) {
        CMangaVector* object = layer.vectors.at(k);
        if (!object)
            continue;
        if (horizontal)
            object->mirror(document.width, document.height);
        else
            object->flipVertical(document.width, document.height);
    }
}

template <class TileImage>
void flipWholeImage(CImageTile<TileImage>& image, bool horizontal)
{
    if (horizontal)
        image.flipHorizontal();
    else
        image.flipVertical();
}

// The whole image of a pixel layer flipped about its own centre; false for other kinds.
bool flipLayerPixels(CMangaLayer& layer, bool horizontal)
{
    if (layer.kind == CMangaLayer::kind1)
        flipWholeImage(layer.image1, horizontal);
    else if (layer.kind == CMangaLayer::kind8)
        flipWholeImage(layer.image8, horizontal);
    else if (layer.kind == CMangaLayer::kind32)
        flipWholeImage(layer.image32, horizontal);
    else
        return false;
    return true;
}

// The rectangle must be in the pixels of the image passed in: layer pixels for a layer image,
// canvas pixels for the selection mask.
template <class TileImage>
void flipImageRect(CImageTile<TileImage>& image, const TRect& r, bool horizontal)
{
    if (horizontal)
        mirrorRect(image, r);
    else
        upsideDownRect(image, r);
}

// A selection of another shape than a free one: the layer's tiles under the selection's bounds
// recorded, then flipped inside them.
void flipLayerRegion(CMangaLayer& layer, int32_t index, const TRect& r, CMangaUndo& undo, const TLayerFlip& flip)
{
    // The last branch can take 32 bits for granted, since flipActiveLayer lets just the three
    // pixel kinds come here.
    if (layer.kind == CMangaLayer::kind1) {
        undo.pushRegion1(layer.image1, r, index, flip.layerName);
        flipImageRect(layer.image1, r, flip.horizontal);
    } else if (layer.kind == CMangaLayer::kind8) {
        undo.pushRegion8(layer.image8, r, index, flip.layerName);
        flipImageRect(layer.image8, r, flip.horizontal);
    } else {
        undo.pushRegion32(layer.image32, r, index, flip.layerName);
        flipImageRect(layer.image32, r, flip.horizontal);
    }
}

// A free-shape selection: the selected part of the layer and the mask itself flip together, so
// content and selection stay in register.
void flipLayerWithSelection(CMangaLayer& layer, int32_t index, CMangaSelection& selection, const TRect& bounds,
                            CMangaUndo& undo, CMangaView& view, const TLayerFlip& flip)
{
    // One entry holds both the layer and the selection, as both are about to change and have to
    // come back together on undo.
    undo.pushLayerAndSelection(layer, index, selection, flip.layerName);
    // The shift from mask to layer pixels: with a layer offset of 10, dx is -10 and mask column 25
    // is layer column 15. The bounds stay in mask pixels.
    const int32_t dx = -layer.attributes.ofsx;
    const int32_t dy = -layer.attributes.ofsy;
    if (layer.kind == CMangaLayer::kind1)
        flipSelectedPart1(layer.image1, selection.mask, bounds, dx, dy, flip.horizontal);
    else if (layer.kind == CMangaLayer::kind8)
        flipSelectedPart8(layer.image8, selection.mask, bounds, dx, dy, flip.horizontal);
    else
        flipSelectedPart32(layer.image32, selection.mask, bounds, dx, dy, flip.horizontal);
    // The mask turns over only after the pixels, which are picked out by the mask in its old
    // shape. Flipping it first would select the wrong part of the layer.
    flipImageRect(selection.mask, bounds, flip.horizontal);
    // Outline and pyramid are derived from the mask, so both are rebuilt after its flip and before
    // the view hears of the change.
    selection.outline.build(selection.mask);
    selection.rebuildPyramid();
    view.notifySelectionChanged(selection, bounds.x, bounds.y, bounds.w, bounds.h);
}

// Flips the members whole, without looking at the selection, under a single undo entry.
RefreshFlags flipFolder(CMangaDocument& document, int32_t index, CMangaUndo& undo, CMangaView& view,
                        const TLayerFlip& flip)
{
    const std::vector<int32_t> members = document.getFolderContents(index);
    const RefreshFlags flags = flip.horizontal ? RefreshFlag::afterStructure : upsideDownFolderFlags;
    // An empty folder leaves no undo entry and does not mark the document as modified; front() and
    // back() below also need at least one member.
    if (members.empty())
        return flags;
    // The entry is given just the first and last index, so it relies on the other members lying
    // between them.
    undo.pushFolderContent(document, members.front(), members.back(), flip.folderName);
    document.setModified();
    for (const int32_t member : members) {
        CMangaLayer* layer = document.getLayer(member);
        if (!layer)
            continue;
        // A member that is neither a vector nor a pixel layer stays as it is: flipLayerPixels
        // returns false for it, and the result is not needed here.
        if (layer->kind == CMangaLayer::kindVector)
            flipVectorObjects(*layer, document, flip.horizontal);
        else
            flipLayerPixels(*layer, flip.horizontal);
        view.notifyLayerReplaced(*layer);
    }
    return flags;
}

} // namespace

// Does nothing without an active layer, an undo history or a view, so the helpers can take all
// three by reference.
RefreshFlags CMangaEventFlip::flipActiveLayer(bool horizontal)
{
    const TLayerFlip& flip = horizontal ? layerMirror : layerUpsideDown;
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !state_.view)
        return RefreshFlag::NONE;
    const int32_t index = document->getActiveIndex();
    if (layer->kind == CMangaLayer::kindFolder)
        return flipFolder(*document, index, *state_.undo, *state_.view, flip);
    if (layer->kind == CMangaLayer::kindVector) {
        state_.undo->pushLayerImage(*layer, index, flip.layerName);
        flipVectorObjects(*layer, *document, horizontal);
        document->setModified();
    } else if (layer->kind == CMangaLayer::kind1 || layer->kind == CMangaLayer::kind8
               || layer->kind == CMangaLayer::kind32) {
        CMangaSelection* selection = document->activeSelectionMask();
        // A selection covering the whole canvas limits nothing: the layer flips whole.
        const TRect bounds = isSelectionLimiting(selection) ? selection->mask.getContentBounds() : TRect();
        // An empty rectangle stands for "no limit" here. Past this test the selection is known to
        // exist, because only a limiting one gives bounds with a size, so the branches below use
        // it without a null test.
        if (bounds.w <= 0 || bounds.h <= 0) {
            state_.undo->pushLayerImage(*layer, index, flip.layerName);
            flipLayerPixels(*layer, horizontal);
        } else if (selection->selectState == CMangaSelection::stateOther) {
            flipLayerWithSelection(*layer, index, *selection, bounds, *state_.undo, *state_.view, flip);
        } else {
            // From canvas to layer pixels: bounds at x 100 on a layer with offset 30 start at
            // layer column 70. Width and height do not change.
            const TRect r(bounds.x - layer->attributes.ofsx, bounds.y - layer->attributes.ofsy, bounds.w, bounds.h);
            flipLayerRegion(*layer, index, r, *state_.undo, flip);
        }
        document->setModified();
    }
    state_.view->notifyLayerReplaced(*layer);
    return flipLayerFlags;
}

// "Layer Mirror" / "Layer Upside Down": the active layer flipped left-right or top-to-bottom
// (only the part the selection in force limits it to); a folder flips every pixel and vector
// layer inside it ("Folder Mirror" / "Folder Upside Down"). Refresh flags.
RefreshFlags CMangaEventFlip::mirrorLayer()
{
    return flipActiveLayer(true);
}

RefreshFlags CMangaEventFlip::upsideDownLayer()
{
    return flipActiveLayer(false);
}

} // namespace tolv
