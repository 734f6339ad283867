/*
 * Blurs under the brush in two stages: dabKind6 merely marks round dabs in the 8-bit coverage
 * buffer, and commitBlur32 or commitBlur8 later does the filtering for a whole rectangle. A commit
 * blurs fresh area from the undo copy into the blurred buffer, then mixes undo and blurred pixels
 * into the target by coverage. Since the source is the undo copy and not the target, committing
 * the same pixels again does not blur them twice.
 */
#include <vector>

#include "engine/brush/manga_brush_engine.h"
#include "engine/filter/filter_applier.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

void CMangaBrushEngine::dabKind6(TDabState& dab, double d, bool& drawn)
{
    if (depth_ != 32 && depth_ != 8)
        return;
    // d is measured in radii: at radius 50 a new dab waits until the brush has moved 10 pixels.
    // The first dab of a stroke has nothing to be spaced from and passes.
    if (!firstDab_ && d < 0.2)
        return;
    dab.uniteDabRect();
    TDabParam8 record;
    record.value = 255;
    record.opacity = uint8_t(dab.opacity);
    record.maximumMode = 0;
    record.antialias = dab.param->antialias;
    record.subSamples = 3;
    record.falloff = 1;
    record.hardness = 1.0;
    drawRoundDab(*coverage8_, selection_, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, record);
    drawn = true;
}

void CMangaBrushEngine::blurSettings(const TBrushInfo& brush, double fullRadius, double& sigma, int32_t& pad)
{
    // The setting moves sigma from 1/32 to 1/6 of the radius: for radius 96 that is 3 to 16, and a
    // setting of 50 gives 9.5. The pad is then int(30.5) = 30, room for three sigmas of the
    // Gaussian.
    sigma = fullRadius / 32 + (fullRadius / 6 - fullRadius / 32) * brush.params.value[0] / 100.0;
    pad = int32_t(3 * sigma + 2);
}

namespace {

// The parts of r that the previous segment's rectangle leaves uncovered, with positive size.
std::vector<TRect> blurNewParts(const TRect& r, const TRect& previous)
{
    std::vector<TRect> parts;
    std::vector<TRect> pieces;
    int code = 0;
    r.subtract(previous, pieces, code);
    for (const TRect& p : pieces) {
        if (p.w > 0 && p.h > 0)
            parts.push_back(p);
    }
    return parts;
}

// Blurs the part from the undo copy (with a margin of pad) and puts it into the blurred buffer.
template <class TileImage, class Blur>
void blurPart(CImageTile<TileImage>& undo, CImageTile<TileImage>& blurred, const TRect& part, int32_t pad, Blur blur)
{
    CImageTile<TileImage> work;
    if (!work.resize(undo.width(), undo.height()))
        return;
    // The filter needs real neighbours past the part's edge, so it runs on the grown rectangle and
    // just the inner part is copied on; the rim of the margin lacks neighbours of its own.
    TRect grown = part;
    grown.inflate(pad, pad);
    work.copyRect(grown.x, grown.y, undo, grown.x, grown.y, grown.w, grown.h);
    CFilterApplier applier;
    applier.rect = grown;
    blur(applier, work);
    blurred.copyRect(part.x, part.y, work, part.x, part.y, part.w, part.h);
}

// A pixel's stored value: its tile's, or the slot's fill; 0 outside.
template <class TileImage>
typename CImageTile<TileImage>::Pixel blurPixel(const CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    typename CImageTile<TileImage>::Pixel fill{};
    const auto* p = image.pixelAndFill(x, y, fill);
    return p ? *p : fill;
}

uint32_t blurDiv255(uint32_t v)
{
    // Divides by 255 without a division, for callers that have added 1 to the sum: 255 * 255 + 1 =
    // 65026 gives (65026 + 254) >> 8 = 255.
    return (v + (v >> 8)) >> 8;
}

} // namespace

void CMangaBrushEngine::commitBlur32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r)
{
    double sigma = 0;
    int32_t pad = 0;
    blurSettings(brush, param.size / 2.0, sigma, pad);
    const std::vector<TRect> parts = blurNewParts(r, lastSegmentRect_);
    if (parts.empty())
        return;
    for (const TRect& part : parts)
        blurPart(*undo32_, *blurred32_, part, pad,
                 [sigma](CFilterApplier& applier, CImageTile<CImage32>& work) { applier.gaussianBlur32(work, sigma); });
    // Mixing covers the whole of r, not just the new parts, because this segment's dabs may also
    // have added coverage where the blur was already done.
    mixByCoverage32(r);
}

void CMangaBrushEngine::commitBlur8(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r)
{
    double sigma = 0;
    int32_t pad = 0;
    blurSettings(brush, param.size / 2.0, sigma, pad);
    const std::vector<TRect> parts = blurNewParts(r, lastSegmentRect_);
    if (parts.empty())
        return;
    for (const TRect& part : parts)
        blurPart(*undo8_, *blurred8_, part, pad,
                 [sigma](CFilterApplier& applier, CImageTile<CImage8>& work) { applier.gaussianBlur8(work, sigma); });
    mixByCoverage8(r);
}

void CMangaBrushEngine::mixByCoverage32(const TRect& r)
{
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t d = blurPixel(*undo32_, x, y);
            const uint32_t e = blurPixel(*blurred32_, x, y);
            const uint32_t h = blurPixel(*coverage8_, x + offsetX_, y + offsetY_);
            uint32_t out = 0;
            // A fully transparent undo pixel has no meaningful colour to mix in, so the blurred
            // colour is taken whole and the coverage acts on alpha alone.
            if (d >> 24) {
                for (int32_t shift = 0; shift < 24; shift += 8) {
                    const uint32_t v = ((e >> shift) & 0xff) * h + ((d >> shift) & 0xff) * (255 - h) + 1;
                    out |= blurDiv255(v) << shift;
                }
            } else {
                out = e & 0xffffffu;
            }
            uint32_t alpha = d >> 24;
            if (!protectAlpha_)
                alpha = blurDiv255((e >> 24) * h + (d >> 24) * (255 - h) + 1);
            target32_->setPixel(x, y, out | alpha << 24);
        }
    }
}

void CMangaBrushEngine::mixByCoverage8(const TRect& r)
{
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t d = blurPixel(*undo8_, x, y);
            const uint32_t e = blurPixel(*blurred8_, x, y);
            const uint32_t h = blurPixel(*coverage8_, x + offsetX_, y + offsetY_);
            // With undo 200, blurred 100 and coverage 128 the sum is 38201 and the result 149.
            target8_->setPixel(x, y, uint8_t(blurDiv255((255 - h) * d + h * e + 1)));
        }
    }
}

} // namespace tolv
