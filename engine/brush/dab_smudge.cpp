/*
 * Smears and averages paint already on the layer. Both dab methods first call prepareColourArea,
 * which copies the needed layer tiles into a deeper working buffer: colour64_ at depth 32,
 * coverage16_ at depth 8. dabKind7 then drags pixels from the last dab's position to the new one
 * through a snapshot, and dabKind8 paints the average colour found under the dab. Both change only
 * the buffer, so later dabs build on earlier ones.
 */
#include <algorithm>
#include <memory>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/smudge_dab.h"
#include "engine/tileops/stroke_transfer.h"

namespace tolv {

void CMangaBrushEngine::fillColourBuffer64(const TRect& rect)
{
    // Marking comes before takeNew, which hands over the tiles to fill. Copying a tile a second
    // time would wipe out the dabs already drawn in it.
    filledTiles_.markRect(rect);
    TLayerBlend64 copy;
    copy.op = PASTE_COPY;
    for (const TRect& tile : filledTiles_.takeNew())
        blendRect32To64(copy, *colour64_, tile.x, tile.y, *target32_, tile.x - offsetX_, tile.y - offsetY_, tile.w,
                        tile.h);
}

void CMangaBrushEngine::fillColourBuffer16(const TRect& rect)
{
    // The same filling for depth 8, with the layer's bytes widened to 16 bits.
    filledTiles_.markRect(rect);
    TBlendParam16 copy;
    copy.op = PASTE_COPY;
    for (const TRect& tile : filledTiles_.takeNew())
        blendRect8To16(copy, *coverage16_, tile.x, tile.y, *target8_, tile.x - offsetX_, tile.y - offsetY_, tile.w,
                       tile.h);
}

TRect CMangaBrushEngine::prepareColourArea(const TDabState& dab)
{
    // The area is centred on the previous dab, so lastDabX_ and lastDabY_ must not have moved on
    // yet. Radius 10 grows it by 21 on each side, which also covers the present dab while that is
    // no more than about a radius away.
    TRect area(int32_t(lastDabX_), int32_t(lastDabY_), 1, 1);
    const int32_t grow = int32_t(2 * dab.radius + 1);
    area.inflate(grow, grow);
    area.x += offsetX_;
    area.y += offsetY_;
    if (depth_ == 32) {
        // A new stroke starts with a fresh tile record of the buffer's size; it has to be set up
        // before the fill below uses it.
        if (firstDab_)
            filledTiles_.resize(colour64_->width(), colour64_->height(), 128);
        fillColourBuffer64(area);
    } else {
        if (firstDab_)
            filledTiles_.resize(coverage16_->width(), coverage16_->height(), 128);
        fillColourBuffer16(area);
    }
    return area;
}

namespace {

// A snapshot of the buffer's area: a tiled image of the buffer's size holding the area.
template <class TileImage>
std::unique_ptr<CImageTile<TileImage>> smudgeSnapshot(CImageTile<TileImage>& buffer, const TRect& area)
{
    auto snapshot = std::make_unique<CImageTile<TileImage>>();
    // Null reports a failed allocation, and the caller then gives up the dab without setting
    // drawn.
    if (!snapshot->resize(buffer.width(), buffer.height()))
        return nullptr;
    snapshot->blendRect(typename CImageTile<TileImage>::Params(), area.x, area.y, buffer, area.x, area.y, area.w,
                        area.h);
    return snapshot;
}

} // namespace

void CMangaBrushEngine::dabKind7(TDabState& dab, double d, bool& drawn)
{
    // No other depth has a working buffer prepared here.
    if (depth_ != 32 && depth_ != 8)
        return;
    if (!firstDab_ && d < 0.05)
        return;
    dab.uniteDabRect();
    const TRect area = prepareColourArea(dab);
    // The source centre is the previous dab, cut to whole pixels, while the target centre keeps
    // its fraction.
    const int32_t sx = int32_t(lastDabX_) + offsetX_;
    const int32_t sy = int32_t(lastDabY_) + offsetY_;
    const double cx = dab.x + offsetX_;
    const double cy = dab.y + offsetY_;
    // One dab never moves more than 250 / 255 of the source.
    const uint16_t strength = uint16_t(std::min(dab.opacity, 250) * 256);
    if (depth_ == 32) {
        // smudgeDab writes into the buffer it would otherwise read from, so a copy is needed to
        // keep pixels already moved from being picked up again. It must come after
        // prepareColourArea has filled the area.
        const auto snapshot = smudgeSnapshot(*colour64_, area);
        if (!snapshot)
            return;
        TDabParam64 record;
        record.opacity = strength;
        record.antialias = dab.param->antialias;
        record.subSamples = 3;
        record.inlineOver = 1;
        record.falloff = 1;
        smudgeDab(*colour64_, selection_, *snapshot, sx, sy, 0, 0, cx, cy, dab.radius, record, protectAlpha_);
    } else {
        const auto snapshot = smudgeSnapshot(*coverage16_, area);
        if (!snapshot)
            return;
        TDabParam16 record;
        record.opacity = strength;
        record.antialias = dab.param->antialias;
        record.subSamples = 3;
        record.falloff = 1;
        smudgeDab(*coverage16_, selection_, *snapshot, sx, sy, 0, 0, cx, cy, dab.radius, record);
    }
    drawn = true;
}

void CMangaBrushEngine::dabKind8(TDabState& dab, double d, bool& drawn)
{
    if (depth_ != 32 && depth_ != 8)
        return;
    if (!firstDab_ && d < 0.1)
        return;
    dab.uniteDabRect();
    prepareColourArea(dab);
    const double cx = dab.x + offsetX_;
    const double cy = dab.y + offsetY_;
    // Rounded to the nearest pixel and kept at 1 or more, so that a tiny dab still has a disc to
    // sample.
    const int32_t discRadius = std::max(1, int32_t(dab.radius / kSoftDabRatio + 0.5));
    if (depth_ == 32) {
        const uint64_t average = averageColourInDisc(*colour64_, int32_t(cx), int32_t(cy), discRadius);
        // The top 16 bits are the alpha: a fully transparent average has no colour to spread, and
        // the dab is left out.
        if ((average >> 48) != 0) {
            TDabParam64 record;
            record.colour = average;
            record.opacity = uint16_t(dab.opacity * 256);
            record.antialias = dab.param->antialias;
            record.subSamples = 3;
            drawDabMix(*colour64_, selection_, 0, 0, cx, cy, dab.radius, record);
        }
    } else {
        const uint16_t average = averageInDisc(*coverage16_, int32_t(cx), int32_t(cy), discRadius);
        // A zero average is skipped in the same way at depth 8.
        if (average != 0) {
            TDabParam16 record;
            record.value = average;
            record.opacity = uint16_t(dab.opacity * 256);
            record.antialias = dab.param->antialias;
            record.subSamples = 3;
            drawDab(*coverage16_, selection_, 0, 0, cx, cy, dab.radius, record);
        }
    }
    // Set even when the average was empty, so the dab counts as drawn although no pixel changed.
    drawn = true;
}

} // namespace tolv
