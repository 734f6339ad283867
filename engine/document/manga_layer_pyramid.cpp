#include "engine/document/manga_layer.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/document/manga_settings.h"
#include "engine/image/pyramid_levels.h"

namespace tolv {

void CMangaLayer::rebuildPyramid()
{
    switch (kind) {
    case kind32:
    case kindText:
        pyramid32.rebuildLevels();
        collapseLevels32(pyramid32, TRect(0, 0, image32.width(), image32.height()));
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
}

void CMangaLayer::updatePyramidRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Whole tiles: the levels' tiles then change whole blocks at a time.
    TRect rect(x, y, w, h);
    rect.alignOut(tileSide);
    switch (kind) {
    case kind32:
        if (pyramid32.updateRect(rect.x, rect.y, rect.w, rect.h))
            collapseLevels32(pyramid32, rect);
        {
            // A change moves the edge on both sides of it: the tint reaches the spread plus one
            // pixel beyond the changed pixels.
            TRect edgeRect(x, y, w, h);
            const int32_t reach = std::clamp(attributes.wcEdgePx, 1, 10) + 1;
            edgeRect.inflate(reach, reach);
            updateEdgeEffect(&edgeRect);
        }
        break;
    case kind8:
        if (pyramid8.updateRect(rect.x, rect.y, rect.w, rect.h))
            collapseLevels8(pyramid8, rect);
        updateHalftoneRect(rect);
        break;
    case kind1:
        if (reduceLevels1(pyramid1, rect, CImagePyramid<CImage1>::levelCount - 1))
            collapseLevels8(pyramid1, rect);
        break;
    default:
        // Text layers are rebuilt whole; the other kinds have no pyramid.
        break;
    }
}

void CMangaLayer::updateLevelsRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    switch (kind) {
    case kind32:
    case kindText:
        pyramid32.updateRect(x, y, w, h);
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
    thumbnail.resize(w, h);
    thumbnailMask.resize(w, h);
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
