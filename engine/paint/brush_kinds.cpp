/*
 * Gives a brush its kind and fills the parameter table that goes with it. A numeric code is
 * dispatched to the kind's setter, which first asks beginKind whether the kind really changes and
 * defines the parameters only then, so choosing the current kind again keeps the user's values.
 * Related kinds share helpers that fill a run of neighbouring slots from a given first index. The
 * slot order is a contract: the conversions of older brush files in TBrushParamTable move values
 * to these same positions.
 */
#include "engine/paint/brush_info.h"

namespace tolv {

namespace {

void brushParam(TBrushParamTable& t, int32_t i, const char16_t* label, int32_t lo, int32_t hi, int32_t def)
{
    // setParam also clears the slot's display offset and needsTips, so a setter that wants either
    // writes it after this call. The hint is left alone. The label write below has no index check,
    // so i must stay within the table; the highest slot used here is 8.
    t.setParam(i, lo, hi, def);
    t.label[i] = label;
}

// Rotate with the stroke, rotation angle (shown centred on 0) and random rotation.
void brushRotationGroup(TBrushParamTable& t, int32_t first, int32_t randomDefault)
{
    brushParam(t, first, u"ストロークに合わせて回転", 0, 1, 1);
    brushParam(t, first + 1, u"回転角度", 0, 100, 50);
    // The stored range 0..100 is shown as -50..50, so the default 50 reads as 0.
    t.offset[first + 1] = -50;
    brushParam(t, first + 2, u"ランダム回転", 0, 100, randomDefault);
}

// Apply the foreground colour, colour jitter and hue jitter.
void brushColourJitterGroup(TBrushParamTable& t, int32_t first, int32_t jitterDefault)
{
    brushParam(t, first, u"前景色の適用", 0, 1, 1);
    brushParam(t, first + 1, u"色ジッター", 0, 100, jitterDefault);
    brushParam(t, first + 2, u"色相ジッター", 0, 100, 0);
}

void brushScatterGroup(TBrushParamTable& t, int32_t strength, int32_t particle, int32_t random)
{
    brushParam(t, 0, u"散布強さ", 1, 100, strength);
    brushParam(t, 1, u"粒子サイズ", 5, 100, particle);
    brushParam(t, 2, u"粒子ランダム", 0, 100, random);
}

// Ease of mixing and colour refill of the watercolour kinds.
void brushMixingGroup(TBrushParamTable& t, int32_t first)
{
    brushParam(t, first, u"混ざりやすさ", 0, 100, 70);
    brushParam(t, first + 1, u"色補充", 0, 100, 30);
}

} // namespace

bool TBrushInfo::beginKind(uint32_t code, int32_t count)
{
    // False tells the setter to leave the table and switches alone. Without this, setting the same
    // kind again would put edited values back to their defaults.
    if (kind == code)
        return false;
    kind = code;
    // Only the count changes here. Slots at or above it keep what an earlier kind wrote: going
    // from bitmap to pen gives count 0 with seven old slots still filled.
    params.count = count;
    return true;
}

void TBrushInfo::setKind(uint32_t code)
{
    // The kind itself is not assigned here: that would make beginKind see equal codes and skip the
    // table.
    switch (code) {
    case kBrushPen:
        return setPenKind();
    case kBrushAir:
        return setAirBrushKind();
    case kBrushWaterColor:
        return setWaterColorKind();
    case kBrushEraser:
        return setEraserKind();
    case kBrushEdge:
        return setEdgeKind();
    case kBrushEdgePixels:
        return setEdgePixelsKind();
    case kBrushBlur:
        return setBlurKind();
    case kBrushSmudge:
        return setSmudgeKind();
    case kBrushMix:
        return setMixKind();
    case kBrushScript:
        return setScriptKind();
    case kBrushBitmap:
        return setBitmapKind();
    case kBrushBitmapWaterColor:
        return setBitmapWaterColorKind();
    case kBrushScatter:
        return setScatterKind();
    case kBrushScatterWaterColor:
        return setScatterWaterColorKind();
    case kBrushPattern:
        return setPatternKind();
    case kBrushRibbon:
        return setRibbonKind();
    default:
        return;
    }
}

void TBrushInfo::setPenKind()
{
    beginKind(kBrushPen, 0);
}

void TBrushInfo::setAirBrushKind()
{
    beginKind(kBrushAir, 0);
}

void TBrushInfo::setWaterColorKind()
{
    if (!beginKind(kBrushWaterColor, 2))
        return;
    brushParam(params, 0, u"周辺影響", 0, 100, 70);
    brushParam(params, 1, u"色補充", 0, 100, 30);
}

void TBrushInfo::setEraserKind()
{
    beginKind(kBrushEraser, 0);
}

void TBrushInfo::setEdgeKind()
{
    if (beginKind(kBrushEdge, 1))
        brushParam(params, 0, u"ふち幅", 5, 80, 25);
}

void TBrushInfo::setEdgePixelsKind()
{
    if (beginKind(kBrushEdgePixels, 1))
        brushParam(params, 0, u"ふち幅 (px)", 1, 100, 2);
}

void TBrushInfo::setBlurKind()
{
    if (beginKind(kBrushBlur, 1))
        brushParam(params, 0, u"ぼかし量", 0, 100, 40);
}

void TBrushInfo::setSmudgeKind()
{
    beginKind(kBrushSmudge, 0);
}

void TBrushInfo::setMixKind()
{
    beginKind(kBrushMix, 0);
}

void TBrushInfo::setScriptKind()
{
    beginKind(kBrushScript, 0);
}

void TBrushInfo::setBitmapKind()
{
    // The count must match the slots filled below: 1 for the interval, 3 for rotation (1..3) and 3
    // for colour (4..6).
    if (!beginKind(kBrushBitmap, 7))
        return;
    brushParam(params, 0, u"描画間隔", 2, 100, 50);
    brushRotationGroup(params, 1, 0);
    brushColourJitterGroup(params, 4, 0);
}

void TBrushInfo::setBitmapWaterColorKind()
{
    if (!beginKind(kBrushBitmapWaterColor, 6))
        return;
    brushParam(params, 0, u"描画間隔", 2, 100, 25);
    brushRotationGroup(params, 1, 0);
    brushMixingGroup(params, 4);
    // Opacity follows pressure from the moment the kind is entered. Since a repeated call returns
    // above, a user who turns this off keeps it off.
    pressTrans = 1;
}

void TBrushInfo::setScatterKind()
{
    if (!beginKind(kBrushScatter, 9))
        return;
    // The three groups lie end to end: scatter in 0..2, rotation in 3..5, colour in 6..8. Resizing
    // one means moving the first index of those after it, the count, and the legacy conversion.
    brushScatterGroup(params, 20, 30, 20);
    brushRotationGroup(params, 3, 100);
    brushColourJitterGroup(params, 6, 40);
    pressTrans = 1;
}

void TBrushInfo::setScatterWaterColorKind()
{
    if (!beginKind(kBrushScatterWaterColor, 8))
        return;
    brushScatterGroup(params, 80, 50, 20);
    brushRotationGroup(params, 3, 100);
    brushMixingGroup(params, 6);
    pressTrans = 1;
}

void TBrushInfo::setPatternKind()
{
    if (!beginKind(kBrushPattern, 4))
        return;
    // Written field by field: offset, reserved and needsTips keep what they held.
    const struct {
        const char16_t* label;
        int32_t hi;
    } rows[] = {{u"前景色の適用", 1}, {u"ランダムずらし", 100}, {u"ずらし方向を固定", 1}, {u"ずらし方向", 100}};
    // Four rows for the count of 4 given above; each value starts at 0, which is also its minimum
    // and default.
    for (int32_t i = 0; i < 4; ++i) {
        params.label[i] = rows[i].label;
        params.value[i] = 0;
        params.min[i] = 0;
        params.max[i] = rows[i].hi;
        params.def[i] = 0;
    }
}

void TBrushInfo::setRibbonKind()
{
    if (!beginKind(kBrushRibbon, 6))
        return;
    brushParam(params, 0, u"色の適用", 0, 1, 1);
    brushParam(params, 1, u"色相", 0, 100, 0);
    brushParam(params, 2, u"色相ジッター", 0, 100, 0);
    brushParam(params, 3, u"一巡だけ描画", 0, 1, 0);
    brushParam(params, 4, u"繰り返し描画", 0, 1, 1);
    brushParam(params, 5, u"ランダム描画", 0, 1, 0);
    // These come last because brushParam has just cleared both flags. Repeated and random drawing
    // choose among tips, so their controls need more than one.
    params.needsTips[4] = 1;
    params.needsTips[5] = 1;
}

} // namespace tolv
