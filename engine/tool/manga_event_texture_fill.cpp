/*
 * Fills the active pixel layer with up to three textures as one undoable step. It settles the area
 * and mask, checks the layer, saves the old pixels, and only then lets the fill functions write,
 * before the view and document are told of the change.
 */
#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/texture_fill.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

// "Fill (Texture)": each given texture (colour, then 8-bit, then 1-bit) laid over the active
// pixel layer by the options, inside the selection's tile bounds or over the whole canvas;
// the layer offset is written into the options. Nothing while busy or on a hidden, locked
// or other layer.
void CMangaEvent::fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                              const CImageTile<CImage1>* texture1, const TTextureFillParam& options)
{
    // The options are copied because the caller's are const and the layer offset has to be filled
    // in.
    TTextureFillParam param = options;
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (isEditBusy() || !layer || !undo || !view)
        return;
    CMangaSelection* selection = document->activeSelectionMask();
    const CImageTile<CImage8>* mask = nullptr;
    TRect rect = selection ? selection->mask.getTileBounds() : TRect();
    // No selection and a selection with empty bounds are treated alike: the whole canvas is
    // filled, and mask stays null.
    if (rect.isNull())
        rect = TRect(0, 0, document->width, document->height);
    else
        mask = &selection->mask;
    // The area moves from canvas to layer coordinates, since the undo entry and the fill address
    // the layer's own image. With ofsx = 30, a selection starting at canvas x = 100 starts at 70
    // in the layer.
    rect.x -= layer->attributes.ofsx;
    rect.y -= layer->attributes.ofsy;
    param.layerOffsetX = layer->attributes.ofsx;
    param.layerOffsetY = layer->attributes.ofsy;
    const int32_t index = document->getActiveIndex();
    // Tested before the undo push, so a refused fill leaves no entry in the history.
    if (!document->isLayerShown(index) || document->isLayerLocked(index))
        return;
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    CImageTile<CImage1>* target1 = nullptr;
    // Exactly one target is set, matching the layer's pixel format, and the other two stay null.
    // The region must be pushed before the fill, as undo needs the pixels from before it. Other
    // layer kinds leave with nothing pushed.
    if (layer->kind == CMangaLayer::kind32) {
        target32 = &layer->image32;
        undo->pushRegion32(layer->image32, rect, index, "Fill (Texture)");
    } else if (layer->kind == CMangaLayer::kind8) {
        target8 = &layer->image8;
        undo->pushRegion8(layer->image8, rect, index, "Fill (Texture)");
    } else if (layer->kind == CMangaLayer::kind1) {
        target1 = &layer->image1;
        undo->pushRegion1(layer->image1, rect, index, "Fill (Texture)");
    } else {
        return;
    }
    // Stands in for the dither settings when the document has none; being static, it is built once
    // and outlives the reference taken below.
    static const TDither plainDither;
    const TDither& dither = document->settings ? document->settings->dither : plainDither;
    // The textures are applied in turn to the same target and area, so a later one works on the
    // result of an earlier one. The single undo entry above covers them all.
    if (texture32)
        fillWithTexture(target32, target8, target1, rect, mask, *texture32, param, dither);
    if (texture8)
        fillWithTexture8(target32, target8, target1, rect, mask, *texture8, param, dither);
    if (texture1)
        fillWithTexture1(target32, target8, target1, rect, mask, *texture1, param, dither);
    // The area passed on is the shifted one, in layer coordinates.
    view->notifyLayerChanged(*layer, rect);
    document->setModified();
}

} // namespace tolv
