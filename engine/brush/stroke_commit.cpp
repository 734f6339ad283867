/*
 * Turns the buffers a stroke has accumulated into pixels of the target layer, with one commit
 * function per depth: 32, 8 and 1 bit. Each commit runs through a series of tests on mode_, and
 * the matching branch puts back the pixels from before the stroke and then blends its buffer over
 * them. Rectangles arrive in layer coordinates, and adding offsetX_ and offsetY_ gives the
 * matching place in the buffers. Pen, eraser and coverage-drawing scripts share the branches that
 * go through commitParts, which may split a large scripted area into cells.
 */
#include <algorithm>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/stroke_transfer.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

// The segment's rectangle is rebuilt from the copy of the layer before the stroke and the whole
// accumulated buffer, so coverage piled up by overlapping dabs never paints more than one pass.

void CMangaBrushEngine::restore32(const TRect& r)
{
    // The undo copy lies on the same coordinates as the layer, so no buffer offset is added here.
    // Callers restore before they blend: the buffer holds the whole stroke so far, and blending it
    // over an earlier commit would apply the same coverage twice.
    target32_->copyRect(r.x, r.y, *undo32_, r.x, r.y, r.w, r.h);
}

void CMangaBrushEngine::restore8(const TRect& r)
{
    target8_->copyRect(r.x, r.y, *undo8_, r.x, r.y, r.w, r.h);
}

void CMangaBrushEngine::restore1(const TRect& r)
{
    target1_->copyRect(r.x, r.y, *undo1_, r.x, r.y, r.w, r.h);
}

namespace {

// These modes lay coverage8_ down in the foreground colour. Whether that paints or erases is still
// decided by erase_ when the blend is set up.
bool commitIsCoveragePaint(int32_t mode)
{
    return mode == kBrushPen || mode == CMangaBrushEngine::modeSquareLine;
}

// 8- and 1-bit ribbons draw their coverage into buffer 0 and commit it like the pen.
bool commitIsRibbonCoverage(int32_t mode, int32_t depth)
{
    return mode == kBrushRibbon && depth != 32;
}

// These modes erase whatever erase_ says, because the commits set the erase operation for them
// explicitly.
bool commitIsCoverageErase(int32_t mode)
{
    return mode == kBrushEraser || mode == CMangaBrushEngine::modeSquareErase;
}

} // namespace

// Excludes scriptErase through erase_, so at most one of the two holds. Both are false when
// script_.mode is not 1, and the commits below then have no branch for the script brush.
bool CMangaBrushEngine::scriptPaint() const
{
    return mode_ == kBrushScript && script_.mode == 1 && !erase_;
}

bool CMangaBrushEngine::scriptErase() const
{
    return mode_ == kBrushScript && script_.mode == 1 && erase_;
}

// Gives the rectangles to rebuild. Scripts can mark an area larger than a segment: marks spanning
// 1200 x 40 come back as their marked cells in place of r, while 1000 x 1000 still yields r, since
// the limit must be exceeded on one side. Modes other than coverage scripts get r alone, so the
// callers' loops run once.
std::vector<TRect> CMangaBrushEngine::commitParts(const TRect& r) const
{
    if (scriptPaint() || scriptErase()) {
        const TRect marked = scriptMarks_.bounds();
        // The script primitives mark the target's tiles, in layer coordinates as the commit.
        if (marked.w > 1000 || marked.h > 1000)
            return scriptMarks_.markedCells();
    }
    return {r};
}

// Chooses the operation in two steps: first from erase_ and protectAlpha_, then overridden for
// erasing modes. An eraser with erase_ false and protectAlpha_ true starts as PASTE_NORMAL and
// ends as PASTE_ERASE_ALPHA.
TLayerBlend CMangaBrushEngine::coverageBlend32(const TStrokeParam& param) const
{
    TLayerBlend cover;
    cover.op = erase_ ? PASTE_ERASE_ALPHA : (protectAlpha_ ? PASTE_NORMAL : PASTE_NORMAL_ALPHA);
    cover.opacity = 255;
    cover.color = param.foreground;
    if (commitIsCoverageErase(mode_) || scriptErase())
        cover.op = PASTE_ERASE_ALPHA;
    return cover;
}

void CMangaBrushEngine::commit32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r)
{
    // Layer to buffer coordinates: with r.x = 10 and offsetX_ = 64, layer column 10 reads buffer
    // column 74.
    const int32_t bx = r.x + offsetX_;
    const int32_t by = r.y + offsetY_;
    TLayerBlend paint;
    paint.op = erase_ ? PASTE_ERASE_ALPHA : (protectAlpha_ ? PASTE_NORMAL : PASTE_NORMAL_ALPHA);
    paint.opacity = 255;
    paint.color = param.foreground;
    if (commitIsCoveragePaint(mode_) || scriptPaint() || commitIsCoverageErase(mode_) || scriptErase()) {
        const TLayerBlend cover = coverageBlend32(param);
        // With tracking on, the spans are tried first, and success ends the commit. Otherwise the
        // rectangles below do the work. Both helpers take the undo copy as well as the target,
        // which is why this branch has no restore32.
        if (coverageTracked_
            && restoreBlendSpans8To32(cover, *target32_, *undo32_, *coverage8_, offsetX_, offsetY_, coverageChanges_))
            return;
        for (const TRect& part : commitParts(r))
            restoreBlendRect8To32(cover, *target32_, *undo32_, part.x, part.y, *coverage8_, part.x + offsetX_,
                                  part.y + offsetY_, part.w, part.h);
    }
    if (mode_ == kBrushEdge) {
        restore32(r);
        blendRect8To32(paint, *target32_, r.x, r.y, *innerMask_, bx, by, r.w, r.h);
        // The outer mask goes on second, so the background colour lies on top wherever the two
        // masks overlap. Swapping the blends would change the edge there.
        TLayerBlend outer = paint;
        outer.color = param.background;
        blendRect8To32(outer, *target32_, r.x, r.y, *outerMask_, bx, by, r.w, r.h);
    }
    if (mode_ == kBrushAir) {
        restore32(r);
        blendRect16To32(paint, *target32_, r.x, r.y, *coverage16_, bx, by, r.w, r.h);
    }
    if (mode_ == kBrushWaterColor || mode_ == kBrushBitmapWaterColor || mode_ == kBrushScatterWaterColor) {
        restore32(r);
        blendRect64To32(paint, *target32_, r.x, r.y, *colour64_, bx, by, r.w, r.h);
    }
    if (mode_ == kBrushSmudge || mode_ == kBrushMix) {
        // The fill takes its rectangle in buffer coordinates, unlike restore32. It also comes
        // first, so it runs while the target still holds what earlier commits left.
        fillColourBuffer64(TRect(bx, by, r.w, r.h));
        restore32(r);
        blendRect64To32(paint, *target32_, r.x, r.y, *colour64_, bx, by, r.w, r.h);
    }
    if (mode_ == modeOffsetCopy) {
        restore32(r);
        copyThroughCoverage(r, brush.sourceOffsetX, brush.sourceOffsetY);
    }
    if (mode_ == kBrushBlur)
        commitBlur32(brush, param, r);
    if (mode_ == kBrushPattern) {
        restore32(r);
        patternCommit32(brush, param, r);
    }
    if (mode_ == kBrushRibbon) {
        restore32(r);
        TLayerBlend ribbon = paint;
        // The ribbon takes the stroke's opacity here, where the other blends set up in this
        // function use 255. Clamping keeps the conversion to a byte in range, and the fraction is
        // cut off: 0.5 gives 127.
        ribbon.opacity = uint8_t(std::clamp(param.opacity, 0.0, 1.0) * 255);
        target32_->blendRect(ribbon, r.x, r.y, *ribbon32_, bx, by, r.w, r.h);
    }
}

void CMangaBrushEngine::commit8(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r)
{
    const int32_t bx = r.x + offsetX_;
    const int32_t by = r.y + offsetY_;
    TBlendParam paint;
    paint.op = erase_ ? PASTE_ERASE : PASTE_FILL_COVER;
    paint.opacity = 255;
    // An 8-bit layer takes a single ink value, so the foreground colour is reduced once here and
    // shared by the branches below.
    paint.fillValue = inkValue8(param.foreground);
    if (commitIsCoveragePaint(mode_) || scriptPaint() || commitIsRibbonCoverage(mode_, depth_)) {
        for (const TRect& part : commitParts(r)) {
            restore8(part);
            target8_->blendRect(paint, part.x, part.y, *coverage8_, part.x + offsetX_, part.y + offsetY_, part.w,
                                part.h);
        }
    }
    if (commitIsCoverageErase(mode_) || scriptErase()) {
        TBlendParam eraser = paint;
        // The operation is forced because paint holds PASTE_FILL_COVER when an eraser mode runs
        // with erase_ false.
        eraser.op = PASTE_ERASE;
        for (const TRect& part : commitParts(r)) {
            restore8(part);
            target8_->blendRect(eraser, part.x, part.y, *coverage8_, part.x + offsetX_, part.y + offsetY_, part.w,
                                part.h);
        }
    }
    if (mode_ == kBrushEdge) {
        restore8(r);
        target8_->blendRect(paint, r.x, r.y, *innerMask_, bx, by, r.w, r.h);
        TBlendParam outer = paint;
        outer.fillValue = inkValue8(param.background);
        target8_->blendRect(outer, r.x, r.y, *outerMask_, bx, by, r.w, r.h);
    }
    if (mode_ == kBrushAir) {
        restore8(r);
        TBlendParam air = paint;
        // Erasing with the air brush is done by covering with value 0, so the operation is set
        // back from the PASTE_ERASE that paint carries when erase_ is on.
        air.op = PASTE_FILL_COVER;
        if (erase_)
            air.fillValue = 0;
        blendRect16To8(air, *target8_, r.x, r.y, *coverage16_, bx, by, r.w, r.h);
    }
    // The buffer holds the whole smudged or mixed layer area: its high bytes replace the layer.
    if (mode_ == kBrushSmudge || mode_ == kBrushMix) {
        // No restore8 is needed, as PASTE_COPY overwrites the rectangle instead of blending with
        // it. At this depth the mixed values sit in coverage16_, where commit32 uses colour64_.
        fillColourBuffer16(TRect(bx, by, r.w, r.h));
        TBlendParam copy;
        copy.op = PASTE_COPY;
        copy.opacity = 255;
        blendRect16To8(copy, *target8_, r.x, r.y, *coverage16_, bx, by, r.w, r.h);
    }
    if (mode_ == kBrushBlur)
        commitBlur8(brush, param, r);
    if (mode_ == kBrushPattern) {
        restore8(r);
        patternCommit8(brush, r);
    }
}

// The edge, the pattern and the ribbon paint 1-bit targets through buffers; the others draw into
// them directly.
void CMangaBrushEngine::commit1(const TBrushInfo& brush, const TStrokeParam&, const TRect& r)
{
    if (mode_ == kBrushPattern) {
        restore1(r);
        patternCommit1(brush, r);
    }
    if (mode_ == kBrushRibbon) {
        restore1(r);
        TBlendParam set;
        // Ink is set by OR, so pixels already set in the restored layer stay set. With erase_ the
        // same coverage clears them instead.
        set.op = erase_ ? PASTE_ERASE : PASTE_OR;
        blendTiles8(set, *target1_, r.x, r.y, *coverage8_, r.x + offsetX_, r.y + offsetY_, r.w, r.h);
    }
    // Everything below belongs to the edge brush, so a branch for another mode has to stand above
    // this return.
    if (mode_ != kBrushEdge)
        return;
    restore1(r);
    TBlendParam set;
    set.op = erase_ ? PASTE_ERASE : PASTE_OR;
    blendTiles8(set, *target1_, r.x, r.y, *innerMask_, r.x + offsetX_, r.y + offsetY_, r.w, r.h);
    // One bit has no room for a background colour, so the outer mask clears pixels instead. It
    // runs after the inner mask and wins where both cover a pixel.
    TBlendParam clear;
    clear.op = PASTE_ERASE;
    blendTiles8(clear, *target1_, r.x, r.y, *outerMask_, r.x + offsetX_, r.y + offsetY_, r.w, r.h);
}

} // namespace tolv
