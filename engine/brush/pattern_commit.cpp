/*
 * Stamps round dabs into the 8-bit coverage buffer and lays a repeating pattern through that
 * coverage onto a 32-bit, 8-bit or 1-bit layer. The three commits share one course: choose the
 * brush tip or the secondary images as source, work out the shift, then visit each pixel and skip
 * those without coverage. Layer and pattern are addressed in layer coordinates, coverage at the
 * same position plus the buffer offset. Commits change the target in place, so a second pass over
 * a rectangle blends or erases again unless the target was restored in between.
 */
#include <algorithm>

#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/redud_mixing.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

namespace {

// A C++ remainder takes the sign of the dividend, so a negative one is moved up by size: with size
// 10, -3 stays -3 and then becomes 7, while 23 gives 3. The size must be above zero, which the
// commits check before they read.
int32_t patternWrap(int64_t v, int32_t size)
{
    const int64_t r = v % size;
    return int32_t(r < 0 ? r + size : r);
}

// The pattern's pixel of a plain or tiled image at (x + dx, y + dy), wrapped.
template <class Image>
auto patternRead(const Image& image, int32_t width, int32_t height, int64_t x, int64_t y)
{
    return image.getPixel(patternWrap(x, width), patternWrap(y, height));
}

// Plain average of the three colour bytes, ignoring alpha and rounding down: 255, 100 and 0 give
// 355 / 3 = 118.
uint32_t patternMean(uint32_t c)
{
    return ((c & 0xff) + ((c >> 8) & 0xff) + ((c >> 16) & 0xff)) / 3;
}

// The pixel composed over opaque white.
uint32_t patternOverWhite(uint32_t c)
{
    uint32_t white = 0xffffffffu;
    blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&white), reinterpret_cast<const uint8_t*>(&c), 255);
    return white;
}

} // namespace

void CMangaBrushEngine::dabKind14(TDabState& dab, double d, bool& drawn)
{
    // A dab closer than 0.15 to the last is dropped without setting drawn. The first dab is
    // exempt, so a stroke that doesn't move still leaves a mark.
    if (!firstDab_ && d < 0.15)
        return;
    const TBrushInfo* brush = dab.smoother->getBrush();
    const bool soft = brush && brush->softEdge;
    dab.uniteDabRect();
    TDabParam8 record = coverageRecord(dab);
    record.falloff = soft ? 1 : 0;
    const double cx = dab.x + offsetX_;
    const double cy = dab.y + offsetY_;
    // The plain disc fill takes no selection, so it serves only hard, undithered dabs above the
    // size limit, without antialiasing and with no selection bound. Everything else goes through
    // drawDab, which is given the mask.
    const bool hard = !soft && dab.radius > dab.hardDiscLimit && !dab.param->dither;
    if (hard && !dab.param->antialias && !selection_)
        fillDisc(*coverage8_, cx, cy, dab.radius, record);
    else
        drawDab(*coverage8_, selection_, 0, 0, cx, cy, dab.radius, record);
    drawn = true;
}

// Null can mean that the secondary images are the source or that the brush has no tip. The commits
// tell these apart by testing the same condition again as fromTip.
const TBrushTip* CMangaBrushEngine::patternTip(const TBrushInfo& brush) const
{
    if ((tool_ && tool_->isStrokeTool()) || script_.sample)
        return brush.firstTip();
    return nullptr;
}

void CMangaBrushEngine::patternDisplacement(const TBrushInfo& brush, const TBrushTip* tip, int32_t& dx,
                                            int32_t& dy) const
{
    dx = 0;
    dy = 0;
    if (brush.params.value[1] == 0)
        return;
    // The offsets are fractions of the pattern's size: width 200 at offset 0.25 shifts by 50. Each
    // later image overrides the size before it, so the 1-bit image has the last word.
    int32_t w = 0;
    int32_t h = 0;
    if (tip) {
        w = tip->width;
        h = tip->height;
    }
    if (pattern32_) {
        w = pattern32_->width();
        h = pattern32_->height();
    }
    if (pattern8_) {
        w = pattern8_->width();
        h = pattern8_->height();
    }
    if (pattern1_) {
        w = pattern1_->width();
        h = pattern1_->height();
    }
    dx = int32_t(w * patternOffsetX_);
    dy = int32_t(h * patternOffsetY_);
}

void CMangaBrushEngine::patternCommit32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r)
{
    const bool fromTip = (tool_ && tool_->isStrokeTool()) || script_.sample;
    const TBrushTip* tip = patternTip(brush);
    // A missing or empty tip ends the commit with the target untouched, and keeps a zero size out
    // of the remainder in the wrap.
    if (fromTip && (!tip || tip->width <= 0 || tip->height <= 0))
        return;
    // In foreground mode the pattern supplies only the alpha for the foreground colour. Otherwise
    // its own colours are laid down, with opaque black as the start for sources that carry none.
    const bool foreground = brush.params.value[0] == 1;
    int32_t dx = 0;
    int32_t dy = 0;
    patternDisplacement(brush, tip, dx, dy);
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t g = coverage8_->getPixel8(x + offsetX_, y + offsetY_);
            if (g == 0)
                continue;
            // Widened to 64 bits so that position plus shift can't overflow before it is wrapped.
            const int64_t px = int64_t(x) + dx;
            const int64_t py = int64_t(y) + dy;
            uint32_t c = foreground ? param.foreground : 0xff000000u;
            if (fromTip) {
                if (foreground)
                    c = (c & 0xffffffu) | uint32_t(patternRead(tip->inkMask(), tip->width, tip->height, px, py)) << 24;
                else
                    c = patternRead(*tip, tip->width, tip->height, px, py);
            } else {
                // The images apply in turn. The 8-bit and 1-bit ones replace only the alpha, so
                // with several bound the colour can come from the first and the opacity from the
                // last.
                if (pattern32_ && pattern32_->width() > 0 && pattern32_->height() > 0) {
                    const uint32_t s = pattern32_->getPixel32(patternWrap(px, pattern32_->width()),
                                                              patternWrap(py, pattern32_->height()));
                    // Darkness becomes opacity: a mean of 100 over white gives alpha 155, and a
                    // fully transparent pixel turns white and gives 0.
                    c = foreground ? (c & 0xffffffu) | (255 - patternMean(patternOverWhite(s))) << 24 : s;
                }
                if (pattern8_ && pattern8_->width() > 0 && pattern8_->height() > 0)
                    c = (c & 0xffffffu)
                        | uint32_t(pattern8_->getPixel8(patternWrap(px, pattern8_->width()),
                                                        patternWrap(py, pattern8_->height())))
                            << 24;
                if (pattern1_ && pattern1_->width() > 0 && pattern1_->height() > 0)
                    c = (c & 0xffffffu)
                        | (pattern1_->getPixel1(patternWrap(px, pattern1_->width()),
                                                patternWrap(py, pattern1_->height()))
                               ? 0xff000000u
                               : 0u);
            }
            uint32_t pixel = target32_->getPixel32(x, y);
            if (erase_) {
                // Only the alpha is lowered, by the pattern's alpha scaled with coverage: 128 and
                // 200 give 128 * 200 / 255 = 100, so alpha 255 falls to 155 and alpha 60 stops at
                // 0 instead of wrapping round.
                const uint32_t drop = (c >> 24) * g / 255;
                const uint32_t alpha = pixel >> 24;
                pixel = (pixel & 0xffffffu) | (alpha - std::min(alpha, drop)) << 24;
                target32_->setPixel(x, y, pixel);
            } else if (protectAlpha_) {
                blendPixelNormal(reinterpret_cast<uint8_t*>(&pixel), reinterpret_cast<const uint8_t*>(&c), uint8_t(g));
                target32_->setPixel(x, y, pixel);
            } else {
                target32_->blendPixel(x, y, c, uint8_t(g));
            }
        }
    }
}

void CMangaBrushEngine::patternCommit8(const TBrushInfo& brush, const TRect& r)
{
    const bool fromTip = (tool_ && tool_->isStrokeTool()) || script_.sample;
    const TBrushTip* tip = patternTip(brush);
    if (fromTip && (!tip || tip->width <= 0 || tip->height <= 0))
        return;
    int32_t dx = 0;
    int32_t dy = 0;
    patternDisplacement(brush, tip, dx, dy);
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            uint32_t s = coverage8_->getPixel8(x + offsetX_, y + offsetY_);
            if (s == 0)
                continue;
            const int64_t px = int64_t(x) + dx;
            const int64_t py = int64_t(y) + dy;
            // h is the ink to lay down, 255 for black, and s is how strongly it applies.
            // Transparency in the pattern reduces s: alpha 128 under coverage 200 leaves 100.
            uint32_t h = 0;
            bool skip = false;
            if (fromTip) {
                if (tip->hasTransparency()) {
                    const uint32_t t = patternRead(*tip, tip->width, tip->height, px, py);
                    h = 255 - patternMean(t);
                    if ((t >> 24) != 255)
                        s = (t >> 24) * s / 255;
                } else {
                    h = patternRead(tip->inkMask(), tip->width, tip->height, px, py);
                }
            } else {
                if (pattern32_ && pattern32_->width() > 0 && pattern32_->height() > 0) {
                    const uint32_t t = pattern32_->getPixel32(patternWrap(px, pattern32_->width()),
                                                              patternWrap(py, pattern32_->height()));
                    const uint32_t a = t >> 24;
                    if (a == 0)
                        skip = true;
                    else if (a == 255)
                        h = 255 - patternMean(t);
                    else {
                        h = 255 - patternMean(patternOverWhite(t));
                        s = a * s / 255;
                    }
                }
                if (pattern8_ && pattern8_->width() > 0 && pattern8_->height() > 0)
                    h = pattern8_->getPixel8(patternWrap(px, pattern8_->width()), patternWrap(py, pattern8_->height()));
                if (pattern1_ && pattern1_->width() > 0 && pattern1_->height() > 0)
                    h = pattern1_->getPixel1(patternWrap(px, pattern1_->width()), patternWrap(py, pattern1_->height()))
                        ? 255
                        : 0;
            }
            if (skip)
                continue;
            if (erase_) {
                const uint32_t v = target8_->getPixel8(x, y);
                // Full ink at coverage 100 takes 100 off the layer's value, and the minimum below
                // stops a value of 80 at 0.
                const uint32_t drop = h * s / 255;
                target8_->setPixel(x, y, uint8_t(v - std::min(v, drop)));
            } else {
                target8_->blendPixel(x, y, uint8_t(h), uint8_t(s));
            }
        }
    }
}

void CMangaBrushEngine::patternCommit1(const TBrushInfo& brush, const TRect& r)
{
    const bool fromTip = (tool_ && tool_->isStrokeTool()) || script_.sample;
    const TBrushTip* tip = patternTip(brush);
    if (fromTip && (!tip || tip->width <= 0 || tip->height <= 0))
        return;
    int32_t dx = 0;
    int32_t dy = 0;
    patternDisplacement(brush, tip, dx, dy);
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t g = coverage8_->getPixel8(x + offsetX_, y + offsetY_);
            if (g == 0)
                continue;
            const int64_t px = int64_t(x) + dx;
            const int64_t py = int64_t(y) + dy;
            uint8_t bit = 0;
            bool skip = false;
            if (fromTip) {
                if (tip->hasTransparency()) {
                    const uint32_t t = patternRead(*tip, tip->width, tip->height, px, py);
                    // A 1-bit layer has no partial values, so alpha below 128 leaves the pixel
                    // alone and a mean of 127 or less counts as ink.
                    skip = (t >> 24) < 128;
                    bit = patternMean(t) < 128 ? 1 : 0;
                } else {
                    // The shift by 7 puts the threshold at the middle: 128 gives 1, 127 gives 0.
                    bit = patternRead(tip->inkMask(), tip->width, tip->height, px, py) >> 7;
                }
            } else {
                if (pattern32_ && pattern32_->width() > 0 && pattern32_->height() > 0) {
                    const uint32_t t = pattern32_->getPixel32(patternWrap(px, pattern32_->width()),
                                                              patternWrap(py, pattern32_->height()));
                    skip = (t >> 24) < 128;
                    bit = patternMean(t) < 128 ? 1 : 0;
                }
                if (pattern8_ && pattern8_->width() > 0 && pattern8_->height() > 0)
                    bit =
                        pattern8_->getPixel8(patternWrap(px, pattern8_->width()), patternWrap(py, pattern8_->height()))
                        >> 7;
                if (pattern1_ && pattern1_->width() > 0 && pattern1_->height() > 0)
                    bit =
                        pattern1_->getPixel1(patternWrap(px, pattern1_->width()), patternWrap(py, pattern1_->height()));
            }
            if (skip)
                continue;
            // Painting writes the bit itself at any nonzero coverage, so gaps in the pattern clear
            // pixels that were set. Erasing clears a pixel only where the pattern has ink and
            // coverage reaches 128, which spares the faint rim of a dab.
            if (erase_) {
                if (bit == 1 && g >= 128)
                    target1_->setPixel(x, y, 0);
            } else {
                target1_->setPixel(x, y, bit);
            }
        }
    }
}

} // namespace tolv
