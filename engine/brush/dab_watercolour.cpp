/*
 * Paints with a colour that keeps mixing with what lies under the brush. startMix seeds brush.mix
 * from the average around the first point, and has to run before the first dab. Each dabKind2 call
 * then samples four points, feeds them into the mix and draws a round dab in the resulting colour.
 * At depth 32 the dabs gather in colour64_, while at depth 8 they go straight onto the layer.
 */
#include <cmath>

#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/redud_mixing.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

namespace {

// A pixel of a tiled image at truncated coordinates; 0 outside or for positions beyond range.
template <class TileImage>
typename CImageTile<TileImage>::Pixel watercolourPixel(const CImageTile<TileImage>& image, double x, double y)
{
    // Written as negated comparisons so that NaN is caught too; casting such a value to int32_t
    // would be undefined.
    if (!(std::fabs(x) < 1e9) || !(std::fabs(y) < 1e9))
        return 0;
    typename CImageTile<TileImage>::Pixel fill{};
    const auto* p = image.pixelAndFill(int32_t(x), int32_t(y), fill);
    return p ? *p : fill;
}

// A 64-bit colour narrowed to 32 bits by the high byte of every channel.
uint32_t watercolourNarrow(uint64_t c)
{
    // The low byte of each channel is dropped, so 0x80ff becomes 0x80.
    return uint32_t((c >> 56) & 0xff) << 24 | uint32_t((c >> 40) & 0xff) << 16 | uint32_t((c >> 24) & 0xff) << 8
        | uint32_t((c >> 8) & 0xff);
}

// Every byte of a 32-bit colour into the high byte of its 16-bit channel.
uint64_t watercolourWiden(uint32_t c)
{
    // 0xff becomes 0xff00, not 0xffff; narrowing the result gives back the same colour.
    return uint64_t(c >> 24) << 56 | uint64_t((c >> 16) & 0xff) << 40 | uint64_t((c >> 8) & 0xff) << 24
        | uint64_t(c & 0xff) << 8;
}

} // namespace

void CMangaBrushEngine::startMix(TBrushInfo& brush, const TStrokeParam& param, const TStrokePoint& first)
{
    // The share starts at 1 and loses a percentage kept in a different value for each mode: 40
    // leaves 0.6. Modes not tested here keep 1.
    double ratio = mode_ == kBrushWaterColor ? 1.0 - brush.params.value[1] / 100.0 : 1.0;
    if (mode_ == kBrushScatterWaterColor)
        ratio -= brush.params.value[7] / 100.0;
    if (mode_ == kBrushBitmapWaterColor)
        ratio -= brush.params.value[5] / 100.0;
    // A grid of 17 x 17 points over half the full-pressure diameter around the first point.
    const double diameter = brush.scaleByPressure(param.size, 1.0);
    // Indices 0 to 16 run from a quarter of the diameter before the point to a quarter after it: a
    // diameter of 64 gives offsets -16 to 16 in steps of 2.
    TPointList grid;
    grid.reserve(17 * 17);
    for (int32_t j = 0; j < 17; ++j) {
        for (int32_t i = 0; i < 17; ++i)
            grid.push_back(
                TPoint2{first.x - diameter / 4 + i * diameter / 32, first.y - diameter / 4 + j * diameter / 32});
    }
    // At depth 8 the average is moved into bits 16 to 23, the same place dabKind2 uses for its
    // samples.
    if (depth_ == 32)
        initMix32(brush.mix, averageColour32(*target32_, grid), param.foreground, ratio);
    else if (depth_ == 8)
        initMix8(brush.mix, uint32_t(averageValue8(*target8_, grid)) << 16, param.foreground, ratio);
}

void CMangaBrushEngine::pickUp32(const TDabState& dab, TRedudMix& mix, double a, double mixing, double refill)
{
    // The corners of a square of half-side a around the centre, in layer coordinates.
    const double xs[4] = {dab.x - a, dab.x + a, dab.x + a, dab.x - a};
    const double ys[4] = {dab.y - a, dab.y - a, dab.y + a, dab.y + a};
    uint32_t samples[4];
    for (int32_t i = 0; i < 4; ++i) {
        uint32_t below = watercolourPixel(*target32_, xs[i], ys[i]);
        // The stroke's own paint is still apart from the layer in colour64_, so it is laid over
        // the layer's pixel here; otherwise the brush would not pick up what it has just painted.
        const uint32_t above = watercolourNarrow(watercolourPixel(*colour64_, xs[i] + offsetX_, ys[i] + offsetY_));
        blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&below), reinterpret_cast<const uint8_t*>(&above), 255);
        samples[i] = below;
    }
    mixFour32(mix, samples, mixing, refill);
}

void CMangaBrushEngine::dabKind2(TDabState& dab, double d, bool& drawn)
{
    if (depth_ != 32 && depth_ != 8)
        return;
    if (!firstDab_ && d < 0.15)
        return;
    TBrushInfo* brush = dab.smoother->getBrush();
    if (!brush)
        return;
    dab.uniteDabRect();
    // The sampling square shrinks and grows with the dab, so pressure also changes how far out
    // colour is picked up.
    const double a = dab.radius / kSoftDabRatio;
    // Percentages scaled to small steps per dab: 50 gives a mixing of 0.1, and 100 gives the
    // largest refill, 0.15.
    const double mixing = brush->params.value[0] / 100.0 * 0.2;
    const double refill = brush->params.value[1] / 100.0 * 0.15;
    if (depth_ == 32) {
        // The mix must be updated before mixColour reads it, or the dab would show the colour of
        // the previous one.
        pickUp32(dab, brush->mix, a, mixing, refill);
        TDabParam64 record;
        record.colour = watercolourWiden(mixColour(brush->mix));
        record.opacity = uint16_t(dab.opacity * 256);
        record.antialias = dab.param->antialias;
        record.subSamples = 5;
        record.inlineOver = 1;
        record.falloff = brush->softEdge;
        record.hardness = 2.5;
        drawDabOver(*colour64_, selection_, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, record);
    } else {
        const double xs[4] = {dab.x - a, dab.x + a, dab.x + a, dab.x - a};
        const double ys[4] = {dab.y - a, dab.y - a, dab.y + a, dab.y + a};
        uint32_t values[4];
        // Earlier dabs are already on the layer at depth 8, so these samples include them without
        // a second buffer.
        for (int32_t i = 0; i < 4; ++i)
            values[i] = uint32_t(watercolourPixel(*target8_, xs[i], ys[i])) << 16;
        mixFour8(brush->mix, values, mixing, refill);
        TDabParam8 record = coverageRecord(dab);
        // Erasing draws value 0, but the mix above has still been updated. The lines below replace
        // settings that coverageRecord made.
        record.value = erase_ ? 0 : mixInk(brush->mix);
        record.maximumMode = 0;
        record.subSamples = 5;
        record.subStepX = 1;
        record.subStepY = 1;
        record.falloff = brush->softEdge;
        record.hardness = 2.5;
        drawDab(*target8_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record);
    }
    drawn = true;
}

} // namespace tolv
