/*
 * Fills areas of the active layer with a colour or a texture: a flood-filled region, the
 * selection, a band along its border, or the whole layer. Most paths build or borrow an 8-bit
 * coverage mask in canvas coordinates and paint through it into the layer's own depth. Undo
 * regions and view updates use layer coordinates, so rectangles are shifted by the layer offset on
 * the way. The undo region must be recorded before the pixels change; the document is marked as
 * modified and the view is told afterwards. The bucket runs in two stages, first finding the
 * region and then shaping and painting it in applyBucketFill.
 */
#include <cstring>
#include <utility>

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/edit/mask_paint.h"
#include "engine/edit/texture_fill.h"
#include "engine/history/manga_undo.h"
#include "engine/mask/flood_fill.h"
#include "engine/mask/mask_antialias.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_value.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// The engine's wait cursor for the length of a scope.
class CFillWaitCursor {
public:
    CFillWaitCursor() { beginWaitCursor(); }
    ~CFillWaitCursor() { endWaitCursor(); }
    // Copying is ruled out because a copy would end the wait cursor a second time for a single
    // begin.
    CFillWaitCursor(const CFillWaitCursor&) = delete;
    CFillWaitCursor& operator=(const CFillWaitCursor&) = delete;
};

// Also covers a missing layer, so callers can pass the result of a failed lookup straight in.
bool fillLayerEditable(const CMangaLayer* layer)
{
    return layer && layer->attributes.visible && !layer->attributes.locked;
}

// A canvas-sized copy of a layer image placed at its offset (a multiple of 128): each slot's
// tile or fill moved by whole tiles, those falling outside dropped.
template <class TileImage>
bool fillCanvasCopy(const CImageTile<TileImage>& image, int32_t ofsx, int32_t ofsy, int32_t width, int32_t height,
                    CImageTile<TileImage>& copy)
{
    if (!copy.resize(width, height))
        return false;
    // As the offset is a whole number of tiles, the division is exact for negative offsets too.
    // With an offset of -256, dc is -2: image column 2 lands in column 0 of the copy, and columns
    // 0 and 1 are dropped.
    const int32_t dc = ofsx / tileSide;
    const int32_t dr = ofsy / tileSide;
    for (int32_t row = 0; row < image.tilesY(); ++row) {
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            // The sum is made in 64 bits so that a far offset cannot wrap around into the range of
            // valid tiles.
            const int64_t tc = int64_t(col) + dc;
            const int64_t tr = int64_t(row) + dr;
            if (tc < 0 || tr < 0 || tc >= copy.tilesX() || tr >= copy.tilesY())
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            const TileImage* tile = image.tileAndFill(col, row, fill);
            // A slot without a tile is a uniform area described by its fill value alone. Passing
            // the value on keeps the copy free of pixel storage for it, and a value of 0 needs no
            // write in the fresh copy.
            if (!tile) {
                if (fill != 0)
                    copy.setTileFill(int32_t(tc), int32_t(tr), fill);
                continue;
            }
            if (TileImage* target = copy.tileForWrite(int32_t(tc), int32_t(tr)))
                std::memcpy(target->pixels, tile->pixels,
                            size_t(tileSide) * size_t(CImageTile<TileImage>::Traits::rowBytes));
        }
    }
    return true;
}

// The layer reference of the bucket: the layer's own image where it lies on the canvas as it
// is, else a canvas-sized copy (with the placed materials over a 32-bit one).
template <class TileImage>
bool fillLayerRegion(CImageTile<TileImage>& image, const CMangaLayer& layer, const CMangaDocument& document,
                     CImageTile<CImage32>* materials, CImageTile<CImage8>& mask, int32_t x, int32_t y,
                     int32_t tolerance, const TRect* limit)
{
    const int32_t ofsx = layer.attributes.ofsx;
    const int32_t ofsy = layer.attributes.ofsy;
    // The click, the mask and the limit are in canvas coordinates, so the image can be searched
    // directly only when it covers exactly the canvas.
    const bool aligned = ofsx == 0 && ofsy == 0 && image.width() == document.width && image.height() == document.height;
    if (aligned && !materials)
        return floodFill(image, mask, x, y, 255, tolerance, limit);
    // The copy also shields the layer: the materials are blended into it for the search, and the
    // layer's own pixels stay as they are.
    CImageTile<TileImage> copy;
    if (!fillCanvasCopy(image, ofsx, ofsy, document.width, document.height, copy))
        return false;
    // Only the 32-bit version compiles the blend, since it needs a 32-bit target. The callers for
    // the other depths pass null for the materials.
    if constexpr (CImageTile<TileImage>::isDepth32) {
        if (materials) {
            TLayerBlend blend;
            blend.op = PASTE_NORMAL_ALPHA;
            blend.opacity = 255;
            blendTileImage32(blend, copy, ofsx, ofsy, *materials);
        }
    }
    return floodFill(copy, mask, x, y, 255, tolerance, limit);
}

// The pixel-region entry of the layer's depth; other kinds get none.
bool fillPushRegion(CMangaUndo& undo, CMangaLayer& layer, const TRect& rect, int32_t index, std::string name)
{
    // The rectangle is in the layer's coordinates. A result of false means that nothing was
    // recorded, and the callers then leave without painting.
    switch (layer.kind) {
    case CMangaLayer::kind32:
        undo.pushRegion32(layer.image32, rect, index, std::move(name));
        return true;
    case CMangaLayer::kind8:
        undo.pushRegion8(layer.image8, rect, index, std::move(name));
        return true;
    case CMangaLayer::kind1:
        undo.pushRegion1(layer.image1, rect, index, std::move(name));
        return true;
    default:
        return false;
    }
}

} // namespace

// Area fills. fillBucket fills the region around the canvas
// point found on the canvas or the active layer by the paint state's bucket options, inside
// the selection in force ("Fill (Bucket)"); applyBucketFill grows or shrinks and softens the
// region's mask by those options and paints it. fillSelected paints the selection, or the
// whole layer ("Fill (Selected)"); fillBorder a band of the width inside (kind 0), outside (1)
// or across (2) the selection's border ("Fill (Border)"). Both return 0x221, 0 when refused.
void CMangaEventAreaFill::fillBucket(int32_t x, int32_t y, uint32_t colour)
{
    // The scope keeps the busy state for the whole fill, including applyBucketFill, and gives it
    // back on each of the returns below.
    CEditBusyScope busy;
    if (!busy.held())
        return;
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!fillLayerEditable(layer) || !state_.redudState || !state_.undo)
        return;
    const CMangaSelection* selection = document->activeSelectionMask();
    TRect limit;
    const TRect* limitRect = nullptr;
    // With a selection in force, a click on a point it does not cover fills nothing. Its content
    // bounds then limit the search to a rectangle; without a selection the pointer stays null and
    // the search is not limited.
    if (isSelectionInForce(selection)) {
        if (selection->mask.getPixel8(x, y) == 0)
            return;
        limit = selection->mask.getContentBounds();
        limitRect = &limit;
    }
    CFillWaitCursor wait;
    if (layer->kind == CMangaLayer::kindVector)
        return;
    // A positive gap level hands the click to the leak-checking fills and skips the plain search
    // below. A bucket reference of 0 looks at the canvas, other values at the active layer.
    if (leakCheckLevel(state_.redudState->bucketGapLevel) > 0) {
        if (state_.redudState->bucketReference == 0)
            owner_.fillBucketWithLeakCheck(x, y, colour, layer, limitRect);
        else
            owner_.fillBucketWithLeakCheckInLayer(x, y, colour, layer, limitRect);
        return;
    }
    CImageTile<CImage8> mask;
    // The mask has the size of the canvas whatever the size of the layer, so the search and
    // applyBucketFill can share its coordinates.
    if (!mask.resize(document->width, document->height))
        return;
    const int32_t tolerance = int32_t(state_.redudState->bucketTolerance);
    bool found = false;
    if (state_.redudState->bucketReference == 0) {
        found = document->floodFill(mask, x, y, 255, tolerance, false, limitRect, 0);
    } else if (layer->kind == CMangaLayer::kind32) {
        // The materials are passed only if there are some, because a non-null pointer forces
        // fillLayerRegion to make its canvas-sized copy.
        CImageTile<CImage32>* materials = layer->materials.hasMaterials() ? &layer->materials.image : nullptr;
        found = fillLayerRegion(layer->image32, *layer, *document, materials, mask, x, y, tolerance, limitRect);
    } else if (layer->kind == CMangaLayer::kind8) {
        found = fillLayerRegion(layer->image8, *layer, *document, nullptr, mask, x, y, tolerance, limitRect);
    } else if (layer->kind == CMangaLayer::kind1) {
        found = fillLayerRegion(layer->image1, *layer, *document, nullptr, mask, x, y, tolerance, limitRect);
    }
    if (found)
        applyBucketFill(mask, colour, *layer);
}

void CMangaEventAreaFill::applyBucketFill(CImageTile<CImage8>& mask, uint32_t colour, CMangaLayer& layer)
{
    CMangaDocument* document = owner_.getDocument();
    if (!document || !state_.undo || !state_.redudState)
        return;
    // The sign selects the direction: 3 grows the region by 3, -3 shrinks it by 3, and 0 leaves it
    // as found.
    if (state_.redudState->bucketExtend > 0)
        dilateMask(mask, state_.redudState->bucketExtend);
    else if (state_.redudState->bucketExtend < 0)
        erodeMask(mask, -state_.redudState->bucketExtend);
    // Softening comes last so that the soft edge lies on the final border. Done earlier, its
    // partial coverage would itself be grown or shrunk.
    if (state_.redudState->bucketAntialias)
        antialiasEdges(mask, mask.getTileBounds());
    // The fill functions receive the undo history and the entry name along with the mask, and
    // report the changed rectangle here. If it stays null, the document is not marked and the view
    // is not told.
    TRect changed;
    if (layer.kind == CMangaLayer::kind32)
        fillMaskIntoLayer32(changed, colour, mask, *document, *state_.undo, "Fill (Bucket)");
    else if (layer.kind == CMangaLayer::kind8)
        fillMaskIntoLayer8(changed, colour, mask, *document, *state_.undo, "Fill (Bucket)");
    else if (layer.kind == CMangaLayer::kind1)
        fillMaskIntoLayer1(changed, colour, mask, *document, *state_.undo, "Fill (Bucket)");
    else
        return;
    if (changed.isNull())
        return;
    document->setModified();
    state_.view->notifyLayerChanged(layer, changed);
}

RefreshFlags CMangaEventAreaFill::fillSelected(uint32_t colour)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!fillLayerEditable(layer) || !state_.undo)
        return RefreshFlag::NONE;
    CMangaSelection* selection = document->activeSelectionMask();
    const bool limited = isSelectionLimiting(selection);
    TRect area;
    // Starts as the whole layer image in the layer's own coordinates, which is right when no
    // selection limits the fill.
    TRect changed(0, 0, layer->getWidth(), layer->getHeight());
    if (limited) {
        area = selection->mask.getTileBounds();
        // The selection lies in canvas coordinates and the undo region in the layer's. With an
        // offset of 128, a selection starting at 256 becomes a region starting at 128.
        changed = TRect(area.x - layer->attributes.ofsx, area.y - layer->attributes.ofsy, area.w, area.h);
    }
    if (!fillPushRegion(*state_.undo, *layer, changed, document->getActiveIndex(), "Fill (Selected)"))
        return RefreshFlag::afterPixelEdit;

    if (limited) {
        // The selection's coverage is the colour's.
        TMaskPaint paint;
        paint.op32 = layer->attributes.protectAlpha ? PASTE_NORMAL : PASTE_NORMAL_ALPHA;
        paint.colour = colour;
        // An 8-bit layer stores ink, not light, so the luminance is inverted: black gives 255 and
        // white gives 0.
        paint.ink = uint8_t(255 - luminance(&colour));
        paint.bit = 1;
        paintMaskIntoLayer(*layer, selection->mask, area, nullptr, paint);
    } else if (layer->kind == CMangaLayer::kind32) {
        // With protected transparency the colour has to be combined with each pixel's existing
        // alpha, so the fill goes through a row operation. Otherwise the old pixels do not matter
        // and the tiles are simply replaced.
        if (layer->attributes.protectAlpha) {
            TRowFill fill;
            fill.op = FillOp::normalKeepAlpha;
            fill.opacity = 255;
            fill.value = colour;
            layer->image32.fillRect(fill, 0, 0, layer->image32.width(), layer->image32.height());
        } else {
            layer->image32.fillAllTiles(colour);
        }
    } else if (layer->kind == CMangaLayer::kind8) {
        layer->image8.fillAllTiles(uint8_t(255 - luminance(&colour)));
    } else {
        // Only a 1-bit layer can reach this branch, as fillPushRegion has already turned away the
        // kinds without pixels. The bit is set whatever the colour.
        layer->image1.fillAllTiles(1);
    }
    document->setModified();
    state_.view->notifyLayerChanged(*layer, changed);
    return RefreshFlag::afterPixelEdit;
}

RefreshFlags CMangaEventAreaFill::fillBorder(uint32_t colour, int32_t kind, int32_t width, bool round,
                                             ProgressCallback progress)
{
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!fillLayerEditable(layer) || layer->kind == CMangaLayer::kindVector || !state_.undo)
        return RefreshFlag::NONE;
    CMangaSelection* selection = document->activeSelectionMask();
    if (!isSelectionInForce(selection))
        return RefreshFlag::NONE;
    // Both masks start as copies of the selection, so the selection itself is not altered. The
    // band grows to the outer edge, inner shrinks to the inner edge, and the difference between
    // them is painted.
    CImageTile<CImage8> band;
    CImageTile<CImage8> inner;
    if (!band.copyFrom(selection->mask) || !inner.copyFrom(selection->mask))
        return RefreshFlag::NONE;
    const auto grow = [round, progress](CImageTile<CImage8>& mask, int32_t r) {
        round ? dilateRound(mask, r, progress) : dilateMask(mask, r, progress);
    };
    const auto shrink = [round, progress](CImageTile<CImage8>& mask, int32_t r) {
        round ? erodeMaskRound(mask, r, progress) : erodeMask(mask, r, progress);
    };
    // Kind 0 erases the shrunken selection from the full one, kind 1 the full one from the grown
    // one. For the border on both sides, a width of 5 grows by 3 and shrinks by 2; the remainder
    // goes outside, so the two parts add up to the width.
    if (kind == 0) {
        shrink(inner, width);
    } else if (kind == 1) {
        grow(band, width);
    } else {
        grow(band, width / 2 + width % 2);
        shrink(inner, width / 2);
    }
    TBlendParam minus;
    minus.op = PASTE_ERASE;
    minus.opacity = 255;
    // Erasing at full opacity takes the inner area out of the band and leaves the ring.
    band.blendRectAll(minus, 0, 0, inner);

    const TRect area = band.getTileBounds();
    if (area.isNull())
        return RefreshFlag::afterPixelEdit;
    // The painting below takes the area in canvas coordinates, like the band itself, while the
    // undo region and the view need this shifted rectangle.
    const TRect changed(area.x - layer->attributes.ofsx, area.y - layer->attributes.ofsy, area.w, area.h);
    if (!fillPushRegion(*state_.undo, *layer, changed, document->getActiveIndex(), "Fill (Border)"))
        return RefreshFlag::afterPixelEdit;
    TMaskPaint paint;
    paint.op32 = PASTE_NORMAL_ALPHA;
    paint.colour = colour;
    paint.ink = uint8_t(255 - luminance(&colour));
    paint.bit = 1;
    paintMaskIntoLayer(*layer, band, area, nullptr, paint);
    document->setModified();
    state_.view->notifyLayerChanged(*layer, changed);
    return RefreshFlag::afterPixelEdit;
}

// "Fill (Texture)": each given texture (colour, then 8-bit, then 1-bit) laid over the active
// pixel layer by the options, inside the selection's tile bounds or over the whole canvas;
// the layer offset is written into the options. Nothing while busy or on a hidden, locked
// or other layer.
void CMangaEventAreaFill::fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                                      const CImageTile<CImage1>* texture1, const TTextureFillParam& options)
{
    // A local copy, because the caller's options are constant and the layer offset is filled in
    // below.
    TTextureFillParam param = options;
    CMangaDocument* document = owner_.getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (isEditBusy() || !layer || !state_.undo || !state_.view)
        return;
    CMangaSelection* selection = document->activeSelectionMask();
    const CImageTile<CImage8>* mask = nullptr;
    // A selection without any bounds counts like none: the rectangle becomes the whole canvas and
    // the mask stays null. Otherwise the mask keeps the fill to the selection within its tile
    // bounds.
    TRect rect = selection ? selection->mask.getTileBounds() : TRect();
    if (rect.isNull())
        rect = TRect(0, 0, document->width, document->height);
    else
        mask = &selection->mask;
    // The rectangle changes to layer coordinates here, while the mask keeps those of the canvas.
    // The offset stored in the options is what links the two.
    rect.x -= layer->attributes.ofsx;
    rect.y -= layer->attributes.ofsy;
    param.layerOffsetX = layer->attributes.ofsx;
    param.layerOffsetY = layer->attributes.ofsy;
    const int32_t index = document->getActiveIndex();
    if (!document->isLayerShown(index) || document->isLayerLocked(index))
        return;
    // Exactly one of the three targets is set by the branches below, according to the layer's
    // depth, and the other two are passed on as null.
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    CImageTile<CImage1>* target1 = nullptr;
    if (layer->kind == CMangaLayer::kind32) {
        target32 = &layer->image32;
        state_.undo->pushRegion32(layer->image32, rect, index, "Fill (Texture)");
    } else if (layer->kind == CMangaLayer::kind8) {
        target8 = &layer->image8;
        state_.undo->pushRegion8(layer->image8, rect, index, "Fill (Texture)");
    } else if (layer->kind == CMangaLayer::kind1) {
        target1 = &layer->image1;
        state_.undo->pushRegion1(layer->image1, rect, index, "Fill (Texture)");
    } else {
        return;
    }
    // Static, so that the reference chosen in the next line stays valid and the plain dither is
    // built just once.
    static const TDither plainDither;
    const TDither& dither = document->settings ? document->settings->dither : plainDither;
    // The textures are laid one after the other into the same target, so a later one works on the
    // result of the earlier. The single region pushed above lets one undo step take all of them
    // back.
    if (texture32)
        fillWithTexture(target32, target8, target1, rect, mask, *texture32, param, dither);
    if (texture8)
        fillWithTexture8(target32, target8, target1, rect, mask, *texture8, param, dither);
    if (texture1)
        fillWithTexture1(target32, target8, target1, rect, mask, *texture1, param, dither);
    state_.view->notifyLayerChanged(*layer, rect);
    document->setModified();
}

} // namespace tolv
