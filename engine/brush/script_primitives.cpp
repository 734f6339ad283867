/*
 * Paints the circles, polygons, rectangles and single pixels a brush script asks for, reads pixels
 * back, and puts the layer back as it was before the stroke. At depth 1 paint goes to the target
 * whatever the mode; at 8 and 32 bits mode 0 paints the target and mode 1 gathers strength in
 * coverage8_ for a later commit. Selection and coverage8_ are addressed at the target position
 * plus offsetX_ and offsetY_. Where a shape must be masked or erased it may first be drawn into a
 * work image of the target's size, which has to be all zero before and after. Drawing ends by
 * marking the touched box, from which the runtime takes the area to commit.
 */
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/brush/manga_brush_engine.h"
#include "engine/geometry/polygon_list.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/fill_param.h"
#include "engine/pixel/paste_op.h"
#include "engine/pixel/pixel_value.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/stroke_transfer.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "engine/tileops/tiled_pixel_blend.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

namespace {

// Geometry the primitives accept: finite and within the range the integer boxes can hold.
constexpr double kScriptFarLimit = 1e6;
// Rows of a rectangle filled between two polls of the script's budget: a rectangle over a whole large
// canvas, drawn through the work images in stroke-buffer mode, stops within the budget.
constexpr int32_t kScriptRectRowsPerPoll = 64;

// Coordinates must pass here before they are cast to int32_t, because converting a double outside
// the integer's range is undefined.
bool scriptCoordinateUsable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kScriptFarLimit;
}

// The plain mean of the three channels, the grey the shape primitives paint by.
int32_t scriptMeanGrey(uint32_t colour)
{
    // Alpha is left out, and the order of the channels does not matter: pure red, 0xffff0000,
    // gives 255 / 3 = 85.
    return int32_t(((colour & 0xff) + ((colour >> 8) & 0xff) + ((colour >> 16) & 0xff)) / 3);
}

// The box of a point list: the pixels at the truncated vertices, inflated by 2; null when a
// vertex cannot be used.
TRect scriptPolygonBox(const TPointList& points)
{
    // An empty list leaves the box null, the same result as a bad vertex, so a caller that must
    // tell the two apart has to look at the list itself.
    TRect box;
    for (const TPoint2& p : points) {
        if (!scriptCoordinateUsable(p.x) || !scriptCoordinateUsable(p.y))
            return TRect();
        // The cast drops the fraction, so a vertex at 10.7 counts as pixel 10; the later inflation
        // makes up for this and leaves room for soft edges.
        box.unite(TRect(int32_t(p.x), int32_t(p.y), 1, 1));
    }
    if (!box.isNull())
        box.inflate(2, 2);
    return box;
}

} // namespace

// Small circles get more subsamples, as their edge is a larger share of them. The limits belong to
// the next step: radius 2 gives 7, radius 3 gives 5 and radius 5 gives 4.
int32_t CMangaBrushEngine::scriptCircleSubSamples(double radius)
{
    if (radius < 2)
        return 9;
    if (radius < 3)
        return 7;
    if (radius < 5)
        return 5;
    return 4;
}

// Must follow each use of a work image, with the box that was drawn; anything left behind would be
// blended in again by the next shape that overlaps it. Work images are created only as the depth
// and stroke settings need them, hence the null tests.
void CMangaBrushEngine::clearScriptWork(const TRect& box)
{
    if (scriptWork32_)
        scriptWork32_->fillRect(box.x, box.y, box.w, box.h, 0u);
    if (scriptWork8_)
        scriptWork8_->fillRect(box.x, box.y, box.w, box.h, uint8_t(0));
    if (scriptWork1_)
        scriptWork1_->fillRect(box.x, box.y, box.w, box.h, uint8_t(0));
}

// Chooses the image, value and strength, then has raster draw the shape once. The raster is a
// generic callable because the images differ in pixel type. The box must cover all that raster
// touches: masking, blending and clearing stop at its edges, so a stray pixel would stay in the
// work image.
template <class Raster>
void CMangaBrushEngine::scriptDrawShape(const TRect& box, uint32_t colour, uint8_t opacity, Raster&& raster)
{
    const int32_t mode = script_.mode;
    const int32_t mx = box.x + offsetX_;
    const int32_t my = box.y + offsetY_;
    if (depth_ == 1) {
        // Dark colours set the bit and light ones clear it: a mean of 127 gives 1, 128 gives 0.
        // Opacity plays no part at this depth.
        const uint8_t bit = !erase_ && scriptMeanGrey(colour) < 128 ? 1 : 0;
        if ((selection_ || erase_) && scriptWork1_) {
            // The work image holds only the shape, drawn with 1 even for a light colour; the blend
            // below decides whether those pixels are set or removed.
            raster(*scriptWork1_, 1u, 255);
            if (selection_) {
                TBlendParam mask;
                // Trimming to the selection has to come before the blend, while the shape is still
                // apart from what the target already holds.
                mask.op = PASTE_ERASE_OUTSIDE;
                blendTiles8(mask, *scriptWork1_, box.x, box.y, *selection_, mx, my, box.w, box.h);
            }
            TBlendParam put;
            put.op = bit ? PASTE_OR : PASTE_ERASE;
            blendRect1To1(put, *target1_, box.x, box.y, *scriptWork1_, box.x, box.y, box.w, box.h);
            clearScriptWork(box);
        } else {
            raster(*target1_, uint32_t(bit), 255);
        }
    } else if (mode == 1 && scriptWork8_ && coverage8_) {
        // Colour is not used in this mode, only strength, so the shape is drawn as 255 at the
        // given opacity.
        raster(*scriptWork8_, 255u, opacity);
        if (selection_) {
            TBlendParam mask;
            mask.op = PASTE_ERASE_OUTSIDE;
            scriptWork8_->blendRect(mask, box.x, box.y, *selection_, mx, my, box.w, box.h);
        }
        TBlendParam larger;
        // The larger value wins, so overlapping shapes of one stroke do not build up: 100 over 180
        // leaves 180.
        larger.op = PASTE_MAX;
        coverage8_->blendRect(larger, mx, my, *scriptWork8_, box.x, box.y, box.w, box.h);
        clearScriptWork(box);
    } else if (mode == 0 && depth_ == 32) {
        if ((selection_ || protectAlpha_ || erase_) && scriptWork32_) {
            raster(*scriptWork32_, colour, opacity);
            if (selection_) {
                TLayerBlend mask;
                mask.op = PASTE_ERASE_ALPHA_OUTSIDE;
                blendRect8To32(mask, *scriptWork32_, box.x, box.y, *selection_, mx, my, box.w, box.h);
            }
            TLayerBlend put;
            // Erasing takes precedence over protected alpha, which in turn only changes the
            // operation used for painting.
            put.op = erase_ ? PASTE_ERASE_ALPHA : (protectAlpha_ ? PASTE_NORMAL : PASTE_NORMAL_ALPHA);
            blendTileRect32(put, *target32_, box.x, box.y, *scriptWork32_, box.x, box.y, box.w, box.h);
            clearScriptWork(box);
        } else {
            raster(*target32_, colour, opacity);
        }
    } else if (mode == 0 && depth_ == 8) {
        // 8-bit targets store ink rather than brightness: white gives 0 and black 255.
        // scriptPixelRead() turns it back.
        const uint8_t ink = uint8_t(255 - scriptMeanGrey(colour));
        if ((selection_ || erase_) && scriptWork8_) {
            // The stamp is drawn at full strength because the opacity goes into the blend below;
            // using it in both places would apply it twice.
            raster(*scriptWork8_, 255u, 255);
            if (selection_) {
                TBlendParam mask;
                mask.op = PASTE_ERASE_OUTSIDE;
                scriptWork8_->blendRect(mask, box.x, box.y, *selection_, mx, my, box.w, box.h);
            }
            TBlendParam put;
            put.op = erase_ ? PASTE_ERASE : PASTE_FILL_COVER;
            put.fillValue = ink;
            put.opacity = opacity;
            target8_->blendRect(put, box.x, box.y, *scriptWork8_, box.x, box.y, box.w, box.h);
            clearScriptWork(box);
        } else {
            raster(*target8_, uint32_t(ink), opacity);
        }
    }
    markScriptRect(box);
}

// Unlike scriptDrawShape(), this hands selection and offset to drawRoundDab(), so no separate
// masking pass is needed and only erasing at 8 or 32 bits goes through a work image. The test
// !(radius > 0) also turns away NaN.
void CMangaBrushEngine::scriptCircle(double x, double y, double radius, uint32_t colour, uint8_t opacity,
                                     bool falloffOff, double hardness)
{
    // The dab draws nothing beyond its largest radius; the erasing path would still blend and clear a
    // box as large as the whole layer for it.
    if (depth_ == 0 || !scriptCoordinateUsable(x) || !scriptCoordinateUsable(y) || !(radius > 0)
        || radius > roundDabMaxRadius)
        return;
    if (!std::isfinite(hardness))
        hardness = 1.0;
    // One pixel of margin on each side absorbs the truncation: x 10.5 with radius 3 starts at
    // int(6.5) = 6 and is 8 wide, so pixels 6 to 13 hold a disc that spans 7.5 to 13.5.
    const TRect box(int32_t(x - radius - 1), int32_t(y - radius - 1), int32_t(2 * radius + 2), int32_t(2 * radius + 2));
    const int32_t samples = scriptCircleSubSamples(radius);
    const uint8_t falloff = falloffOff ? 0 : 1;
    const int32_t mode = script_.mode;
    if (depth_ == 1) {
        TDabParam1 record;
        record.value = !erase_ && scriptMeanGrey(colour) < 128 ? 1 : 0;
        record.opacity = 255;
        record.subSamples = samples;
        record.falloff = falloff;
        record.hardness = hardness;
        // fillDisc() is given no selection, so it can serve only when there is none; a radius of
        // exactly 10 still takes the dab path.
        if (radius > 10 && !selection_)
            fillDisc(*target1_, x, y, radius, &record.value);
        else
            drawRoundDab(*target1_, selection_, offsetX_, offsetY_, x, y, radius, record);
    } else if (mode == 1 && coverage8_) {
        TDabParam8 record;
        record.value = 255;
        record.opacity = opacity;
        record.maximumMode = 1;
        record.antialias = script_.antialias;
        record.subSamples = samples;
        record.falloff = falloff;
        record.hardness = hardness;
        // The centre is moved into coverage coordinates here, which the selection shares, so the
        // dab's own offset must be 0 or it would be added twice.
        drawRoundDab(*coverage8_, selection_, 0, 0, x + offsetX_, y + offsetY_, radius, record);
    } else if (mode == 0 && depth_ == 32) {
        TDabParam32 record;
        record.colour = colour;
        record.opacity = opacity;
        record.antialias = script_.antialias;
        record.subSamples = samples;
        // Protected alpha is passed on as a flag of the dab, so it needs no work image here.
        record.inlineOver = protectAlpha_ ? 0 : 1;
        record.falloff = falloff;
        record.hardness = hardness;
        if (erase_ && scriptWork32_) {
            drawRoundDab(*scriptWork32_, selection_, offsetX_, offsetY_, x, y, radius, record);
            TLayerBlend put;
            put.op = PASTE_ERASE_ALPHA;
            blendTileRect32(put, *target32_, box.x, box.y, *scriptWork32_, box.x, box.y, box.w, box.h);
            clearScriptWork(box);
        } else {
            drawRoundDab(*target32_, selection_, offsetX_, offsetY_, x, y, radius, record);
        }
    } else if (mode == 0 && depth_ == 8) {
        TDabParam8 record;
        record.value = uint8_t(255 - scriptMeanGrey(colour));
        record.opacity = opacity;
        record.antialias = script_.antialias;
        record.subSamples = samples;
        record.falloff = falloff;
        record.hardness = hardness;
        if (erase_ && scriptWork8_) {
            // Erasing needs the shape's strength, not its ink: with white the value would be 0 and
            // the stamp would remove nothing. Opacity, falloff and hardness still shape it.
            record.value = 255;
            drawRoundDab(*scriptWork8_, selection_, offsetX_, offsetY_, x, y, radius, record);
            TBlendParam put;
            put.op = PASTE_ERASE;
            target8_->blendRect(put, box.x, box.y, *scriptWork8_, box.x, box.y, box.w, box.h);
            clearScriptWork(box);
        } else {
            drawRoundDab(*target8_, selection_, offsetX_, offsetY_, x, y, radius, record);
        }
    }
    markScriptRect(box);
}

// One unusable vertex makes the box null and drops the whole polygon instead of drawing part of
// it.
void CMangaBrushEngine::scriptFillPolygon(const TPointList& points, uint32_t colour, uint8_t opacity)
{
    const TRect box = scriptPolygonBox(points);
    if (depth_ == 0 || box.isNull())
        return;
    scriptDrawShape(box, colour, opacity, [&](auto& image, uint32_t value, uint8_t alpha) {
        using Pixel = typename std::decay_t<decltype(image)>::Pixel;
        TFillParam fill;
        fill.antialias = script_.antialias;
        fill.supersample = script_.antialias;
        // Lets the script's budget stop a long fill. scriptDrawShape() is not told of it and still
        // blends, clears and marks the box, so the work image is zero again afterwards.
        fill.cancel = &sandbox_.workCancel();
        fillPolygon(image, points, Pixel(value), alpha, fill);
    });
}

void CMangaBrushEngine::scriptFillPolygons(const std::vector<TPointList>& polygons, uint32_t colour, uint8_t opacity)
{
    TRect box;
    for (const TPointList& points : polygons) {
        const TRect part = scriptPolygonBox(points);
        // An unusable vertex in one polygon rejects the whole set before anything is drawn, while
        // an empty polygon is merely passed over.
        if (part.isNull() && !points.empty())
            return;
        box.unite(part);
    }
    if (depth_ == 0 || box.isNull())
        return;
    TPolygonList list;
    list.polygons = polygons;
    scriptDrawShape(box, colour, opacity, [&](auto& image, uint32_t value, uint8_t alpha) {
        using Pixel = typename std::decay_t<decltype(image)>::Pixel;
        TFillParam fill;
        fill.antialias = script_.antialias;
        fill.supersample = script_.antialias;
        fill.cancel = &sandbox_.workCancel();
        fillPolygons(image, list, Pixel(value), alpha, fill);
    });
}

// Draws in separate bands of rows that never overlap, so a translucent fill covers a row only
// once. Each band is a complete scriptDrawShape() call with its own blend, clear and mark.
void CMangaBrushEngine::scriptFillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity)
{
    if (depth_ == 0 || w <= 0 || h <= 0 || std::abs(x) > kScriptFarLimit || std::abs(y) > kScriptFarLimit
        || w > kScriptFarLimit || h > kScriptFarLimit)
        return;
    // Only the rows the target or the stroke buffer (at the offset) holds can change.
    int32_t width = 0;
    int32_t height = 0;
    if (!targetSize(width, height))
        return;
    int64_t reachTop = 0;
    int64_t reachBottom = height;
    if (coverage8_) {
        // Buffer row r lies at target row r - offsetY_. With an offset of 100, a buffer 1000 high
        // and a target 800 high, the reachable rows run from -100 up to, but not including, 900.
        reachTop = std::min<int64_t>(reachTop, -int64_t(offsetY_));
        reachBottom = std::max<int64_t>(reachBottom, int64_t(coverage8_->height()) - offsetY_);
    }
    // For y -50 and h 200 on a target 100 high without a stroke buffer, first is 0 and end 100,
    // giving bands of 64 and 36 rows. A rectangle wholly above or below gets no band.
    const int64_t first = std::max<int64_t>(y, reachTop);
    const int64_t end = std::min<int64_t>(int64_t(y) + h, reachBottom);
    for (int64_t top = first; top < end; top += kScriptRectRowsPerPoll) {
        // The first band is drawn without a poll. Stopping later keeps the finished bands, which
        // are already marked.
        if (top != first && workCancelled(&sandbox_.workCancel()))
            return;
        const auto bandY = int32_t(top);
        const auto bandH = int32_t(std::min<int64_t>(kScriptRectRowsPerPoll, end - top));
        scriptDrawShape(TRect(x, bandY, w, bandH), colour, opacity, [&](auto& image, uint32_t value, uint8_t alpha) {
            TRowFill fill;
            fill.op = FillOp::normal;
            fill.opacity = alpha;
            fill.value = value;
            image.fillRect(fill, x, bandY, w, bandH);
        });
    }
}

void CMangaBrushEngine::scriptPixelWrite(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t opacity)
{
    if (depth_ == 0)
        return;
    // Channels keep only their low eight bits, so 256 becomes 0 and -1 becomes 255; they are not
    // clamped.
    const uint32_t colour = 0xff000000u | uint32_t(r & 0xff) << 16 | uint32_t(g & 0xff) << 8 | uint32_t(b & 0xff);
    // Grey comes from luminance() here and from scriptMeanGrey() for shapes, so do not rely on
    // both giving one colour the same grey.
    const int32_t grey = luminance(&colour);
    int32_t f = opacity & 0xff;
    const int64_t sx = int64_t(x) + offsetX_;
    const int64_t sy = int64_t(y) + offsetY_;
    // The sums are made in 64 bits and tested before narrowing; x at 2147483647 with an offset of
    // 1 would overflow in 32 bits.
    const bool onMask = sx >= INT32_MIN && sx <= INT32_MAX && sy >= INT32_MIN && sy <= INT32_MAX;
    const int32_t maskValue = selection_ && onMask ? selection_->getPixel8(int32_t(sx), int32_t(sy)) : 255;
    if (depth_ == 1) {
        // A 1-bit pixel cannot be partly selected, so a mask of 128 or more lets it change and 127
        // does not.
        if (!selection_ || maskValue >= 128)
            target1_->setPixel(x, y, !erase_ && grey < 128 ? 1 : 0);
    } else {
        // The mask scales the strength, rounding down: 200 under a mask of 128 gives 25600 / 255 =
        // 100. At 0 nothing is written, not even by erasing.
        if (selection_)
            f = f * maskValue / 255;
        if (f > 0 && script_.mode == 1 && coverage8_ && onMask) {
            // Keeps the larger strength, as the shapes do in this mode.
            if (coverage8_->getPixel8(int32_t(sx), int32_t(sy)) < f)
                coverage8_->setPixel(int32_t(sx), int32_t(sy), uint8_t(f));
        } else if (f > 0 && script_.mode == 0 && depth_ == 32) {
            if (erase_) {
                // Erasing a single pixel clears it completely for every f above 0; the strength
                // does not grade it.
                target32_->setPixel(x, y, 0u);
            } else if (protectAlpha_) {
                blendPixelNormalAt32(*target32_, x, y, colour, uint8_t(f));
            } else {
                target32_->blendPixel(x, y, colour, uint8_t(f));
            }
        } else if (f > 0 && script_.mode == 0 && depth_ == 8) {
            if (erase_)
                target8_->setPixel(x, y, uint8_t(0));
            else
                target8_->blendPixel(x, y, uint8_t(255 - grey), uint8_t(f));
        }
    }
    // Marked even if the selection or a zero strength left the pixel unchanged; markScriptRect()
    // drops positions off the target.
    markScriptPixel(x, y);
}

// Reads the target in both modes, so strength still waiting in coverage8_ is not seen. Greys come
// back opaque: stored ink 55 reads as 200, or 0xffc8c8c8. Without a target the result is 0.
uint32_t CMangaBrushEngine::scriptPixelRead(int32_t x, int32_t y) const
{
    if (depth_ == 32)
        return target32_->getPixel32(x, y);
    if (depth_ == 8) {
        const uint32_t grey = 255u - target8_->getPixel8(x, y);
        return 0xff000000u | grey << 16 | grey << 8 | grey;
    }
    if (depth_ == 1)
        return target1_->getPixel1(x, y) ? 0xff000000u : 0xffffffffu;
    return 0;
}

uint8_t CMangaBrushEngine::scriptAlphaRead(int32_t x, int32_t y) const
{
    if (depth_ == 32)
        return uint8_t(target32_->getPixel32(x, y) >> 24);
    // Stored ink serves directly as alpha here, without the inversion scriptPixelRead() makes.
    if (depth_ == 8)
        return target8_->getPixel8(x, y);
    if (depth_ == 1)
        return target1_->getPixel1(x, y) ? 255 : 0;
    return 0;
}

void CMangaBrushEngine::scriptReset()
{
    // The record from before the stroke has the target's size.
    int32_t width = 0;
    int32_t height = 0;
    // Without a target both sizes stay 0 and the loops do not run, which is why the last branch
    // below can take depth 1 for granted.
    targetSize(width, height);
    // A whole large layer takes a while to copy back: tile by tile, polling the script's budget before
    // each. A reset the budget stops leaves the rest as drawn; the stroke's record still holds the layer.
    constexpr int32_t side = tileSide;
    for (int32_t top = 0; top < height; top += side)
        for (int32_t left = 0; left < width; left += side) {
            // Leaving here also skips the clearing below, so the marks still cover what remains
            // drawn.
            if (workCancelled(&sandbox_.workCancel()))
                return;
            // Tiles at the right and bottom edges are cut to the layer: a width of side + 10 makes
            // the second column 10 wide.
            const TRect tile(left, top, std::min(side, width - left), std::min(side, height - top));
            if (depth_ == 32)
                restore32(tile);
            else if (depth_ == 8)
                restore8(tile);
            else
                restore1(tile);
        }
    if (depth_ != 0 && script_.mode == 1 && coverage8_)
        coverage8_->clear();
    // Forgets the touched area only after the whole layer is back, so that later marks describe
    // just what is drawn after the reset.
    scriptRect_.clear();
    scriptMarks_.clear();
}

} // namespace tolv
