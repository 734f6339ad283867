/*
 * Draws the grid, the document guides and the two rulers over a view. The grid is worked out in
 * the canvas-aligned buffer from the view's origin and renderScale: drawGrid picks spacings and
 * counts, addGridLines turns them into a list of line records, and drawGridLines blends that list
 * in parallel row bands. Guides are mapped through the view's canvas-to-screen transform instead,
 * so they follow its rotation and mirroring. The rulers are separate images owned here;
 * resizeRulers sets their length to the view, and drawRulers repaints them completely, using
 * drawRulerTicks for the scale.
 */
#include "engine/view/manga_view_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/view/manga_view.h"
#include "engine/view/view_image_bands.h"

namespace tolv {

namespace {

// Colours are laid out as 0xAARRGGBB. How strongly a line covers the artwork is given by the
// separate opacity argument of the draw calls.
constexpr uint32_t kOverlayGridBlue = 0xff0000ff;
constexpr uint32_t kOverlayGuideColour = 0xff4080ff;
constexpr uint32_t kOverlayBlack = 0xff000000;
constexpr uint32_t kOverlayWhite = 0xffffffff;
constexpr uint32_t kOverlayRed = 0xffff0000;
// Ticks stop a little short of the ruler's outer edge.
constexpr int32_t kOverlayRulerBase = 19;
constexpr double kOverlayNoTick = -9999999.0;

// Grid lines at buffer positions beyond this are off any image; the limit keeps the index
// arithmetic in range for any spacing, zoom or origin.
constexpr double kOverlayGridIndexLimit = 1.0e12;

double overlayClampIndex(double v)
{
    return std::clamp(v, -kOverlayGridIndexLimit, kOverlayGridIndexLimit);
}

} // namespace

// The 8 x 8 rulers are placeholders, so that both images exist before resizeRulers gives them
// their real length.
CMangaViewOverlay::CMangaViewOverlay(CMangaView* owner)
    : view(owner), horizontalRuler(std::make_unique<CImageView>(8, 8)),
      verticalRuler(std::make_unique<CImageView>(8, 8))
{
}

CMangaViewOverlay::~CMangaViewOverlay() = default;

// A negative index is ignored as well, so the array is not indexed outside its bounds.
void CMangaViewOverlay::setMaterialIcon(int32_t index, const CImage32& source)
{
    if (index < 0 || index >= materialIconCount)
        return;
    materialIcons[index] = source;
}

// The length is held to at least 1, so a view of zero width or height still leaves images of
// positive size.
void CMangaViewOverlay::resizeRulers(int32_t w, int32_t h, double ratio)
{
    horizontalRuler->setDevicePixelRatio(ratio);
    horizontalRuler->resize(std::max(w, 1), rulerSize);
    verticalRuler->setDevicePixelRatio(ratio);
    verticalRuler->resize(rulerSize, std::max(h, 1));
}

void CMangaViewOverlay::bufferPoint(double x, double y, double& outX, double& outY) const
{
    outX = view->originX + x * view->renderScale;
    outY = view->originY + y * view->renderScale;
}

void CMangaViewOverlay::addGridLines(std::vector<TGridLine>& lines, const CImage32& image, const TRect& clip,
                                     bool vertical, double step, double divisor, int64_t count, int32_t kind,
                                     int64_t period) const
{
    // Written as !(x > 0.0) rather than x <= 0.0 so that NaN is refused too. Past this point the
    // division by unit and the loop bounds rest on positive values.
    if (!(step > 0.0) || !std::isfinite(step) || !(divisor > 0.0) || count < 1)
        return;
    const double origin = vertical ? view->originX : view->originY;
    const double across = vertical ? view->originY : view->originX;
    const double documentAcross = vertical ? view->documentHeight() : view->documentWidth();
    const int64_t clipFirst = vertical ? clip.x : clip.y;
    const int64_t clipEnd = clipFirst + (vertical ? clip.w : clip.h);
    const int64_t imageSize = vertical ? image.width : image.height;
    const int64_t lo = std::max<int64_t>(clipFirst, 0);
    const int64_t hi = std::min<int64_t>(clipEnd - 1, imageSize);
    if (hi < lo)
        return;
    // Only the indices whose line can land in [lo, hi] are visited, so the work follows the size
    // of the region and not the number of lines on the page, however fine the spacing.
    const double unit = step / divisor;
    const int64_t first = std::max<int64_t>(1, int64_t(overlayClampIndex(std::floor((double(lo) - origin) / unit))));
    const int64_t last =
        std::min<int64_t>(count, int64_t(overlayClampIndex(std::ceil((double(hi) + 1.0 - origin) / unit))));
    // A line spans the page across its axis: a vertical one runs from the top edge of the document
    // in the buffer to its bottom edge.
    const int32_t from = int32_t(across);
    const int32_t to = int32_t(documentAcross * view->renderScale + across);
    for (int64_t i = first; i <= last; ++i) {
        // Each position is computed from its index and not by adding up steps, so rounding does
        // not accumulate and a line lands on the same pixel whichever clip region is being drawn.
        const double p = std::floor(step * double(i) / divisor + origin);
        if (p < double(clipFirst) || p >= double(clipEnd) || p < 0.0 || p > double(imageSize))
            continue;
        const int32_t pos = int32_t(p);
        uint8_t opacity = 64;
        uint32_t colour = kOverlayGridBlue;
        switch (kind) {
        case gridNormal:
            opacity = i % period == 0 ? 80 : 24;
            break;
        case gridPixel:
            opacity = i % (period * period) == 0 ? 112 : i % period == 0 ? 64 : 32;
            colour = kOverlayBlack;
            break;
        case gridMillimetre:
            // Only the half centimetres are emphasised. Multiples of 10 stay at 32 because the
            // centimetre pass adds its own stronger line there afterwards.
            opacity = i % 5 == 0 && i % 10 != 0 ? 48 : 32;
            break;
        default:
            break;
        }
        lines.push_back({vertical, pos, from, to, colour, opacity});
        if (kind == gridPixel)
            lines.push_back({vertical, pos + 1, from, to, kOverlayWhite, opacity});
    }
}

void CMangaViewOverlay::drawGridLines(CImage32& image, const std::vector<TGridLine>& lines)
{
    // The lines are drawn band by band of rows, all of them within a band before the next band:
    // each pixel still meets the lines in their order, a band's rows stay in the cache, and the
    // whole grid costs one parallel run.
    if (lines.empty())
        return;
    // Bands are half-open, r0 up to but not including r1, so a horizontal line is drawn by the one
    // band holding its row.
    runRowBands(image.height, [&](int32_t r0, int32_t r1) {
        for (const TGridLine& line : lines) {
            if (!line.vertical) {
                if (line.pos >= r0 && line.pos < r1)
                    image.drawHLine(line.from, line.to, line.pos, line.colour, line.opacity);
                continue;
            }
            // A vertical line is cut to the band's rows, with both ends inclusive: a line from 10
            // to 500 in the band 128..256 draws rows 128 to 255. The min and max allow from and to
            // in either order, and a band the line misses gives a > b.
            const int32_t a = std::max(std::min(line.from, line.to), r0);
            const int32_t b = std::min(std::max(line.from, line.to), r1 - 1);
            if (a <= b)
                image.drawVLine(line.pos, a, b, line.colour, line.opacity);
        }
    });
}

// At most one grid is drawn. The pixel grid takes precedence over the configured one and appears
// even when that is disabled, once the zoom reaches its minimum. Otherwise unit 0 spaces lines in
// pixels, unit 1 in centimetres, and another unit draws nothing.
void CMangaViewOverlay::drawGrid(CImage32& image, const TRect& clip)
{
    const CMangaDocument* doc = view->document;
    if (!doc || !doc->settings)
        return;
    const TMangaSettings& settings = *doc->settings;
    const TGridSetting& grid = settings.grid;
    if (settings.hideGridWhenSnapping && doc->snapState && doc->snapState->getMode() != CMangaSnap::modeOff)
        return;
    const bool pixelGrid = view->transform.zoom >= settings.pixelGridMinZoom && grid.pixelGridVisible;
    if (!grid.enabled && !pixelGrid)
        return;
    const double docW = view->documentWidth();
    const double docH = view->documentHeight();
    const double scale = view->renderScale;
    std::vector<TGridLine> lines;
    // Spacings, subdivisions and the emphasis period come through the range-limited accessors: a
    // zero or negative value written straight into the settings must not make the line count
    // infinite or the steps zero.
    if (pixelGrid || grid.unit == 0) {
        const double sx = pixelGrid ? 1.0 : grid.validSpacingX();
        const double sy = pixelGrid ? 1.0 : grid.validSpacingY();
        int64_t columns = int64_t(std::ceil(docW / sx));
        int64_t rows = int64_t(std::ceil(docH / sy));
        const int32_t kind = pixelGrid ? gridPixel : gridNormal;
        const int64_t period = pixelGrid ? settings.validPixelGridMajor() : grid.validDivisions();
        double stepX = sx * scale;
        double stepY = sy * scale;
        if (!pixelGrid) {
            columns *= period;
            rows *= period;
            stepX /= double(period);
            stepY /= double(period);
        }
        addGridLines(lines, image, clip, true, stepX, 1.0, columns, kind, period);
        addGridLines(lines, image, clip, false, stepY, 1.0, rows, kind, period);
        drawGridLines(image, lines);
        return;
    }
    if (grid.unit != 1)
        return;
    const int32_t dpi = int32_t(doc->getDpi());
    const double cmX = grid.validCmX();
    const double cmY = grid.validCmY();
    const double widthCm = pixelToCm(docW, dpi);
    const double heightCm = pixelToCm(docH, dpi);
    const double stepX = cmToPixel(cmX, dpi) * scale;
    const double stepY = cmToPixel(cmY, dpi) * scale;
    // Truncation keeps centimetre lines within the page: 12.6 cm at a spacing of 1 gives 12 lines.
    const int64_t columns = int64_t(widthCm / cmX);
    const int64_t rows = int64_t(heightCm / cmY);
    // Millimetres appear only for 1 cm cells wider than 100 view pixels, which puts the lines more
    // than 10 pixels apart. The step stays one centimetre with a divisor of 10, and the extra 10
    // lines reach into the partial centimetre at the end. They are appended first so that the
    // centimetre lines blend over them.
    if (cmX == 1.0 && cmY == 1.0 && cmToPixel(cmX, dpi) * view->transform.zoom > 100.0) {
        addGridLines(lines, image, clip, true, stepX, 10.0, columns * 10 + 10, gridMillimetre, 1);
        addGridLines(lines, image, clip, false, stepY, 10.0, rows * 10 + 10, gridMillimetre, 1);
    }
    addGridLines(lines, image, clip, true, stepX, 1.0, columns, gridCentimetre, 1);
    addGridLines(lines, image, clip, false, stepY, 1.0, rows, gridCentimetre, 1);
    drawGridLines(image, lines);
}

void CMangaViewOverlay::drawGuides(CImage32& image, const TRect& /*ignored*/, bool fast)
{
    const CMangaDocument* doc = view->document;
    if (fast || !doc || !doc->settings || !doc->settings->guidesVisible)
        return;
    const double w = view->documentWidth();
    const double h = view->documentHeight();
    for (const TGuide& guide : doc->guides()) {
        // Direction 0 is a vertical guide, any other value a horizontal one. The line extends one
        // page length past both edges, so on a page 1000 high it runs from -1000 to 2000. Both
        // ends are transformed, which lets the guide turn with the view.
        double x0 = guide.position;
        double y0 = -h;
        double x1 = guide.position;
        double y1 = 2.0 * h;
        if (guide.direction != 0) {
            x0 = -w;
            y0 = guide.position;
            x1 = 2.0 * w;
            y1 = guide.position;
        }
        view->canvasToScreenInPlace(x0, y0);
        view->canvasToScreenInPlace(x1, y1);
        image.drawLine(x0, y0, x1, y1, kOverlayGuideColour, 255);
    }
}

// Steps through the millimetres to both sides of origin, the view position of the document's zero
// point. The document is used unchecked, so callers must make sure the view has one.
void CMangaViewOverlay::drawRulerTicks(CImageView& ruler, bool horizontal, double origin, double documentLength,
                                       double sign, uint32_t tickColour)
{
    const CMangaDocument* doc = view->document;
    const int32_t dpi = int32_t(doc->getDpi());
    // Ten times the length, expressed in centimetres, is the length in millimetres; a 20 cm side
    // gives 200.
    int64_t count = int64_t(pixelToCm(documentLength * 10.0, dpi));
    if (view->transform.isRotatedOrMirrored())
        count = int64_t(double(count) * 1.5);
    const double centimetre = cmToPixel(1.0, dpi) * view->transform.zoom;
    const double mm = centimetre / 10.0;
    const int64_t labelStep = count < 1000 ? 10 : count < 10000 ? 100 : 1000;
    // Ticks are drawn only where they can land on the ruler.
    const double rulerLength = horizontal ? ruler.width : ruler.height;
    for (const double direction : {1.0, -1.0}) {
        double last = kOverlayNoTick;
        for (int64_t j = 0; j <= count; ++j) {
            const double p = std::floor(direction * sign * double(j) * mm + origin);
            // Below 50 pixels per centimetre only whole centimetres remain, thinned to more than 4
            // pixels apart, though multiples of labelStep always stay. On a 2 m page labelStep is
            // 100; at 3 pixels per centimetre the first centimetre is skipped, the second drawn at
            // 6, and the tenth drawn regardless.
            const bool spaced = std::fabs(p - last) > 4.0 || j % labelStep == 0;
            if (j > 0 && (!spaced || (centimetre < 50.0 && j % 10 != 0)))
                continue;
            // Recorded before the visibility test, so ticks beyond the ruler still count for the
            // spacing and scrolling does not change which ticks survive the thinning.
            last = p;
            if (p < -1.0 || p > rulerLength)
                continue;
            const int32_t len = j % 10 == 0 ? 15 : j % 5 == 0 ? 10 : 5;
            const int32_t at = int32_t(p);
            // A second line beside the tick thickens every tenth label step, such as each 100 mm
            // on a page shorter than 1 m.
            const bool doubled = j % (10 * labelStep) == 0;
            if (horizontal) {
                ruler.drawVLine(at, kOverlayRulerBase - len, kOverlayRulerBase, tickColour, 255);
                if (doubled)
                    ruler.drawVLine(at + 1, kOverlayRulerBase - len, kOverlayRulerBase, tickColour, 255);
            } else {
                ruler.drawHLine(kOverlayRulerBase - len, kOverlayRulerBase, at, tickColour, 255);
                if (doubled)
                    ruler.drawHLine(kOverlayRulerBase - len, kOverlayRulerBase + 1, at + 1, tickColour, 255);
            }
        }
    }
}

// The order of drawing matters: the fills erase the previous ticks and pointer marks, and the
// ticks, pointer marks and corner follow on top. A mirrored view shows its top ruler in inverted
// colours.
void CMangaViewOverlay::drawRulers()
{
    CImageView& top = *horizontalRuler;
    CImageView& left = *verticalRuler;
    const bool mirrored = view->transform.isMirrored();
    const uint32_t topInk = mirrored ? kOverlayWhite : kOverlayBlack;
    const uint32_t topMarker = mirrored ? kOverlayWhite : kOverlayRed;
    top.fill(mirrored ? kOverlayBlack : kOverlayWhite);
    left.fill(kOverlayWhite);
    top.drawHLine(0, top.width - 1, kOverlayRulerBase, topInk, 255);
    top.drawHLine(0, top.width - 1, kOverlayRulerBase - 1, topInk, 255);
    left.drawVLine(kOverlayRulerBase, 0, left.height - 1, kOverlayBlack, 255);
    left.drawVLine(kOverlayRulerBase - 1, 0, left.height - 1, kOverlayBlack, 255);
    if (view->document) {
        double ox = 0.0;
        double oy = 0.0;
        view->canvasToScreen(0.0, 0.0, ox, oy);
        drawRulerTicks(top, true, ox, view->documentWidth(), mirrored ? -1.0 : 1.0, topInk);
        drawRulerTicks(left, false, oy, view->documentHeight(), 1.0, kOverlayBlack);
    }
    // The pointer marks use the position last stored in the view's control. At half opacity they
    // leave the ticks beneath them visible.
    top.drawVLine(view->control.pointerX, 0, rulerSize, topMarker, 128);
    left.drawHLine(0, rulerSize, view->control.pointerY, kOverlayRed, 128);
    // The corner where the rulers meet.
    left.blendRect(0, 0, kOverlayRulerBase, kOverlayRulerBase, kOverlayWhite, 255);
    // Comes after the white fill, which hides ticks and pointer mark in the corner and would cover
    // the outline too.
    left.drawRectOutline(0, 0, 18, 18, kOverlayBlack, 127);
}

} // namespace tolv
