/*
 * Paints the queued overlay lines, ellipses and points onto an image and then clears the overlay.
 * presentScreen does this on the screen image just before presenting it.
 */
#include "engine/geometry/polygon.h"
#include "engine/image/image32.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "engine/view/overlay_lists.h"

namespace tolv {

void CMangaViewOverlay::drawToolOverlay(CImage32& image)
{
    TOverlayLists& lists = overlayLists();
    // Setting the top byte makes the colour opaque whatever alpha was queued.
    for (const TOverlayLine& line : lists.lines)
        image.drawLine(line.x0, line.y0, line.x1, line.y1, line.colour | 0xff000000u, 255);
    for (const TOverlayEllipse& e : lists.ellipses) {
        TPolygon outline;
        // The stored edges become a centre and full sizes: left 10 and right 30 give centre 20 and
        // width 20.
        outline.setEllipse((e.left + e.right) * 0.5, (e.top + e.bottom) * 0.5, e.right - e.left, e.bottom - e.top, 0.0);
        const size_t n = outline.points.size();
        for (size_t k = 0; k < n; ++k) {
            const TPoint2& a = outline.points[k];
            const TPoint2& b = outline.points[(k + 1) % n];
            image.drawLine(a.x, a.y, b.x, b.y, e.colour | 0xff000000u, 255);
        }
    }
    for (const TOverlayPoint& p : lists.points)
        image.setPixel(p.x, p.y, p.colour | 0xff000000u);
    clearOverlay();
}

void CMangaView::presentScreen()
{
    overlay->drawToolOverlay(screenImage);
    present(&screenImage);
}

} // namespace tolv
