#include "engine/vector/vector_frame_render.h"

#include <algorithm>
#include <cmath>

#include "engine/curve/spline_point.h"
#include "engine/geometry/line2.h"
#include "engine/geometry/polygon_as_rect.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

constexpr uint32_t frameGuideRed = 0xFFFF0000u;
constexpr uint8_t frameGuideLineOpacity = 128;
constexpr uint8_t frameGuideAreaOpacity = 48;

// Lines across the whole target through the columns and rows given.
void frameGuideCrossLines(CImage32& target, std::initializer_list<double> columns, std::initializer_list<double> rows)
{
    for (const double x : columns)
        target.drawLine(x, 0, x, target.height - 1, frameGuideRed, frameGuideLineOpacity);
    for (const double y : rows)
        target.drawLine(0, y, target.width - 1, y, frameGuideRed, frameGuideLineOpacity);
}

// The outline with every edge pushed outward by the spacing: edges that run more across
// than down move up or down by gapY, the others left or right by gapX, away from the centroid.
// The neighbouring moved edges meet at the corners of the area that a neighbour must keep clear.
void frameGuideSpacedArea(CImage32& target, const TPointList& outline, int32_t gapX, int32_t gapY)
{
    double cx = 0.0;
    double cy = 0.0;
    if (!pointsCentroid(outline, cx, cy))
        return;
    const size_t n = outline.size();
    std::vector<TLine> moved;
    for (size_t k = 0; k < n; ++k) {
        const TPoint2& a = outline[k];
        const TPoint2& b = outline[(k + 1) % n];
        double dx = 0.0;
        double dy = 0.0;
        if (std::fabs(b.x - a.x) >= std::fabs(b.y - a.y))
            dy = (a.y + b.y) / 2.0 < cy ? -gapY : gapY;
        else
            dx = (a.x + b.x) / 2.0 < cx ? -gapX : gapX;
        moved.emplace_back(a.x + dx, a.y + dy, b.x + dx, b.y + dy);
    }
    TPointList corners;
    for (size_t k = 0; k < n; ++k) {
        TPoint2 meet;
        if (!moved[k].intersect(moved[(k + 1) % n], meet))
            return;
        corners.push_back(meet);
    }
    TFillParam fill;
    target.fillPolygon(corners, frameGuideRed, frameGuideAreaOpacity, fill);
}

// Outline 1 is the frame's own edge, which the spacing is measured from; outline 0 lies the
// line width inside it.
void frameSpacingGuide(CImage32& target, const TVectorRenderParam& param, const std::vector<TPointList>& outlines)
{
    const TPointList& edge = outlines[1];
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    if (polygonAsRect(edge, x, y, w, h)) {
        frameGuideCrossLines(target, {x - 1, x, x + w, x + w - 1}, {y - 1, y, y + h, y + h - 1});
        TRowFill area;
        area.op = FillOp::normal;
        area.opacity = frameGuideAreaOpacity;
        area.value = frameGuideRed;
        target.fillRect(area, int32_t(x) - param.gapX, int32_t(y) - param.gapY, int32_t(w) + 2 * param.gapX,
                        int32_t(h) + 2 * param.gapY);
        return;
    }
    const TPointList& inner = outlines[0];
    if (param.index >= 0 && size_t(param.index) < inner.size()) {
        const TPoint2& v = inner[size_t(param.index)];
        frameGuideCrossLines(target, {v.x, v.x + 1}, {v.y, v.y + 1});
    }
    frameGuideSpacedArea(target, edge, param.gapX, param.gapY);
}

} // namespace

void vectorFrameOutlines(const CMangaVector& object, const TPointList& mapped, const TVectorRenderParam& param,
                         std::vector<TPointList>& out)
{
    TPolygonList list;
    list.makeFrameOutlines(mapped, std::max(1.0, object.prop.lineWidth * param.scaleX), true);
    out = std::move(list.polygons);
}

void renderVectorFrame(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                       const std::vector<TPointList>& outlines, bool antiAlias)
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    const bool hard = object.prop.kind == CMangaVector::kindFrameRect || polygonAsRect(object.points, x, y, w, h);
    TFillParam fill;
    fill.antialias = antiAlias && !hard ? 1 : 0;
    fill.supersample = fill.antialias;
    if (param.frameGuide && outlines.size() >= 2)
        frameSpacingGuide(target, param, outlines);
    target.fillPolygons(outlines, object.prop.color, object.prop.alpha, fill);
}

} // namespace tolv
