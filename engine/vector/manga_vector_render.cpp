#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/numeric.h"
#include "engine/geometry/polygon.h"
#include "engine/pixel/fill_param.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/vector_content_render.h"
#include "engine/vector/vector_frame_render.h"
#include "engine/vector/vector_scene_render.h"

namespace tolv {

namespace {

// Points of the ellipse outline: enough that no chord strays a pixel from the curve at the
// sizes a page has.
constexpr int32_t vectorEllipseSteps = 64;

// The object's outline in document pixels: the corners of a box or the points of an ellipse
// turned by the object's rotation about the box centre, or the path points (of a polyline, the
// line it is drawn along). A stroke has none.
void vectorDocumentOutline(const CMangaVector& object, TPointList& out)
{
    out.clear();
    const double cx = object.rect.x + object.rect.w / 2.0;
    const double cy = object.rect.y + object.rect.h / 2.0;
    const double c = std::cos(object.rotation);
    const double s = std::sin(object.rotation);
    const auto turned = [&](double dx, double dy) { out.push_back({cx + dx * c - dy * s, cy + dx * s + dy * c}); };
    switch (object.prop.kind) {
    case CMangaVector::kindRect:
    case CMangaVector::kindFrameRect: {
        const double hw = object.rect.w / 2.0;
        const double hh = object.rect.h / 2.0;
        turned(-hw, -hh);
        turned(hw, -hh);
        turned(hw, hh);
        turned(-hw, hh);
        break;
    }
    case CMangaVector::kindEllipse:
        for (int32_t i = 0; i < vectorEllipseSteps; ++i) {
            const double t = 2.0 * std::numbers::pi * i / vectorEllipseSteps;
            turned(object.rect.w / 2.0 * std::cos(t), object.rect.h / 2.0 * std::sin(t));
        }
        break;
    case CMangaVector::kindPolygon:
    case CMangaVector::kindFramePolygon:
    case CMangaVector::kindLine:
        out = object.points;
        break;
    default:
        break;
    }
}

// Fills the closed outline: a pixel is inside when its centre is, by the even-odd rule or by a
// winding other than 0.
void vectorFillOutline(CImage32& target, const TPointList& outline, bool evenOdd, uint32_t colour, uint8_t opacity)
{
    if (outline.size() < 3)
        return;
    double top = outline.front().y;
    double bottom = top;
    for (const TPoint2& p : outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const auto y0 = int32_t(std::max(0.0, std::floor(top)));
    const auto y1 = int32_t(std::min(double(target.height) - 1, std::ceil(bottom)));
    struct TCrossing {
        double x;
        int32_t dir;
    };
    std::vector<TCrossing> crossings;
    for (int32_t y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < outline.size(); ++i) {
            const TPoint2& a = outline[i];
            const TPoint2& b = outline[(i + 1) % outline.size()];
            if ((a.y <= yc) == (b.y <= yc))
                continue;
            crossings.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const TCrossing& l, const TCrossing& r) { return l.x < r.x; });
        int32_t winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding = evenOdd ? (winding ^ 1) : winding + crossings[i].dir;
            if (winding == 0)
                continue;
            // Pixels whose centres lie in [x0, x1).
            const double from = std::ceil(crossings[i].x - 0.5);
            const double to = std::ceil(crossings[i + 1].x - 0.5) - 1;
            if (to >= from && to >= 0 && from < target.width)
                target.drawHLine(int32_t(std::max(from, 0.0)), int32_t(std::min(to, double(target.width))), y, colour,
                                 opacity);
        }
    }
}

} // namespace

// The outline needs no more of the target than the mapping.
void CMangaVector::prepareRender(const CMangaVector& object, TVectorRenderCache& cache, int32_t, int32_t,
                                 const TVectorRenderParam& param)
{
    if (object.prop.kind == kindImage || object.prop.kind == kindText) {
        vectorContentFrame(object, param, cache.outline);
        return;
    }
    vectorDocumentOutline(object, cache.outline);
    for (TPoint2& p : cache.outline) {
        p.x = param.offsetX + p.x * param.scaleX;
        p.y = param.offsetY + p.y * param.scaleY;
    }
    if (object.prop.kind == kindLine) {
        // The band of the line width along the line, with mitred joints.
        TPolygon band;
        band.setThickPolyline(cache.outline, object.prop.lineWidth * param.scaleX);
        cache.outline = std::move(band.points);
    }
    cache.outlines.clear();
    if (object.prop.kind == kindFrameRect || object.prop.kind == kindFramePolygon)
        vectorFrameOutlines(object, cache.outline, param, cache.outlines);
}

// The outline was mapped by prepareRender; the shapes drawn here carry no guide marks and
// share no buffers between jobs.
bool CMangaVector::render(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                          const TVectorRenderCache& cache, int32_t slot)
{
    if (!object.prop.visible || target.width <= 0 || target.height <= 0)
        return true;
    const uint32_t kind = object.prop.kind;
    if (kind == kindImage || kind == kindText) {
        if (kind == kindImage || !param.excludeText)
            renderVectorImageContent(object, target, param, slot);
        return true;
    }
    if (kind == kindFrameSet) {
        renderVectorComicFrame(object, target, param);
        return true;
    }
    if (kind == kindScene3D)
        return param.finalOutput || slot != -1 || renderVectorScene(object, target, param);
    const TPointList& outline = cache.outline;
    // The layer's mode overrides the object's own flag.
    const bool aa = param.aa == 1 || (param.aa != 2 && object.prop.aa != 0);
    if (kind == kindFrameRect || kind == kindFramePolygon) {
        renderVectorFrame(object, target, param, cache.outlines, aa);
        return true;
    }
    // A polyline's band may cross itself at a sharp joint: filled by winding, so that the overlap
    // stays filled. Without anti-aliasing it goes through the same scan as the anti-aliased fill.
    if (kind == kindLine || aa) {
        TFillParam fill;
        fill.antialias = aa ? 1 : 0;
        fill.supersample = aa ? 1 : 0;
        const bool evenOdd = kind != kindLine && (kind != kindPolygon || object.prop.oddEven != 0);
        if (evenOdd)
            target.fillPolygon(outline, object.prop.color, object.prop.alpha, fill);
        else
            target.fillPolygonNonZero(outline, object.prop.color, object.prop.alpha, fill);
        return true;
    }
    vectorFillOutline(target, outline, object.prop.oddEven != 0, object.prop.color, object.prop.alpha);
    return true;
}

bool CMangaVector::renderToImage(const CMangaVector& object, CImage32& target, const TVectorImageParam& param)
{
    // A scene takes the move apart, so that its window's place in the document includes it.
    const bool scene = object.prop.kind == kindScene3D;
    TVectorRenderParam render;
    render.offsetX = param.originX + (scene ? 0.0 : param.moveX * param.scaleX);
    render.offsetY = param.originY + (scene ? 0.0 : param.moveY * param.scaleY);
    render.dragX = scene ? param.moveX : 0.0;
    render.dragY = scene ? param.moveY : 0.0;
    render.showHandles = param.marks;
    render.scaleX = param.scaleX;
    render.scaleY = param.scaleY;
    render.aa = param.aa;
    render.finalOutput = param.marks ? 0 : 1;
    render.index = param.selectedPoint;
    render.frameGuide = param.selected && param.marks ? 1 : 0;
    render.gapX = saturateToInt32(param.frameGapX);
    render.gapY = saturateToInt32(param.frameGapY);
    TVectorRenderCache cache;
    prepareRender(object, cache, target.width, target.height, render);
    return CMangaVector::render(object, target, render, cache, -1);
}

} // namespace tolv
