#include "engine/document/manga_layer.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/image/stretch_rows.h"
#include "engine/page/manga_settings.h"
#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

namespace {

// Redraws the target pixels whose area-average footprints in source meet the rectangle of
// source pixels; the footprints of the others do not hold a changed pixel.
template <class Target, class Source>
void layerThumbnailFrom(Target& target, const Source& source, const TRect& rect)
{
    if (source.width() <= 0 || source.height() <= 0 || target.width <= 0 || target.height <= 0 || rect.w <= 0
        || rect.h <= 0)
        return;
    const int64_t stepX = TStretchPlan::stepOf(source.width(), target.width);
    const int64_t stepY = TStretchPlan::stepOf(source.height(), target.height);
    if (stepX <= 0 || stepY <= 0) {
        target.stretchRectFrom(source, 0, 0, target.width, target.height, stretchAreaAverage, nullptr);
        return;
    }
    int64_t x0 = 0;
    int64_t x1 = 0;
    int64_t y0 = 0;
    int64_t y1 = 0;
    TStretchPlan::spanMeeting(stepX, rect.x, int64_t(rect.x) + rect.w, x0, x1);
    TStretchPlan::spanMeeting(stepY, rect.y, int64_t(rect.y) + rect.h, y0, y1);
    x1 = std::min<int64_t>(x1, target.width);
    y1 = std::min<int64_t>(y1, target.height);
    if (x0 < x1 && y0 < y1)
        target.stretchRectFrom(source, int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0), stretchAreaAverage,
                               nullptr);
}

// Level 2 when the target is narrower than it, else level 0.
template <class Target, class Base, class Level>
void layerThumbnailFromPyramid(Target& target, const Base& base, const Level* level2, const TRect& rect)
{
    if (level2 && target.width < level2->width())
        layerThumbnailFrom(target, *level2, pyramidLevelRect(rect, 2));
    else
        layerThumbnailFrom(target, base, rect);
}

} // namespace

void CMangaLayer::rebuildPyramid()
{
    if (CMipmapTile* pyramid = pyramidToRebuild32())
        pyramid->rebuildLevels();
    rebuildPyramidAfterLevels32();
}

CMipmapTile* CMangaLayer::pyramidToRebuild32()
{
    return kind == kind32 || kind == kindText ? &pyramid32 : nullptr;
}

void CMangaLayer::rebuildPyramidAfterLevels32()
{
    pyramidOwed = 0;
    // Only vector layers have a preview, and they have no 32-bit levels: it is the same whether
    // those levels were made before it or after.
    refreshVectorPreview();
    switch (kind) {
    case kind32:
    case kindText:
        collapseLevels32(pyramid32, TRect(0, 0, image32.width(), image32.height()));
        owedLevels32.clear();
        break;
    case kind8:
        pyramid8.rebuildLevels();
        collapseLevels8(pyramid8, TRect(0, 0, image8.width(), image8.height()));
        break;
    case kind1:
        pyramid1.rebuildLevels();
        collapseLevels8(pyramid1, TRect(0, 0, image1.width(), image1.height()));
        break;
    default:
        break;
    }
    // The halftone dots and the edge effect are read from the levels just made.
    if (kind == kind8)
        refreshHalftone();
    if (hasImage32())
        updateEdgeEffect(nullptr);
    updateThumbnail();
}

void CMangaLayer::updatePyramidRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const TRect rect = refreshDerivedRect(TRect(x, y, w, h), false);
    if (!pyramidOwed)
        drawThumbnailRect(thumbnail, thumbnailMask, rect.x, rect.y, rect.w, rect.h);
}

TRect CMangaLayer::updateStrokeRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return refreshDerivedRect(TRect(x, y, w, h), true);
}

TRect CMangaLayer::refreshDerivedRect(const TRect& changed, bool oweLevels32)
{
    // The levels are refreshed under the changed pixels only: a stroke segment touches a sliver
    // of its tiles, and the reduction of the rest is already current. The tiles the rectangle
    // meets are then folded where uniform, which gives the same tiles and fills as refreshing
    // them whole. The rectangle returned (for the thumbnail and the halftone dots) stays widened
    // to whole tiles.
    refreshVectorPreview();
    const int32_t x = changed.x;
    const int32_t y = changed.y;
    const int32_t w = changed.w;
    const int32_t h = changed.h;
    TRect rect = changed;
    rect.alignOut(tileSide);
    switch (kind) {
    case kind32:
        if (pyramidOwed) {
            // The owed rebuild covers these pixels too.
        } else if (oweLevels32) {
            TRect owed;
            intersectRect(owed, changed, TRect(0, 0, image32.width(), image32.height()));
            owedLevels32.add(owed);
        } else {
            if (pyramid32.updateRect(x, y, w, h))
                collapseLevels32(pyramid32, changed);
            owedLevels32.dropInside(changed);
        }
        {
            // A change moves the edge on both sides of it: the tint reaches the spread plus one
            // pixel beyond the changed pixels.
            TRect edgeRect = changed;
            const int32_t reach = std::clamp(attributes.wcEdgePx, 1, 10) + 1;
            edgeRect.inflate(reach, reach);
            updateEdgeEffect(&edgeRect);
        }
        break;
    case kind8:
        if (pyramid8.updateRect(x, y, w, h))
            collapseLevels8(pyramid8, changed);
        updateHalftoneRect(rect);
        break;
    case kind1:
        if (!pyramidOwed && reduceLevels1(pyramid1, changed, CImagePyramid<CImage1>::levelCount - 1))
            collapseLevels8(pyramid1, changed);
        break;
    default:
        // Text layers are rebuilt whole; the other kinds have no pyramid.
        break;
    }
    return rect;
}

void CMangaLayer::updateLevelsRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (pyramidOwed)
        return;
    switch (kind) {
    case kind32:
    case kindText:
        pyramid32.updateRect(x, y, w, h);
        owedLevels32.dropInside(TRect(x, y, w, h));
        break;
    case kind8:
        pyramid8.updateRect(x, y, w, h);
        break;
    case kind1:
        reduceLevels1(pyramid1, TRect(x, y, w, h), CImagePyramid<CImage1>::levelCount - 1);
        break;
    default:
        break;
    }
}

void CMangaLayer::clearDerived()
{
    clearVectorPreview();
    switch (kind) {
    case kind32:
    case kindText:
        pyramid32.clearLevels();
        owedLevels32.clear();
        break;
    case kind8:
        pyramid8.clearLevels();
        break;
    case kind1:
        pyramid1.clearLevels();
        break;
    default:
        break;
    }
    if (attributes.effect > 0) {
        edgeMask.clear();
        edgeMaskWork.clear();
        edgeImage.clear();
        edgePyramid.clearLevels();
    }
    clearThumbnail();
}

void CMangaLayer::resizeThumbnail()
{
    int32_t w = 1;
    int32_t h = 1;
    if (kind != kind64) {
        const int32_t side = document && document->settings ? document->settings->getThumbnailSize()
                                                            : TMangaSettings::defaultThumbnailSize;
        TRect fitted;
        fitAspect(side, side, getWidth(), getHeight(), fitted);
        w = fitted.w;
        h = fitted.h;
    }
    // A new size comes with undefined pixels; the panel may show them before the next draw.
    if (w != thumbnail.width || h != thumbnail.height || w != thumbnailMask.width || h != thumbnailMask.height) {
        thumbnail.resize(w, h);
        thumbnailMask.resize(w, h);
        clearThumbnail();
    }
}

void CMangaLayer::drawThumbnail(CImage32& target, CImage8& maskTarget) const
{
    if (kind == kindVector)
        target.stretchRectFrom(vectorPreview, 0, 0, target.width, target.height, 1, nullptr);
    else
        drawThumbnailRect(target, maskTarget, 0, 0, getWidth(), getHeight());
}

void CMangaLayer::drawThumbnailRect(CImage32& target, CImage8& maskTarget, int32_t x, int32_t y, int32_t w,
                                    int32_t h) const
{
    const TRect rect(x, y, w, h);
    switch (kind) {
    case kindText:
        layerThumbnailFrom(target, image32, rect);
        break;
    case kind32:
        layerThumbnailFromPyramid(target, image32, pyramid32.levelAt(2), rect);
        break;
    case kind8:
        layerThumbnailFromPyramid(maskTarget, image8, pyramid8.levelAt(2), rect);
        break;
    case kind1:
        layerThumbnailFromPyramid(maskTarget, image1, pyramid1.levelAt(2), rect);
        break;
    default:
        break;
    }
}

void CMangaLayer::refreshVectorPreview()
{
    if (kind != kindVector)
        return;
    clearVectorPreview();
    renderVectorPreview(vectorPreview);
    thumbnail.stretchRectFrom(vectorPreview, 0, 0, thumbnail.width, thumbnail.height, 1, nullptr);
}

void CMangaLayer::clearThumbnail()
{
    thumbnail.fill(0);
    thumbnailMask.fill(0);
}

void CMangaLayer::clearVectorPreview()
{
    vectorPreview.fill(0);
}

} // namespace tolv
