/*
 * Stamps the dabs of several brush kinds and the square line of one kind. The round-dab methods
 * leave early when d is too small, unless it is the first dab; otherwise they grow the dirty
 * rectangle, draw and set drawn. At depth 1 most of them write straight into the layer, while
 * other depths gather coverage in a stroke buffer whose coordinates are the layer's plus offsetX_
 * and offsetY_. Byte coverage goes through stampCoverage, which may queue dabs and draw them later
 * in one batch.
 */
#include <algorithm>
#include <cmath>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/pixel_value.h"
#include "engine/tileops/committed_dab.h"
#include "engine/tileops/round_dab.h"

namespace tolv {

// Inverts the luminance, so that black ink gives the strongest value: luminance 0 becomes 255 and
// 255 becomes 0.
uint8_t CMangaBrushEngine::inkValue8(uint32_t colour) const
{
    return uint8_t(255 - luminance(&colour));
}

uint8_t CMangaBrushEngine::inkBit(uint32_t colour) const
{
    // Erasing comes before the colour test, so even black clears the bit; otherwise luminance 127
    // sets it and 128 does not.
    if (erase_)
        return 0;
    return luminance(&colour) < 128 ? 1 : 0;
}

namespace {

TDabParam1 dabCoverageRecord1(const TDabState& dab, uint8_t bit)
{
    TDabParam1 record;
    record.value = bit;
    // The cast keeps only the low eight bits, so the opacity has to lie in 0 to 255.
    record.opacity = uint8_t(dab.opacity);
    record.subSamples = dab.subSamples;
    record.subStepX = dab.stepX;
    record.subStepY = dab.stepY;
    record.hardness = 1.0;
    record.dither = dab.param->dither;
    return record;
}

// A point the square line can take: finite and within the compositors' range.
bool dabPointUsable(const TStrokePoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= 1e6 && std::fabs(point.y) <= 1e6;
}

} // namespace

void CMangaBrushEngine::dabKind0(TDabState& dab, double d, bool& drawn)
{
    // The first dab ignores the spacing, so a stroke that never moves still leaves a mark.
    if (!firstDab_ && d < 0.1)
        return;
    dab.uniteDabRect();
    // The plain disc has no dithering, so a dithered dab takes the general compositor whatever its
    // radius.
    const bool hard = dab.radius > dab.hardDiscLimit && !dab.param->dither;
    if (depth_ == 1) {
        const TDabParam1 record = dabCoverageRecord1(dab, inkBit(dab.param->foreground));
        // This fillDisc call is given no selection, so any selection forces the drawDab path.
        if (hard && !selection_)
            fillDisc(*target1_, dab.x, dab.y, dab.radius, &record.value);
        else
            drawDab(*target1_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record);
    } else {
        // The centre is moved into buffer coordinates here; antialiasing and a selection both rule
        // out the plain disc.
        stampCoverage(coverageRecord(dab), *dab.param, dab.x + offsetX_, dab.y + offsetY_, dab.radius,
                      hard && !dab.param->antialias && !selection_);
    }
    drawn = true;
}

void CMangaBrushEngine::stampCoverage(TDabParam8 record, const TStrokeParam& param, double cx, double cy, double radius,
                                      bool hardDisc)
{
    int32_t top = 0;
    int32_t bottom = 0;
    if (coverageTracked_) {
        // The rows of the dab's square with a row to spare each side, within the buffer.
        top = int32_t(std::clamp(std::floor(cy - radius) - 1.0, 0.0, double(coverage8_->height())));
        // The bottom row is exclusive: cy 10.5 and radius 4 give rows 5 to 16. Clamping as double
        // before the cast keeps a far-off dab from overflowing int32_t.
        bottom = int32_t(std::clamp(std::ceil(cy + radius) + 2.0, 0.0, double(coverage8_->height())));
        coverageChanges_.reserve(top, bottom);
        // The record keeps a pointer to the engine's own change list, which is still there when a
        // queued copy is drawn later.
        record.changedRows = &coverageChanges_;
    }
    if (!hardDisc && coverageTracked_) {
        // A queued dab is in neither the coverage nor the layer yet; it waits for a full queue, a
        // hard disc or another call of drawQueuedDabs.
        queuedDabs_.push_back({cx, cy, radius, record});
        if (queuedDabs_.size() >= kMaxQueuedDabs)
            drawQueuedDabs(param);
        return;
    }
    // Older queued dabs must go in before the disc below, or the order of the stroke would change.
    // Without tracking the queue gains nothing here.
    drawQueuedDabs(param);
    if (!hardDisc) {
        drawDab(*coverage8_, selection_, 0, 0, cx, cy, radius, record);
        return;
    }
    fillDisc(*coverage8_, cx, cy, radius, record);
    if (coverageTracked_) {
        // The whole square is marked rather than the exact disc: cx 20 and radius 12 mark columns
        // 7 up to but not including 34.
        const int32_t left = int32_t(std::clamp(std::floor(cx - radius) - 1.0, 0.0, double(coverage8_->width())));
        const int32_t right = int32_t(std::clamp(std::ceil(cx + radius) + 2.0, 0.0, double(coverage8_->width())));
        for (int32_t y = top; y < bottom; ++y)
            coverageChanges_.mark(y, left, right);
    }
}

void CMangaBrushEngine::drawQueuedDabs(const TStrokeParam& param)
{
    if (queuedDabs_.empty())
        return;
    // One blend, made from the param of this call, serves the whole batch, so the queue has to be
    // drawn before a change of param that alters the blend.
    const TLayerBlend cover = coverageBlend32(param);
    const TDabCommitTarget commit{&cover, target32_, undo32_, offsetX_, offsetY_};
    drawDabsCommitted(*coverage8_, selection_, 0, 0, queuedDabs_, commit);
    queuedDabs_.clear();
}

void CMangaBrushEngine::dabKind1(TDabState& dab, double d, bool& drawn)
{
    if (!firstDab_ && d < 0.15)
        return;
    dab.uniteDabRect();
    if (depth_ == 1) {
        TDabParam1 record = dabCoverageRecord1(dab, inkBit(dab.param->foreground));
        record.subSamples = 5;
        record.subStepX = 1;
        record.subStepY = 1;
        record.falloff = 1;
        drawDab(*target1_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record);
    } else {
        TDabParam16 record;
        record.value = 0xffff;
        // Opacity 255 becomes 65280; 256 would wrap to 0 in the cast.
        record.opacity = uint16_t(dab.opacity * 256);
        record.maximumMode = 0;
        record.antialias = dab.param->antialias;
        record.subSamples = 5;
        record.subStepX = 1;
        record.subStepY = 1;
        record.unionMode = 1;
        record.falloff = 1;
        record.hardness = 1.0;
        record.dither = dab.param->dither;
        drawDab(*coverage16_, selection_, 0, 0, dab.x + offsetX_, dab.y + offsetY_, dab.radius, record);
    }
    drawn = true;
}

void CMangaBrushEngine::dabKind3(TDabState& dab, double d, bool& drawn)
{
    const TBrushInfo* brush = dab.smoother->getBrush();
    const bool soft = brush && brush->softEdge;
    // A soft edge takes the wider spacing of 0.15. Without a brush the dab counts as hard.
    if (!firstDab_ && d < (soft ? 0.15 : 0.1))
        return;
    dab.uniteDabRect();
    const bool hard = !soft && dab.radius > dab.hardDiscLimit && !dab.param->dither;
    if (depth_ == 1) {
        // The bit is 0 whatever the foreground, so at depth 1 this kind always clears pixels.
        TDabParam1 record = dabCoverageRecord1(dab, 0);
        record.falloff = soft ? 1 : 0;
        if (hard && !selection_)
            fillDisc(*target1_, dab.x, dab.y, dab.radius, &record.value);
        else
            drawDab(*target1_, selection_, offsetX_, offsetY_, dab.x, dab.y, dab.radius, record);
    } else {
        TDabParam8 record = coverageRecord(dab);
        // Replaces what coverageRecord set: hard dabs use the maximum mode, soft ones the falloff
        // instead.
        record.maximumMode = soft ? 0 : 1;
        record.falloff = soft ? 1 : 0;
        stampCoverage(record, *dab.param, dab.x + offsetX_, dab.y + offsetY_, dab.radius,
                      hard && !dab.param->antialias && !selection_);
    }
    drawn = true;
}

void CMangaBrushEngine::dabKind4(TDabState& dab, double d, bool& drawn)
{
    if (!firstDab_ && d < 0.1)
        return;
    const TBrushInfo* brush = dab.smoother->getBrush();
    dab.uniteDabRect();
    const TDabParam8 record = coverageRecord(dab);
    const double cx = dab.x + offsetX_;
    const double cy = dab.y + offsetY_;
    // The first value is the percentage taken off the radius: 30 with radius 20 leaves 14, and 100
    // leaves 0. Only the second mask gets this smaller dab.
    const double inner = (1.0 - (brush ? brush->params.value[0] : 0) / 100.0) * dab.radius;
    drawDab(*innerMask_, selection_, 0, 0, cx, cy, dab.radius, record);
    drawDab(*outerMask_, selection_, 0, 0, cx, cy, inner, record);
    drawn = true;
}

void CMangaBrushEngine::dabKind17(TDabState& dab, double, int32_t index, bool& drawn)
{
    // Set before the points are checked, so the caller reads x0 to y1 even when nothing is drawn;
    // both paths below must fill them.
    dab.twoPoint = 1;
    // The straight positions of the two points, whatever the smoother's curve mode.
    const TStrokePoint a = dab.smoother->pointClamped(index);
    const TStrokePoint b = dab.smoother->pointClamped(index + 1);
    if (!dabPointUsable(a) || !dabPointUsable(b)) {
        // Unusable points collapse the reported segment to the dab's centre, and drawn stays as it
        // was.
        dab.x0 = dab.x1 = dab.x;
        dab.y0 = dab.y1 = dab.y;
        return;
    }
    dab.x0 = a.x;
    dab.y0 = a.y;
    dab.x1 = b.x;
    dab.y1 = b.y;
    const TBrushInfo* brush = dab.smoother->getBrush();
    const int32_t width = brush ? brush->lineOption : 1;
    if (depth_ == 1) {
        const uint8_t bit = mode_ == modeSquareErase ? 0 : inkBit(dab.param->foreground);
        drawSquareLine(*target1_, a.x, a.y, b.x, b.y, width, bit, 255, selection_, offsetX_, offsetY_);
    } else {
        // The buffer takes full coverage whatever the colour; only the depth 1 branch looks at the
        // foreground or the erase mode.
        drawSquareLine(*coverage8_, a.x + offsetX_, a.y + offsetY_, b.x + offsetX_, b.y + offsetY_, width, 255, 255,
                       selection_, 0, 0);
    }
    drawn = true;
}

} // namespace tolv
