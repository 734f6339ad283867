/*
 * Keeps one editable tone curve per channel and turns its control points into a table with one
 * output per input level. Mouse calls edit the points of the current channel, and rebuildTable
 * then derives the path and the table from them. The path serves hit tests, while the table is
 * what render plots. Channel 0 is the composite: finishing a drag on it, or resetting another
 * channel, copies its curve over. Mouse positions are in curve levels with y growing upwards,
 * whereas render flips y into image rows.
 */
#include "engine/uiview/tone_curve_model.h"

#include <algorithm>
#include <cmath>

#include "engine/curve/spline_point.h"
#include "engine/image/image32.h"

namespace tolv {

namespace {

constexpr double kToneTop = 255.0;
// Samples per level along the smooth curve.
constexpr double kToneSamplesPerLevel = 10.0;
constexpr double kToneSmoothing = 1.0;
constexpr uint32_t kToneWhite = 0xffffffffu;
constexpr uint32_t kToneBlack = 0xff000000u;
constexpr uint8_t kToneFaint = 32;
constexpr uint8_t kToneStrong = 255;
constexpr uint32_t kToneColours[ToneCurveModel::kChannels] = {0xff000000u, 0xffff0000u, 0xff00ff00u, 0xff0000ffu};
constexpr int32_t kToneMarker = 6;
constexpr int32_t kToneEndDot = 2;

// A non-finite coordinate becomes 0, which also keeps NaN out of the sort in rebuildTable, where
// it would break the ordering.
double toneLevel(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, kToneTop) : 0.0;
}

int32_t toneIndex(int32_t i)
{
    return std::clamp(i, 0, ToneCurveChannel::kLevels - 1);
}

} // namespace

void ToneCurveChannel::reset()
{
    points = {{0.0, 0.0}, {kToneTop, kToneTop}};
    for (int32_t i = 0; i < kLevels; ++i)
        table[size_t(i)] = double(i);
    path.clear();
    path.moveTo(0.0, 0.0);
    path.lineTo(kToneTop, kToneTop);
}

// Cleans and sorts the points, then fills the table in three parts: flat before the first point,
// flat from the last one, and sampled from the spline between them.
void ToneCurveChannel::rebuildTable()
{
    for (TPoint2& p : points) {
        p.x = toneLevel(p.x);
        p.y = toneLevel(p.y);
    }
    // A stable sort keeps points that share an x in their existing order, so an index held by a
    // drag still names the same point.
    std::stable_sort(points.begin(), points.end(), [](const TPoint2& a, const TPoint2& b) { return a.x < b.x; });
    if (points.size() < 2) {
        reset();
        return;
    }
    table.fill(0.0);
    // The plain diagonal takes the exact identity table instead of one sampled from a spline.
    if (points.size() == 2 && points[0].x == 0.0 && points[0].y == 0.0 && points[1].x == kToneTop
        && points[1].y == kToneTop) {
        reset();
        return;
    }
    const TPoint2& first = points.front();
    // Levels outside the points hold the nearest end value: a first point at (50, 20) gives 20 to
    // levels 0 to 49.
    for (int32_t i = 0; i < kLevels && double(i) < first.x; ++i)
        table[size_t(i)] = first.y;
    const TPoint2& last = points.back();
    for (int32_t i = int32_t(last.x); i < kLevels; ++i)
        table[size_t(i)] = last.y;
    path.clear();
    path.setOpenPolyline(points, kToneSmoothing);
    TPointList samples;
    makeSplinePoints(points, samples, false);
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
        const double a = samples[k].x;
        const double b = samples[k].y;
        const double dx = samples[k + 1].x - a;
        // A vertical step has no width, so n is 0 below and the step writes nothing; the test just
        // avoids dividing by zero.
        const double slope = dx != 0.0 ? (samples[k + 1].y - b) / dx : 0.0;
        const int32_t n = int32_t(std::fabs(dx * kToneSamplesPerLevel));
        for (int32_t i = 0; i < n; ++i) {
            // Ten samples per level are rounded to the nearest level. From a = 10 with dx = 2, the
            // 20 samples put i 0 to 4 in level 10, 5 to 14 in level 11 and 15 to 19 in level 12.
            const int32_t index = toneIndex(int32_t(a + i / kToneSamplesPerLevel + 0.5));
            const double y = b + i * slope / kToneSamplesPerLevel;
            // Several samples land in one level and the highest wins, which is why the table
            // starts at zero.
            table[size_t(index)] = std::max(table[size_t(index)], y);
        }
    }
    // The spline may overshoot the top. The lower side needs no clamp, as the maximum with zero
    // has already held it.
    for (double& v : table)
        v = std::min(v, kToneTop);
}

void ToneCurveModel::reset(int32_t c)
{
    // The points are about to be replaced, so a drag index into the old ones must not survive.
    dragging_ = false;
    if (c == 0) {
        for (ToneCurveChannel& channel : channels_)
            channel.reset();
    } else {
        channel(c).assign(channels_[0]);
    }
}

void ToneCurveModel::copyCompositeToColours()
{
    for (int32_t c = 1; c < kChannels; ++c)
        channels_[size_t(c)].assign(channels_[0]);
}

// The primary button grabs a nearby point, or adds one on the curve and starts dragging it.
// Another button removes a nearby point, but not the first or last.
void ToneCurveModel::mousePress(int32_t x, int32_t y, int32_t button)
{
    ToneCurveChannel& ch = channels_[size_t(current_)];
    int32_t segment = 0;
    double t = 0.0;
    if (ch.path.nearestPoint(x, y, segment, t) < kHitDistance) {
        int32_t k = 0;
        if (nearestVertex(ch.points, x, y, k) < kHitDistance) {
            if (button == primaryButton) {
                dragging_ = true;
                dragIndex_ = k;
                mouseDrag(x, y);
            } else if (k > 0 && k + 1 < int32_t(ch.points.size())) {
                ch.points.erase(ch.points.begin() + k);
            }
        } else if (button == primaryButton) {
            // The new point goes just after the start of the segment that was hit. The clamp keeps
            // it between the two ends; with two points the index is 1.
            const int32_t at = std::clamp(segment + 1, 1, int32_t(ch.points.size()) - 1);
            ch.points.insert(ch.points.begin() + at, TPoint2{double(x), double(y)});
            dragging_ = true;
            dragIndex_ = at;
            mouseDrag(x, y);
        }
    }
    ch.rebuildTable();
}

void ToneCurveModel::mouseDrag(int32_t x, int32_t y)
{
    ToneCurveChannel& ch = channels_[size_t(current_)];
    const int32_t count = int32_t(ch.points.size());
    if (!dragging_ || dragIndex_ < 0 || dragIndex_ >= count)
        return;
    const bool end = dragIndex_ == 0 || dragIndex_ == count - 1;
    // Pulling an inner point outside the square deletes it and ends the drag. An end point is
    // clamped to the border instead, so the curve keeps both ends.
    if ((x < 0 || x > 255 || y < 0 || y > 255) && !end) {
        ch.points.erase(ch.points.begin() + dragIndex_);
        ch.rebuildTable();
        dragging_ = false;
        return;
    }
    double nx = std::clamp(x, 0, 255);
    // A point dragged past a neighbour stops beside it. With the previous point at x 100, a
    // pointer at 95 gives 100; with the next point at 100, a pointer at 105 gives 99.
    if (dragIndex_ > 0 && ch.points[size_t(dragIndex_ - 1)].x >= nx)
        nx = double(int32_t(ch.points[size_t(dragIndex_ - 1)].x + 0.1));
    if (dragIndex_ + 1 < count && nx >= ch.points[size_t(dragIndex_ + 1)].x)
        nx = double(int32_t(ch.points[size_t(dragIndex_ + 1)].x - 0.1));
    ch.points[size_t(dragIndex_)] = TPoint2{nx, double(std::clamp(y, 0, 255))};
    ch.rebuildTable();
}

void ToneCurveModel::mouseRelease()
{
    // The colour channels take the composite curve when the drag finishes, not while it moves, and
    // the copy replaces the curves they had.
    if (dragging_ && current_ == 0)
        copyCompositeToColours();
    dragging_ = false;
}

bool ToneCurveModel::hitPoint(int32_t x, int32_t y) const
{
    int32_t index = 0;
    return nearestVertex(channels_[size_t(current_)].points, x, y, index) < kHitDistance;
}

bool ToneCurveModel::hitCurve(int32_t x, int32_t y) const
{
    int32_t segment = 0;
    double t = 0.0;
    return channels_[size_t(current_)].path.nearestPoint(x, y, segment, t) < kHitDistance;
}

double ToneCurveModel::tableValue(int32_t c, int32_t i) const
{
    return i >= 0 && i < ToneCurveChannel::kLevels ? table(c)[size_t(i)] : 0.0;
}

void ToneCurveModel::render(CImage32& image) const
{
    image.fillRect(0, 0, image.width, image.height, kToneWhite);
    image.drawLine(128, 0, 128, 256, kToneBlack, kToneFaint);
    image.drawLine(0, 128, 256, 128, kToneBlack, kToneFaint);
    for (int32_t c = 0; c < kChannels; ++c) {
        const std::array<double, ToneCurveChannel::kLevels>& t = channels_[size_t(c)].table;
        const uint8_t opacity = c == current_ ? kToneStrong : kToneFaint;
        for (int32_t x = 0; x < ToneCurveChannel::kLevels; ++x) {
            const int32_t y1 = std::clamp(int32_t(kToneTop - t[size_t(x)]), 0, 255);
            // Each column is filled from the previous level's row to its own, so steep parts show
            // no gaps: outputs 10 and then 50 fill rows 205 to 245.
            const int32_t y0 = x > 0 ? std::clamp(int32_t(kToneTop - t[size_t(x - 1)]), 0, 255) : y1;
            for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
                image.blendPixelNormal(x, y, kToneColours[c], opacity);
        }
    }
    const TPointList& points = channels_[size_t(current_)].points;
    for (size_t i = 0; i < points.size(); ++i) {
        const int32_t px = int32_t(points[i].x);
        const int32_t py = int32_t(kToneTop - points[i].y);
        image.fillRect(px - kToneMarker / 2, py - kToneMarker / 2, kToneMarker, kToneMarker, kToneBlack);
        // A white dot inside the black marker sets the two end points apart from the inner ones.
        if (i == 0 || i + 1 == points.size())
            image.fillRect(px - kToneEndDot / 2, py - kToneEndDot / 2, kToneEndDot, kToneEndDot, kToneWhite);
    }
}

} // namespace tolv
