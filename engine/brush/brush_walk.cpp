/*
 * Walks a stroke along the smoother's curve and lays dabs on the way. drawNextSegment picks the
 * newest span that has enough points around it, and drawSegment steps a fractional point index
 * through it, turning position and pressure into a TDabState that stampDab hands to the method for
 * the current mode. Those methods decide whether a dab is due; the walk only offers positions,
 * closer together than the dabs. Once the span is done, queued dabs are flushed and commitSegment
 * brings the touched rectangle to the target by colour depth. The last dab, last index and last
 * rectangle persist between calls, so segments must arrive in order.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"

namespace tolv {

namespace {

// The smallest step of the walk in point indices. Spacing comes from radius and segment length,
// which pressure, scripts and brush files feed; a step that rounds away against the position
// would never end the segment, so it is held here (at most a million dabs per point).
constexpr double kWalkMinStep = 1e-6;
// Positions and radii beyond this many pixels are refused by every compositor and would
// overflow the integer rectangles of the walk.
constexpr double kWalkMaxCoordinate = 1e6;

// The finiteness test has to stand beside the limit so that NaN and infinity are refused before a
// cast to int32_t.
bool walkInRange(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kWalkMaxCoordinate;
}

// The length a script segment is measured by, in the smoother's curve mode.
double scriptSegmentLength(StrokeSmoother& smoother, int32_t start, int32_t end)
{
    double x = 0;
    double y = 0;
    double pressure = 0;
    double length = 0;
    double total = 0;
    switch (smoother.curveMode) {
    case StrokeSmoother::curveArc:
        for (int32_t i = start; i < end; ++i) {
            if (smoother.interpolate(i, 1.0, x, y, pressure, length))
                total += length;
        }
        break;
    case StrokeSmoother::curveSpline: {
        double px = 0;
        double py = 0;
        // Five samples at quarter steps give four chords, whose sum approximates the curved length
        // of the span at start.
        for (int32_t k = 0; k <= 4; ++k) {
            if (!smoother.interpolate(start, k * 0.25, x, y, pressure, length))
                return 0;
            if (k > 0)
                total += std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            px = x;
            py = y;
        }
        break;
    }
    default:
        for (int32_t i = start; i < end; ++i) {
            double x0 = 0;
            double y0 = 0;
            if (smoother.interpolate(i, 0.0, x0, y0, pressure, length)
                && smoother.interpolate(i, 1.0, x, y, pressure, length))
                total += std::sqrt((x - x0) * (x - x0) + (y - y0) * (y - y0));
        }
        break;
    }
    // An unusable length becomes 0, which leaves the caller at its default step.
    return std::isfinite(total) ? total : 0.0;
}

} // namespace

bool CMangaBrushEngine::drawNextSegment(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param, bool smooth)
{
    const int32_t n = smoother.pointCount();
    int32_t i = 0;
    switch (smoother.curveMode) {
    case StrokeSmoother::curveArc:
    case StrokeSmoother::curveSpline:
        // These curves need a point on both sides of the span, so the newest drawable span lies
        // behind the pen: with four points i is 0 and the span runs from point 0 to 1 under n - 4,
        // leaving later points as look-ahead.
        i = n - 4;
        if (i >= 0 && smoother.pointSmoothing && smooth)
            smoother.smoothPoint(n - 3);
        break;
    case StrokeSmoother::curveStraight:
        i = n - 3;
        if (i >= 0 && smoother.pointSmoothing && smooth)
            smoother.smoothPoint(n - 2);
        break;
    default:
        break;
    }
    // Script and bitmap brushes wait for a whole segment; the others start on the first point.
    if (i < 0 && (mode_ == kBrushScript || mode_ == kBrushBitmap || mode_ == kBrushBitmapWaterColor)) {
        firstDab_ = true;
        return false;
    }
    return drawSegment(smoother, out, param, i, i + 1);
}

bool CMangaBrushEngine::drawSegmentAligned(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param,
                                           int32_t start, int32_t end)
{
    // Lets the walk snap its position to whole point indices as it passes them. The flag is
    // dropped again whatever the result, so it holds for this one call.
    aligned_ = true;
    const bool drawn = drawSegment(smoother, out, param, start, end);
    aligned_ = false;
    return drawn;
}

void CMangaBrushEngine::startStroke(StrokeSmoother& smoother, const TStrokeParam& param)
{
    if (smoother.pointCount() < 1)
        return;
    const TStrokePoint first = smoother.pointClamped(0);
    if (TBrushInfo* brush = smoother.getBrush(); brush && brush->isWaterColorKind())
        startMix(*brush, param, first);
    // The first dab is measured from the stroke's own start, not from where the previous stroke
    // ended.
    lastDabX_ = first.x;
    lastDabY_ = first.y;
}

// Inline: the walk asks at every dab.
inline void CMangaBrushEngine::chooseSubSamples(TDabState& dab, double dx, double dy, double radius)
{
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    // The wide-dab case begins at radius 125. A mostly vertical move then gives stepY 4 with 16
    // samples, where a smaller dab gets 5 and 25; equal moves on both axes, such as none at all,
    // keep steps of 1 with 11 samples.
    const bool coarse = 2.0 * radius >= 250.0;
    const int32_t stride = coarse ? 4 : 5;
    dab.subSamples = coarse ? 16 : 25;
    dab.stepX = 1;
    dab.stepY = 1;
    if (ay > ax)
        dab.stepY = stride;
    else if (ax > ay)
        dab.stepX = stride;
    else
        dab.subSamples = 11;
}

bool CMangaBrushEngine::drawSegment(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param, int32_t start,
                                    int32_t end)
{
    TBrushInfo* brush = smoother.getBrush();
    if (!brush)
        return false;
    // Consecutive segments start where the last one ended: after 0 to 1 comes 1 to 2. A start
    // before the last end, or at 0, therefore means a new stroke, whose state must not carry over
    // the old one's dabs or rectangle.
    if (start < lastEndIndex_ || start == 0) {
        firstDab_ = true;
        lastSegmentRect_.clear();
        resetStrokeState();
        // The pattern's shift is drawn once and kept while patternOffsetChosen_ stays set, so
        // later strokes line up with earlier ones. With value[2] at 1 the direction is fixed:
        // value[3] = 25 is a quarter turn and shifts along y alone.
        if (brush->kind == kBrushPattern && !patternOffsetChosen_) {
            patternOffsetChosen_ = true;
            const double length = randomUnit() * brush->params.value[1] / 100.0;
            double angle = randomUnit() * 2.0 * std::numbers::pi;
            if (brush->params.value[2] == 1)
                angle = brush->params.value[3] / 100.0 * 2.0 * std::numbers::pi;
            patternOffsetX_ = -(std::cos(angle) * length);
            patternOffsetY_ = -(std::sin(angle) * length);
        }
    }
    lastEndIndex_ = end;
    // firstDab_ is also still set when an earlier segment laid no dab, so the stroke start is
    // prepared again in that case.
    if (firstDab_)
        startStroke(smoother, param);

    const double fullRadius = brush->scaleByPressure(param.size, 1.0) / 2.0;
    // A size that is not finite or beyond range draws nothing.
    if (!walkInRange(fullRadius))
        return false;
    TDabState dab;
    dab.smoother = &smoother;
    dab.param = &param;
    dab.fullRadius = fullRadius;
    dab.zeroRadius = brush->scaleByPressure(param.size, 0.0) / 2.0;

    // Script brushes step in t by 0.01, or finer over segments longer than 100 pixels.
    double scriptStep = 0.01;
    if (brush->kind == kBrushScript) {
        const double length = scriptSegmentLength(smoother, start, end);
        // A length of 400 gives a step of 0.0025, about one per pixel; a length of 50 stays at
        // 0.01. Lengths under 1 would ask for coarser steps and are left out.
        if (length >= 1.0)
            scriptStep = std::min(1.0 / length, 0.01);
    }

    coverageChanges_.clear();
    coverageTracked_ = depth_ == 32 && (mode_ == kBrushPen || mode_ == kBrushEraser) && coverage8_;
    bool drewAny = false;
    int32_t startIndex = start;
    double p = start;
    // The segment of the point index the walk is on, fetched again only when the index moves on.
    StrokeSmoother::TSegment segment;
    bool segmentKnown = false;
    while (p < end) {
        // The position splits into span and fraction: p = 2.25 is a quarter of the way through
        // span 2. Using floor keeps t within 0 to 1 for the negative indices of a stroke that has
        // just begun.
        const int32_t i = int32_t(std::floor(p));
        const double t = p - i;
        if (aligned_ && i != startIndex) {
            startIndex = i;
            p = i;
        }
        if (!segmentKnown || segment.index != i) {
            if (!smoother.segmentAt(i, segment)) {
                drawQueuedDabs(param);
                return false;
            }
            segmentKnown = true;
        }
        double x = 0;
        double y = 0;
        double pressure = 0;
        smoother.pointOn(segment, t, x, y, pressure);
        double length = segment.length;
        // Positions and pressures from scripts or damaged input end the segment.
        if (!walkInRange(x) || !walkInRange(y) || !std::isfinite(pressure) || !std::isfinite(length))
            break;
        // The length divides the step further down, so coinciding points must not make it zero.
        length = std::max(length, 0.1);
        // Clamped before the power, since a negative base with a fractional exponent gives NaN.
        pressure = std::clamp(pressure, 0.0, 1.0);
        if (param.pressureGamma != 1.0)
            pressure = std::pow(pressure, param.pressureGamma);
        pressure = brush->pressureCurve(pressure);

        double r = std::max(0.1, brush->scaleByPressure(param.size, pressure) / 2.0);
        // Without antialiasing a dab is kept at least one pixel across, as a thinner one could
        // miss the pixel centres.
        if (!param.antialias)
            r = std::max(0.5, r);
        if (brush->isSoftStroke())
            r *= kSoftDabRatio;
        if (!walkInRange(r) || !std::isfinite(pressure))
            break;

        // Adding 0.45 rounds almost to nearest without passing 255: alpha 1.0 gives 255, and alpha
        // 0.5 gives 127.95, cut to 127.
        int32_t opacity = int32_t(brush->alpha * 255.0 + 0.45);
        int32_t pressureValue = 255;
        if (brush->pressTrans) {
            opacity = int32_t(opacity * pressure + 0.45);
            pressureValue = int32_t(pressure * 255.0 + 0.45);
        }

        // Distance runs from the last dab laid, not from the last step, so short steps add up
        // until the mode's spacing is reached.
        const double dx = x - lastDabX_;
        const double dy = y - lastDabY_;
        chooseSubSamples(dab, dx, dy, r);
        dab.distance = std::sqrt(dx * dx + dy * dy);
        // Spacing is judged in radii, which makes it independent of brush size: 5 pixels at radius
        // 10 is 0.5. The first dab gets 1.0, as its distance from the stroke's start may be zero.
        const double d = firstDab_ ? 1.0 : dab.distance / r;
        dab.x = x;
        dab.y = y;
        dab.radius = r;
        dab.opacity = opacity;
        dab.pressureValue = pressureValue;
        dab.sizeFactor = 1.0;
        bool drawn = false;
        stampDab(dab, d, i, p, drawn);

        // A dab drawn between two points is bounded by those points and a small margin; radius and
        // spacing play no part.
        if (dab.twoPoint) {
            TRect span;
            span.unitePoint(int32_t(dab.x0), int32_t(dab.y0));
            span.unitePoint(int32_t(dab.x1), int32_t(dab.y1));
            span.inflate(3, 3);
            dab.dirty.unite(span);
        } else if (param.documentStroke) {
            // sizeFactor is read after stampDab because the dab may raise it, as stampTip does for
            // a turned tip whose corners reach past the radius.
            const double h = dab.sizeFactor * fullRadius + 8.0;
            dab.dirty.unite(TRect(int32_t(x - h - 2), int32_t(y - h - 2), int32_t(2 * h + 4), int32_t(2 * h + 4)));
            if (dab.scriptStep && firstDab_)
                dab.scriptRect.inflate(int32_t(h), int32_t(h));
        }
        if (drawn) {
            // Updated only for a dab that was laid; moving the reference point on a refused one
            // would keep a slow stroke from ever reaching its spacing.
            ++dabsLaid_;
            firstDab_ = false;
            drewAny = true;
            lastDabX_ = x;
            lastDabY_ = y;
        }

        double step = 1.0;
        if (dab.scriptStep) {
            step = scriptStep;
        } else if (!dab.twoPoint) {
            // The step is a share of the radius turned into point indices: radius 10 on a 50 pixel
            // span gives 20% = 2 pixels, or 0.04. From radius 15 on the share is 2%, so radius 20
            // steps 0.4 pixels.
            const double spacingRadius = std::max(0.2, r);
            double percent = spacingRadius < 15.0 ? 20.0 : 2.0;
            if (mode_ == kBrushAir || mode_ == kBrushWaterColor)
                percent = 2.0;
            if (param.wholeStroke)
                percent = 1.0;
            step = percent / 100.0 * spacingRadius / length;
        }
        // Written as a negated comparison so that a NaN step is caught too.
        if (!(step >= kWalkMinStep))
            step = kWalkMinStep;
        p += step;
    }
    // Dabs may still be waiting in the queue, and the commit needs them in the buffers.
    drawQueuedDabs(param);

    TRect rect = dab.dirty;
    // A script reports the area it touched itself, so that replaces the rectangle gathered from
    // dab sizes.
    if (dab.scriptStep) {
        rect = dab.scriptRect;
        if (param.documentStroke) {
            TRect last(int32_t(lastDabX_), int32_t(lastDabY_), 1, 1);
            last.inflate(int32_t(fullRadius), int32_t(fullRadius));
            rect.unite(last);
        }
    }
    rect.inflate(2, 2);
    if (dab.scriptStep && (rect.w >= 256 || rect.h >= 256))
        largeScriptArea_ = true;
    if (rect.isNull())
        return false;
    // The commit must run before lastSegmentRect_ is replaced: the blur commits subtract the
    // previous rectangle to find what is new, and with the current one there they would find
    // nothing.
    commitSegment(*brush, param, rect);
    smoother.dirtyRect().unite(rect);
    out = rect;
    lastSegmentRect_ = rect;
    scriptMarks_.clear();
    return drewAny;
}

// Modes that turn their dab with the stroke also get the index and position, from which
// directionAngle works out the heading.
void CMangaBrushEngine::stampDab(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    if (depth_ == 0)
        return;
    switch (mode_) {
    case kBrushPen:
        dabKind0(dab, d, drawn);
        break;
    case kBrushAir:
        dabKind1(dab, d, drawn);
        break;
    case kBrushWaterColor:
        dabKind2(dab, d, drawn);
        break;
    case kBrushEraser:
        dabKind3(dab, d, drawn);
        break;
    case kBrushEdge:
        dabKind4(dab, d, drawn);
        break;
    case kBrushBlur:
        dabKind6(dab, d, drawn);
        break;
    case kBrushSmudge:
        dabKind7(dab, d, drawn);
        break;
    case kBrushMix:
        dabKind8(dab, d, drawn);
        break;
    case kBrushScript:
        dabKind9(dab, d, index, position, drawn);
        break;
    case kBrushBitmap:
        dabKind10(dab, d, index, position, drawn);
        break;
    case kBrushBitmapWaterColor:
        dabKind11(dab, d, index, position, drawn);
        break;
    case kBrushScatter:
        dabKind12(dab, d, index, position, drawn);
        break;
    case kBrushScatterWaterColor:
        dabKind13(dab, d, index, position, drawn);
        break;
    case kBrushPattern:
        dabKind14(dab, d, drawn);
        break;
    case kBrushRibbon:
        dabKind15(dab, d, drawn);
        break;
    case modeOffsetCopy:
        dabKind16(dab, d, drawn);
        break;
    case modeSquareLine:
    case modeSquareErase:
        dabKind17(dab, d, index, drawn);
        break;
    default:
        // Edge in pixels and an engine never given a mode have no dab method.
        break;
    }
}

void CMangaBrushEngine::commitSegment(const TBrushInfo& brush, const TStrokeParam& param, const TRect& rect)
{
    // A depth other than 32, 8 or 1 has no commit and leaves the target as it is.
    switch (depth_) {
    case 32:
        commit32(brush, param, rect);
        break;
    case 8:
        commit8(brush, param, rect);
        break;
    case 1:
        commit1(brush, param, rect);
        break;
    default:
        break;
    }
}

} // namespace tolv
