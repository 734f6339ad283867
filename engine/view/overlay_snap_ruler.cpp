/*
 * Draws the snapping guides and the curve ruler from the document's CMangaSnap state.
 * drawSnapGuides chooses a pattern by snap mode, while drawCurveRuler handles only the curve mode;
 * both skip their work when fast is set. Drawing also writes to the snap state: the vanishing
 * point, the cached curve and the rectangles of the ruler's buttons and handles are worked out
 * here, so they match the last drawing that reached them.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/numeric.h"
#include "engine/curve/spline_point.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/geometry/clip.h"
#include "engine/geometry/display_scale.h"
#include "engine/geometry/line2.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

namespace {

constexpr uint32_t kSnapRed = 0xffff0000;
constexpr uint32_t kSnapWhite = 0xffffffff;
constexpr double kSnapPi = std::numbers::pi;

// Red with a white twin one pixel over: the guide shows on light and dark artwork alike.
void snapLine(CImage32& image, double x0, double y0, double x1, double y1, uint8_t opacity)
{
    image.drawLineTwoTone(x0, y0, x1, y1, kSnapRed, kSnapWhite, opacity);
}

// The same, drawn only when the line reaches the clip rectangle, from its clipped part.
void snapLineClipped(CImage32& image, const TRect& clip, double x0, double y0, double x1, double y1, uint8_t opacity)
{
    // clipLine needs these two flags, but nothing here reads them afterwards.
    bool swapped = false;
    bool mostlyHorizontal = true;
    if (clipLine(x0, y0, x1, y1, clip, swapped, mostlyHorizontal))
        snapLine(image, x0, y0, x1, y1, opacity);
}

void snapCross(CImage32& image, double x, double y, double half, uint8_t opacity)
{
    snapLine(image, x - half, y, x + half, y, opacity);
    snapLine(image, x, y - half, x, y + half, opacity);
}

int32_t snapMod(int32_t v, int32_t m)
{
    // In C++ the remainder takes the sign of v, so a second step brings it into 0..m - 1: for v =
    // -30 and m = 100, -30 becomes 70. m must be positive.
    return ((v % m) + m) % m;
}

bool snapToolSnaps()
{
    const CMangaTool* tool = CMangaEngine::instance().tool();
    return tool && tool->isBrushGroupOrSelectPen();
}

} // namespace

void CMangaViewOverlay::drawScriptOrigin(CImage32& image)
{
    // The document and its snap state are used unchecked; drawSnapGuides tests both before
    // calling, and any other caller must do the same. An origin of (-1, -1) counts as not set.
    const CMangaSnap* snap = view->document->snapState;
    if (!view->scriptCursor || (snap->scriptOriginX == -1.0 && snap->scriptOriginY == -1.0))
        return;
    double x = 0.0;
    double y = 0.0;
    bufferPoint(snap->scriptOriginX, snap->scriptOriginY, x, y);
    snapCross(image, x, y, 30.0, 128);
    // The 7 x 7 white square lies under a 5 x 5 red one on the same centre, which leaves a white
    // rim one pixel wide.
    image.blendRect(int32_t(x) - 3, int32_t(y) - 3, 7, 7, kSnapWhite, 128);
    image.blendRect(int32_t(x) - 2, int32_t(y) - 2, 5, 5, kSnapRed, 128);
}

void CMangaViewOverlay::drawSnapGuides(CImage32& image, const TRect& clip, bool fast)
{
    CMangaDocument* doc = view->document;
    if (fast || !doc || !doc->snapState || !snapToolSnaps())
        return;
    CMangaSnap& snap = *doc->snapState;
    drawScriptOrigin(image);
    const double docW = view->documentWidth();
    const double docH = view->documentHeight();
    const double zoom = view->transform.zoom;
    // Half-length for lines meant to run past the document: 1000 x 1500 at zoom 0.5 gives 2500 *
    // 0.5 * 2 = 2500 pixels.
    const double reach = double(int64_t((docW + docH) * zoom * 2.0));
    const uint8_t strong = 196;
    switch (snap.getMode()) {
    case CMangaSnap::modeParallel: {
        double cx = 0.0;
        double cy = 0.0;
        view->getCenterOnCanvas(cx, cy);
        bufferPoint(cx, cy, cx, cy);
        const double dx = std::cos(snap.angle);
        const double dy = std::sin(snap.angle);
        // Mostly horizontal lines are repeated downwards and the others sideways. Shifting along
        // the line's own main direction would make the copies nearly coincide.
        const bool horizontal = std::fabs(dx) > std::fabs(dy);
        const int32_t copies = (horizontal ? view->getHeight() : view->getWidth()) / 50;
        const uint8_t opacity = snap.editing ? strong : 64;
        for (int32_t k = 0; k < 2 * copies; ++k) {
            // With a view height of 400, copies is 8 and the 16 shifts run from -400 to 350 in
            // steps of 50. The step is measured along a screen axis, so slanted lines lie closer
            // together than 50 pixels.
            const double shift = -50.0 * copies + 50.0 * k;
            const double sx = horizontal ? 0.0 : shift;
            const double sy = horizontal ? shift : 0.0;
            snapLine(image, cx - reach * dx + sx, cy - reach * dy + sy, cx + reach * dx + sx, cy + reach * dy + sy,
                     opacity);
        }
        if (snap.editing) {
            double hx = 0.0;
            double hy = 0.0;
            bufferPoint(snap.handleX, snap.handleY, hx, hy);
            image.blendRect(int32_t(hx) - 3, int32_t(hy) - 3, 6, 6, kSnapRed, opacity);
        }
        break;
    }
    case CMangaSnap::modeVerticalHorizontal: {
        // The lines keep still in the full buffer whatever part of it this image is.
        const int32_t ox = snapMod(view->overlayOffsetX, 100);
        const int32_t oy = snapMod(view->overlayOffsetY, 100);
        // Starting one step before the edge and running past the far one covers any remainder from
        // 0 to 99.
        for (int32_t i = 0; i <= image.height / 100 + 2; ++i) {
            const double y = 100.0 * i - 100.0 - oy;
            snapLineClipped(image, clip, -ox, y, image.width + 100.0 - ox, y, 64);
        }
        for (int32_t i = 0; i <= image.width / 100 + 2; ++i) {
            const double x = 100.0 * i - 100.0 - ox;
            snapLineClipped(image, clip, x, -oy, x, image.height + 100.0 - oy, 64);
        }
        break;
    }
    case CMangaSnap::modeFourPoint: {
        // With fewer than four points the ruler is still being placed: points 0 and 1 define the
        // first line, points 2 and 3 the second.
        if (snap.pointCount < 4) {
            double kx = 0.0;
            double ky = 0.0;
            bufferPoint(snap.cursorX, snap.cursorY, kx, ky);
            const int32_t count = std::max(snap.pointCount, 0);
            // An even count means the next point starts a line, so a cross marks the cursor. An
            // odd count means a line is half placed, and it is drawn from its first point to the
            // cursor.
            if (snap.editing && (count == 0 || count == 2))
                snapCross(image, kx, ky, 30.0, strong);
            if (count == 1 || count == 3) {
                double px = 0.0;
                double py = 0.0;
                bufferPoint(snap.points[count - 1].x, snap.points[count - 1].y, px, py);
                snapLine(image, kx, ky, px, py, strong);
            }
            // With two or three points the first line is complete and stays visible while the
            // second is placed.
            if (count > 1) {
                double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
                bufferPoint(snap.points[0].x, snap.points[0].y, x0, y0);
                bufferPoint(snap.points[1].x, snap.points[1].y, x1, y1);
                snapLine(image, x0, y0, x1, y1, strong);
            }
            break;
        }
        const TPoint2* p = snap.points;
        TPoint2 crossing;
        if (!TLine(p[0], p[1]).intersect(TLine(p[2], p[3]), crossing)) {
            // Parallel defining lines meet nowhere: the ruler asks for its points again.
            snap.pointCount = 0;
            snap.vanishingX = 0;
            snap.vanishingY = 0;
            break;
        }
        // Nearly parallel lines can cross extremely far away. The clamp keeps the value within
        // int32_t, whose limit is about 2.147e9, because converting a larger double is undefined.
        snap.vanishingX = int32_t(std::clamp(crossing.x, -2.0e9, 2.0e9));
        snap.vanishingY = int32_t(std::clamp(crossing.y, -2.0e9, 2.0e9));
        const double vx = snap.vanishingX;
        const double vy = snap.vanishingY;
        // Averages the vectors from the vanishing point to the two points of a line, which gives a
        // direction along that line. (d1x, d1y) belongs to the first line and (d2x, d2y) to the
        // second.
        const double d1x = ((p[1].x - vx) + (p[0].x - vx)) / 2.0;
        const double d1y = ((p[1].y - vy) + (p[0].y - vy)) / 2.0;
        const double d2x = ((p[3].x - vx) + (p[2].x - vx)) / 2.0;
        const double d2y = ((p[3].y - vy) + (p[2].y - vy)) / 2.0;
        const double mx = (d1x + d2x) / 2.0;
        const double my = (d1y + d2y) / 2.0;
        // The signed angle from the middle direction (mx, my) to the first line; it sets how far
        // the fan below spreads.
        const double half = safeAtan2(d1y, d1x) - safeAtan2(my, mx);
        double bx = 0.0;
        double by = 0.0;
        bufferPoint(vx, vy, bx, by);
        for (int32_t i = 0; i < 9; ++i) {
            // The nine rays turn from -2 * half to 2 * half in steps of half / 2. Ray 6 follows
            // the first line and ray 2 is its mirror image about the middle direction, which is
            // why those two are drawn stronger.
            const double a = (i - 4) * half * 0.5;
            const double rx = mx * std::cos(a) - my * std::sin(a);
            const double ry = mx * std::sin(a) + my * std::cos(a);
            double ex = 0.0;
            double ey = 0.0;
            // The far end is found in document coordinates, ten times the middle vector's length
            // from the vanishing point, and then converted like the near end.
            bufferPoint(vx + 10.0 * rx, vy + 10.0 * ry, ex, ey);
            snapLine(image, bx, by, ex, ey, i == 2 || i == 6 ? 128 : 64);
        }
        break;
    }
    case CMangaSnap::modeRadial: {
        double cx = 0.0;
        double cy = 0.0;
        bufferPoint(snap.centerX, snap.centerY, cx, cy);
        const uint8_t opacity = snap.editing ? strong : 96;
        for (int32_t k = 0; k < 32; ++k) {
            const double a = 2.0 * kSnapPi * k / 32.0;
            const double c = std::cos(a);
            const double s = std::sin(a);
            // Rays are 11.25 degrees apart and start 25 pixels out, so they do not run together
            // over the small cross at the centre.
            snapLine(image, cx + 25.0 * c, cy + 25.0 * s, cx + reach * c, cy + reach * s, opacity);
        }
        snapCross(image, cx, cy, 5.0, opacity);
        break;
    }
    case CMangaSnap::modeConcentric: {
        const double spacing = docW + docH < 1000.0 ? 30.0 : 100.0;
        // An 800 x 1200 document has spacing 100 and 4000 / 100 = 40 rings, the outermost 3900
        // document pixels from the centre.
        const int64_t rings = int64_t((docW + docH) * 2.0) / int64_t(spacing);
        double cx = 0.0;
        double cy = 0.0;
        bufferPoint(snap.centerX, snap.centerY, cx, cy);
        const uint8_t opacity = snap.editing ? strong : 128;
        for (int64_t i = 0; i < rings; ++i) {
            const double r = spacing * double(i) * zoom;
            const double circumference = 2.0 * kSnapPi * r;
            const bool small = circumference < 768.0;
            // Small rings get about one dash per 10 pixels, larger ones a fixed 48: radius 50 has
            // circumference 314 and 31 dashes, radius 200 has 48. The minimum of 4 also serves
            // ring 0, whose dashes 0 and 1 are a quarter turn apart and form its cross.
            const int32_t n = small ? std::max(4, int32_t(circumference / 10.0)) : 48;
            const double half = small ? 4.0 : 7.0;
            for (int32_t j = 0; j < n; ++j) {
                // The centre ring is only a small cross.
                if (i == 0 && j != 0 && j != n / 4)
                    continue;
                const double a = 2.0 * kSnapPi * j / n;
                const double px = cx + r * std::cos(a);
                const double py = cy + r * std::sin(a);
                // (tx, ty) is perpendicular to the radius, so each dash lies along the ring, 8
                // pixels long on small rings and 14 on large ones.
                const double tx = -std::sin(a) * half;
                const double ty = std::cos(a) * half;
                snapLineClipped(image, clip, px - tx, py - ty, px + tx, py + ty, opacity);
            }
        }
        break;
    }
    default:
        break;
    }
}

void CMangaViewOverlay::drawCurveRuler(CImage32& image, const TRect& clip, bool fast)
{
    CMangaDocument* doc = view->document;
    if (fast || !doc || !doc->snapState || doc->snapState->getMode() != CMangaSnap::modeCurve)
        return;
    CMangaSnap& snap = *doc->snapState;
    const uint8_t strong = 196;
    double curX = snap.cursorX;
    double curY = snap.cursorY;
    view->canvasToScreenInPlace(curX, curY);
    if (snap.editing && snap.controlPoints.size() <= 1)
        snapCross(image, curX, curY, 30.0, strong);
    TPointList screen;
    TRect bounds;
    for (const TPoint2& p : snap.controlPoints) {
        TPoint2 s = p;
        view->canvasToScreenInPlace(s.x, s.y);
        // Skips a point that falls exactly on its predecessor, so the spline gets no zero-length
        // step between control points. Only neighbours are compared; a ruler may still return to
        // an earlier point.
        if (!screen.empty() && screen.back().x == s.x && screen.back().y == s.y)
            continue;
        screen.push_back(s);
        // The clamp keeps far-off positions convertible to int32_t when the view is zoomed in
        // strongly.
        bounds.unitePoint(int32_t(std::clamp(s.x, -1.0e9, 1.0e9)), int32_t(std::clamp(s.y, -1.0e9, 1.0e9)));
    }
    // While the ruler is placed the pointer shows where the next point would go.
    if (snap.editing && !doc->isCtrlHeld())
        screen.push_back(TPoint2{curX, curY});
    for (const TPoint2& s : screen) {
        image.blendRect(int32_t(s.x) - 3, int32_t(s.y) - 3, 6, 6, kSnapWhite, strong);
        image.blendRect(int32_t(s.x) - 2, int32_t(s.y) - 2, 4, 4, kSnapRed, strong);
    }
    // Cleared before the early return, so a ruler with fewer than two points leaves no curve from
    // an earlier drawing behind.
    snap.curveCache.clear();
    if (snap.controlPoints.size() < 2)
        return;
    TPointList curve;
    makeSplinePoints(screen, curve, false);
    const uint8_t opacity = snap.editing ? strong : 128;
    for (size_t i = 1; i < curve.size(); ++i)
        snapLineClipped(image, clip, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, opacity);
    // A spline can swing outside its control points, so the curve's own points are added to the
    // bounds as well.
    for (const TPoint2& p : curve)
        bounds.unitePoint(int32_t(std::clamp(p.x, -1.0e9, 1.0e9)), int32_t(std::clamp(p.y, -1.0e9, 1.0e9)));
    // The cache holds screen positions and fits only the view transform it was drawn with. During
    // editing it can also include the stretch to the pointer.
    snap.curveCache = curve;
    // The frame, title bar, buttons and handles belong to a finished ruler. During editing their
    // stored rectangles are left as they were.
    if (!snap.editing) {
        TRect b = bounds;
        b.inflate(15, 15);
        // Widens a narrow frame equally on both sides so its centre stays put: width 100 grows by
        // 25 a side to 150, while width 101 grows by 24 a side to 149.
        if (b.w < 150) {
            const int32_t grow = (150 - b.w) / 2;
            b.x -= grow;
            b.w += 2 * grow;
        }
        image.drawRectOutline(b.x, b.y, b.w, b.h, kSnapRed, strong);
        image.drawRectOutline(b.x + 1, b.y + 1, b.w - 2, b.h - 2, kSnapWhite, strong);
        const double scale = uiScale();
        const int32_t titleHeight = int32_t(24.0 * scale);
        // The title bar sits directly on top of the frame, outside it, with the frame's full
        // width.
        snap.titleRect = TRect(b.x, b.y - titleHeight, b.w, titleHeight);
        image.blendRect(snap.titleRect.x, snap.titleRect.y, snap.titleRect.w, snap.titleRect.h, kSnapRed, strong);
        const int32_t s = int32_t(20.0 * scale);
        const TRect& title = snap.titleRect;
        // The close button is placed from the right end of the title bar; the other three follow
        // one another from the left, 2 pixels apart.
        snap.closeRect = TRect(title.x + title.w - s - 2, title.y + 2, s, s);
        snap.rotateRect = TRect(title.x + 2, title.y + 2, s, s);
        snap.flipRect = TRect(snap.rotateRect.x + s + 2, title.y + 2, s, s);
        snap.mirrorRect = TRect(snap.flipRect.x + s + 2, title.y + 2, s, s);
        image.copy(snap.closeRect.x, snap.closeRect.y, snap.buttonIcons[CMangaSnap::iconClose]);
        image.copy(snap.rotateRect.x, snap.rotateRect.y, snap.buttonIcons[CMangaSnap::iconRotate]);
        image.copy(snap.flipRect.x, snap.flipRect.y, snap.buttonIcons[CMangaSnap::iconFlipUpDown]);
        image.copy(snap.mirrorRect.x, snap.mirrorRect.y, snap.buttonIcons[CMangaSnap::iconMirror]);
        const int32_t t = int32_t(16.0 * scale);
        // The handles hang just outside the frame, at the middle of the right side, the middle of
        // the bottom and the bottom right corner.
        snap.rightHandleRect = TRect(b.x + b.w, b.y + b.h / 2 - t / 2, t, t);
        snap.bottomHandleRect = TRect(b.x + b.w / 2 - t / 2, b.y + b.h, t, t);
        snap.cornerHandleRect = TRect(b.x + b.w, b.y + b.h, t, t);
        for (const TRect* handle : {&snap.rightHandleRect, &snap.bottomHandleRect, &snap.cornerHandleRect}) {
            const double hx = handle->x + t / 2;
            const double hy = handle->y + t / 2;
            // At scale 1, t is 16: a red disc of radius 8 under a white one of radius 6 leaves a
            // red ring 2 pixels wide.
            image.fillCircleAA(hx, hy, t / 2, kSnapRed, 255);
            image.fillCircleAA(hx, hy, t / 2 - 2, kSnapWhite, 255);
        }
    }
    const bool explicitCentre = snap.explicitPivot && snap.explicitPivotSet;
    if (snap.markPivot || explicitCentre) {
        double px = snap.pivotX;
        double py = snap.pivotY;
        // An explicit centre uses the stored pivot and skips pointsCentroid. Otherwise the
        // centroid has to succeed, or no cross is drawn.
        if (explicitCentre || pointsCentroid(snap.pivotPoints, px, py)) {
            view->canvasToScreenInPlace(px, py);
            snapCross(image, px, py, 30.0, strong);
        }
    }
}

} // namespace tolv
