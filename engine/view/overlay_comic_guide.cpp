/*
 * Draws the print guide of a comic page or a two-page spread: nested frames, centre crosses and
 * trim marks. drawComicGuide places the frames and crosses and then calls drawTrimMarks; all their
 * lines end in drawGuideLine, which turns, culls and draws them. Positions passed between the
 * helpers are unrotated view pixels, while frame widths and heights are centimetres that cmToView
 * converts. The document centre anchors both the layout and the turn, so the two must use the same
 * point.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"

namespace tolv {

// The comic guide is laid out in view pixels around the document centre's view point as if the
// view were not rotated; drawGuideLine then turns every line about that point with the view.

double CMangaViewOverlay::cmToView(double cm) const
{
    const int32_t dpi = view->document ? int32_t(view->document->getDpi()) : 0;
    return cmToPixel(cm, dpi) * view->transform.zoom;
}

void CMangaViewOverlay::canvasCenterOnScreen(double& outX, double& outY) const
{
    view->canvasToScreen(view->documentWidth() / 2.0, view->documentHeight() / 2.0, outX, outY);
}

void CMangaViewOverlay::drawGuideLine(CImage32& image, double x0, double y0, double x1, double y1, uint32_t colour,
                                      uint8_t opacity, bool thick)
{
    double cx = 0.0;
    double cy = 0.0;
    canvasCenterOnScreen(cx, cy);
    // A mirrored view turns the other way, so the sign of the angle flips. Only xFactor decides
    // this.
    const double t = view->transform.isMirrored() ? view->transform.angle : -view->transform.angle;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const auto turn = [&](double& x, double& y) {
        // x and y are references, so both results are worked out before either is overwritten.
        // Rounding up and then taking 1 away puts the ends on whole pixels: with no turn, 10.3
        // becomes 10 and 10.0 becomes 9.
        const double rx = std::ceil(c * (x - cx) - s * (y - cy) + cx);
        const double ry = std::ceil(s * (x - cx) + c * (y - cy) + cy);
        // Lines far off the view stay far off without overflowing the conversion.
        x = std::trunc(std::clamp(rx, -1.0e9, 1.0e9)) - 1.0;
        y = std::trunc(std::clamp(ry, -1.0e9, 1.0e9)) - 1.0;
    };
    turn(x0, y0);
    turn(x1, y1);
    // A line is dropped only when both ends lie beyond the same side of the clip rectangle. One
    // that passes a corner outside it is still drawn, and a null rectangle drops nothing.
    if (!clipRect.isNull()) {
        const double left = clipRect.x;
        const double top = clipRect.y;
        const double right = double(clipRect.x) + clipRect.w;
        const double bottom = double(clipRect.y) + clipRect.h;
        if ((x0 < left && x1 < left) || (y0 < top && y1 < top) || (x0 > right && x1 > right)
            || (y0 > bottom && y1 > bottom))
            return;
    }
    if (thick)
        image.drawLine2px(x0, y0, x1, y1, colour, opacity);
    else
        image.drawLine(x0, y0, x1, y1, colour, opacity);
}

void CMangaViewOverlay::drawComicFrame(CImage32& image, double x, double y, double w, double h)
{
    // x and y are the frame's centre in view pixels, w and h its full size in centimetres, hence
    // the halving after the conversion.
    const double hw = cmToView(w) / 2.0;
    const double hh = cmToView(h) / 2.0;
    drawGuideLine(image, x - hw, y - hh, x + hw, y - hh, comicGuideColor, comicGuideOpacity, false);
    drawGuideLine(image, x - hw, y + hh, x + hw, y + hh, comicGuideColor, comicGuideOpacity, false);
    drawGuideLine(image, x - hw, y - hh, x - hw, y + hh, comicGuideColor, comicGuideOpacity, false);
    drawGuideLine(image, x + hw, y - hh, x + hw, y + hh, comicGuideColor, comicGuideOpacity, false);
}

void CMangaViewOverlay::drawComicFrameAtCenter(CImage32& image, double w, double h)
{
    double cx = 0.0;
    double cy = 0.0;
    canvasCenterOnScreen(cx, cy);
    drawComicFrame(image, cx, cy, w, h);
}

void CMangaViewOverlay::drawComicCross(CImage32& image, double x, double y)
{
    // The arms reach half a centimetre each way, so the cross is 1 cm wide on the page and grows
    // with the zoom.
    const double k = cmToView(0.5);
    drawGuideLine(image, x, y - k, x, y + k, comicGuideColor, comicGuideOpacity, false);
    drawGuideLine(image, x - k, y, x + k, y, comicGuideColor, comicGuideOpacity, false);
}

void CMangaViewOverlay::drawComicGuide(CImage32& image)
{
    if (!view->document)
        return;
    const TComicGuide& guide = view->document->comicGuide;
    double cx = 0.0;
    double cy = 0.0;
    canvasCenterOnScreen(cx, cy);
    // The inner frame needs both sizes above zero; one of them alone draws nothing.
    const bool inner = guide.innerWidth > 0.0 && guide.innerHeight > 0.0;
    if (!guide.spread) {
        // The bleed surrounds a single page, so it counts twice in each direction: an 18 cm page
        // with 0.3 cm of bleed gets an 18.6 cm frame.
        drawComicFrameAtCenter(image, guide.outerWidth + 2.0 * guide.bleed, guide.outerHeight + 2.0 * guide.bleed);
        drawComicFrameAtCenter(image, guide.outerWidth, guide.outerHeight);
        if (inner)
            drawComicFrameAtCenter(image, guide.innerWidth, guide.innerHeight);
        drawComicCross(image, cx, cy);
    } else {
        // A spine of zero or less width is no spine: the pages meet at the fold.
        const double spine = guide.spineWidth > 0.0 ? guide.spineWidth : 0.0;
        if (spine > 0.0) {
            drawComicFrame(image, cx, cy, spine, guide.outerHeight);
            if (spine > view->transform.zoom)
                drawComicCross(image, cx, cy);
        }
        // The bleed frame is one bleed wider than the page and moves outward by half a bleed,
        // which keeps its inner edge on the page's edge. For an 18 cm page with 0.4 cm of bleed,
        // the right-hand frame runs from -9 to 9.4 cm about the page centre.
        const double bleedOffset = cmToView(guide.bleed) / 2.0;
        // The page centres lie half a spine plus half a page from the fold: with a 1 cm spine and
        // 18 cm pages, 9.5 cm to either side.
        const double leftCentre = cx - cmToView(spine + guide.outerWidth) / 2.0;
        const double rightCentre = leftCentre + cmToView(spine + guide.outerWidth);
        for (const double side : {-1.0, 1.0}) {
            const double page = side < 0.0 ? leftCentre : rightCentre;
            // The bleed lies only beyond the page's outer edge.
            drawComicFrame(image, page + side * bleedOffset, cy, guide.outerWidth + guide.bleed,
                           guide.outerHeight + 2.0 * guide.bleed);
            drawComicFrame(image, page, cy, guide.outerWidth, guide.outerHeight);
            if (inner)
                drawComicFrame(image, page, cy, guide.innerWidth, guide.innerHeight);
            drawComicCross(image, page, cy);
        }
    }
    drawTrimMarks(image);
}

void CMangaViewOverlay::drawTrimCorner(CImage32& image, double x, double y, double sx, double sy)
{
    // x and y are a corner of the bleed box, and sx and sy point away from the page. Each
    // direction gets two parallel marks, one on the bleed edge and one a bleed further in, on the
    // page edge.
    const TComicGuide& guide = view->document->comicGuide;
    const double m = cmToView(guide.bleed);
    // The length is a twentieth of the document's width plus height as displayed, at most 2 cm on
    // the page. A 1000 by 1400 document at zoom 0.5 gives 60 view pixels before the cap.
    // drawTrimMarks works out the same length for its own marks, so a change belongs in both.
    const double f =
        std::min((view->documentWidth() + view->documentHeight()) * view->transform.zoom / 20.0, cmToView(2.0));
    drawGuideLine(image, x, y, x, y + sy * f, comicGuideColor, comicGuideOpacity, true);
    drawGuideLine(image, x - sx * m, y, x - sx * m, y + sy * f, comicGuideColor, comicGuideOpacity, true);
    drawGuideLine(image, x, y, x + sx * f, y, comicGuideColor, comicGuideOpacity, true);
    drawGuideLine(image, x, y - sy * m, x + sx * f, y - sy * m, comicGuideColor, comicGuideOpacity, true);
}

void CMangaViewOverlay::drawTrimMarks(CImage32& image)
{
    if (!view->document)
        return;
    const TComicGuide& guide = view->document->comicGuide;
    double cx = 0.0;
    double cy = 0.0;
    canvasCenterOnScreen(cx, cy);
    // Half the size of one page with its bleed on both sides. In a spread these are still measured
    // from each page's own centre, not from the fold.
    const double hw = cmToView(guide.outerWidth + 2.0 * guide.bleed) / 2.0;
    const double hh = cmToView(guide.outerHeight + 2.0 * guide.bleed) / 2.0;
    const double f =
        std::min((view->documentWidth() + view->documentHeight()) * view->transform.zoom / 20.0, cmToView(2.0));
    const auto mark = [&](double x, double y, double dx, double dy) {
        drawGuideLine(image, x, y, x + dx * f, y + dy * f, comicGuideColor, comicGuideOpacity, true);
    };
    const auto topAndBottom = [&](double x) {
        mark(x, cy - hh, 0.0, -1.0);
        mark(x, cy + hh, 0.0, 1.0);
    };
    if (!guide.spread) {
        drawTrimCorner(image, cx - hw, cy - hh, -1.0, -1.0);
        drawTrimCorner(image, cx + hw, cy - hh, 1.0, -1.0);
        drawTrimCorner(image, cx - hw, cy + hh, -1.0, 1.0);
        drawTrimCorner(image, cx + hw, cy + hh, 1.0, 1.0);
        // Single marks at the middle of the four sides join the corner pairs.
        topAndBottom(cx);
        mark(cx - hw, cy, -1.0, 0.0);
        mark(cx + hw, cy, 1.0, 0.0);
        return;
    }
    const bool hasSpine = guide.spineWidth > 0.0;
    const double spine = hasSpine ? cmToView(guide.spineWidth) : 0.0;
    topAndBottom(cx);
    // The fold mark at cx is drawn either way; a spine adds a pair of marks at each of its edges.
    if (hasSpine) {
        topAndBottom(cx + spine / 2.0);
        topAndBottom(cx - spine / 2.0);
    }
    // The spine is already in view pixels here, unlike in drawComicGuide, but the page centres
    // come out the same. Without a spine they are one page width apart.
    const double leftCentre = (hasSpine ? cx - spine / 2.0 : cx) - cmToView(guide.outerWidth) / 2.0;
    const double rightCentre = leftCentre + spine + cmToView(guide.outerWidth);
    // The sides that face the spine get no corner marks.
    drawTrimCorner(image, leftCentre - hw, cy - hh, -1.0, -1.0);
    drawTrimCorner(image, leftCentre - hw, cy + hh, -1.0, 1.0);
    topAndBottom(leftCentre);
    mark(leftCentre - hw, cy, -1.0, 0.0);
    drawTrimCorner(image, rightCentre + hw, cy - hh, 1.0, -1.0);
    drawTrimCorner(image, rightCentre + hw, cy + hh, 1.0, 1.0);
    topAndBottom(rightCentre);
    mark(rightCentre + hw, cy, 1.0, 0.0);
}

} // namespace tolv
