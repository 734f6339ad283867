/*
 * Stamps bitmap tips along a stroke: single tips at a spacing (dabKind10, dabKind11) or random
 * tips scattered around the path (dabKind12, dabKind13). Each of the four checks spacing, takes a
 * tip from the brush, finds the heading with directionAngle and calls stampTip, which scales,
 * turns and masks the tip. dabKind10 and dabKind12 paste a jittered foreground colour or the tip's
 * own colours straight into the target. dabKind11 and dabKind13 first let tipPaint pick up colour
 * from the canvas into brush.mix, which stampTip passes on to stampTipPaint.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/redud_mixing.h"
#include "engine/image/image_sampler.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/paste_op.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/tileops/stroke_transfer.h"

namespace tolv {

namespace {

// The work image limited to the selection: each value scaled by the mask under it.
template <class Image>
void bitmapMask(Image& work, const CImageTile<CImage8>& mask, int32_t left, int32_t top)
{
    for (int32_t y = 0; y < work.height; ++y) {
        for (int32_t x = 0; x < work.width; ++x) {
            const uint32_t m = mask.getPixel8(left + x, top + y);
            if (m == 255)
                continue;
            // An 8-bit value is coverage and is scaled whole; a 32-bit pixel keeps its colour and
            // has only its alpha scaled. Alpha 200 under mask 128 becomes 100.
            auto v = work.getPixel(x, y);
            if constexpr (sizeof(v) == 1)
                v = uint8_t(v * m / 255);
            else
                v = (v & 0xffffffu) | (((v >> 24) * m / 255) << 24);
            work.setPixel(x, y, v);
        }
    }
}

} // namespace

double CMangaBrushEngine::directionAngle(StrokeSmoother& smoother, int32_t index, double position) const
{
    double t = position - std::floor(position);
    // The heading comes from a second point 0.01 further on. At position 2.5 both lie in the same
    // span; at 2.995 the second fraction wraps to 0.005, and being smaller than the first it is
    // looked up in span index + 1.
    double t2 = position + 0.01;
    t2 -= std::floor(t2);
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double pressure = 0;
    double length = 0;
    if (!smoother.interpolate(index, t, x0, y0, pressure, length)
        || !smoother.interpolate(t2 < t ? index + 1 : index, t2, x1, y1, pressure, length))
        return 0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // Coinciding points have no heading, so the tip is left unturned.
    if (!(dx != 0 || dy != 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return 0;
    return std::atan2(dy, dx);
}

void CMangaBrushEngine::stampTip(TDabState& dab, const TBrushTip& tip, double tipScale, double size, double cx,
                                 double cy, double strokeAngle, int32_t rotationParam, int32_t inkParam,
                                 int32_t jitterParam, bool colourFirst)
{
    const TBrushInfo* brush = dab.smoother->getBrush();
    const int32_t side = std::max(tip.width, tip.height);
    // The negated test refuses a NaN size along with zero and negative ones.
    if (!brush || side <= 0 || !(size > 0) || !std::isfinite(size))
        return;
    double factor = 0;
    // The tip's longer side is brought to size: a 200 pixel tip at size 50 asks for 0.25 times
    // tipScale. tipLevel answers with a prepared level, and factor is the scaling still to be done
    // from it.
    const int32_t level = tipLevel(size / side * tipScale, factor);
    // Three settings in a row, from rotationParam on, make up the angle: whether to follow the
    // stroke, a fixed turn and a random one.
    double angle = -strokeAngle;
    if (brush->params.value[rotationParam] == 0)
        angle = 0;
    // 50 means no fixed turn; 75 gives a quarter turn and 0 or 100 a half turn, in opposite
    // directions.
    angle -= (brush->params.value[rotationParam + 1] - 50) / 50.0 * std::numbers::pi;
    const double randomTurn = randomUnit() * brush->params.value[rotationParam + 2] / 100.0 * std::numbers::pi;
    angle += (randomValue() & 1) ? -randomTurn : randomTurn;

    // A negative jitterParam marks a call with mixed paint. It uses the tip as a mere shape and
    // never reads inkParam, which the caller may then fill with anything.
    const bool paint = jitterParam < 0;
    const bool ink = paint || brush->params.value[inkParam] == 1;
    const CImage32& colourLevel = tip.colourLevel(level);
    const CImage8& maskLevel = tip.maskLevel(level);
    int32_t w = 0;
    int32_t h = 0;
    rotatedTipSize(colourLevel.width, colourLevel.height, factor, angle, w, h);
    // Bounds the work images, which are allocated afresh for each tip.
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return;
    const int32_t left = int32_t(cx - w / 2);
    const int32_t top = int32_t(cy - h / 2);
    dab.dirty.unite(TRect(left, top, w, h));
    // The corners of a square turned by 45 degrees reach about 1.42 times as far as its sides, and
    // drawSegment widens its dirty rectangle by this factor.
    if (angle != 0)
        dab.sizeFactor = 1.42;

    const bool smooth = dab.param->antialias != 0;
    CImage8 mask8;
    CImage32 colour32;
    if (ink) {
        if (!mask8.resize(w, h))
            return;
        // Cleared first because a turned tip does not cover the corners of its bounding box.
        mask8.fill(0);
        drawRotated(mask8, maskLevel, angle, factor, smooth, nullptr, maskLevel.width / 2, maskLevel.height / 2);
        // The selection lies shifted by the offset against the target, so the mask lookup adds it
        // while the pastes below use left and top as they are.
        if (selection_)
            bitmapMask(mask8, *selection_, left + offsetX_, top + offsetY_);
    } else {
        if (!colour32.resize(w, h))
            return;
        colour32.fill(0);
        drawRotated(colour32, colourLevel, angle, factor, smooth, nullptr, colourLevel.width / 2,
                    colourLevel.height / 2);
        if (selection_)
            bitmapMask(colour32, *selection_, left + offsetX_, top + offsetY_);
    }

    if (paint) {
        stampTipPaint(dab, mask8, left, top, brush->mix, colourFirst);
        return;
    }
    // The colour: the foreground, jittered toward the background and around the hue circle.
    uint32_t colour = dab.param->foreground;
    const int32_t colourJitter = brush->params.value[jitterParam];
    const int32_t hueJitter = brush->params.value[jitterParam + 1];
    if (colourJitter > 0) {
        const uint32_t background = dab.param->background;
        // At a jitter of 50 the background's share goes up to about half, 127 of 255.
        blendPixelNormal(reinterpret_cast<uint8_t*>(&colour), reinterpret_cast<const uint8_t*>(&background),
                         uint8_t(randomUnit() * colourJitter * 255 / 100));
    }
    if (hueJitter > 0) {
        int hue = 0;
        int saturation = 0;
        int value = 0;
        if (pixelToHsvFixed(colour, hue, saturation, value)) {
            // In degrees; the fixed conversion counts tenths.
            const int shift = int(randomUnit() * (360 * hueJitter / 100)) - 360 * hueJitter / 200;
            // The remainder of a negative number is negative in C++, hence the added turn: hue 100
            // shifted by -30 degrees is -200 and becomes 3400.
            hue = (((hue + 10 * shift) % 3600) + 3600) % 3600;
            uint32_t rebuilt = colour;
            if (hsvToPixelFixed(hue, saturation, value, &rebuilt))
                colour = (colour & 0xff000000u) | (rebuilt & 0xffffffu);
        }
    }

    if (depth_ == 32) {
        TLayerBlend blend;
        // Under protectAlpha_ the operation without the alpha part is used, so painting does not
        // extend the layer's shape.
        blend.op = erase_ ? PASTE_ERASE_ALPHA : (protectAlpha_ ? PASTE_NORMAL : PASTE_NORMAL_ALPHA);
        blend.opacity = uint8_t(dab.opacity);
        blend.color = colour;
        if (ink)
            blendImage8ToTiles(blend, *target32_, left, top, mask8);
        else
            target32_->pasteImage(blend, left, top, colour32, 0, 0, w, h);
    } else if (depth_ == 8) {
        TBlendParam param;
        param.op = erase_ ? PASTE_ERASE : PASTE_FILL_COVER;
        param.opacity = uint8_t(dab.opacity);
        param.fillValue = inkOfColour(colour);
        if (ink)
            target8_->pasteImage(param, left, top, mask8, 0, 0, w, h);
        else
            target8_->pasteImage32(param, left, top, colour32, 0, 0, w, h);
    } else if (depth_ == 1) {
        TBlendParam param;
        // One bit cannot hold a colour, so a light foreground clears pixels and a dark one sets
        // them; the jitter is ignored here.
        param.op = erase_ || !isDarkColour(dab.param->foreground) ? PASTE_ERASE : PASTE_OR;
        if (ink)
            blendImage8To1(param, *target1_, left, top, mask8);
        else
            target1_->pasteImage32(param, left, top, colour32, 0, 0, w, h);
    }
}

void CMangaBrushEngine::dabKind10(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    TBrushInfo* brush = dab.smoother->getBrush();
    // The setting is a percentage of the diameter: 25 gives 0.5 radii, a quarter of the diameter.
    // Testing it before nextTip keeps refused positions from asking the brush for a tip.
    if (!brush || (!firstDab_ && d < brush->params.value[0] / 50.0))
        return;
    double tipScale = 1.0;
    const TBrushTip* tip = brush->nextTip(tipScale);
    if (!tip)
        return;
    const double angle = directionAngle(*dab.smoother, index, position);
    // Settings 1 to 3 hold the rotation, 4 the choice of ink and 5 and 6 the colour and hue
    // jitter.
    stampTip(dab, *tip, tipScale, 2 * dab.radius, dab.x, dab.y, angle, 1, 4, 5);
    drawn = true;
}

void CMangaBrushEngine::tipPaint(TDabState& dab, TBrushInfo& brush, int32_t mixParam)
{
    // Takes back the kSoftDabRatio that drawSegment multiplies into the radius of soft strokes, so
    // the canvas is sampled at the corners of the full dab.
    const double a = dab.radius / kSoftDabRatio;
    // Even at 100 a single dab mixes in at most 0.2 and refills at most 0.15, so the paint changes
    // gradually along the stroke.
    const double mixing = brush.params.value[mixParam] / 100.0 * 0.2;
    const double refill = brush.params.value[mixParam + 1] / 100.0 * 0.15;
    if (depth_ == 32) {
        pickUp32(dab, brush.mix, a, mixing, refill);
        return;
    }
    const double xs[4] = {dab.x - a, dab.x + a, dab.x + a, dab.x - a};
    const double ys[4] = {dab.y - a, dab.y - a, dab.y + a, dab.y + a};
    uint32_t values[4];
    for (int32_t i = 0; i < 4; ++i) {
        // Casting a coordinate beyond int32_t is undefined, so such a corner, or a NaN one, counts
        // as 0 instead.
        const bool inRange = std::fabs(xs[i]) < 1e9 && std::fabs(ys[i]) < 1e9;
        values[i] = inRange ? uint32_t(target8_->getPixel8(int32_t(xs[i]), int32_t(ys[i]))) << 16 : 0;
    }
    mixFour8(brush.mix, values, mixing, refill);
}

void CMangaBrushEngine::stampTipPaint(TDabState& dab, const CImage8& mask, int32_t left, int32_t top,
                                      const TRedudMix& paint, bool colourFirst)
{
    if (depth_ == 32) {
        const uint32_t colour = mixColour(paint);
        TLayerBlend64 blend;
        blend.op = PASTE_NORMAL_ALPHA;
        blend.opacity = uint16_t(dab.opacity * 256);
        // Spreads the four 8-bit channels over 16-bit lanes, each value in the upper byte: 0x80
        // becomes 0x8000. The opacity is raised in the same way, 255 to 65280.
        blend.color = uint64_t(colour >> 24) << 56 | uint64_t((colour >> 16) & 0xff) << 40
            | uint64_t((colour >> 8) & 0xff) << 24 | uint64_t(colour & 0xff) << 8;
        // The 64-bit buffer is shifted like the selection, unlike target8_ below, which takes the
        // plain position.
        const int32_t bx = left + offsetX_;
        const int32_t by = top + offsetY_;
        // The scattered tips come this way: the mask is tinted into a 32-bit image first, and that
        // image is then blended into the buffer.
        if (colourFirst) {
            CImage32 coloured(mask.width, mask.height);
            coloured.fill(0);
            TLayerBlend tint;
            tint.op = PASTE_NORMAL_ALPHA;
            tint.color = colour;
            for (int32_t y = 0; y < mask.height; ++y)
                blendRowByMode(tint, mask.rowRead(y), 0, coloured.rowWrite(y), 0, mask.width);
            blendImage32To64(blend, *colour64_, bx, by, coloured);
        } else {
            blendImage8To64(blend, *colour64_, bx, by, mask);
        }
        // The mask was already scaled by the selection, but overlapping dabs build up, so the
        // buffer's alpha is limited again over the tip's rectangle.
        if (selection_) {
            TLayerBlend64 limit;
            limit.op = PASTE_CLAMP_ALPHA;
            blendRect8To64(limit, *colour64_, bx, by, *selection_, bx, by, mask.width, mask.height);
        }
    } else if (depth_ == 8) {
        TBlendParam param;
        param.op = erase_ ? PASTE_ERASE : PASTE_FILL_COVER;
        param.opacity = uint8_t(dab.opacity);
        param.fillValue = mixInk(paint);
        target8_->pasteImage(param, left, top, mask, 0, 0, mask.width, mask.height);
    }
}

void CMangaBrushEngine::dabKind11(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    // Mixed paint exists for 32 and 8 bits only; leaving before nextTip keeps the brush untouched
    // at other depths.
    if (depth_ != 32 && depth_ != 8)
        return;
    TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush || (!firstDab_ && d < brush->params.value[0] / 50.0))
        return;
    double tipScale = 1.0;
    const TBrushTip* tip = brush->nextTip(tipScale);
    if (!tip)
        return;
    // Has to come before stampTip, which paints with the brush->mix left by this pick-up.
    tipPaint(dab, *brush, 4);
    const double angle = directionAngle(*dab.smoother, index, position);
    stampTip(dab, *tip, tipScale, 2 * dab.radius, dab.x, dab.y, angle, 1, 4, -1);
    drawn = true;
}

void CMangaBrushEngine::dabKind13(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    if (depth_ != 32 && depth_ != 8)
        return;
    TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush || (!firstDab_ && d < 0.02))
        return;
    // Picked up once per dab, so its tips share one paint. The mix settings are 6 and 7 here.
    tipPaint(dab, *brush, 6);
    // The number of tips follows the distance in diameters. With density 3, radius 10 and steps of
    // 5 pixels, 0.75 is added each time: the first dab puts down none, the second one, and 0.5
    // stays in the carry.
    if (dab.radius > 0)
        brush->scatterCarry += scatterDensity(brush->params, 0) * dab.distance / (2 * dab.radius);
    // The cap keeps the cast within range and bounds the loop; anything above it remains in the
    // carry.
    const int32_t count = int32_t(std::min(brush->scatterCarry, 10000.0));
    brush->scatterCarry -= count;
    const double angle = directionAngle(*dab.smoother, index, position);
    for (int32_t n = 0; n < count; ++n) {
        double tipScale = 1.0;
        const TBrushTip* tip = brush->randomTip(tipScale);
        if (!tip)
            break;
        double size = 2 * dab.radius * brush->params.value[1] / 100.0;
        if (brush->params.value[2] > 0)
            size *= 1.0 - randomUnit() * brush->params.value[2] / 100.0;
        const double q = randomUnit() * 2 * std::numbers::pi;
        // The distance from the centre is drawn evenly, not the area, so tips lie denser toward
        // the middle of the brush.
        const double spread = randomUnit() * dab.radius;
        stampTip(dab, *tip, tipScale, size, dab.x + std::cos(q) * spread, dab.y + std::sin(q) * spread, angle, 3, 6, -1,
                 true);
    }
    // Reported as drawn even when count was 0: the distance is already in the carry, and
    // drawSegment must move its reference point or it would be counted again.
    drawn = true;
}

void CMangaBrushEngine::dabKind12(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush || (!firstDab_ && d < 0.02))
        return;
    // The same carry as in dabKind13, kept in the brush so that fractions survive from one dab to
    // the next.
    if (dab.radius > 0)
        brush->scatterCarry += scatterDensity(brush->params, 0) * dab.distance / (2 * dab.radius);
    // A first dab without distance still puts down what the carry holds.
    const int32_t count = int32_t(std::min(brush->scatterCarry, 10000.0));
    brush->scatterCarry -= count;
    const double angle = directionAngle(*dab.smoother, index, position);
    for (int32_t n = 0; n < count; ++n) {
        double tipScale = 1.0;
        const TBrushTip* tip = brush->randomTip(tipScale);
        if (!tip)
            break;
        // The tip's size is a percentage of the diameter, then shrunk at random: at radius 20 with
        // settings 50 and 40 it lies between 12 and 20 pixels.
        double size = 2 * dab.radius * brush->params.value[1] / 100.0;
        if (brush->params.value[2] > 0)
            size *= 1.0 - randomUnit() * brush->params.value[2] / 100.0;
        const double q = randomUnit() * 2 * std::numbers::pi;
        const double spread = randomUnit() * dab.radius;
        // stampTip draws the jitter anew for each tip, from settings 7 and 8, so tips of one dab
        // can differ in colour.
        stampTip(dab, *tip, tipScale, size, dab.x + std::cos(q) * spread, dab.y + std::sin(q) * spread, angle, 3, 6, 7);
    }
    drawn = true;
}

} // namespace tolv
