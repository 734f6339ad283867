#include "engine/base/begin_wait_cursor.h"
#include "engine/base/edit_busy.h"
#include "engine/base/thread_count.h"
#include "engine/colour/gradient_kernels.h"
#include "engine/colour/gradient_param.h"
#include "engine/colour/gradient_table_draw.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/pixel_value.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_state.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

// Draws into the before-edit copy; on success the entry records the layer's old pixels and the
// layer takes the copy, else the copy takes the layer back.
template <class TileImage, class Draw, class Push>
bool gradationApply(CImageTile<TileImage>& image, CImageTile<TileImage>& copy, Draw draw, Push push)
{
    if (!draw(copy)) {
        copy.copyFrom(image);
        return false;
    }
    push();
    image.copyFrom(copy);
    return true;
}

// Where a gradation command draws: the active pixel layer (shown and unlocked), its index, the
// selection in force as the mask and the region it limits the drawing to (in layer pixels), and
// the line moved into layer pixels.
struct TGradationTarget {
    CMangaLayer* layer = nullptr;
    int32_t index = 0;
    const CImageTile<CImage8>* mask = nullptr;
    TRect region;
    TGradientParam param;
};

bool gradationTarget(CMangaDocument* document, const CMangaRedudState& state, int32_t x0, int32_t y0, int32_t x1,
                     int32_t y1, TGradationTarget& target)
{
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !layer->attributes.visible || layer->attributes.locked)
        return false;
    target.layer = layer;
    target.index = document->getActiveIndex();
    const CMangaSelection* selection = document->activeSelectionMask();
    const bool limited = isSelectionLimiting(selection);
    target.mask = limited ? &selection->mask : nullptr;
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;
    target.region = TRect(0, 0, layer->getWidth(), layer->getHeight());
    if (limited) {
        target.region = selection->mask.getTileBounds();
        target.region.x -= ofsx;
        target.region.y -= ofsy;
    }
    target.param.set(x0 - ofsx, y0 - ofsy, x1 - ofsx, y1 - ofsy, state.gradientShape, state.gradientEdgeMode);
    target.param.keepAlpha = layer->attributes.protectAlpha;
    return true;
}

} // namespace

// The gradient tool's command: a two-colour gradient
// by the paint state's gradient options from canvas point (x0, y0) to (x1, y1) on the active
// layer, inside the selection in force, drawn into the before-edit copy and taken over by the
// layer only when drawn ("Gradation").
void CMangaEventAreaFill::gradation(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress)
{
    if (x0 == x1 && y0 == y1)
        return;
    CEditBusyScope busy;
    if (!busy.held())
        return;
    CMangaDocument* document = owner_.getDocument();
    TGradationTarget target;
    if (!state_.undo || !state_.redudState || !gradationTarget(document, *state_.redudState, x0, y0, x1, y1, target))
        return;
    CMangaLayer* layer = target.layer;
    const int32_t index = target.index;
    const CImageTile<CImage8>* mask = target.mask;
    const TRect& region = target.region;
    const TGradientParam& param = target.param;
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;
    const uint32_t a = state_.redudState->getForeColor();
    const uint32_t b = state_.redudState->getBackColor();
    const uint8_t inkA = uint8_t(255 - luminance(&a));
    const uint8_t inkB = uint8_t(255 - luminance(&b));
    const int32_t mode = state_.redudState->gradientColorMode;
    const bool tiled = isMultiThreadEnabled();

    beginWaitCursor();
    bool drawn = false;
    if (layer->kind == CMangaLayer::kind32) {
        drawn = gradationApply(
            layer->image32, document->layerCopy32,
            [&](CImageTile<CImage32>& target) {
                return tiled ? drawGradientTiled(target, mask, region, ofsx, ofsy, param, a, b, mode, progress)
                             : drawGradient(target, mask, region, ofsx, ofsy, param, a, b, mode, progress);
            },
            [&] { state_.undo->pushRegion32(layer->image32, region, index, "Gradation"); });
    } else if (layer->kind == CMangaLayer::kind8) {
        drawn = gradationApply(
            layer->image8, document->layerCopy8,
            [&](CImageTile<CImage8>& target) {
                return tiled ? drawGradientTiled(target, mask, region, ofsx, ofsy, param, inkA, inkB, mode, progress)
                             : drawGradient(target, mask, region, ofsx, ofsy, param, inkA, inkB, mode, progress);
            },
            [&] { state_.undo->pushRegion8(layer->image8, region, index, "Gradation"); });
    } else if (layer->kind == CMangaLayer::kind1) {
        const TDither fallback;
        const TDither& dither = document->settings ? document->settings->dither : fallback;
        drawn = gradationApply(
            layer->image1, document->layerCopy1,
            [&](CImageTile<CImage1>& target) {
                return drawGradient(target, mask, region, ofsx, ofsy, param, inkA, inkB, mode, dither, progress);
            },
            [&] { state_.undo->pushRegion1(layer->image1, region, index, "Gradation"); });
    }
    if (drawn) {
        document->setModified();
        state_.view->notifyLayerChanged(*layer, region);
    }
    endWaitCursor();
}

// The same with the paint state's gradient table (the multi-anchor gradient) on a 32-bit
// layer ("Gradation2"); refused, with nothing recorded, on other depths or without a table.
void CMangaEventAreaFill::gradation2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress)
{
    if (x0 == x1 && y0 == y1)
        return;
    CEditBusyScope busy;
    if (!busy.held())
        return;
    CMangaDocument* document = owner_.getDocument();
    TGradationTarget target;
    if (!state_.undo || !state_.redudState || !state_.redudState->gradientTable.table
        || !gradationTarget(document, *state_.redudState, x0, y0, x1, y1, target))
        return;
    // The table holds colours: only a colour layer can take them.
    CMangaLayer* layer = target.layer;
    if (layer->kind != CMangaLayer::kind32)
        return;
    const int32_t ofsx = layer->attributes.ofsx;
    const int32_t ofsy = layer->attributes.ofsy;
    beginWaitCursor();
    const bool drawn = gradationApply(
        layer->image32, document->layerCopy32,
        [&](CImageTile<CImage32>& copy) {
            return drawGradientWithTable(copy, target.mask, target.region, ofsx, ofsy, target.param,
                                         state_.redudState->gradientTable, progress);
        },
        [&] { state_.undo->pushRegion32(layer->image32, target.region, target.index, "Gradation2"); });
    if (drawn) {
        document->setModified();
        state_.view->notifyLayerChanged(*layer, target.region);
    }
    endWaitCursor();
}

} // namespace tolv
