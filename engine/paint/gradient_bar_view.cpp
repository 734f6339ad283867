/*
 * Paints a gradient as a strip with anchor markers and turns mouse positions into selecting,
 * dragging and adding anchors. Painting and mouse handling share margin() and stripWidth(), so a
 * column means the same position in both. A drag runs beginDrag, drag, endDrag and passes its
 * anchor along in dragAnchor, which, like selectedAnchor, points into the caller's gradient.
 * Adding an anchor reads its colour back from the strip, so it depends on an earlier renderBar.
 */
#include "engine/paint/gradient_bar_view.h"

#include <algorithm>
#include <cmath>

#include "engine/colour/gradient_table_draw.h"
#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr double kGradientBarMargin = 10.0;
constexpr double kGradientBarHitRadius = 7.0;
constexpr uint32_t kGradientBarCheckerLight = 0xffffffffu;
constexpr uint32_t kGradientBarCheckerDark = 0xffd0d0d0u;
constexpr int32_t kGradientBarCheckerCell = 8;
constexpr uint32_t kGradientBarMarkerEdge = 0xff000000u;
constexpr uint32_t kGradientBarMarker = 0xffffffffu;
constexpr uint32_t kGradientBarMarkerSelected = 0xff2f75a8u;

bool gradientBarInnerPosition(double pos)
{
    // End anchors at exactly 0 and 1 fall outside this range and so stay fixed.
    return pos >= gradientAnchorMinPos() && pos <= gradientAnchorMaxPos();
}

} // namespace

int32_t CGradientBarView::margin() const
{
    return int32_t(kGradientBarMargin * devicePixelRatio());
}

int32_t CGradientBarView::stripWidth() const
{
    return std::max(0, width - 2 * margin());
}

bool CGradientBarView::resize(int32_t w, int32_t h, double ratio)
{
    // The ratio must be set first, because margin() on the next line is computed from it.
    setDevicePixelRatio(ratio);
    const bool stripMade = strip.resize(std::max(1, w - 2 * margin()), h);
    // The view's resize stands left of && so that it runs even when the strip could not be made.
    return resize(w, h) && stripMade;
}

void CGradientBarView::renderBar(CMangaRedudState& state, TGradient& gradient, uint32_t background)
{
    const double ratio = devicePixelRatio();
    const int32_t left = margin();
    const int32_t sw = stripWidth();
    fill(background);
    if (sw > 0) {
        strip.fillChecker(kGradientBarCheckerLight, kGradientBarCheckerDark, kGradientBarCheckerCell);
        // If no table can be built, the strip shows the bare checkerboard.
        if (gradient.buildTable(state.gradientTable, state.getForeColor(), state.getBackColor())) {
            TGradientParam geometry;
            geometry.set(0, 0, sw, 0, 0, 0);
            drawGradientWithTable(strip, nullptr, TRect(0, 0, sw, strip.height), 0, 0, geometry, state.gradientTable,
                                  noProgressCallback());
        }
        copy(left, 0, strip);
    }
    // Half sizes of the edge square and the square inside it. At ratio 1 they are 4 and 2, giving
    // a 9-pixel marker with a 5-pixel centre; the extra 1 below keeps both centred on the anchor's
    // column.
    const int32_t a = int32_t(4 * ratio);
    const int32_t b = a - int32_t(2 * ratio);
    const int32_t c = height / 2;
    for (int32_t i = 0; i < gradient.anchorCount(); ++i) {
        const TGradientAnchor* anchor = gradient.anchorAt(i);
        const int32_t m = left + int32_t(sw * anchor->pos);
        fillRect(m - a, c - a, 2 * a + 1, 2 * a + 1, kGradientBarMarkerEdge);
        fillRect(m - b, c - b, 2 * b + 1, 2 * b + 1,
                 anchor == selectedAnchor ? kGradientBarMarkerSelected : kGradientBarMarker);
    }
}

void CGradientBarView::redud(QPainter* painter, CMangaRedudState& state, TGradient& gradient, uint32_t background,
                             int32_t x, int32_t y)
{
    renderBar(state, gradient, background);
    drawAt(painter, x, y);
}

// Walks the anchors until the first one right of the point, then measures the distance to the
// nearer of that one and its predecessor. This works only while the anchors are in order of
// position, which is why drag and endDrag sort them.
TGradientAnchor* CGradientBarView::hitTest(const TGradient& gradient, int32_t x, int32_t y) const
{
    const int32_t sw = stripWidth();
    const int32_t f = x - margin();
    // The strip is as high as the view, so this is the offset from the row where renderBar centres
    // the markers.
    const int32_t h = strip.height / 2 - y;
    TGradientAnchor* previous = nullptr;
    int32_t e = 0;
    for (int32_t i = 0; i < gradient.anchorCount(); ++i) {
        TGradientAnchor* anchor = gradient.anchorAt(i);
        const int32_t g = int32_t(sw * anchor->pos);
        if (f < g) {
            if (!previous)
                return nullptr;
            // The nearer of the two markers around the point; a tie goes to the left one.
            const bool takePrevious = g - f >= f - e;
            // For a point at strip column 52 between markers at 50 and 60, the distances are 2 and
            // 8, so the left marker is the one tested against the radius.
            const int32_t column = takePrevious ? e : g;
            const double distance = std::sqrt(double(column - f) * (column - f) + double(h) * h);
            if (distance > kGradientBarHitRadius)
                return nullptr;
            return takePrevious ? previous : anchor;
        }
        previous = anchor;
        e = g;
    }
    return nullptr;
}

bool CGradientBarView::hitTestMovable(const TGradient& gradient, int32_t x, int32_t y, TGradientAnchor*& hit) const
{
    hit = hitTest(gradient, x, y);
    return hit && hit != gradient.firstAnchor() && hit != gradient.lastAnchor() && gradientBarInnerPosition(hit->pos);
}

void CGradientBarView::beginDrag(const TGradient& gradient, int32_t x, int32_t y)
{
    const bool movable = hitTestMovable(gradient, x, y, dragAnchor);
    // Selection is taken before dragAnchor may be dropped, so an end anchor can be selected
    // without being draggable. A press that hits nothing clears the selection.
    selectedAnchor = dragAnchor;
    if (!movable)
        dragAnchor = nullptr;
}

void CGradientBarView::drag(TGradient& gradient, int32_t x, int32_t /*y*/)
{
    const int32_t sw = stripWidth();
    if (!dragAnchor || sw == 0 || !gradientBarInnerPosition(dragAnchor->pos))
        return;
    // At ratio 1 with a strip 200 wide, x = 60 gives (60 - 10) / 200 = 0.25. The clamp holds the
    // anchor on the strip when the pointer leaves it.
    dragAnchor->pos = std::clamp(double(x - margin()) / sw, 0.0, 1.0);
    // The anchor may have passed a neighbour. dragAnchor is used again on the next move, so
    // sorting has to leave it pointing at the same anchor.
    gradient.sortAnchors();
}

void CGradientBarView::endDrag(TGradient& gradient, int32_t /*x*/, int32_t /*y*/)
{
    if (!dragAnchor)
        return;
    selectedAnchor = dragAnchor;
    dragAnchor = nullptr;
    gradient.sortAnchors();
}

TGradientAnchor* CGradientBarView::addAnchorAt(TGradient& gradient, int32_t x, int32_t /*y*/)
{
    if (stripWidth() == 0)
        return nullptr;
    const uint32_t colour = strip.getPixel(x - margin(), strip.height / 2);
    selectedAnchor = gradient.addColorAnchor(colour, 1.0, 1, positionAt(x));
    return selectedAnchor;
}

double CGradientBarView::positionAt(int32_t x) const
{
    const int32_t sw = stripWidth();
    if (sw == 0)
        return 0.0;
    // The result is not clamped: a column in the left margin gives a negative position.
    return (x - kGradientBarMargin * devicePixelRatio()) / sw;
}

} // namespace tolv
