/*
 * Moves, rotates and scales a vector object and draws its small preview. Path kinds are measured
 * and turned by their points, while the centre of other kinds comes from rect. The preview takes
 * two steps: updateThumbnailSize chooses the size and allocates preview and previewMask, and
 * renderThumbnail draws into them at that size. After a change of proportions the first has to run
 * again before the second.
 */
#include "engine/vector/manga_vector.h"

#include <algorithm>
#include <cmath>

namespace tolv {

bool CMangaVector::isPathKind() const
{
    return prop.kind == kindPolygon || prop.kind == kindFramePolygon || prop.kind == kindStroke
        || prop.kind == kindLine;
}

void CMangaVector::moveBy(int32_t dx, int32_t dy)
{
    // The rectangle and both point lists move whatever the kind is, so they stay in step with each
    // other.
    rect.x += dx;
    rect.y += dy;
    for (TPoint2& p : points) {
        p.x += dx;
        p.y += dy;
    }
    for (TVectorStrokePoint& p : strokePoints) {
        p.x += dx;
        p.y += dy;
    }
}

void CMangaVector::getCenter(double& x, double& y) const
{
    // The centre is the middle of the points' bounding box, not their average: (0, 0), (10, 0) and
    // (10, 4) give (5, 2). The search starts from the first point so that the origin does not
    // stretch the box. A path without points falls back to rect.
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
        // Both differences are taken before the point is written, since the new y still needs the
        // old x. A quarter turn about the origin takes (1, 0) to (0, 1).
        const double dx = p.x - cx;
        const double dy = p.y - cy;
        p.x = cx + dx * c - dy * s;
        p.y = cy + dx * s + dy * c;
    }
}

void CMangaVector::scale(double sx, double sy, bool scaleWidth)
{
    // The rectangle holds whole numbers, so position and size are each rounded on their own and
    // the far edge can shift slightly: x = 1, w = 1 scaled by 1.5 give 2 and 2, an edge at 4
    // instead of 3. The points are not rounded.
    rect.x = int32_t(std::lround(rect.x * sx));
    rect.y = int32_t(std::lround(rect.y * sy));
    rect.w = int32_t(std::lround(rect.w * sx));
    rect.h = int32_t(std::lround(rect.h * sy));
    for (TPoint2& p : points) {
        p.x *= sx;
        p.y *= sy;
    }
    // The width follows the mean of the two factors: 4 scaled by 2 and 1 becomes 6. It is held at
    // 1 or more, so strong reduction does not round a line away to nothing.
    if (scaleWidth)
        prop.lineWidth = std::max(1, int32_t(std::lround(prop.lineWidth * (sx + sy) / 2)));
}

void CMangaVector::updateThumbnailSize()
{
    TRect size;
    // An image or text without pixel content has bpp 0 and is sized by its bounds in the last
    // branch.
    if ((prop.kind == kindImage || prop.kind == kindText) && bpp != 0) {
        const int32_t w = bpp == 32 ? image32.width() : bpp == 8 ? image8.width() : image1.width();
        const int32_t h = bpp == 32 ? image32.height() : bpp == 8 ? image8.height() : image1.height();
        fitAspect(thumbnailSide, thumbnailSide, w, h, size);
    } else if (prop.kind == kindFrameSet) {
        size = prop.comicFrame.open ? TRect(0, 0, 40, 28) : TRect(0, 0, 28, 40);
    } else {
        const TRect bounds = getBounds();
        fitAspect(thumbnailSide, thumbnailSide, bounds.w, bounds.h, size);
    }
    // A very long, thin object can be fitted to a side of zero; both buffers keep at least one
    // pixel each way. The mask takes its size from the preview so that the two cover each other.
    preview.resize(std::max(size.w, 1), std::max(size.h, 1));
    preview.fill(0xffffffffu);
    previewMask.resize(preview.width, preview.height);
    previewMask.fill(0);
}

void CMangaVector::renderThumbnail()
{
    preview.fill(0xffffffffu);
    if (prop.kind == kindFrameSet) {
        // A page sketch in place of the marks, which would vanish at this size.
        const int32_t w = preview.width;
        const int32_t h = preview.height;
        const uint32_t black = 0xFF000000u;
        const uint8_t sketchOpacity = 64;
        if (prop.comicFrame.open) {
            // One pass for each page of the spread. In a preview 40 wide and 28 high each page has
            // 20 columns, its outer outline is 14 by 22 and its inner one 8 by 16, and the
            // dividing line stands at 20.
            for (int32_t left : {0, w / 2}) {
                preview.drawRectOutline(left + 3, 3, w / 2 - 6, h - 6, black, sketchOpacity);
                preview.drawRectOutline(left + 6, 6, w / 2 - 12, h - 12, black, sketchOpacity);
            }
            preview.drawLine(w / 2, 0, w / 2, h, black, sketchOpacity);
        } else {
            preview.drawRectOutline(4, 4, w - 8, h - 8, black, sketchOpacity);
            preview.drawRectOutline(8, 8, w - 16, h - 16, black, sketchOpacity);
        }
        return;
    }
    // Image content is fitted whole into the preview, averaged where it is reduced; 8-bit and
    // 1-bit content goes into the mask, the preview staying white.
    if ((prop.kind == kindImage || prop.kind == kindText) && bpp != 0) {
        const int32_t areaAverage = 1;
        if (bpp == 32)
            preview.stretchRectFrom(image32, 0, 0, preview.width, preview.height, areaAverage, nullptr);
        else if (bpp == 8)
            previewMask.stretchRectFrom(image8, 0, 0, previewMask.width, previewMask.height, areaAverage, nullptr);
        else
            previewMask.stretchRectFrom(image1, 0, 0, previewMask.width, previewMask.height, areaAverage, nullptr);
        return;
    }
    // Drawn as on screen, so that a 3D scene shows, but without handles: the scene's guides stay
    // those of the view. Shapes keep a margin of an eighth of their size on every side and sit on
    // a transparent ground; a scene fills its preview.
    TRect bounds = getBounds();
    if (prop.kind != kindScene3D) {
        // Bounds of 80 by 40 at (100, 50) grow to 100 by 50 at (90, 45). Both sides grow by the
        // same share, so the proportions the preview was sized for hold, apart from the integer
        // division, which gives a side shorter than 8 no margin.
        const int32_t marginX = bounds.w / 8;
        const int32_t marginY = bounds.h / 8;
        bounds = TRect(bounds.x - marginX, bounds.y - marginY, bounds.w + 2 * marginX, bounds.h + 2 * marginY);
    }
    // Replaces the white laid down at the start, which only the branches that have already
    // returned rely on.
    preview.fill(0);
    TVectorRenderParam param;
    // Maps the bounds onto the whole preview. With bounds 100 wide starting at 90 and a preview 50
    // wide, the scale is 0.5 and the offset -45, so 90 lands on 0 and 190 on 50. The axes are
    // scaled separately because the preview's sides are whole pixels.
    param.scaleX = double(preview.width) / bounds.w;
    param.scaleY = double(preview.height) / bounds.h;
    param.offsetX = -double(bounds.x) * param.scaleX;
    param.offsetY = -double(bounds.y) * param.scaleY;
    param.aa = 1;
    param.finalOutput = 0;
    // The cache lives for this one drawing and is prepared with the same size and parameters that
    // render then uses.
    TVectorRenderCache cache;
    prepareRender(*this, cache, preview.width, preview.height, param);
    render(*this, preview, param, cache, -1);
}

} // namespace tolv
