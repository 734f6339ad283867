/*
 * Paints a colour through a coverage mask, either into the active layer with an undo entry or into
 * separate preview images without one. Both paths turn the colour into a paint with the same
 * function, so a preview follows the same rules as the fill. Colour 0 erases at each of the three
 * depths.
 */
#include "engine/edit/fill_mask_into_layer.h"

#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/mask_paint.h"
#include "engine/history/manga_undo.h"
#include "engine/pixel/pixel_value.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"

namespace tolv {

namespace {

// The shared frame: the active layer of the kind, the changed rectangle, its entry, the paint.
TRect fillMaskFrame(TRect& out, int32_t kind, CImageTile<CImage8>& mask, CMangaDocument& document, CMangaUndo& undo,
                    std::string name, const TMaskPaint& paint)
{
    // Cleared first, so that each early return reports an empty rectangle, with no undo entry made
    // and nothing painted.
    out = TRect();
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer || layer->kind != kind)
        return out;
    CMangaSelection* selection = document.activeSelectionMask();
    // A missing or full selection gives null here, and the mask alone then decides what is
    // painted.
    CImageTile<CImage8>* limit = isSelectionLimiting(selection) ? &selection->mask : nullptr;
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;

    const TRect area = mask.getTileBounds();
    if (area.isNull())
        return out;
    // The mask lies in document coordinates and the layer's pixels are shifted by its offset: a
    // mask starting at x 128 on a layer with ofsx 28 changes the layer from x 100.
    TRect changed(area.x - ofsx, area.y - ofsy, area.w, area.h);
    if (limit) {
        TRect bounds = limit->getTileBounds();
        bounds.x -= ofsx;
        bounds.y -= ofsy;
        intersectRect(changed, changed, bounds);
    }
    if (changed.isNull())
        return out;
    // The undo entry is pushed before painting, because it has to take the region's old pixels.
    const int32_t index = document.getActiveIndex();
    if (kind == CMangaLayer::kind32)
        undo.pushRegion32(layer->image32, changed, index, std::move(name));
    else if (kind == CMangaLayer::kind8)
        undo.pushRegion8(layer->image8, changed, index, std::move(name));
    else
        undo.pushRegion1(layer->image1, changed, index, std::move(name));
    // Takes the unshifted area, unlike the undo entry, whose rectangle is in layer coordinates.
    paintMaskIntoLayer(*layer, mask, area, limit, paint);
    out = changed;
    return out;
}

} // namespace

TMaskPaint maskFillPaint(int32_t kind, uint32_t colour, bool protectAlpha)
{
    TMaskPaint paint;
    if (kind == CMangaLayer::kind32) {
        // Colour 0 is tested first, so it selects erasing whether or not alpha is protected.
        paint.op32 = colour == 0 ? PASTE_ERASE_ALPHA : protectAlpha ? PASTE_NORMAL : PASTE_NORMAL_ALPHA;
        paint.colour = colour;
    } else if (kind == CMangaLayer::kind8) {
        // Ink runs opposite to brightness: black gives 255, white 0, and an average of 55 gives
        // 200.
        paint.ink = uint8_t(255 - averageRGB(&colour));
        paint.removeInk = colour == 0 ? 1 : 0;
    } else {
        // Only a dark colour, with luminance below 128, sets pixels; a lighter one clears them, as
        // colour 0 does.
        paint.bit = colour != 0 && luminance(&colour) < 128 ? 1 : 0;
    }
    return paint;
}

TRect fillMaskIntoLayer32(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                          CMangaUndo& undo, std::string name)
{
    const CMangaLayer* active = document.getActiveLayer();
    // Without an active layer the paint is built all the same, and the shared frame then returns
    // before using it.
    const TMaskPaint paint = maskFillPaint(CMangaLayer::kind32, colour, active && active->attributes.protectAlpha);
    return fillMaskFrame(out, CMangaLayer::kind32, mask, document, undo, std::move(name), paint);
}

TRect fillMaskIntoLayer8(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name)
{
    return fillMaskFrame(out, CMangaLayer::kind8, mask, document, undo, std::move(name),
                         maskFillPaint(CMangaLayer::kind8, colour, false));
}

TRect fillMaskIntoLayer1(TRect& out, uint32_t colour, CImageTile<CImage8>& mask, CMangaDocument& document,
                         CMangaUndo& undo, std::string name)
{
    return fillMaskFrame(out, CMangaLayer::kind1, mask, document, undo, std::move(name),
                         maskFillPaint(CMangaLayer::kind1, colour, false));
}

// The layer supplies only its kind, offset and alpha protection; its own pixels are not changed,
// and a layer of another kind or an empty mask leaves the images as they were.
void previewMaskFill(const CMangaLayer& layer, CMangaSelection* selection, uint32_t colour, CImageTile<CImage8>& mask,
                     CImageTile<CImage32>& image32, CImageTile<CImage8>& image8, CImageTile<CImage1>& image1)
{
    if (!layer.isPixelKind())
        return;
    const TRect area = mask.getTileBounds();
    if (area.isNull())
        return;
    CImageTile<CImage8>* limit = isSelectionLimiting(selection) ? &selection->mask : nullptr;
    paintMaskIntoImages(layer.kind, image32, image8, image1, layer.attributes.ofsx, layer.attributes.ofsy, mask, area,
                        limit, maskFillPaint(layer.kind, colour, layer.attributes.protectAlpha));
}

} // namespace tolv
