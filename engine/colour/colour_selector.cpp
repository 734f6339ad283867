/*
 * Turns pointer positions into marker positions and marker positions into a colour. resize sizes
 * the bitmaps for the current mode, press decides which part is being dragged, drag moves the
 * active slot's markers, and updateMarkers redraws what depends on them before render puts the
 * view together. sv_ stays free of markers because picking and hit tests read its pixels; markers
 * are drawn on copies. A mode or scale change needs a resize afterwards, since the bitmaps are
 * laid out only there.
 */
#include "engine/colour/colour_selector.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/numeric.h"
#include "engine/colour/colour_picker.h"
#include "engine/geometry/disc_param.h"
#include "engine/geometry/point_in_disc.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Pointer positions far outside any view are pulled in, so every conversion to pixels is defined.
double selectorCoordinate(double v)
{
    // NaN is the one value that differs from itself, and it becomes 0 here because a clamp would
    // not remove it.
    return v == v ? std::clamp(v, -1e6, 1e6) : 0.0;
}

int32_t selectorPixel(double v)
{
    // Rounding down keeps -0.5 at pixel -1; a plain cast would give 0 and count a position just
    // outside the edge as a hit.
    return int32_t(std::floor(selectorCoordinate(v)));
}

uint32_t selectorHsv(double hue)
{
    uint32_t p = 0xff000000u;
    hsvToPixel(hue, 1.0, 1.0, &p);
    return p;
}

// The first pixel in row order with the smallest distance to the colour.
template <class Distance>
void selectorNearestPixel(const CImage32& image, uint32_t colour, Distance distance, int32_t& best, int32_t& bx,
                          int32_t& by)
{
    // best comes in from the caller and only a strictly smaller distance replaces it, so several
    // calls can continue one search over different images. When nothing is closer, bx and by keep
    // their values.
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.getPixel(x, y);
            const int32_t d = distance(p, colour);
            if (d < best) {
                best = d;
                bx = x;
                by = y;
            }
        }
    }
}

int32_t selectorRgbDistance(uint32_t a, uint32_t b)
{
    return colorDistanceSq(&a, &b);
}

int32_t selectorArgbDistance(uint32_t a, uint32_t b)
{
    return pixelDiff32(&a, &b);
}

} // namespace

CColorSelector::CColorSelector()
{
    view_.resize(1, 1);
}

void CColorSelector::reset()
{
    // Ends any drag and puts the markers back; mode, scale and located_ stay as they are.
    draggingSv_ = draggingHue_ = false;
    resetMarkers();
}

void CColorSelector::resetMarkers()
{
    hueRow_[0] = 0;
    svX_[0] = 0;
    // The bottom row depends on the bitmap's height, which is why resize calls this again for as
    // long as no colour has been located or pressed.
    svY_[0] = svMarked_.height - 1;
    hueAngle_[0] = 0;
    hueRow_[1] = 0;
    svX_[1] = 0;
    svY_[1] = 0;
    hueAngle_[1] = 0;
    active_ = 0;
    updateMarkers(true);
}

void CColorSelector::setMode(int32_t value)
{
    mode_ = std::clamp(value, 0, 3);
}

void CColorSelector::setScale(double value)
{
    scale_ = clampReal(value, 0.1, 3.0);
}

int32_t CColorSelector::viewSide() const
{
    return std::min(view_.width, view_.height);
}

int32_t CColorSelector::ringWidth() const
{
    // A tenth of the view's smaller side but at least 18 pixels: a side of 200 gives 20, a side of
    // 120 gives 18.
    return std::max(18, viewSide() / 10);
}

void CColorSelector::resize(int32_t w, int32_t h, double ratio)
{
    // The ratio test is written as a negated range so that NaN is refused too.
    if (w < 1 || h < 1 || !(ratio >= 0.1 && ratio <= 10))
        return;
    view_.setDevicePixelRatio(ratio);
    view_.resize(w, h);
    // n is the strip's width and e the width left for the square or triangle after a gap. With w =
    // 200 and scale 1, n is 20 and e is 176, so the strip starts at x = 180.
    const int32_t n = int32_t(scale_ * 20);
    const int32_t e = int32_t(w - n - scale_ * 4);
    if (e < 1)
        return;
    if (mode_ == 0 || mode_ == 2) {
        svRect_.set(0, 0, e, h);
        hueRect_.set(w - n, 0, n, h);
        sv_.resize(e, h);
        svMarked_.resize(e, h);
        hueStrip_.resize(n, h);
        hueStripMarked_.resize(n, h);
        // Hue falls from 360 degrees in the top row towards 0 at the bottom; with h = 360, row 120
        // shows hue 240. locateColor inverts this formula, so the two must change together.
        for (int32_t i = 0; i < h; ++i)
            hueStrip_.fillRect(0, i, n, 1, selectorHsv(360 - double(i) / h * 360));
        for (int slot = 0; slot < 2; ++slot) {
            hueRow_[slot] = std::clamp(hueRow_[slot], 0, h - 1);
            svY_[slot] = std::clamp(svY_[slot], 0, h - 1);
            svX_[slot] = std::clamp(svX_[slot], 0, e - 1);
        }
    } else {
        const int32_t d = std::min(w, h);
        const int32_t rw = ringWidth();
        // The mask is a full disc with a smaller disc of zeros cut out of it, which leaves the
        // ring. Its softened edge values become the alpha of ring_ below.
        ringMask_.resize(d, d);
        ringMask_.fill(0);
        TDiscParam disc;
        disc.value = 255;
        disc.opacity = 255;
        disc.antialias = 1;
        disc.samples = 5;
        ringMask_.fillCircle(d / 2, d / 2, d / 2, disc);
        disc.value = 0;
        ringMask_.fillCircle(d / 2, d / 2, d / 2 - rw, disc);
        // The square must fit in the ring's hole with its corners, so the divisor is slightly
        // above the square root of 2; the triangle's bitmap takes the hole's whole bounding box.
        // For d = 200 and a ring width of 20, b is 111 in mode 1 and 160 in mode 3.
        const int32_t b = mode_ == 1 ? int32_t((d / 2 - rw) / 1.43 * 2) : d - 2 * rw;
        sv_.resize(b, b);
        svMarked_.resize(b, b);
        ring_.resize(d, d);
        ring_.fill(0);
        for (int32_t y = 0; y < d; ++y) {
            for (int32_t x = 0; x < d; ++x) {
                const uint32_t v = ringMask_.getPixel(x, y);
                if (v > 0)
                    ring_.setPixel(x, y, (hueColorAt(x - d / 2, y - d / 2) & 0x00ffffffu) | (v << 24));
            }
        }
    }
    // Once a colour has been located or the view pressed, the user's markers survive a new layout.
    if (located_)
        updateMarkers(true);
    else
        resetMarkers();
}

void CColorSelector::swapActive()
{
    active_ = 1 - active_;
    updateMarkers(true);
}

uint32_t CColorSelector::hueColorAt(int32_t dx, int32_t dy) const
{
    // atan2 gives -pi to pi, and negative angles gain a full turn to reach the 0 to 360 degrees of
    // a hue. Straight up, dx = 0 and dy = -1, is -90 and becomes 270.
    double a = dx == 0 && dy == 0 ? 0.0 : std::atan2(double(dy), double(dx));
    if (a < 0)
        a += 2 * M_PI;
    return selectorHsv(a * 180 / M_PI);
}

uint32_t CColorSelector::hueColorAtAngle(double angle) const
{
    // The angle goes through whole-pixel offsets at the ring's outer radius, so the result is the
    // hue the ring uses for that offset, not that of the exact angle.
    const int32_t r = ringMask_.width / 2;
    const double a = angle == angle ? angle : 0.0;
    return hueColorAt(int32_t(r * std::cos(a)), int32_t(r * std::sin(a)));
}

double CColorSelector::angleAt(double x, double y) const
{
    // The result lies between -pi and pi, while locateColor stores angles converted from degrees
    // of hue. Both forms work because hueAngle_ is used here only through sine and cosine.
    const double c = viewSide() / 2;
    const double dx = selectorCoordinate(x) - c;
    const double dy = selectorCoordinate(y) - c;
    return dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx);
}

bool CColorSelector::insideSv(double x, double y) const
{
    const uint32_t p = sv_.getPixel(int32_t(selectorCoordinate(x)), int32_t(selectorCoordinate(y)));
    return (p >> 24) != 0;
}

void CColorSelector::nearestInside(double& x, double& y) const
{
    // The start point is copied first because x and y are overwritten during the search. It scans
    // the whole bitmap, and x and y stay unchanged if no pixel has any alpha.
    const double px = selectorCoordinate(x);
    const double py = selectorCoordinate(y);
    double best = -1;
    for (int32_t yy = 0; yy < sv_.height; ++yy) {
        for (int32_t xx = 0; xx < sv_.width; ++xx) {
            if ((sv_.getPixel(xx, yy) >> 24) == 0)
                continue;
            const double d = (xx - px) * (xx - px) + (yy - py) * (yy - py);
            if (best < 0 || d < best) {
                best = d;
                x = xx;
                y = yy;
            }
        }
    }
}

bool CColorSelector::inRing(double x, double y) const
{
    const int32_t half = viewSide() / 2;
    const double d = std::hypot(x - half, y - half);
    // The band is moved outwards by one pixel: with half = 100 and a ring width of 20, distances
    // between 81 and 101 count.
    return half - ringWidth() + 1 < d && d < half + 1;
}

uint32_t CColorSelector::svHue() const
{
    if (mode_ == 0 || mode_ == 2)
        return hueStrip_.getPixel(0, hueRow_[active_]);
    return hueColorAtAngle(hueAngle_[active_]);
}

void CColorSelector::renderSv()
{
    if (mode_ == 0 || mode_ == 1)
        renderSvSquare(svHue(), sv_);
    else
        renderSvTriangle(svHue(), sv_, scale_);
}

void CColorSelector::updateMarkers(bool hueChanged)
{
    // Moving only the saturation/value marker leaves the hue alone, so sv_ is reused and just the
    // marked copy is renewed.
    if (hueChanged || draggingHue_)
        renderSv();
    const int32_t a = active_;
    svMarked_.copyFrom(sv_);
    if (mode_ == 0 || mode_ == 1) {
        svMarked_.drawMarker(svX_[a], svY_[a], scale_);
    } else {
        double x = triX_[a];
        double y = triY_[a];
        // After a resize the stored position may lie outside the new triangle, so it is moved to
        // the nearest visible pixel and kept there.
        nearestInside(x, y);
        triX_[a] = int32_t(x);
        triY_[a] = int32_t(y);
        svMarked_.drawMarker(triX_[a], triY_[a], scale_);
    }
    if (mode_ != 1) {
        hueStripMarked_.copyFrom(hueStrip_);
        hueStripMarked_.drawMarker(hueStrip_.width / 2, hueRow_[a], scale_);
    }
}

void CColorSelector::press(double x, double y)
{
    x = selectorCoordinate(x);
    y = selectorCoordinate(y);
    located_ = true;
    const int32_t half = viewSide() / 2;
    switch (mode_) {
    case 0:
        if (svRect_.contains(selectorPixel(x), selectorPixel(y)))
            draggingSv_ = true;
        if (hueRect_.contains(selectorPixel(x), selectorPixel(y)))
            draggingHue_ = true;
        break;
    case 1: {
        const int32_t b = sv_.width;
        // Adding b / 2 - half turns view coordinates into those of the centred square, matching
        // where render places it. With half = 100 and b = 111, view x = 45 is column 0.
        if (TRect(0, 0, b, b).contains(selectorPixel(x + b / 2 - half), selectorPixel(y + b / 2 - half)))
            draggingSv_ = true;
        else if (inRing(x, y))
            draggingHue_ = true;
        break;
    }
    case 2: {
        // The triangle's bitmap starts at the view's origin in this mode, so no offset is needed.
        // Comparing with the nearest triangle pixel lets a press slightly outside the edge still
        // take hold.
        double nx = x;
        double ny = y;
        nearestInside(nx, ny);
        if (pointInDisc(int32_t(nx), int32_t(ny), int32_t(scale_ * 7), selectorPixel(x), selectorPixel(y)))
            draggingSv_ = true;
        if (hueRect_.contains(selectorPixel(x), selectorPixel(y)))
            draggingHue_ = true;
        break;
    }
    default: {
        const int32_t o = triangleOffset();
        double nx = x - o;
        double ny = y - o;
        nearestInside(nx, ny);
        const int32_t k = int32_t(scale_ * 14);
        if (TRect(int32_t(nx) - k / 2, int32_t(ny) - k / 2, k, k).contains(selectorPixel(x - o), selectorPixel(y - o)))
            draggingSv_ = true;
        else if (inRing(x, y))
            draggingHue_ = true;
        break;
    }
    }
    // The press counts as the first move, so a click without movement already places the marker.
    drag(x, y);
}

void CColorSelector::drag(double x, double y)
{
    x = selectorCoordinate(x);
    y = selectorCoordinate(y);
    const int32_t a = active_;
    const int32_t half = viewSide() / 2;
    // Clamping lets a drag continue past the edge with the marker held at the border. cy serves as
    // the hue row as well, because strip and bitmap have the same height in the strip layouts.
    const int32_t cx = std::clamp(selectorPixel(x) - svRect_.x, 0, std::max(0, sv_.width - 1));
    const int32_t cy = std::clamp(selectorPixel(y) - svRect_.y, 0, std::max(0, sv_.height - 1));
    switch (mode_) {
    case 0:
        if (draggingSv_) {
            svX_[a] = cx;
            svY_[a] = cy;
            updateMarkers(false);
        }
        if (draggingHue_) {
            hueRow_[a] = cy;
            updateMarkers(true);
        }
        break;
    case 1: {
        if (draggingHue_) {
            hueAngle_[a] = angleAt(x, y);
            updateMarkers(true);
        }
        const int32_t b = sv_.width;
        if (draggingSv_) {
            svX_[a] = std::clamp(selectorPixel(x + b / 2 - half), 0, b - 1);
            svY_[a] = std::clamp(selectorPixel(y + b / 2 - half), 0, b - 1);
            updateMarkers(false);
        }
        break;
    }
    case 2:
        if (draggingSv_) {
            double nx = cx;
            double ny = cy;
            if (!insideSv(nx, ny))
                nearestInside(nx, ny);
            triX_[a] = int32_t(nx);
            triY_[a] = int32_t(ny);
            updateMarkers(false);
        }
        if (draggingHue_) {
            hueRow_[a] = cy;
            updateMarkers(true);
        }
        break;
    default:
        if (draggingHue_) {
            hueAngle_[a] = angleAt(x, y);
            updateMarkers(true);
        }
        if (draggingSv_) {
            const int32_t o = triangleOffset();
            double nx = int32_t(x - o);
            double ny = int32_t(y - o);
            // Inside the triangle the pointer's pixel is taken directly, which avoids the full
            // scan; outside, the search starts from the position before truncation.
            if (!insideSv(nx, ny)) {
                nx = x - o;
                ny = y - o;
                nearestInside(nx, ny);
            }
            triX_[a] = int32_t(nx);
            triY_[a] = int32_t(ny);
            updateMarkers(false);
        }
        break;
    }
}

void CColorSelector::release()
{
    draggingSv_ = draggingHue_ = false;
}

void CColorSelector::render(uint32_t background)
{
    view_.fill(background);
    if (mode_ == 0 || mode_ == 2) {
        if (mode_ == 0)
            view_.copy(svRect_.x, svRect_.y, svMarked_);
        else
            view_.blendImage(svRect_.x, svRect_.y, svMarked_, 255);
        view_.copy(hueRect_.x, hueRect_.y, hueStripMarked_);
        return;
    }
    const int32_t half = viewSide() / 2;
    // In mode 3 this equals triangleOffset(): a side of 200 gives 100 - 80 = 20, the ring's width.
    // If the two differed, the marker would no longer sit under the pointer.
    const int32_t at = half - svMarked_.width / 2;
    view_.blendImage(0, 0, ring_, 255);
    if (mode_ == 1)
        view_.copy(at, at, svMarked_);
    else
        view_.blendImage(at, at, svMarked_, 255);
    const double angle = hueAngle_[active_];
    // The radius of the ring's middle, 90 for a half side of 100 and a ring width of 20.
    const int32_t l = half - ringWidth() / 2;
    view_.drawMarker(half + int32_t(std::cos(angle) * l), half + int32_t(std::sin(angle) * l), scale_);
}

void CColorSelector::locateColor(uint32_t colour)
{
    located_ = true;
    const int32_t a = active_;
    // Candidates are drawn into a scratch image of the same size as sv_, so a position found in it
    // is valid in sv_ as well.
    CImage32 probe(sv_.width, sv_.height);
    double hue = 0;
    double saturation = 0;
    double value = 0;
    pixelToHsv(colour, hue, saturation, value);
    int32_t best = INT32_MAX;
    int32_t bx = 0;
    int32_t by = 0;
    const int32_t k = std::max(1, hueStrip_.height);
    switch (mode_) {
    case 0: {
        // Hue is cut to whole rows, so five neighbouring rows are tried and the closest wins. With
        // k = 200 and hue 0, e0 is 200 and floorMod wraps the rows to 197, 198, 199, 0 and 1.
        const int32_t e0 = k - int32_t(hue / 360 * k);
        for (int32_t offset = -3; offset <= 1; ++offset) {
            const int32_t row = floorMod(e0 + offset, k);
            const int32_t before = best;
            renderSvSquare(hueStrip_.getPixel(1, row), probe);
            selectorNearestPixel(probe, colour, selectorRgbDistance, best, bx, by);
            // The row is stored only when it improved the match, which keeps it paired with the bx
            // and by found in that row's square.
            if (best < before)
                hueRow_[a] = row;
        }
        svX_[a] = bx;
        svY_[a] = by;
        break;
    }
    case 1:
        hueAngle_[a] = hue * M_PI / 180;
        // The hue comes from the same function svHue uses, so the square drawn by updateMarkers
        // matches the probe that was searched.
        renderSvSquare(hueColorAtAngle(hueAngle_[a]), probe);
        selectorNearestPixel(probe, colour, selectorRgbDistance, best, bx, by);
        svX_[a] = bx;
        svY_[a] = by;
        break;
    case 2:
        // The strip follows the colour's hue, as in the square layout, so that the marker ends on
        // the colour and not on the nearest colour of the strip's old hue.
        hueRow_[a] = floorMod(k - int32_t(hue / 360 * k), k);
        renderSvTriangle(hueStrip_.getPixel(1, hueRow_[a]), probe, scale_);
        selectorNearestPixel(probe, colour, selectorArgbDistance, best, bx, by);
        triX_[a] = bx;
        triY_[a] = by;
        break;
    default:
        hueAngle_[a] = hue * M_PI / 180;
        renderSvTriangle(hueColorAtAngle(hueAngle_[a]), probe, scale_);
        selectorNearestPixel(probe, colour, selectorArgbDistance, best, bx, by);
        triX_[a] = bx;
        triY_[a] = by;
        break;
    }
    updateMarkers(true);
}

uint32_t CColorSelector::pickedColor() const
{
    int32_t x = 0;
    int32_t y = 0;
    activeMarker(x, y);
    // A marker outside the bitmap gives opaque black.
    if (mode_ < 0 || mode_ > 3 || !sv_.inside(x, y))
        return 0xff000000u;
    return sv_.getPixel(x, y) | 0xff000000u;
}

void CColorSelector::activeMarker(int32_t& x, int32_t& y) const
{
    const bool square = mode_ == 0 || mode_ == 1;
    x = square ? svX_[active_] : triX_[active_];
    y = square ? svY_[active_] : triY_[active_];
}

} // namespace tolv
