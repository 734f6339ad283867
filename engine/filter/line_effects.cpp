/*
 * Draws speed, focus and urchin lines as randomly varied polygons into the targets set in the
 * parameter block. The variants for one pixel depth store a target and its colour or value there
 * and call the shared generator, which spaces lines by density, culls those out of view and hands
 * the rest to a canvas that fills them in batches. finish has to follow the last line, as nothing
 * else writes out the waiting lines or the 8-bit and 1-bit results. A cull rectangle is shifted by
 * the offset inside the block, so it must be set again before another drawing.
 */
#include "engine/filter/line_effects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/base/numeric.h"
#include "engine/base/random.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/fill_param.h"
#include "engine/tileops/polygon_series_fill.h"

namespace tolv {

namespace {

constexpr double lineEffectPi = 3.14159265358979323846;

// Lines are filled a batch at a time: enough for the row bands of a batch to keep parallel jobs
// busy, few enough that the outlines held stay small however many lines a drawing has.
constexpr size_t lineEffectBatch = 1024;

// The polygons of one drawing, filled line after line in batches (fillPolygonSeries, which may cut
// the rows into bands on parallel jobs). 32-bit targets take the lines themselves; 8-bit and 1-bit
// targets take the coverage the lines build up in one scratch image through the same polygon fill,
// once at the end: for one value at full opacity that is what line after line would give.
class CLineEffectCanvas {
public:
    explicit CLineEffectCanvas(TLineEffectParam& param) : param_(param)
    {
        fill_.setQuality(param.highQuality ? 4 : 1);
        fill_.antialias = param.antialias;
        fill_.supersample = param.antialias;
        // A fill without sample rows would still draw beside the clip on its rows: such a
        // drawing is not clipped.
        if (fill_.supersample)
            fill_.clip = param.clip;
        const CImageTile<CImage8>* size8 = param.target8;
        if (size8 || param.target1) {
            const int32_t w = size8 ? size8->width() : param.target1->width();
            const int32_t h = size8 ? size8->height() : param.target1->height();
            // The scratch image takes the size of the 8-bit target when both are set. If resize
            // answers false, the 8-bit and 1-bit targets are left untouched.
            hasCoverage_ = coverage_.resize(w, h);
        }
    }

    void fill(const TPolygon& polygon)
    {
        batch_.emplace_back();
        batch_.back().polygons.push_back(polygon.points);
        if (batch_.size() >= lineEffectBatch)
            flush();
    }

    // The lines still waiting, then the built-up coverage into the 8-bit and 1-bit targets.
    void finish()
    {
        flush();
        if (!hasCoverage_)
            return;
        for (int32_t y = 0; y < coverage_.height(); ++y) {
            if (!coverage_.rowHasAnyContent(y))
                continue;
            const uint32_t* c = coverage_.readRow(0, y, coverage_.width());
            if (!c)
                continue;
            if (CImageTile<CImage8>* t = param_.target8) {
                uint8_t* row = t->readRow(0, y, t->width());
                const uint32_t v = param_.value8;
                for (int32_t x = 0; row && x < t->width() && x < coverage_.width(); ++x) {
                    const uint32_t a = c[x] >> 24;
                    // Blend by coverage, rounded down: value 40 at coverage 51 over 240 gives (40
                    // * 51 + 240 * 204) / 255 = 200.
                    row[x] = uint8_t((v * a + uint32_t(row[x]) * (255 - a)) / 255);
                }
                if (row)
                    t->writeRow(0, y, t->width());
            }
            // A single bit cannot be mixed, so a pixel is set from coverage 128 of 255 up and left
            // alone below that. value1 counts by its lowest bit, and 0 clears pixels.
            if (CImageTile<CImage1>* t = param_.target1)
                for (int32_t x = 0; x < t->width() && x < coverage_.width(); ++x)
                    if ((c[x] >> 24) >= 128)
                        t->setPixel(x, y, param_.value1 & 1);
        }
    }

private:
    void flush()
    {
        if (param_.target32)
            fillPolygonSeries(*param_.target32, batch_, param_.colour, 255, fill_);
        // Opaque black leaves the coverage in the alpha byte, the only part finish reads. The
        // batch is cleared only after this, since both fills use it.
        if (hasCoverage_)
            fillPolygonSeries(coverage_, batch_, 0xFF000000u, 255, fill_);
        batch_.clear();
    }

    TLineEffectParam& param_;
    TFillParam fill_;
    std::vector<TPolygonList> batch_;
    CImageTile<CImage32> coverage_;
    bool hasCoverage_ = false;
};

// The number of lines: the integer part, at least 1.
int32_t lineEffectCount(double value)
{
    // Written so that NaN also gives 1. Infinity, as from a lineWidth of 0, is held to INT_MAX,
    // because converting a double out of range to int32_t is undefined.
    if (!(value >= 1.0))
        return 1;
    return value >= double(INT_MAX) ? INT_MAX : int32_t(value);
}

double lineEffectClamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// The extent of the drawing (the selection's content bounds when there is one); the cull
// rectangle moved to target pixels.
TRect lineEffectBegin(TLineEffectParam& param, TRect extent)
{
    if (param.selection)
        extent = param.selection->getContentBounds();
    if (!param.cull.isNull()) {
        param.cull.x -= param.offsetX;
        param.cull.y -= param.offsetY;
    }
    return extent;
}

bool lineEffectCulled(const TRect& cull, double x0, double y0, double x1, double y1)
{
    if (cull.isNull())
        return false;
    const double left = cull.x;
    const double top = cull.y;
    const double right = double(cull.x) + cull.w;
    const double bottom = double(cull.y) + cull.h;
    // Compares the ends only, so it never drops a line whose axis crosses the rectangle but may
    // keep one that misses it: for 0, 0, 100, 100 the line from (-10, 5) to (5, -10) is kept.
    return (x0 < left && x1 < left) || (x0 > right && x1 > right) || (y0 < top && y1 < top)
        || (y0 > bottom && y1 > bottom);
}

double lineEffectWidth(const TLineEffectParam& param, double scale)
{
    // Draws a random number even when widthRandom is 0, so the numbers of later lines do not
    // depend on that setting. lineWidth 10, scale 2, widthRandom 0.5 and a draw of 0.5 give 1.75 *
    // 2 * 10 = 35.
    return (randomUnit() * 3.0 * param.widthRandom + 1.0) * scale * param.lineWidth;
}

} // namespace

TRect lineEffectViewClip(const TRect& visible, int32_t offsetX, int32_t offsetY, double scale)
{
    // Edges are rounded outward before padding. Visible x 10 and width 100 with offset 4 and scale
    // 0.5 give left 3 - 2 = 1 and right 53 + 2 = 55, a width of 54.
    const double left = std::floor((double(visible.x) - offsetX) * scale) - lineEffectViewPad;
    const double top = std::floor((double(visible.y) - offsetY) * scale) - lineEffectViewPad;
    const double right = std::ceil((double(visible.x) + visible.w - offsetX) * scale) + lineEffectViewPad;
    const double bottom = std::ceil((double(visible.y) + visible.h - offsetY) * scale) + lineEffectViewPad;
    // Held to a range in which the clip's right and bottom edges stay in int32.
    const double reach = INT32_MAX / 4;
    return TRect(int32_t(clampReal(left, -reach, reach)), int32_t(clampReal(top, -reach, reach)),
                 int32_t(clampReal(right - left, 0, reach)), int32_t(clampReal(bottom - top, 0, reach)));
}

double maxCornerDistance(double x, double y, const TRect& rect)
{
    const double xs[2] = {double(rect.x), double(rect.x) + rect.w};
    const double ys[2] = {double(rect.y), double(rect.y) + rect.h};
    double d = 0.0;
    for (const double cx : xs)
        for (const double cy : ys)
            d = std::max(d, std::hypot(cx - x, cy - y));
    return d;
}

void drawSpeedLines(TSpeedLineParam& param, TRect extent, double scale)
{
    extent = lineEffectBegin(param, extent);
    const double cx = double(extent.x + extent.w / 2) - param.offsetX;
    const double cy = double(extent.y + extent.h / 2) - param.offsetY;
    // Half the diagonal, so lines spread from -d to d span the extent in any direction. For 600 by
    // 800 d is 500; lineWidth 10 and density 0.5 then give 50 lines at a spacing e of 20.
    const double d = maxCornerDistance(extent.x + extent.w / 2, extent.y + extent.h / 2, extent);
    const int32_t count = lineEffectCount(2.0 * d / param.lineWidth * param.density);
    const double e = 2.0 * d / count;
    TRect cull = param.cull;
    if (!cull.isNull()) {
        // The cull test sees only a line's axis; growing by two spacings keeps lines just outside
        // whose width may reach in. The cap leaves room to double grow in int32_t.
        const int32_t grow = int32_t(std::min(2.0 * e, double(INT_MAX / 4)));
        cull = TRect(cull.x - grow, cull.y - grow, cull.w + 2 * grow, cull.h + 2 * grow);
    }
    const double ux = std::cos(param.direction);
    const double uy = std::sin(param.direction);
    CLineEffectCanvas canvas(param);
    TPolygon polygon;
    for (int32_t i = 0; i < count; ++i) {
        // All random numbers are drawn before the cull test, so a skipped line uses up as many as
        // a drawn one, and a culled view shows the same lines as the whole drawing.
        const double r1 = randomUnit();
        const double r2 = randomUnit();
        const double w = lineEffectWidth(param, scale);
        const double j = i * e - d + 2.0 * r2 * param.densityRandom * e;
        // Where the line ends along the direction, its start being -d. With d 500, length 0.5,
        // lengthRandom 0.1 and r1 0.5 this is 0.95 * 0.5 * 1000 - 500 = -25, just short of the
        // centre.
        const double g = (1.0 - r1 * param.lengthRandom) * param.length * 2.0 * d - d;
        const double x0 = cx - d * ux - j * uy;
        const double y0 = cy - d * uy + j * ux;
        const double x1 = cx + g * ux - j * uy;
        const double y1 = cy + g * uy + j * ux;
        if (lineEffectCulled(cull, x0, y0, x1, y1))
            continue;
        // Up to here coordinates are unscaled target pixels, as cull is; w already holds the
        // scale, so it is not multiplied again.
        polygon.setWedge(x0 * scale, y0 * scale, x1 * scale, y1 * scale, w);
        canvas.fill(polygon);
        reportProgressCount(param.progress, i, count);
    }
    canvas.finish();
}

void drawFocusLines(TFocusLineParam& param, TRect extent, double scale, double centreX, double centreY)
{
    extent = lineEffectBegin(param, extent);
    const double d = maxCornerDistance(centreX, centreY, extent);
    const double cx = centreX - param.offsetX;
    const double cy = centreY - param.offsetY;
    const double a = param.aspect;
    // An aspect of -0.5 gives kx 0.75, ky 1 and r 1.25 * d, so the outer ellipse reaches 0.9375 *
    // d across and 1.25 * d along y.
    const double kx = a < 0 ? 1.0 + a / 2.0 : 1.0;
    const double ky = a > 0 ? 1.0 - a / 2.0 : 1.0;
    const double r = (std::abs(a) / 2.0 + 1.0) * d;
    const int32_t count = lineEffectCount(d * 2.0 * lineEffectPi / param.lineWidth * param.density);
    const double s = 2.0 * lineEffectPi / count;
    CLineEffectCanvas canvas(param);
    TPolygon polygon;
    for (int32_t i = 0; i < count; ++i) {
        const double r1 = randomUnit();
        const double r2 = randomUnit();
        const double w = lineEffectWidth(param, scale);
        const double t = r1 * s * param.densityRandom + i * s;
        // Inner end as a fraction of the outer radius: length 0.5, lengthRandom 0.1 and r2 0.5
        // give 0.525. The clamp stops a line of length over 1 at the centre instead of letting it
        // run out on the other side.
        const double f = lineEffectClamp01(1.0 - (1.0 - r2 * param.lengthRandom) * param.length);
        const double x0 = cx + std::cos(t) * r * kx;
        const double y0 = cy + std::sin(t) * r * ky;
        const double x1 = cx + std::cos(t) * f * r * kx;
        const double y1 = cy + std::sin(t) * f * r * ky;
        if (lineEffectCulled(param.cull, x0, y0, x1, y1))
            continue;
        polygon.setWedge(x0 * scale, y0 * scale, x1 * scale, y1 * scale, w);
        canvas.fill(polygon);
        reportProgressCount(param.progress, i, count);
    }
    canvas.finish();
}

void drawUrchinLines(TUrchinLineParam& param, TRect extent, double scale, double centreX, double centreY)
{
    extent = lineEffectBegin(param, extent);
    const double hx = extent.w / 2;
    const double hy = extent.h / 2;
    const double cx = centreX - param.offsetX;
    const double cy = centreY - param.offsetY;
    const double r0 = std::sqrt(hx * hx + hy * hy);
    const int32_t count = lineEffectCount(r0 * 2.0 * lineEffectPi / param.lineWidth * param.density);
    const double s = 2.0 * lineEffectPi / count;
    CLineEffectCanvas canvas(param);
    TPolygon polygon;
    for (int32_t i = 0; i < count; ++i) {
        const double r1 = randomUnit();
        const double r2 = randomUnit();
        const double r3 = randomUnit();
        const double w = lineEffectWidth(param, scale);
        const double t = r1 * s * param.densityRandom + i * s;
        const double l = (1.0 - r2 * param.lengthRandom) * param.length;
        // A shortened spike is centred in the band of a full one, then moved by the random offset.
        // With length 0.5, l 0.4 and no offset, shift is 0.05, and the spike runs from o 0.95 to k
        // 0.55 inside the band 1 to 0.5.
        const double shift = (param.length - l) / 2.0 + r3 * param.offsetRandom;
        const double k = lineEffectClamp01(1.0 - l - shift);
        const double o = lineEffectClamp01(1.0 - shift);
        const double x0 = cx + std::cos(t) * hx * o;
        const double y0 = cy + std::sin(t) * hy * o;
        const double x1 = cx + std::cos(t) * hx * k;
        const double y1 = cy + std::sin(t) * hy * k;
        if (lineEffectCulled(param.cull, x0, y0, x1, y1))
            continue;
        polygon.setSpindle(x0 * scale, y0 * scale, x1 * scale, y1 * scale, w, param.fadePos, 0.05);
        canvas.fill(polygon);
        reportProgressCount(param.progress, i, count);
    }
    canvas.finish();
}

void drawSpeedLines32(TSpeedLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                      uint32_t colour)
{
    // The pointer stays in param after the call, and other targets already set there are drawn in
    // the same pass.
    param.target32 = &target;
    param.colour = colour;
    drawSpeedLines(param, extent, scale);
}

void drawSpeedLines8(TSpeedLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale,
                     uint8_t value)
{
    param.target8 = &target;
    param.value8 = value;
    drawSpeedLines(param, extent, scale);
}

void drawSpeedLines1(TSpeedLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale,
                     uint8_t value)
{
    param.target1 = &target;
    param.value1 = value;
    drawSpeedLines(param, extent, scale);
}

void drawFocusLines32(TFocusLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                      double cx, double cy, uint32_t colour)
{
    // cx and cy are passed on in document pixels; the generator subtracts the offset.
    param.target32 = &target;
    param.colour = colour;
    drawFocusLines(param, extent, scale, cx, cy);
}

void drawFocusLines8(TFocusLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale, double cx,
                     double cy, uint8_t value)
{
    param.target8 = &target;
    param.value8 = value;
    drawFocusLines(param, extent, scale, cx, cy);
}

void drawFocusLines1(TFocusLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale, double cx,
                     double cy, uint8_t value)
{
    param.target1 = &target;
    param.value1 = value;
    drawFocusLines(param, extent, scale, cx, cy);
}

void drawUrchinLines32(TUrchinLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                       double cx, double cy, uint32_t colour)
{
    param.target32 = &target;
    param.colour = colour;
    drawUrchinLines(param, extent, scale, cx, cy);
}

void drawUrchinLines8(TUrchinLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale,
                      double cx, double cy, uint8_t value)
{
    param.target8 = &target;
    param.value8 = value;
    drawUrchinLines(param, extent, scale, cx, cy);
}

void drawUrchinLines1(TUrchinLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale,
                      double cx, double cy, uint8_t value)
{
    // Reaches the target through the coverage image, so a pixel changes once the combined spikes
    // cover it to 128 of 255.
    param.target1 = &target;
    param.value1 = value;
    drawUrchinLines(param, extent, scale, cx, cy);
}

} // namespace tolv
