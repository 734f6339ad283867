#pragma once

#include <cstdint>
#include <vector>

#include "engine/composite/layer_composite_cache.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/layer_attributes.h"
#include "engine/pixel/blend_params.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CColorManagement;
class CMangaLayer;
class CMangaLayerMaterials;
class CMangaVectorList;
struct TMangaSettings;

// One layer as compositing sees it: its place in the folder tree, its attributes and the images
// it draws from, all views of the layer object's own data (nothing is copied), valid while the
// document's layers stay as they were when the record was made.
struct TStackLayer {
    // The kinds of layer, numbered as the document numbers them.
    static constexpr int32_t kind1 = 0;
    static constexpr int32_t kind8 = 1;
    static constexpr int32_t kind32 = 2;
    static constexpr int32_t kind64 = 3;
    static constexpr int32_t kindVector = 4;
    static constexpr int32_t kindText = 5;
    static constexpr int32_t kindFolder = 6;

    // The layer object the record was made from, for the drawers above compositing that draw
    // more of it than the record shows (the view's previews); compositing itself never reads it.
    CMangaLayer* layer = nullptr;
    int32_t kind = kind32;
    int32_t id = 0;
    // Id of the containing folder (-1 at the top level) and the index of the first layer with
    // that id (-1 when there is none).
    int32_t parentId = -1;
    int32_t parent = -1;
    const TLayerAttributes* attributes = nullptr;
    // The layer's clipping and masking flags as this record composites them: a folder rendered
    // alone is drawn unclipped (CBandPassStack) without its layer being written.
    uint8_t clipping = 0;
    uint8_t masking = 0;
    // The animation shows the layer (always without an animation).
    bool inFrame = true;
    // Where the layer's pixels land on the canvas with the pending move rounded to whole pixels,
    // a text layer's rendered image at its own offset beyond that.
    int64_t drawX = 0;
    int64_t drawY = 0;
    // A text layer's rendered image beyond the layer's offset.
    int32_t textX = 0;
    int32_t textY = 0;
    // The layer's own 32-bit pixels, and the 32-bit levels shown: the edge effect's while one
    // is chosen.
    CImageTile<CImage32>* image32 = nullptr;
    CMipmapTile* levels32 = nullptr;
    CImageTile<CImage8>* image8 = nullptr;
    CImageTile<CImage1>* image1 = nullptr;
    CImagePyramid<CImage8>* pyramid8 = nullptr;
    CImagePyramid<CImage1>* pyramid1 = nullptr;
    CMangaLayerMaterials* materials = nullptr;
    // What a vector layer renders through: its objects, and its preview at the preview scale.
    const CMangaVectorList* vectors = nullptr;
    const CImage32* vectorPreview = nullptr;
    CLayerCompositeCache* cache = nullptr;

    bool isFolder() const { return kind == kindFolder; }
    bool isPassThroughFolder() const { return kind == kindFolder && attributes->mode == 0; }
    bool isClippingOrMasking() const { return clipping || masking; }
    // A clipping group can rest on it: a folder passing its contents through, or any layer that
    // is itself neither clipped nor a mask.
    bool isClipBase() const { return isPassThroughFolder() || !isClippingOrMasking(); }
    // Level 0..7 of the shown 32-bit levels; null outside 0..7.
    CImageTile<CImage32>* level32(int32_t level) const;
    // The compositor ops of the blend mode: alpha-keeping for a clipped layer, alpha-compositing
    // for everything else.
    PasteOp pasteOp() const;
    PasteOp pasteOp2() const;
};

// An image drawn over the composite at a canvas position.
struct TStackOverlay {
    CImageTile<CImage32>* image = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// What compositing needs of a page: the canvas, its background and the layers bottom first with
// their folder structure, the overlays drawn over them and the colour management that turns the
// composite into what the display shows. The document makes one on demand
// (CMangaDocument::layerStack); the folder and clip-group rules of the stack are answered here,
// over the record.
struct TLayerStack {
    int32_t width = 0;
    int32_t height = 0;
    // The page background, and whether it shows as a checkerboard (transparency) instead.
    uint32_t background = 0xffffffffu;
    bool transparent = false;
    std::vector<TStackLayer> layers;
    std::vector<TStackOverlay> overlays;
    CColorManagement* colour = nullptr;
    // The zoom steps a reduced composite keeps its scale within; null without settings.
    const TMangaSettings* settings = nullptr;
    // The animation shows its first frame under the others.
    bool animationBackgroundFirst = false;

    int32_t count() const { return int32_t(layers.size()); }
    // Null outside the stack and for an index without a layer.
    const TStackLayer* at(int32_t index) const;
    // The first layer with the id; -1 when there is none.
    int32_t indexOfId(int32_t id) const;
    bool hasVectorLayer() const;

    // The nearest folder up the chain that is not a through folder (-1: the output), with the
    // opacity and visibility of the through folders on the way applied to opacity and visible.
    int32_t blendingParent(int32_t index, bool& visible, int32_t& opacity) const;
    // The layer is a clip base with a clipped or masking layer directly above it in its folder.
    bool hasClippingAbove(int32_t index) const;
    // The base a clipped or masking layer rests on (found false without one).
    int32_t clipBaseIndex(int32_t index, bool& found) const;
    // For the topmost layer of a clip group, the group's base; -1 otherwise.
    int32_t clipGroupBase(int32_t index) const;
    // The clip cache of the nearest clip base at or below the layer in its folder, with its
    // rectangle; null without one.
    CImage32* clipBaseCache(int32_t index, TRect& rect, int32_t slot) const;
    // The layer lies in the folder, directly or deeper.
    bool isInsideFolder(int32_t index, int32_t folderId) const;
    // The layer or a folder up its chain is a draft.
    bool isDraftInTree(int32_t index) const;
    // Every layer's cache of the slot is marked for recomputing.
    void invalidateCacheSlot(int32_t slot) const;
};

} // namespace tolv
