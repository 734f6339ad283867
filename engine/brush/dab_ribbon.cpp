/*
 * Draws a stroke as a textured band, one quadrilateral at a time. dabKind15 collects dab centres
 * in ribbonPoints_, builds the quad between the two oldest, and maps onto it a strip assembled
 * from brush tips chosen by ribbonTip and, at depth 32, coloured by tintRibbonTip. ribbonLength_
 * carries the position along the texture, counted in tips, from one quad to the next. The result
 * goes to ribbon32_ at depth 32 and to coverage8_ otherwise.
 */
#include <algorithm>
#include <cmath>

#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/redud_mixing.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/colour_model.h"
#include "engine/tileops/quad_mapped.h"

namespace tolv {

namespace {

uint32_t ribbonDiv255(uint32_t x)
{
    // Divides by 255 without a division, rounding down: 254 gives 0, 255 gives 1 and 65025 gives
    // 255.
    return ((x >> 8) + x + 1) >> 8;
}

// The unit direction from a to b turned by minus a quarter turn; zero for equal points.
void ribbonNormal(double ax, double ay, double bx, double by, double& nx, double& ny)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    nx = 0;
    ny = 0;
    // Equal points would divide by zero. From (0, 0) to (3, 4) the normal is (0.8, -0.6).
    if (length > 0 && std::isfinite(length)) {
        nx = dy / length;
        ny = -dx / length;
    }
}

// The tip image into the strip with its left edge at column x0 and its top at row 1, clipped to
// the strip.
template <class Image>
void ribbonCopyInto(Image& strip, const Image& tip, int32_t x0)
{
    // A tip that starts beyond the strip gives a width of zero or less, and the loops then copy
    // nothing.
    const int32_t w = std::min(tip.width, strip.width - x0);
    const int32_t h = std::min(tip.height, strip.height - 2);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            strip.setPixel(x0 + x, y + 1, tip.getPixel(x, y));
}

} // namespace

const TBrushTip* CMangaBrushEngine::ribbonTip(int32_t k, int32_t last, const TBrushInfo& brush, double& scale) const
{
    const bool random = brush.params.value[5] != 0;
    const bool repeat = brush.params.value[4] != 0;
    const int32_t size = int32_t(randomTable_.size());
    // k must not be negative, as the remainder becomes an unsigned index. An empty table falls
    // back to plain order.
    int32_t index = random && size > 0 ? randomTable_[size_t(k % size)] : k;
    // Without repeat, each position past the end stays on the last choice: with last 2, k 5 gives
    // tip 2, or the table's entry for 2 when random.
    if (!repeat && k >= last)
        index = random && size > 0 ? randomTable_[size_t(last % size)] : last;
    return brush.tipAt(index, scale);
}

void CMangaBrushEngine::tintRibbonTip(int32_t k, CImage32& image, const TDabState& dab) const
{
    const TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush)
        return;
    const uint32_t f = dab.param->foreground;
    const uint32_t b = dab.param->background;
    if (brush->params.value[0]) {
        for (int32_t y = 0; y < image.height; ++y) {
            for (int32_t x = 0; x < image.width; ++x) {
                const uint32_t p = image.getPixel(x, y);
                // The grey mean steers the mix below: black becomes the foreground, white the
                // background, and the alpha stays.
                const uint32_t g = ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3;
                uint32_t out = p & 0xff000000u;
                // With background 200, foreground 100 and grey 51 a channel becomes (200 * 51 +
                // 100 * 204) / 255 = 120. The sum never exceeds 65025.
                for (int32_t shift = 0; shift < 24; shift += 8)
                    out |= ribbonDiv255(((b >> shift) & 0xff) * g + ((f >> shift) & 0xff) * (255 - g)) << shift;
                image.setPixel(x, y, out);
            }
        }
    }
    const int32_t hue = brush->params.value[1];
    const int32_t jitter = brush->params.value[2];
    if (hue == 0 && jitter == 0)
        return;
    const int32_t size = int32_t(randomTable_.size());
    // The random value hangs on k alone, so a tip appended to one strip keeps its hue when a later
    // strip starts with it. Hue 10, jitter 50 and v 900 give 360 - 1350 = -990.
    const int32_t v = size > 0 ? randomTable_[size_t(k % size)] : 0;
    // In tenths of a degree; the jitter term is always negative.
    const int32_t shift = hue * 36 + ((v % 1800) - 3600) * jitter / 100;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.getPixel(x, y);
            // Equal channels have no hue to turn.
            if ((p & 0xff) == ((p >> 8) & 0xff) && (p & 0xff) == ((p >> 16) & 0xff))
                continue;
            int h = 0;
            int s = 0;
            int value = 0;
            if (!pixelToHsvFixed(p, h, s, value))
                continue;
            h += shift;
            // Two subtractions and one addition bring back sums from -3600 to 10799; a larger
            // shift would leave the hue out of range.
            for (int32_t i = 0; i < 2 && h >= 3600; ++i)
                h -= 3600;
            if (h < 0)
                h += 3600;
            uint32_t turned = p;
            if (hsvToPixelFixed(h, s, value, &turned))
                image.setPixel(x, y, (p & 0xff000000u) | (turned & 0xffffffu));
        }
    }
}

void CMangaBrushEngine::dabKind15(TDabState& dab, double d, bool& drawn)
{
    const TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush || !brush->tips || (!firstDab_ && d < 0.15))
        return;
    ribbonPoints_.push_back(dab.x + offsetX_);
    ribbonPoints_.push_back(dab.y + offsetY_);
    // At ten values the oldest pair goes, which leaves four points.
    if (ribbonPoints_.size() >= 10)
        ribbonPoints_.erase(ribbonPoints_.begin(), ribbonPoints_.begin() + 2);
    // Three points are needed because the far edge of the quad depends on the direction of the
    // following segment.
    if (ribbonPoints_.size() < 6)
        return;
    const double p0x = ribbonPoints_[0];
    const double p0y = ribbonPoints_[1];
    const double p1x = ribbonPoints_[2];
    const double p1y = ribbonPoints_[3];
    const double p2x = ribbonPoints_[4];
    const double p2y = ribbonPoints_[5];
    const double r = dab.radius;
    double e1x = 0;
    double e1y = 0;
    double e2x = 0;
    double e2y = 0;
    ribbonNormal(p0x, p0y, p1x, p1y, e1x, e1y);
    ribbonNormal(p1x, p1y, p2x, p2y, e2x, e2y);
    // The far edge uses the second segment's normal, so a quad from p1 to p2 starts on that same
    // edge if the radius is unchanged, and the band has no gap at a bend.
    const double xs[4] = {p0x + e1x * r, p1x + e2x * r, p1x - e2x * r, p0x - e1x * r};
    const double ys[4] = {p0y + e1y * r, p1y + e2y * r, p1y - e2y * r, p0y - e1y * r};
    TRect box;
    for (int32_t i = 0; i < 4; ++i)
        box.unite(TRect(int32_t(xs[i]) - offsetX_, int32_t(ys[i]) - offsetY_, 1, 1));
    // The margin makes up for the truncated corners and for pixels touched along the edges.
    box.inflate(2, 2);
    dab.dirty.unite(box);

    const int32_t tipCount = brush->tipCount();
    // A length of 2.25 means tip 2, entered a quarter of the way along.
    const int32_t k = int32_t(ribbonLength_);
    const double f = ribbonLength_ - k;
    const bool oneCycle = brush->params.value[3] != 0;
    if (tipCount <= 0 || (oneCycle && k >= tipCount))
        return;
    double scale = 1.0;
    const TBrushTip* tip = ribbonTip(k, tipCount - 1, *brush, scale);
    if (!tip || tip->width <= 0 || tip->height <= 0)
        return;
    double factor = 0;
    // The level is picked by the ratio of the dab's diameter to the tip's height, and the
    // following tips reuse it.
    const int32_t level = tipLevel(2 * r / tip->height, factor);
    const CImage32& colour = tip->colourLevel(level);

    // The strip: the tip with an empty row above and below; a brush of several tips gets a strip
    // twice the tip's larger side wide, the following tips appended to the right, so that the
    // texture runs on into the next tip where a segment passes the end of this one.
    const int32_t w = colour.width;
    const int32_t h = colour.height;
    const bool several = tipCount > 1;
    const int32_t stripWidth = several ? 2 * std::max(w, h) : w;
    CImage32 strip32;
    CImage8 strip8;
    // A failed allocation leaves before ribbonLength_ moves.
    if (depth_ == 32 ? !strip32.resize(stripWidth, h + 2) : !strip8.resize(stripWidth, h + 2))
        return;
    if (depth_ == 32)
        strip32.fill(0);
    else
        strip8.fill(0);
    const bool tinted = brush->params.value[0] || brush->params.value[1] || brush->params.value[2];
    int32_t x = 0;
    // Each pass either adds at least one column or breaks, so the loop ends.
    for (int32_t j = 0; x < stripWidth; ++j) {
        double unused = 1.0;
        const TBrushTip* next = j == 0 ? tip : ribbonTip(k + j, tipCount - 1, *brush, unused);
        if (!next)
            break;
        if (depth_ == 32) {
            // Taken as a copy because tinting changes the pixels, which must not reach the brush's
            // own tip.
            CImage32 image = next->colourLevel(level);
            if (image.width <= 0)
                break;
            if (tinted)
                tintRibbonTip(k + j, image, dab);
            ribbonCopyInto(strip32, image, x);
            x += image.width;
        } else {
            const CImage8& image = next->maskLevel(level);
            if (image.width <= 0)
                break;
            ribbonCopyInto(strip8, image, x);
            x += image.width;
        }
        if (!several)
            break;
    }
    // A one-cycle ribbon ends with its last tip: nothing may follow it.
    if (oneCycle && several && k == tipCount - 1) {
        if (depth_ == 32)
            strip32.fillRect(w, 0, stripWidth - w, h + 2, 0u);
        else
            strip8.fillRect(w, 0, stripWidth - w, h + 2, uint8_t(0));
    }
    const double segment = std::sqrt((p1x - p0x) * (p1x - p0x) + (p1y - p0y) * (p1y - p0y));
    // The tip's height is stretched over the diameter, so its width covers 2r * w / h pixels. A
    // segment of 10 with r 10, h 40 and w 80 advances 0.25 tips. Radius 0 advances nothing.
    const double growth = r > 0 ? segment / (2 * r) * double(h) / double(w) : 0.0;
    ribbonLength_ += growth;

    TQuad quad;
    // f was taken before ribbonLength_ grew, so this quad starts at the old position. With f 0.5,
    // growth 0.25 and w 80 it spans columns 40 to 60.
    const double s0 = f * w;
    const double s1 = (f + growth) * w;
    quad.addVertex(xs[0], ys[0], s0, 0);
    quad.addVertex(xs[1], ys[1], s1, 0);
    quad.addVertex(xs[2], ys[2], s1, h + 2);
    quad.addVertex(xs[3], ys[3], s0, h + 2);
    TQuadDrawParam param;
    param.sampler = 1;
    // A single tip used for one cycle must not start again where a segment runs past its end.
    param.wrap = !(oneCycle && tipCount < 2);
    if (depth_ == 32)
        drawQuadMapped32(*ribbon32_, strip32, selection_, 0, 0, quad, param);
    else
        drawQuadMapped8(*coverage8_, strip8, selection_, 0, 0, quad, param);
    drawn = true;
}

} // namespace tolv
