/*
 * Groups, converts and flattens layers of the document. The methods share one pattern: they stop
 * without a document or an undo history, record the state about to change, and only then let the
 * document or the blend routines change it. Reversing that order would put the changed state into
 * the history entry. Most answer with refresh flags for the caller to act on, while mergeAllLayers
 * answers whether it ran.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/wait_cursor.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_layers.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

RefreshFlags CMangaEventLayers::combineInFolder()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    const std::vector<int32_t> combined = document->getSelectedLayerIndices();
    if (combined.empty())
        return RefreshFlag::NONE;
    state_.undo->pushLayerList(*document, "Combine In Folder");
    std::vector<int32_t> ids;
    // Adding the folder and gathering the layers shift positions, so the layers are remembered by
    // id.
    for (const int32_t index : combined)
        ids.push_back(document->getLayer(index)->id);
    // The indices have to be in ascending order, as the last one is taken for the topmost layer.
    const int32_t top = combined.back();
    document->setActiveLayer(top);
    int32_t folderIndex = -1;
    CMangaLayer* folder = document->addFolder(folderIndex, false);
    if (!folder)
        return RefreshFlag::NONE;
    folder->parentId = document->getLayer(top)->parentId;
    // Every combined position lies below the folder, so they close up directly under it and the
    // folder keeps its place.
    document->layers.gatherAt(folderIndex, combined);
    // Only the outermost combined layers get the new folder as parent. With ids 5 (a folder), 7
    // (inside 5) and 9, layers 5 and 9 go into the new folder while 7 keeps parent 5, so the inner
    // nesting survives.
    for (const int32_t id : ids) {
        CMangaLayer* layer = document->findLayerById(id);
        if (layer && std::find(ids.begin(), ids.end(), layer->parentId) == ids.end())
            layer->parentId = folder->id;
    }
    document->openAncestorFolders(document->indexOfLayerId(folder->id));
    return RefreshFlag::afterStructure;
}

// Shared frame of the three depth conversions. The layer image is recorded before convert runs,
// because a lower depth loses colour that could not be worked out again from the result.
template <class Convert>
RefreshFlags CMangaEventLayers::convertActiveLayer(const char* name, Convert convert)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo)
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    state_.undo->pushLayerImage(*layer, document->getActiveIndex(), name);
    convert(*document, layer);
    document->setModified();
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::convertTo1bpp()
{
    return convertActiveLayer("Layer (to 1bpp)", [](CMangaDocument& document, CMangaLayer* layer) {
        document.convertLayerTo1(layer, nullptr);
    });
}

RefreshFlags CMangaEventLayers::convertTo8bpp(bool colourToGrey)
{
    return convertActiveLayer("Layer (to 8bpp)", [colourToGrey](CMangaDocument& document, CMangaLayer* layer) {
        document.convertLayerTo8(layer, colourToGrey, nullptr);
    });
}

RefreshFlags CMangaEventLayers::convertTo32bpp()
{
    return convertActiveLayer("Layer (to 32bpp)", [](CMangaDocument& document, CMangaLayer* layer) {
        document.convertLayerTo32(layer, nullptr);
    });
}

RefreshFlags CMangaEventLayers::mergeDown()
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* upper = document ? document->getActiveLayer() : nullptr;
    const int32_t index = document ? document->getActiveIndex() : -1;
    // For the bottom layer, index 0, this asks for layer -1; the null test below has to catch that
    // before anything is recorded.
    CMangaLayer* lower = document ? document->getLayer(index - 1) : nullptr;
    if (!upper || !lower || !state_.undo)
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    state_.undo->pushMergeDown(*upper, index, *lower, index - 1, 0, "Merge Down");
    document->mergeDown(index);
    return RefreshFlag::afterLayerMenu;
}

RefreshFlags CMangaEventLayers::mergeFolder()
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo)
        return RefreshFlag::NONE;
    const CWaitCursorScope cursor;
    state_.undo->pushLayerList(*document, "Merge Folder");
    document->mergeFolder();
    return RefreshFlag::afterStructure;
}

bool CMangaEventLayers::mergeAllLayers(const TExportOptions& options, bool bakesBackground)
{
    CMangaDocument* document = owner_.getDocument();
    // Room for another layer is demanded only with mergeToLayer; otherwise a full layer list does
    // not stop the merge.
    if (!document || !state_.undo || (options.mergeToLayer && !document->canAddLayer()))
        return false;
    const CWaitCursorScope cursor;
    if (bakesBackground) {
        // The colour now lives in the pixels; undoing the merge must give it back to the background.
        state_.undo->pushGroupBegin("");
        state_.undo->pushBackground(*document, "Change Background Color");
        state_.undo->pushLayerList(*document, "");
        state_.undo->pushGroupEnd("");
    } else {
        state_.undo->pushLayerList(*document, "");
    }
    document->mergeAllLayers(options);
    // The background is reset only after the merge has put its colour into the pixels.
    if (bakesBackground) {
        document->checkerBG = 1;
        document->background = TBackgroundColour();
    }
    document->setModified();
    return true;
}

// Bakes the materials into the layer's own pixels. The blend reads the rendered material image,
// not the list, so that image has to be up to date on entry.
RefreshFlags CMangaEventLayers::mergeMaterials(std::string name)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !state_.undo || !layer->isPixelKind() || !layer->materials.hasMaterials())
        return RefreshFlag::NONE;
    state_.undo->pushLayerImage(*layer, document->getActiveIndex(), std::move(name));
    document->setModified();
    // The material image is in canvas pixels: it lands on the layer at minus the layer offset.
    const int32_t dx = -layer->attributes.ofsx;
    const int32_t dy = -layer->attributes.ofsy;
    CImageTile<CImage32>& materials = layer->materials.image;
    if (layer->kind == CMangaLayer::kind32) {
        TLayerBlend blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = 255;
        blendTileImage32(blend, layer->image32, dx, dy, materials);
    } else {
        TBlendParam param;
        param.opacity = 255;
        if (layer->kind == CMangaLayer::kind8) {
            param.op = PASTE_NORMAL_ALPHA;
            blendTileImage32To8(param, layer->image8, dx, dy, materials);
        } else {
            // A 1-bit pixel cannot hold partial coverage, so this depth takes the plain paste
            // instead of the alpha one.
            param.op = PASTE_NORMAL;
            blendTileImage32To1(param, layer->image1, dx, dy, materials);
        }
    }
    state_.view->notifyLayerReplaced(*layer);
    // The reference materials points into layer->materials, so clearing has to wait until the
    // blend has read the image.
    layer->materials.clear();
    return RefreshFlag::afterLayerMenu;
}

} // namespace tolv
