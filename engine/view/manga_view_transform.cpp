/*
 * Does the arithmetic behind zooming, panning and turning a document view, and picks the reduced
 * level to draw at a given zoom. The zoom methods take their limits from the step table of the
 * owner's document. Methods that change the view one value at a time finish through markMoved,
 * while copyFrom writes the fields without telling the owner. The two plain conversions are
 * inverses of each other.
 */
#include "engine/view/manga_view_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

namespace tolv {

// Callers use front() and back() on the result, so an empty table in the document must not get
// through; the default table takes its place.
const std::vector<double>& CMangaViewTransform::zoomSteps() const
{
    // Every settings record holds the same table; a transform without a document reads a default one.
    static const TMangaSettings transformDefaultSettings;
    const CMangaDocument* document = owner ? owner->document : nullptr;
    if (document && document->settings && !document->settings->zoomSteps.empty())
        return document->settings->zoomSteps;
    return transformDefaultSettings.zoomSteps;
}

void CMangaViewTransform::markMoved(bool zoomChanged) const
{
    if (owner)
        owner->markViewMoved(zoomChanged);
}

void CMangaViewTransform::setZoom(double z)
{
    const std::vector<double>& steps = zoomSteps();
    // The table must ascend: std::clamp needs its low bound first, and findZoomStep keeps the last
    // smaller step it meets.
    zoom = std::clamp(z, steps.front(), steps.back());
    markMoved(true);
}

double CMangaViewTransform::zoomStep(int32_t i) const
{
    const std::vector<double>& steps = zoomSteps();
    if (i < 0)
        return steps.front();
    if (size_t(i) >= steps.size())
        return steps.back();
    return steps[size_t(i)];
}

void CMangaViewTransform::findZoomStep(double z, int32_t& index, bool& exact) const
{
    const std::vector<double>& steps = zoomSteps();
    index = 0;
    exact = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == z) {
            index = int32_t(i);
            exact = true;
            return;
        }
        if (steps[i] < z)
            index = int32_t(i);
    }
}

void CMangaViewTransform::zoomIn()
{
    int32_t index = 0;
    bool exact = false;
    findZoomStep(zoom, index, exact);
    zoom = zoomStep(index + 1);
    markMoved(true);
}

void CMangaViewTransform::zoomOut()
{
    int32_t index = 0;
    bool exact = false;
    findZoomStep(zoom, index, exact);
    // With steps 0.5, 1 and 2, a zoom of 1.5 finds index 1 inexactly, and that step is already the
    // next one down. An exact zoom of 1 has to go back one more, to 0.5.
    zoom = zoomStep(exact ? index - 1 : index);
    markMoved(true);
}

void CMangaViewTransform::setPan(double x, double y)
{
    panX = x;
    panY = y;
    markMoved(false);
}

void CMangaViewTransform::scrollBy(double dx, double dy)
{
    panX += dx;
    panY += dy;
    markMoved(false);
}

void CMangaViewTransform::scrollByScreen(double dx, double dy)
{
    // The mirror factors apply before the turn. At a quarter turn a drag of (10, 0) adds 10 to
    // panY, or takes 10 away when xFactor is -1.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double mx = dx * xFactor;
    const double my = dy * yFactor;
    panX += mx * c - my * s;
    panY += my * c + mx * s;
    markMoved(false);
}

void CMangaViewTransform::snapPanToPixels()
{
    if (zoom >= 1.0)
        return;
    panX = std::trunc(panX);
    panY = std::trunc(panY);
    markMoved(false);
}

void CMangaViewTransform::setRotation(double a)
{
    constexpr double turn = 2.0 * std::numbers::pi;
    // Only one turn is corrected, so the angle passed in must lie in [-2 pi, 4 pi) to end up in
    // range.
    if (a < 0.0)
        a += turn;
    else if (a >= turn)
        a -= turn;
    angle = a;
    markMoved(false);
}

void CMangaViewTransform::screenToCanvasPlain(double x, double y, double& outX, double& outY) const
{
    double w = 0;
    double h = 0;
    double docW = 0;
    double docH = 0;
    if (owner)
        owner->viewAndDocumentSize(w, h, docW, docH);
    // Without an owner all sizes stay 0 and only pan and zoom count. For an 800 pixel view of a
    // 1000 pixel document at zoom 0.5 without pan, x = 0 gives -800 + 500 = -300.
    outX = (x - w * 0.5 - panX) / zoom + docW * 0.5;
    outY = (y - h * 0.5 - panY) / zoom + docH * 0.5;
}

void CMangaViewTransform::canvasToScreenPlain(double x, double y, double& outX, double& outY) const
{
    double w = 0;
    double h = 0;
    double docW = 0;
    double docH = 0;
    if (owner)
        owner->viewAndDocumentSize(w, h, docW, docH);
    outX = (x - docW * 0.5) * zoom + (w * 0.5 + panX);
    outY = (y - docH * 0.5) * zoom + (h * 0.5 + panY);
}

TViewLevel CMangaViewTransform::levelOfZoom(double zoom)
{
    if (zoom > 0.5)
        return TViewLevel{1.0, zoom, 0};
    double t = 0.5;
    // Each level halves the scale and leaves a residual in (0.5, 1]. Zoom 0.3 fails at t = 0.5 and
    // passes at 0.25, giving scale 0.5, residual 0.6, level 1. At 1/128 or less no level fits and
    // the result is -1.
    for (int32_t i = 0; i <= 6; ++i, t *= 0.5)
        if (zoom > t)
            return TViewLevel{2.0 * t, zoom / (2.0 * t), i};
    return TViewLevel{1.0, 1.0, -1};
}

TViewLevel CMangaViewTransform::levelOfFit(double zoom)
{
    constexpr int32_t deepestLevel = 6;
    TViewLevel level = levelOfZoom(zoom);
    if (level.level < 0) {
        level.level = deepestLevel;
        level.scale = std::ldexp(1.0, -deepestLevel);
        // The residual may drop below 0.5 here: zoom 1/256 gives scale 1/64 and residual 0.25.
        level.residual = zoom / level.scale;
    }
    return level;
}

void CMangaViewTransform::copyFrom(const CMangaViewTransform& other)
{
    zoom = other.zoom;
    panX = other.panX;
    panY = other.panY;
    angle = other.angle;
    xFactor = other.xFactor;
    yFactor = other.yFactor;
}

void CMangaViewTransform::scaleOffset(double a, double b, double c, double d, double& outX, double& outY) const
{
    // Only a negative a or b shifts the result: at zoom 2 with c = 10, a = -30 gives -10 and a =
    // 30 gives 20.
    outX = c * zoom + std::min(a, 0.0);
    outY = d * zoom + std::min(b, 0.0);
}

} // namespace tolv
