/*
 * Moves, turns and scales a vector object and draws its preview. Path kinds take their geometry
 * from the point list and the others from the box, which decides how the centre is found and
 * whether rotate does anything. renderThumbnail draws at the thumbnail's present size, so
 * updateThumbnailSize has to come first.
 */
#include "engine/document/manga_vector.h"

#include <algorithm>
#include <cmath>

#include "engine/document/manga_document.h"

namespace tolv {

bool CMangaVector::isPathKind() const
{
    return prop.kind == kindPolygon || prop.kind == kindFramePolygon || prop.kind == kindStroke
        || prop.kind == kindLine;
}

void CMangaVector::moveBy(int32_t dx, int32_t dy)
{
    rect.x += dx;
    rect.y += dy;
    for (TPoint2& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

void CMangaVector::getCenter(double& x, double& y) const
{
    // The centre of the bounds, not the mean of the points: x values 0, 0 and 30 give 15. A path
    // without points falls back to its box.
    if (isPathKind() && !points.empty()) {
        double x0 = points.front().x;
        double x1 = x0;
        double y0 = points.front().y;
        double y1 = y0;
        for (const TPoint2& p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        x = (x0 + x1) / 2;
        y = (y0 + y1) / 2;
        return;
    }
    x = rect.x + rect.w / 2.0;
    y = rect.y + rect.h / 2.0;
}

void CMangaVector::rotate(double angle, double cx, double cy)
{
    if (!isPathKind())
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (TPoint2& p : points) {
        // Both offsets are taken before p is written, since each new coordinate needs both old
        // ones.
        const double dx = p.x - cx;
        const double dy = p.y - cy;
        p.x = cx + dx * c - dy * s;
        p.y = cy + dx * s + dy * c;
    }
}

void CMangaVector::scale(double sx, double sy, bool scaleWidth)
{
    rect.x = int32_t(std::lround(rect.x * sx));
    rect.y = int32_t(std::lround(rect.y * sy));
    rect.w = int32_t(std::lround(rect.w * sx));
    rect.h = int32_t(std::lround(rect.h * sy));
    for (TPoint2& p : points) {
        p.x *= sx;
        p.y *= sy;
    }
    if (scaleWidth)
        prop.lineWidth = std::max(1, int32_t(std::lround(prop.lineWidth * (sx + sy) / 2)));
}

void CMangaVector::updateThumbnailSize()
{
    if (thumbnail.width != thumbnailSide || thumbnail.height != thumbnailSide)
        thumbnail.resize(thumbnailSide, thumbnailSide);
}

void CMangaVector::renderThumbnail()
{
    thumbnail.fill(0);
    // Besides leaving a cleared preview, this guards the divisions below against a zero size.
    if (!document || document->width <= 0 || document->height <= 0)
        return;
    TVectorImageParam param;
    param.scaleX = double(thumbnail.width) / document->width;
    param.scaleY = double(thumbnail.height) / document->height;
    renderToImage(*this, thumbnail, param);
}

} // namespace tolv
