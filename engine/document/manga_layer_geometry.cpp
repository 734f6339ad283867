#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/base/numeric.h"
#include "engine/base/thread_count.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tileops/image_tile_rotate.h"
#include "engine/tileops/image_tile_stretch.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

// Calls f with the image of a pixel layer's kind; nothing for other kinds.
template <class F>
void layerWithKindImage(CMangaLayer& layer, F f)
{
    switch (layer.kind) {
    case CMangaLayer::kind32:
        f(layer.image32);
        break;
    case CMangaLayer::kind8:
        f(layer.image8);
        break;
    case CMangaLayer::kind1:
        f(layer.image1);
        break;
    default:
        break;
    }
}

// The canvas of the layer's document; a layer without one stands for its own canvas.
void layerCanvasSize(const CMangaLayer& layer, int32_t& w, int32_t& h)
{
    if (layer.document) {
        w = layer.document->width;
        h = layer.document->height;
    } else {
        w = layer.nominalWidth;
        h = layer.nominalHeight;
    }
}

// One axis of a move: content of the given extent at canvas position pos. Gives the new offset
// (on the tile grid, at most 0), where the content starts in the new image, and the new image
// extent, which covers the canvas and the content.
int32_t layerPlaceAxis(int32_t pos, int32_t extent, int32_t canvas, int32_t& offset, int32_t& at)
{
    if (pos >= 0) {
        offset = 0;
        at = pos;
        return std::max(canvas, pos + extent);
    }
    offset = floorToMultiple(pos, tileSide);
    at = pos - offset;
    if (at + extent + pos < canvas)
        return canvas - offset;
    return std::max(extent, canvas) - offset;
}

// The image's pixels as they are, in a temporary image of the same depth; false when it could
// not be made. The tiles are shared, not copied: the callers resize the image next, which gives it
// a grid of its own, so the temporary image is the only holder left of the old pixels.
template <class Image>
bool layerCopyOf(Image& copy, const Image& image)
{
    return copy.shareFrom(image);
}

template <class Image>
void layerStretchInto(Image& image, const Image& source, const TRect& rect, ProgressCallback progress)
{
    if constexpr (Image::isDepth1) {
        stretchSourceRect(image, source, rect.x, rect.y, rect.w, rect.h, 1, progress);
    } else {
        if (isMultiThreadEnabled())
            stretchSourceRectParallel(image, source, rect.x, rect.y, rect.w, rect.h, 1, progress);
        else
            stretchSourceRect(image, source, rect.x, rect.y, rect.w, rect.h, 1, progress);
    }
}

bool layerIsExactTurn(double angle)
{
    constexpr double pi = std::numbers::pi;
    return angle == pi / 2 || angle == -pi / 2 || angle == pi || angle == -pi;
}

} // namespace

void CMangaLayer::resizeImages(int32_t width, int32_t height)
{
    nominalWidth = width;
    nominalHeight = height;
    image32.resize(width, height);
    pyramid32.resetLevels();
    image8.resize(width, height);
    pyramid8.resetLevels();
    image1.resize(width, height);
    pyramid1.resetLevels();
    resizeEdgeImages();
}

bool CMangaLayer::setSize(int32_t width, int32_t height)
{
    resizeImages(width, height);
    materials.resizeImage(width, height);
    return getWidth() == width && getHeight() == height;
}

void CMangaLayer::resizeEdgeImages()
{
    edgeMask.resize(nominalWidth, nominalHeight);
    edgeMaskWork.resize(nominalWidth, nominalHeight);
    edgeImage.resize(nominalWidth, nominalHeight);
    edgePyramid.resetLevels();
}

void CMangaLayer::applySize(int32_t width, int32_t height)
{
    if (kind == kindFolder)
        layerCanvasSize(*this, width, height);
    nominalWidth = width;
    nominalHeight = height;
    resizeEdgeImages();
    switch (kind) {
    case kind32:
        pyramid32.resetLevels();
        break;
    case kind8:
        pyramid8.resetLevels();
        rebuildHalftone(true);
        break;
    case kind1:
        pyramid1.resetLevels();
        break;
    default:
        break;
    }
    resizeThumbnail();
    rebuildPyramid();
}

void CMangaLayer::normalizeToCanvas(int32_t canvasWidth, int32_t canvasHeight)
{
    if (getWidth() == canvasWidth && getHeight() == canvasHeight && attributes.ofsx == 0 && attributes.ofsy == 0)
        return;
    moveContent(0, 0);
    // A pixel layer has just been rebuilt by the move.
    if (!isPixelKind())
        rebuildPyramid();
}

void CMangaLayer::moveContent(int32_t dx, int32_t dy)
{
    if (kind == kindText) {
        tofsx += dx;
        tofsy += dy;
        return;
    }
    int32_t canvasW = 0;
    int32_t canvasH = 0;
    layerCanvasSize(*this, canvasW, canvasH);
    layerWithKindImage(*this, [&](auto& image) {
        const TRect bounds = image.getContentBounds();
        if (bounds.w <= 0 || bounds.h <= 0) {
            resizeImages(canvasW, canvasH);
            attributes.ofsx = 0;
            attributes.ofsy = 0;
        } else {
            std::remove_reference_t<decltype(image)> content;
            if (!content.resize(bounds.w, bounds.h))
                return;
            content.copyRect(0, 0, image, bounds.x, bounds.y, bounds.w, bounds.h);
            int32_t u = 0;
            int32_t v = 0;
            int32_t cx = 0;
            int32_t cy = 0;
            const int32_t w = layerPlaceAxis(attributes.ofsx + bounds.x + dx, bounds.w, canvasW, u, cx);
            const int32_t h = layerPlaceAxis(attributes.ofsy + bounds.y + dy, bounds.h, canvasH, v, cy);
            resizeImages(w, h);
            // A size the image could not take leaves it as it was, content and offset alike.
            if (image.width() != w || image.height() != h)
                return;
            image.copyRect(cx, cy, content, 0, 0, bounds.w, bounds.h);
            image.collapseUniformTiles();
            attributes.ofsx = u;
            attributes.ofsy = v;
        }
        resizeThumbnail();
        rebuildPyramid();
    });
}

void CMangaLayer::resizeCanvas(int32_t x, int32_t y, int32_t w, int32_t h, bool crop)
{
    if (crop) {
        layerWithKindImage(*this, [&](auto& image) {
            std::remove_reference_t<decltype(image)> old;
            if (!layerCopyOf(old, image))
                return;
            resizeImages(w, h);
            if (image.width() != w || image.height() != h)
                return;
            image.copyRect(attributes.ofsx - x, attributes.ofsy - y, old, 0, 0, old.width(), old.height());
            image.collapseUniformTiles();
            attributes.ofsx = 0;
            attributes.ofsy = 0;
        });
    } else {
        if (isPixelKind())
            moveContent(-x, -y);
    }
    if (kind == kindText) {
        tofsx -= x;
        tofsy -= y;
    }
    for (int32_t i = 0; i < vectors.count(); ++i) {
        if (CMangaVector* object = vectors.at(i)) {
            object->moveBy(-x, -y);
            object->updateThumbnailSize();
            object->renderThumbnail();
        }
    }
    materials.offsetAll(-x, -y, w, h);
    if (crop)
        applySize(w, h);
    else
        applySize(getWidth(), getHeight());
    setModified();
}

void CMangaLayer::resample(double sx, double sy, ProgressCallback progress)
{
    layerWithKindImage(*this, [&](auto& image) {
        std::remove_reference_t<decltype(image)> old;
        if (!layerCopyOf(old, image))
            return;
        const auto w = int32_t(std::lround(sx * old.width()));
        const auto h = int32_t(std::lround(sy * old.height()));
        resizeImages(w, h);
        const TRect source = old.getTileBounds();
        if (!source.isNull())
            layerStretchInto(image, old, source, progress);
        image.collapseUniformTiles();
        attributes.ofsx = int32_t(sx * attributes.ofsx);
        attributes.ofsy = int32_t(sy * attributes.ofsy);
    });
    if (kind == kindText) {
        tofsx = int32_t(sx * tofsx);
        tofsy = int32_t(sy * tofsy);
    }
    for (int32_t i = 0; i < vectors.count(); ++i)
        if (CMangaVector* object = vectors.at(i))
            object->scale(sx, sy, false);
    materials.scaleAll(sx, sy);
    applySize(getWidth(), getHeight());
    setModified();
}

void CMangaLayer::rotate(double angle, int32_t quality, ProgressCallback progress)
{
    if (kind == kindVector)
        return;
    if (layerIsExactTurn(angle))
        quality = 0;
    const int32_t width = getWidth();
    const int32_t height = getHeight();
    double rw = 0.0;
    double rh = 0.0;
    TRect(0, 0, width, height).rotatedSize(angle, rw, rh);
    rw += 4.0;
    rh += 4.0;
    layerWithKindImage(*this, [&](auto& image) {
        std::remove_reference_t<decltype(image)> old;
        if (!layerCopyOf(old, image))
            return;
        resizeImages(int32_t(rw), int32_t(rh));
        if (image.width() != int32_t(rw) || image.height() != int32_t(rh))
            return;
        const double factors[2] = {1.0, 1.0};
        rotateFrom(image, old, angle, 1.0, uint8_t(quality), factors, old.width() / 2, old.height() / 2, progress);
        image.collapseUniformTiles();
    });
    attributes.ofsx -= int32_t((rw - width) / 2);
    attributes.ofsy -= int32_t((rh - height) / 2);
    materials.resizeImage(int32_t(rw), int32_t(rh));
    materials.render();
    moveContent(0, 0);
    applySize(int32_t(rw), int32_t(rh));
}

} // namespace tolv
