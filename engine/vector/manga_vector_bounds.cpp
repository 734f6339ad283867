/*
 * Measures an object in document pixels, either as the displayed size of one repeat or as a
 * bounding box. Image sizes are scaled by the document's resolution over the object's own and by
 * the zoom; getBounds also multiplies them by the repeat counts. Path kinds are measured from
 * their points.
 */
#include "engine/vector/manga_vector.h"

#include <cmath>

namespace tolv {

namespace {

// The union of the 1 x 1 pixels at the truncated positions; false for an empty list.
template <class List>
bool vectorPointUnion(const List& list, TRect& out)
{
    if (list.empty())
        return false;
    int32_t x0 = int32_t(list.front().x);
    int32_t y0 = int32_t(list.front().y);
    int32_t x1 = x0;
    int32_t y1 = y0;
    for (const auto& p : list) {
        const int32_t x = int32_t(p.x);
        const int32_t y = int32_t(p.y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // The + 1 counts the last pixel: x values 10.2 and 19.9 truncate to 10 and 19, giving x 10 and
    // width 10.
    out = TRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return true;
}

double vectorResolutionRatio(const CMangaVector& object)
{
    const double documentDpi = object.document ? double(object.document->pageDpi()) : double(IVectorPage::defaultDpi);
    // With a dpi of 0 the pixels map one to one; a 300 dpi image in a 600 dpi document gives 2.
    return object.prop.dpi != 0 ? documentDpi / object.prop.dpi : 1.0;
}

} // namespace

double CMangaVector::displayedWidth() const
{
    return prop.kind == kindImage ? rect.w * vectorResolutionRatio(*this) * prop.zoomX : double(rect.w);
}

double CMangaVector::displayedHeight() const
{
    return prop.kind == kindImage ? rect.h * vectorResolutionRatio(*this) * prop.zoomY : double(rect.h);
}

TRect CMangaVector::getBounds() const
{
    TRect bounds(0, 0, 0, 0);
    switch (prop.kind) {
    case kindPolygon:
        if (vectorPointUnion(points, bounds) && prop.round) {
            // A smoothed polygon grows by an eighth per side in whole pixels: width 80 becomes
            // 100, a width below 8 stays.
            const int32_t gx = bounds.w / 8;
            const int32_t gy = bounds.h / 8;
            bounds = TRect(bounds.x - gx, bounds.y - gy, bounds.w + 2 * gx, bounds.h + 2 * gy);
        }
        break;
    case kindLine:
    case kindStroke: {
        const bool any =
            prop.kind == kindLine ? vectorPointUnion(points, bounds) : vectorPointUnion(strokePoints, bounds);
        if (any) {
            const int32_t g = prop.lineWidth;
            bounds = TRect(bounds.x - g, bounds.y - g, bounds.w + 2 * g, bounds.h + 2 * g);
        }
        break;
    }
    case kindFramePolygon:
        vectorPointUnion(points, bounds);
        break;
    case kindImage: {
        const double r = vectorResolutionRatio(*this);
        bounds = TRect(rect.x, rect.y, int32_t(r * prop.zoomX * prop.repeatX * rect.w),
                       int32_t(r * prop.zoomY * prop.repeatY * rect.h));
        break;
    }
    case kindFrameSet:
        if (document)
            bounds = TRect(0, 0, document->pageWidth(), document->pageHeight());
        break;
    default:
        if (hasRect())
            bounds = rect;
        break;
    }
    // The size is still 0 here for an empty point list, a frame set without a document, or an
    // image scaled down to less than a pixel.
    if (bounds.w == 0)
        bounds.w = 1;
    if (bounds.h == 0)
        bounds.h = 1;
    return bounds;
}

} // namespace tolv
