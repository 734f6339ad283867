#include <cmath>

#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/history/manga_undo.h"
#include "engine/pixel/paste_op.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr uint32_t transformLayerFlags = 0x123;

// The transform moves the lifted pixels by whole pixels and nothing else.
bool transformIsWholePixelMove(const CMangaTransform& t)
{
    if (!t.isNormalMode() || t.getFlip() || t.angle != 0.0 || t.scaleX != 1.0 || t.scaleY != 1.0)
        return false;
    double dx = 0.0;
    double dy = 0.0;
    t.getTranslation(dx, dy);
    return dx == std::floor(dx) && dy == std::floor(dy);
}

// A selection shapes what was lifted; erasing and writing through its mask is not here yet.
bool transformHasSelection(const CMangaDocument& document)
{
    const CMangaSelection* selection = document.activeSelectionMask();
    return selection && selection->mask.hasTiles();
}

// The lifted rectangle cleared in the layer, then the floating pixels laid over it at their new place.
template <class Image>
void transformWritePixels(Image& layerImage, Image& floating, int32_t x, int32_t y, int32_t w, int32_t h,
                          int32_t dx, int32_t dy, int32_t op)
{
    layerImage.fillRect(x, y, w, h, typename Image::Pixel(0));
    typename Image::Params param;
    param.op = op;
    param.opacity = 255;
    layerImage.blendRect(param, x + dx, y + dy, floating, 0, 0, w, h);
}

} // namespace

// A whole-pixel move samples nothing, so the interpolation plays no part yet.
uint32_t CMangaEvent::transformLayer(int32_t)
{
    CMangaDocument* document = getDocument();
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || !view || !undo || !view->floatingTransform.isActive())
        return 0;
    CMangaTransform& t = view->floatingTransform;
    if (!layer->attributes.visible || layer->attributes.locked)
        return 0;
    if (t.isChanged() && layer->isPixelKind() && (!transformIsWholePixelMove(t) || transformHasSelection(*document)))
        return 0;
    t.restoreOriginal(layer);
    if (!t.isChanged()) {
        t.clear();
        return 0;
    }
    if (layer->isPixelKind()) {
        undo->pushLayerImage(*layer, document->getActiveIndex(), "Layer Transform");
        double dx = 0.0;
        double dy = 0.0;
        t.getTranslation(dx, dy);
        const int32_t mx = int32_t(dx);
        const int32_t my = int32_t(dy);
        const int32_t lx = int32_t(t.moveOriginX);
        const int32_t ly = int32_t(t.moveOriginY);
        if (layer->kind == CMangaLayer::kind32)
            transformWritePixels(layer->image32, t.image32, lx, ly, t.w, t.h, mx, my, PASTE_NORMAL_ALPHA);
        else if (layer->kind == CMangaLayer::kind8)
            transformWritePixels(layer->image8, t.image8, lx, ly, t.w, t.h, mx, my, PASTE_OR);
        else
            transformWritePixels(layer->image1, t.image1, lx, ly, t.w, t.h, mx, my, PASTE_OR);
        layer->moveContent(0, 0);
        document->setModified();
    }
    view->notifyLayerReplaced(*layer);
    t.clear();
    return transformLayerFlags;
}

} // namespace tolv
