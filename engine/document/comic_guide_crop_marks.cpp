/*
 * Draws print crop marks as thick line segments around a page block centred in the target.
 * Centimetre lengths become pixels up front, and a small pen carries the target, mark length and
 * bleed, so the drawing itself works in pixels only. A single page draws its four corners and side
 * centres and returns; a spread draws its fold marks and then runs one set of outer marks twice,
 * mirrored over the centre line.
 */
#include "engine/document/comic_guide.h"

#include "engine/base/unit_conversion.h"
#include "engine/tileops/tiled_polygon_fill.h"

namespace tolv {

namespace {

constexpr uint32_t cropMarkColour = 0xff000000;
constexpr double cropMarkLengthCm = 2.0;

struct TCropMarkPen {
    CImageTile<CImage32>& target;
    double length;
    double bleed;

    void line(double x0, double y0, double x1, double y1) const
    {
        drawThickLine(target, x0, y0, x1, y1, cropMarkColour, 255);
    }

    // The corner at bleed edge x (outward by side: -1 left, +1 right) and bleed edge y (outward by
    // up: -1 top, +1 bottom): the bleed and finished edges of both directions, drawn outward.
    void corner(double x, double y, double side, double up) const
    {
        // side and up point outward, so subtracting moves inward: a left corner at x = 100 with
        // side -1 and bleed 12 has its finished edge at 112.
        const double xFinished = x - side * bleed;
        const double yFinished = y - up * bleed;
        line(x, y, x, y + up * length);
        line(xFinished, y, xFinished, y + up * length);
        line(x, y, x + side * length, y);
        line(x, yFinished, x + side * length, yFinished);
    }

    // Vertical marks at x above the top and below the bottom bleed edge.
    void verticalPair(double x, double top, double bottom) const
    {
        line(x, top, x, top - length);
        line(x, bottom, x, bottom + length);
    }
};

} // namespace

void TComicGuide::drawCropMarks(CImageTile<CImage32>& target, int32_t dpi, bool centreBar) const
{
    const double cx = target.width() * 0.5;
    const double cy = target.height() * 0.5;
    const double pageWidth = cmToPixel(2 * bleed + outerWidth, dpi);
    const double pageHeight = cmToPixel(2 * bleed + outerHeight, dpi);
    const TCropMarkPen pen{target, cmToPixel(cropMarkLengthCm, dpi), cmToPixel(bleed, dpi)};
    const double length = pen.length;
    const double b = pen.bleed;
    const double top = cy - pageHeight / 2;
    const double bottom = cy + pageHeight / 2;
    const double barY = top - length / 2;

    if (!spread) {
        const double left = cx - pageWidth / 2;
        const double right = cx + pageWidth / 2;
        pen.corner(left, top, -1, -1);
        pen.corner(right, top, 1, -1);
        pen.corner(left, bottom, -1, 1);
        pen.corner(right, bottom, 1, 1);
        pen.verticalPair(cx, top, bottom);
        pen.line(left, cy, left - length, cy);
        pen.line(right, cy, right + length, cy);
        if (centreBar)
            pen.line(cx - length, barY, cx + length, barY);
        return;
    }

    const double spine = cmToPixel(spineWidth, dpi);
    pen.verticalPair(cx, top, bottom);
    // With no spine both pairs would fall on the fold marks just drawn.
    if (spineWidth > 0) {
        pen.verticalPair(cx + spine / 2, top, bottom);
        pen.verticalPair(cx - spine / 2, top, bottom);
    }
    for (const double side : {-1.0, 1.0}) {
        // pageWidth holds the bleed twice, but a spread's page has none at the fold, so one b
        // comes off. With spine 0, pageWidth 1024 and b 12, the right bleed edge is cx + 1012 and
        // the middle of the 1000 pixel finished page is cx + 500.
        const double outer = cx + side * (spine / 2 + pageWidth - b);
        const double middle = cx + side * (spine / 2 + pageWidth / 2 - b);
        pen.corner(outer, top, side, -1);
        pen.corner(outer, bottom, side, 1);
        pen.verticalPair(middle, top, bottom);
        if (centreBar)
            pen.line(middle - length, barY, middle + length, barY);
        pen.line(outer, cy, outer + side * length, cy);
    }
}

} // namespace tolv
