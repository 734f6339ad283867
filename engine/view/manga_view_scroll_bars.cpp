#include <cmath>

#include "engine/view/manga_view.h"
#include "engine/view/view_slider.h"

namespace tolv {

void CMangaView::setScrollBars(CViewSlider* horizontal, CViewSlider* vertical)
{
    horizontalBar = horizontal;
    verticalBar = vertical;
}

void CMangaView::updateScrollBars()
{
    if (!horizontalBar || !verticalBar)
        return;
    double rw = 0;
    double rh = 0;
    TRect(0, 0, int32_t(documentWidth()), int32_t(documentHeight())).rotatedSize(transform.angle, rw, rh);
    // The range lets the document scroll a whole view past either edge.
    horizontalBar->setRange(0, int32_t(rw * transform.zoom + 2.0 * width));
    verticalBar->setRange(0, int32_t(rh * transform.zoom + 2.0 * height));
    horizontalBar->setPageStep(width);
    verticalBar->setPageStep(height);
    syncScrollBars();
}

void CMangaView::syncScrollBars()
{
    if (!horizontalBar || !verticalBar)
        return;
    // The bars move along the screen axes: the pan is turned back into them.
    const double c = std::cos(-transform.angle);
    const double s = std::sin(-transform.angle);
    const int32_t hmax = horizontalBar->maximum();
    const int32_t vmax = verticalBar->maximum();
    int32_t hv = int32_t(hmax / 2 - (transform.panX * c - transform.panY * s));
    const int32_t vv = int32_t(vmax / 2 - (transform.panY * c + transform.panX * s));
    if (transform.isMirrored())
        hv = hmax - hv;
    // Setting an unchanged value would only echo back through the window's slider signal.
    if (horizontalBar->value() != hv)
        horizontalBar->setValue(hv);
    if (verticalBar->value() != vv)
        verticalBar->setValue(vv);
}

void CMangaView::scrollFromScrollBars()
{
    if (!horizontalBar || !verticalBar)
        return;
    double d = horizontalBar->maximum() / 2 - horizontalBar->value();
    if (transform.isMirrored())
        d = -d;
    const double g = verticalBar->maximum() / 2 - verticalBar->value();
    const double c = std::cos(transform.angle);
    const double s = std::sin(transform.angle);
    transform.setPan(d * c - g * s, g * c + d * s);
    // The vector layers' display images cover only the area around the old position.
    updateVectorLayers(-1);
}

} // namespace tolv
