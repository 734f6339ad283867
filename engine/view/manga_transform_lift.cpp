#include "engine/view/manga_transform.h"

#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"

namespace tolv {

namespace {

// The layer's pixels under r (layer coordinates) move into the floating image and the saved copy,
// both r's size, and leave the layer empty there.
template <class Image>
bool transformLiftPixels(Image& layerImage, Image& floating, Image& saved, const TRect& r)
{
    if (!floating.resize(r.w, r.h) || !saved.resize(r.w, r.h))
        return false;
    floating.copyRect(0, 0, layerImage, r.x, r.y, r.w, r.h);
    saved.copyRect(0, 0, layerImage, r.x, r.y, r.w, r.h);
    layerImage.fillRect(r.x, r.y, r.w, r.h, typename Image::Pixel(0));
    return true;
}

} // namespace

bool CMangaTransform::isChanged() const
{
    if (mode != modeNormal)
        return true;
    return translateX != 0.0 || translateY != 0.0 || angle != 0.0 || scaleX != 1.0 || scaleY != 1.0 || flip != 0;
}

bool CMangaTransform::beginTransform(CMangaLayer& layer)
{
    if (!layer.isPixelKind())
        return false;
    TRect bounds = layer.getContentBounds();
    if (bounds.w <= 0 || bounds.h <= 0)
        return false;
    bounds.inflate(1, 1);
    finish();
    bool lifted = false;
    if (layer.kind == CMangaLayer::kind32)
        lifted = transformLiftPixels(layer.image32, image32, saved32, bounds) && pyramid32.rebuildLevels();
    else if (layer.kind == CMangaLayer::kind8)
        lifted = transformLiftPixels(layer.image8, image8, saved8, bounds) && pyramid8.rebuildLevels();
    else
        lifted = transformLiftPixels(layer.image1, image1, saved1, bounds) && pyramid1.rebuildLevels();
    if (!lifted) {
        restoreOriginalRect(layer, bounds);
        finish();
        return false;
    }
    layer.updatePyramidRect(bounds.x, bounds.y, bounds.w, bounds.h);
    layerX = bounds.x;
    layerY = bounds.y;
    x = bounds.x + layer.attributes.ofsx;
    y = bounds.y + layer.attributes.ofsy;
    w = bounds.w;
    h = bounds.h;
    mode = modeNormal;
    translateX = translateY = angle = 0.0;
    scaleX = scaleY = 1.0;
    flip = 0;
    active = 1;
    return true;
}

void CMangaTransform::restoreOriginal(CMangaLayer& layer)
{
    restoreOriginalRect(layer, TRect(layerX, layerY, w, h));
}

void CMangaTransform::restoreOriginalRect(CMangaLayer& layer, const TRect& r)
{
    bool restored = false;
    if (layer.kind == CMangaLayer::kind32 && saved32.width() == r.w && saved32.height() == r.h)
        restored = layer.image32.copyRect(r.x, r.y, saved32, 0, 0, r.w, r.h);
    else if (layer.kind == CMangaLayer::kind8 && saved8.width() == r.w && saved8.height() == r.h)
        restored = layer.image8.copyRect(r.x, r.y, saved8, 0, 0, r.w, r.h);
    else if (layer.kind == CMangaLayer::kind1 && saved1.width() == r.w && saved1.height() == r.h)
        restored = layer.image1.copyRect(r.x, r.y, saved1, 0, 0, r.w, r.h);
    if (restored)
        layer.updatePyramidRect(r.x, r.y, r.w, r.h);
}

void CMangaTransform::finish()
{
    image32.freeAll();
    image8.freeAll();
    image1.freeAll();
    // The levels shrink with their empty base; they stay for the next lift.
    pyramid32.resetLevels();
    pyramid8.resetLevels();
    pyramid1.resetLevels();
    saved32.freeAll();
    saved8.freeAll();
    saved1.freeAll();
    active = 0;
    moving = 0;
}

} // namespace tolv
