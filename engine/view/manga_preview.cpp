#include "engine/view/manga_preview.h"

#include <algorithm>
#include <climits>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/selection/manga_selection.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

CMangaLayer* previewActiveLayer(const CMangaView* view)
{
    return view && view->document ? view->document->getActiveLayer() : nullptr;
}

// The source's pixels under the rectangle, in place of the target's there (an empty target takes
// them as they are).
void copyPreviewRect(CImageTile<CImage32>& target, CImageTile<CImage32>& source, const TRect& r)
{
    TLayerBlend copy;
    copy.op = PASTE_OR;
    blendTileRect32(copy, target, r.x, r.y, source, r.x, r.y, r.w, r.h);
}

template <class Tile>
void copyPreviewRect(CImageTile<Tile>& target, CImageTile<Tile>& source, const TRect& r)
{
    TBlendParam copy;
    copy.op = PASTE_OR;
    target.blendRect(copy, r.x, r.y, source, r.x, r.y, r.w, r.h);
}

// The captured rectangle of a level's pixels at full size, cut to the layer's image.
TRect fullSizeOfCaptured(const TRect& capturedRect, int32_t level, int32_t width, int32_t height)
{
    const int64_t f = int64_t(1) << level;
    const auto at = [f](int32_t v) { return int32_t(std::clamp<int64_t>(v * f, INT32_MIN, INT32_MAX)); };
    TRect full(at(capturedRect.x), at(capturedRect.y), at(capturedRect.w), at(capturedRect.h));
    full.clipToSize(width, height);
    return full;
}

// copyAtFullSize on the layer's image of one depth: base's pixels under area into work, of base's size
// (all of base shared when area is the whole image).
template <class Tile>
bool copyFullSize(CImageTile<Tile>& base, const TRect& area, CImageTile<Tile>& work)
{
    if (area.w <= 0 || area.h <= 0)
        return false;
    if (area.x == 0 && area.y == 0 && area.w == base.width() && area.h == base.height())
        return work.shareFrom(base);
    if (!work.resize(base.width(), base.height()))
        return false;
    copyPreviewRect(work, base, area);
    return true;
}

// reduceFullSize on an image of one depth: work's pixels under the captured rectangle reduced to the
// level by the rule of the layer's levels of that depth, into target.
template <class Tile>
bool reduceToCapture(CImageTile<Tile>& work, const TRect& capturedRect, int32_t level,
                     typename CImagePyramid<Tile>::Level& target)
{
    const TRect full = fullSizeOfCaptured(capturedRect, level, work.width(), work.height());
    if (full.w <= 0 || full.h <= 0)
        return false;
    // The work image's own pyramid reduces it by the rule of the layer's levels of that depth.
    CImagePyramid<Tile> pyramid(&work);
    if (!pyramid.resetLevels() || !pyramid.updateRectLevels(full.x, full.y, full.w, full.h, level))
        return false;
    auto* reduced = pyramid.levelAt(level);
    if (!reduced)
        return false;
    target.clear();
    if (!target.resize(reduced->width(), reduced->height()))
        return false;
    copyPreviewRect(target, *reduced, capturedRect);
    return true;
}

} // namespace

TRect CMangaPreview::getSourceRect()
{
    const TViewLevel lv = view->transform.levelForZoom();
    const double s = lv.scale;
    scale = s;
    selectionImage = nullptr;
    const TRect v = view->getVisibleRect();
    int32_t ox = 0;
    int32_t oy = 0;
    if (const CMangaLayer* layer = previewActiveLayer(view)) {
        ox = layer->attributes.ofsx;
        oy = layer->attributes.ofsy;
    }
    if (view->document && lv.level >= 0) {
        if (CMangaSelection* sel = view->document->activeSelectionMask())
            selectionImage = lv.level == 0 ? &sel->mask : sel->pyramid.levelAt(lv.level);
    }
    // Width and height get 128 document pixels more so that filters reaching past the visible
    // edge still have pixels to read; the corner stays.
    return TRect(int32_t((v.x - ox) * s), int32_t((v.y - oy) * s), int32_t((v.w + 128) * s), int32_t((v.h + 128) * s));
}

void CMangaPreview::getLayerOffsetAtLevel(int32_t& outX, int32_t& outY) const
{
    const double s = view->transform.levelForZoom().scale;
    outX = 0;
    outY = 0;
    if (const CMangaLayer* layer = previewActiveLayer(view)) {
        outX = int32_t(layer->attributes.ofsx * s);
        outY = int32_t(layer->attributes.ofsy * s);
    }
}

void CMangaPreview::capture(int32_t margin)
{
    captured = 1;
    TRect r = getSourceRect();
    r.inflate(margin, margin);
    CMangaLayer* layer = previewActiveLayer(view);
    if (!layer)
        return;
    const TViewLevel lv = view->transform.levelForZoom();
    const int32_t level = lv.level < 0 ? 0 : lv.level;
    capturedRect = r;
    capturedLevel = level;
    layer->settleStrokeLevels(level);
    auto copy8 = [&](CImageTile<CImage8>* source) {
        if (!source || !image8.resize(source->width(), source->height()))
            return;
        TBlendParam param;
        param.op = PASTE_OR;
        image8.blendRect(param, r.x, r.y, *source, r.x, r.y, r.w, r.h);
    };
    switch (layer->kind) {
    case CMangaLayer::kind32:
        if (CImageTile<CImage32>* source = layer->getLevel32(level)) {
            if (!image32.resize(source->width(), source->height()))
                return;
            TLayerBlend blend;
            blend.op = PASTE_OR;
            blendTileRect32(blend, image32, r.x, r.y, *source, r.x, r.y, r.w, r.h);
        }
        break;
    case CMangaLayer::kind8:
        copy8(layer->pyramid8.levelAt(level));
        break;
    case CMangaLayer::kind1:
        if (view->transform.zoom > 0.5) {
            if (!image1.resize(layer->image1.width(), layer->image1.height()))
                return;
            TBlendParam param;
            param.op = PASTE_OR;
            image1.blendRect(param, r.x, r.y, layer->image1, r.x, r.y, r.w, r.h);
        } else {
            // The reduced levels of a 1-bit layer are 8-bit coverage.
            copy8(layer->pyramid1.levelAt(level));
        }
        break;
    default:
        break;
    }
}

bool CMangaPreview::copyAtFullSize(int32_t reach)
{
    CMangaLayer* layer = previewActiveLayer(view);
    const int32_t level = capturedLevel;
    fullSize32.clear();
    fullSize8.clear();
    fullSize1.clear();
    fullSizeRect = TRect();
    if (!captured || !layer || level <= 0 || level >= CMipmapTile::levelCount)
        return false;
    const auto copy = [&](auto& base, auto& work) {
        TRect area = fullSizeOfCaptured(capturedRect, level, base.width(), base.height());
        if (area.w <= 0 || area.h <= 0)
            return false;
        const int32_t grow = std::clamp(reach, 0, std::max(base.width(), base.height()));
        area.inflate(grow, grow);
        area.clipToSize(base.width(), base.height());
        fullSizeRect = area;
        return copyFullSize(base, area, work);
    };
    switch (layer->kind) {
    case CMangaLayer::kind32:
        return copy(layer->image32, fullSize32);
    case CMangaLayer::kind8:
        return copy(layer->image8, fullSize8);
    case CMangaLayer::kind1:
        return copy(layer->image1, fullSize1);
    default:
        return false;
    }
}

bool CMangaPreview::reduceFullSize(CImageTile<CImage32>& image)
{
    return captured && capturedLevel > 0 && reduceToCapture(image, capturedRect, capturedLevel, image32);
}

bool CMangaPreview::reduceFullSize(CImageTile<CImage8>& image)
{
    return captured && capturedLevel > 0 && reduceToCapture(image, capturedRect, capturedLevel, image8);
}

bool CMangaPreview::reduceFullSize(CImageTile<CImage1>& image)
{
    // The reduced levels of a 1-bit layer are 8-bit coverage, as the capture holds them.
    return captured && capturedLevel > 0 && reduceToCapture(image, capturedRect, capturedLevel, image8);
}

bool CMangaPreview::filterAtFullSize(const FullSizeFilter& filter, int32_t reach)
{
    if (!copyAtFullSize(reach))
        return false;
    filter(fullSize32, fullSize8, fullSize1);
    const CMangaLayer* layer = previewActiveLayer(view);
    const bool reduced = layer->kind == CMangaLayer::kind32 ? reduceFullSize(fullSize32)
        : layer->kind == CMangaLayer::kind8                 ? reduceFullSize(fullSize8)
                                                            : reduceFullSize(fullSize1);
    fullSize32.clear();
    fullSize8.clear();
    fullSize1.clear();
    return reduced;
}

void CMangaPreview::clear()
{
    captured = 0;
    image32.clear();
    image8.clear();
    image1.clear();
    fullSize32.clear();
    fullSize8.clear();
    fullSize1.clear();
    fullSizeRect = TRect();
}

void CMangaPreview::fillPreviewInfo(TPreviewInfo& info)
{
    info.rect = getSourceRect();
    info.selectionImage = selectionImage && selectionImage->hasTiles() ? selectionImage : nullptr;
    getLayerOffsetAtLevel(info.layerOffsetX, info.layerOffsetY);
}

} // namespace tolv
