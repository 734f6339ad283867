/*
 * Copies pixels from a fixed offset elsewhere in the image under a round dab. At depth 32 a dab
 * only adds to coverage8_, and copyThroughCoverage later moves the colours through it; at other
 * depths drawOffsetCopyDab works on the layer at once.
 */
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/tileops/offset_copy_dab.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

void CMangaBrushEngine::dabKind16(TDabState& dab, double d, bool& drawn)
{
    if (!firstDab_ && d < 0.15)
        return;
    const TBrushInfo* brush = dab.smoother->getBrush();
    // Edge and source offset both come from the brush, so without one the method leaves before it
    // touches the dirty rectangle.
    if (!brush)
        return;
    dab.uniteDabRect();
    TDabParam8 record;
    record.value = 255;
    record.opacity = uint8_t(dab.opacity);
    record.maximumMode = 0;
    record.antialias = dab.param->antialias;
    record.unionMode = 1;
    record.falloff = brush->softEdge;
    record.hardness = 1.0;
    record.dither = dab.param->dither;
    if (depth_ == 32) {
        record.subSamples = dab.subSamples;
        record.subStepX = dab.stepX;
        record.subStepY = dab.stepY;
        // Only coverage is stored here, so the source offset plays no part until
        // copyThroughCoverage runs.
        drawRoundDab(*coverage8_, selection_, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, record);
    } else {
        record.subSamples = 4;
        if (depth_ == 8)
            drawOffsetCopyDab(*target8_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record,
                              brush->sourceOffsetX, brush->sourceOffsetY);
        else
            drawOffsetCopyDab(*target1_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record,
                              brush->sourceOffsetX, brush->sourceOffsetY);
    }
    drawn = true;
}

void CMangaBrushEngine::copyThroughCoverage(const TRect& r, int32_t sourceX, int32_t sourceY)
{
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            // The rectangle is in layer coordinates and the coverage in buffer coordinates, hence
            // the added offsets.
            const uint8_t w = coverage8_->getPixel8(x + offsetX_, y + offsetY_);
            if (w == 0)
                continue;
            // Reading from undo32_ rather than target32_ keeps pixels written by this loop from
            // becoming sources again where the two areas overlap. With sourceX -4, column 10 takes
            // column 6. The sum is made in 64 bits because an int32_t addition could overflow.
            const uint32_t source = undo32_->getPixel32(int32_t(int64_t(x) + sourceX), int32_t(int64_t(y) + sourceY));
            target32_->blendPixel(x, y, source, w);
        }
    }
}

} // namespace tolv
