/*
 * Renders the fixture's document of coloured blocks through the view and compares screen pixels
 * with the colours expected from the view's mapping. The tests set zoom, pan, rotation or
 * settings, then draw by a whole render (update, invalidate) or by redrawRect. They read the
 * result from screenImage, from updatedRect in the options and from the fixture's presentList,
 * which records what reached the window. Settings that change the view's buffers or margins are
 * followed by a resize before drawing. The multi-thread switch is global and outlives a fixture,
 * so tests that change it set it again at their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/base/thread_count.h"
#include "tests/engine/image/image32_test_support.h"
#include "tests/engine/view/view_render_fixture.h"

using tolv::CImage32;
using tolv::CMangaView;
using tolv::TRect;
using tolv::TViewUpdateOptions;

namespace {

constexpr double renderTestPi = std::numbers::pi;

// Every block centre that lands well inside the view shows its block's colour where the
// view's own conversion puts it.
void expectBlocksWhereTheTransformSays(ViewRenderFixture& f)
{
    int32_t checked = 0;
    const int32_t b = ViewRenderFixture::block;
    for (int32_t by = 0; by < ViewRenderFixture::docH / b; ++by)
        for (int32_t bx = 0; bx < ViewRenderFixture::docW / b; ++bx) {
            double sx = 0;
            double sy = 0;
            // The centre is the point farthest from the neighbouring blocks, so blending at block
            // edges does not disturb the exact colour comparison.
            f.view.canvasToScreen(bx * b + b * 0.5, by * b + b * 0.5, sx, sy);
            // Centres outside the view or in its outermost two columns or rows are skipped: a
            // width of 160 accepts sx from 2 to 157. The coordinates are therefore positive and
            // the integer casts below round down.
            if (sx < 2 || sy < 2 || sx > f.view.getWidth() - 3 || sy > f.view.getHeight() - 3)
                continue;
            ++checked;
            EXPECT_EQ(f.view.screenImage.getPixel(int32_t(sx), int32_t(sy)),
                      ViewRenderFixture::blockColour(bx * b, by * b))
                << "block " << bx << "," << by << " at " << sx << "," << sy;
        }
    // Without this, a transform that moved every block out of the view would pass with nothing
    // compared.
    EXPECT_GT(checked, 0);
}

} // namespace

TEST(ViewRender, RenderScaleOfTheZoom)
{
    struct Case {
        double zoom, scale, residual;
    };
    // The scale is the smallest power of two not below the zoom, and the residual is the shrink
    // that remains, zoom / scale. Zoom 0.3 gives 0.5 and 0.3 / 0.5 = 0.6; a zoom that is itself a
    // power of two, down to 1 / 64, leaves a residual of 1.
    const Case cases[] = {{1.5, 2, 0.75}, {48, 64, 0.75}, {64, 64, 1},       {0.3, 0.5, 0.6},
                          {1, 1, 1},      {4, 4, 1},      {0.37, 0.5, 0.74}, {0.015625, 0.015625, 1}};
    ViewRenderFixture f(64, 48);
    for (const Case& c : cases) {
        f.view.transform.setZoom(c.zoom);
        f.view.setRenderScale();
        // Powers of two are exact in a double, so the scale is compared exactly, while the
        // residual comes from a division and gets the tolerance of EXPECT_DOUBLE_EQ.
        EXPECT_EQ(f.view.renderScale, c.scale) << c.zoom;
        EXPECT_DOUBLE_EQ(f.view.renderResidual, c.residual) << c.zoom;
    }
}

TEST(ViewRender, WholeViewAtZoomOneAndTwoIsTheDocumentShifted)
{
    ViewRenderFixture f(100, 80);
    // Zoom 1, pan 0: the view centre (50, 40) shows the document centre (128, 96).
    f.view.update();
    // View point (x, y) shows document point (x - 50 + 128, y - 40 + 96), which is (x + 78, y +
    // 56). The same offsets serve the other 100 x 80 views at zoom 1 and pan 0.
    for (int32_t y = 0; y < 80; y += 7)
        for (int32_t x = 0; x < 100; x += 3)
            ASSERT_EQ(f.view.screenImage.getPixel(x, y), ViewRenderFixture::blockColour(x + 78, y + 56))
                << x << "," << y;
    ASSERT_EQ(f.view.presentList.size(), 1u);
    EXPECT_EQ(TRect(f.view.presentList[0].x, f.view.presentList[0].y, f.view.presentList[0].w, f.view.presentList[0].h),
              TRect(0, 0, 100, 80));
    // Zoom 2 with pan (10, -6): view point x shows document x (x - 50 - 10) / 2 + 128.
    f.view.transform.setZoom(2.0);
    f.view.transform.setPan(10, -6);
    f.view.update();
    for (int32_t y = 0; y < 80; y += 5)
        for (int32_t x = 0; x < 100; x += 3) {
            // Two view columns share a document column: x = 60 and 61 give 128 and 128.5, both
            // column 128, and x = 59 gives 127.5, column 127. For rows, pan -6 moves the centre
            // from 40 to 34.
            const int32_t dx = int32_t(std::floor((x - 60) / 2.0 + 128));
            const int32_t dy = int32_t(std::floor((y - 34) / 2.0 + 96));
            ASSERT_EQ(f.view.screenImage.getPixel(x, y), ViewRenderFixture::blockColour(dx, dy)) << x << "," << y;
        }
    // The clean copy follows a whole render.
    EXPECT_EQ(image32Pixels(f.view.cleanImage), image32Pixels(f.view.screenImage));
}

TEST(ViewRender, AnyZoomRotationAndMirrorShowsBlocksWhereTheTransformPutsThem)
{
    struct Case {
        double zoom, degrees;
        bool mirror, fast;
        double panX, panY;
    };
    // The cases mix enlarged and reduced zooms, quarter turns and free angles, mirrored and plain,
    // full and fast renders. The expected positions come from canvasToScreen, so a new case needs
    // no numbers worked out by hand.
    const Case cases[] = {
        {1, 0, false, false, 0, 0},    {4, 0, false, false, 30, -40}, {0.37, 30, false, false, 0, 0},
        {0.37, 30, true, false, 5, 9}, {0.665, 0, true, false, 0, 0}, {3, 90, false, false, -20, 10},
        {1.5, 200, true, false, 0, 0}, {0.25, 0, false, true, 3, 0},  {6, 45, false, true, 0, 0},
    };
    for (bool threads : {false, true}) {
        tolv::setMultiThreadEnabled(threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.zoom << " " << c.degrees << " " << c.mirror << " " << threads);
            ViewRenderFixture f(160, 120);
            f.view.transform.setZoom(c.zoom);
            f.view.transform.setRotation(c.degrees * renderTestPi / 180.0);
            if (c.mirror)
                f.view.transform.xFactor = -1.0;
            f.view.transform.setPan(c.panX, c.panY);
            TViewUpdateOptions options;
            options.fast = c.fast ? 1 : 0;
            f.view.invalidate(options);
            // The call reports the area it drew through the options passed in; a whole render
            // reports the full view even where the document covers only part of it.
            EXPECT_EQ(options.updatedRect, TRect(0, 0, 160, 120));
            expectBlocksWhereTheTransformSays(f);
        }
    }
    tolv::setMultiThreadEnabled(true);
}

TEST(ViewRender, ChangedRectangleIsRenderedAndPresentedAlone)
{
    for (double degrees : {0.0, 30.0}) {
        SCOPED_TRACE(degrees);
        ViewRenderFixture f(100, 80);
        f.view.transform.setRotation(degrees * renderTestPi / 180.0);
        f.view.update();
        const std::vector<uint32_t> before = image32Pixels(f.view.screenImage);
        // The whole render above has already presented once; emptying the list lets the count
        // below speak for the rectangle alone.
        f.view.presentList.clear();
        // Red over (120, 70, 10, 10): the view centre shows (128, 96) at zoom 1.
        f.layer->image32.fillRect(120, 70, 10, 10, 0xffff0000u);
        // The fill writes straight into the layer's pixels, so the change is reported to the view
        // before the rectangle is redrawn.
        f.view.notifyLayerRect(*f.layer, 120, 70, 10, 10);
        TViewUpdateOptions options;
        f.view.redrawRect(120, 70, 10, 10, options);
        const TRect s = f.view.screenRectOfCanvasRect(120, 70, 10, 10, degrees != 0.0, 1.0);
        if (degrees == 0.0) {
            // The document corner (120, 70) falls on view point (42, 14), and the 10 x 10 area
            // grows by one pixel on each side: 42 - 1 = 41, 14 - 1 = 13, 10 + 2 = 12.
            EXPECT_EQ(s, TRect(41, 13, 12, 12)); // around the view point (47, 19) of (125, 75)
        }
        EXPECT_EQ(options.updatedRect, s);
        ASSERT_EQ(f.view.presentList.size(), 1u);
        EXPECT_EQ(
            TRect(f.view.presentList[0].x, f.view.presentList[0].y, f.view.presentList[0].w, f.view.presentList[0].h),
            s);
        double cx = 0;
        double cy = 0;
        f.view.canvasToScreen(125, 75, cx, cy);
        EXPECT_EQ(f.view.screenImage.getPixel(int32_t(cx), int32_t(cy)), 0xffff0000u);
        const std::vector<uint32_t> after = image32Pixels(f.view.screenImage);
        // Outside the reported rectangle nothing may change, at 30 degrees too, where the
        // rectangle bounds a turned square.
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 100; ++x)
                if (!s.contains(x, y)) {
                    ASSERT_EQ(after[size_t(y * 100 + x)], before[size_t(y * 100 + x)]) << x << "," << y;
                }
        // The clean copy has to follow a rectangle render as well as a whole one.
        EXPECT_EQ(f.view.cleanImage.getPixel(int32_t(cx), int32_t(cy)), 0xffff0000u);
    }
}

TEST(ViewRender, LargeRectanglesRenderTheWholeStretchImage)
{
    struct Case {
        double zoom;
        int32_t side;
        bool whole;
    };
    // 2048 x 2048 pixels at the display level: document pixels at zoom 1, halved ones at 0.4.
    const Case cases[] = {{1, 2047, false}, {1, 2048, true}, {0.4, 4094, false}, {0.4, 4096, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ViewRenderFixture f(64, 48);
        f.view.transform.setZoom(c.zoom);
        // The 1 x 1 size is a marker: a width above 1 afterwards shows that the render sized the
        // stretch image for itself.
        f.view.stretchImage.resize(1, 1);
        TViewUpdateOptions options;
        // Starting at -1000, even the smallest side ends at 1047, past the 256 x 192 document.
        // Both sizes at a zoom thus cover the whole document and differ only in their side.
        f.view.redrawRect(-1000, -1000, c.side, c.side, options);
        EXPECT_EQ(f.view.stretchImage.width > 1, c.whole);
    }
}

TEST(ViewRender, RectangleOutsideTheDocumentPresentsNothing)
{
    ViewRenderFixture f(100, 80);
    f.view.update();
    f.view.presentList.clear();
    const std::vector<uint32_t> before = image32Pixels(f.view.screenImage);
    TViewUpdateOptions options;
    // The document is 256 wide, so a rectangle starting at x = 300 has no part in it.
    f.view.redrawRect(300, 10, 20, 20, options);
    EXPECT_TRUE(f.view.presentList.empty());
    EXPECT_EQ(image32Pixels(f.view.screenImage), before);
    // While the brush cursor is drawn the window still repaints.
    f.view.prepareBrushCursor(10);
    f.view.redrawRect(300, 10, 20, 20, options);
    EXPECT_EQ(f.view.presentList.size(), 1u);
    // A view scrolled wholly off the document shows only the backdrop.
    f.view.transform.setPan(5000, 0);
    f.view.update();
    EXPECT_EQ(f.view.screenImage.getPixel(50, 40), 0xff4a4747u);
}

TEST(ViewRender, BusyDocumentIsPresentedAsItIs)
{
    ViewRenderFixture f(40, 30);
    // The marker colour must survive the update: a busy document is not rendered, yet the existing
    // screen image is still presented once.
    f.view.screenImage.fill(0xff123456u);
    f.document.setBusy(true);
    f.view.update();
    EXPECT_EQ(f.view.screenImage.getPixel(20, 15), 0xff123456u);
    EXPECT_EQ(f.view.presentList.size(), 1u);
}

TEST(ViewRender, DebugTintMarksOnlyTheRedrawnRectangle)
{
    ViewRenderFixture f(100, 80);
    f.settings.debugRedrawTint = 1;
    f.view.update();
    // The tint setting is already on when this baseline is taken, so the whole render must come
    // out untinted. If it were tinted too, the redrawn pixels would equal it and the strict
    // comparisons below would fail.
    const std::vector<uint32_t> before = image32Pixels(f.view.screenImage);
    TViewUpdateOptions options;
    f.view.redrawRect(120, 70, 10, 10, options);
    const TRect s = options.updatedRect;
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint32_t was = before[size_t(y * 100 + x)];
            const uint32_t now = f.view.screenImage.getPixel(x, y);
            if (!s.contains(x, y)) {
                ASSERT_EQ(now, was);
                continue;
            }
            // Green at 48 / 255 over each block colour: green rises, red and blue fall.
            ASSERT_GT(now >> 8 & 0xff, was >> 8 & 0xff);
            ASSERT_LT(now & 0xff, was & 0xff);
        }
}

TEST(ViewRender, SmoothSamplingChoice)
{
    struct Case {
        double residual, degrees;
        uint8_t fast, rotating, quality;
        uint8_t noSmooth, forceSmooth;
        bool smooth;
    };
    // A residual below 1 or an angle off the quarter turns asks for smoothing. An angle 0.05
    // degrees off still counts as a quarter turn, 0.2 degrees does not. A fast or rotating render
    // drops smoothing for the angle but fast keeps it for the residual; quality 0 or noSmoothView
    // turns it off. forceSmoothView brings it in for the fast, rotating case and changes nothing
    // in the plain one.
    const Case cases[] = {
        {1, 90, 1, 0, 1, 0, 0, false},    {1, 45, 0, 0, 1, 0, 0, true},   {1, 45, 1, 0, 1, 0, 0, false},
        {0.75, 0, 0, 0, 1, 0, 0, true},   {0.75, 0, 1, 0, 1, 0, 0, true}, {0.75, 0, 0, 0, 0, 0, 0, false},
        {1, 90.05, 0, 0, 1, 0, 0, false}, {1, 90.2, 0, 0, 1, 0, 0, true}, {0.75, 0, 0, 0, 1, 1, 0, false},
        {1, 0, 1, 1, 1, 0, 1, true},      {1, 45, 0, 1, 1, 0, 0, false},  {1, 0, 0, 0, 1, 0, 1, false},
    };
    // Only the decision is asked for and nothing is rendered, so a tiny view is enough and one
    // fixture serves the whole table.
    ViewRenderFixture f(8, 8);
    for (const Case& c : cases) {
        f.settings.noSmoothView = c.noSmooth;
        f.settings.forceSmoothView = c.forceSmooth;
        TViewUpdateOptions options;
        options.fast = c.fast;
        options.rotating = c.rotating;
        options.quality = c.quality;
        EXPECT_EQ(f.view.useSmoothSampling(c.residual, c.degrees * renderTestPi / 180.0, options), c.smooth)
            << c.residual << " " << c.degrees << " fast " << int(c.fast);
    }
}

TEST(ViewRender, ScrollImageIsShiftedUntilTheViewMovesTooFar)
{
    ViewRenderFixture f(600, 100);
    f.settings.viewScrollBuffer = 1;
    // The resize after the setting gives the scroll image its size: 600 + 2 * 256 = 1112 wide and
    // 100 + 2 * 256 = 612 high.
    f.view.resize(600, 100, 1.0);
    ASSERT_EQ(f.view.scrollImage.width, 1112);
    TViewUpdateOptions start;
    start.fast = 1;
    // Asks for the scroll image to be filled at the current pan, which scrollPanX then records as
    // 0; later moves are measured from there.
    start.refreshScrollBuffer = 1;
    f.view.invalidate(start);
    EXPECT_EQ(f.view.scrollPanX, 0);
    // The scroll image is the view with 256 pixels more on every side: its centre (556, 306)
    // shows the document centre (128, 96).
    EXPECT_EQ(f.view.scrollImage.getPixel(566, 316), ViewRenderFixture::blockColour(138, 106));

    // A move of 200 stays within the 256 pixel margin, so the existing scroll image still covers
    // the view.
    f.view.transform.scrollBy(-200, 0);
    TViewUpdateOptions move;
    move.fast = 1;
    f.view.invalidate(move);
    // Moved 200 to the left: the view's left edge shows the scroll image at x = 256 + 200.
    for (int32_t x = 0; x < 600; x += 9)
        ASSERT_EQ(f.view.screenImage.getPixel(x, 30), f.view.scrollImage.getPixel(456 + x, 256 + 30)) << x;
    expectBlocksWhereTheTransformSays(f);

    const std::vector<uint32_t> shown = image32Pixels(f.view.screenImage);
    // The total move is now 300, more than the margin of 256. This call makes the scroll image
    // again at pan -300 but leaves the screen image as it was, so the screen trails by one call.
    f.view.transform.scrollBy(-100, 0);
    TViewUpdateOptions far;
    far.fast = 1;
    f.view.invalidate(far);
    EXPECT_EQ(f.view.scrollPanX, -300);
    EXPECT_EQ(image32Pixels(f.view.screenImage), shown);
    // The next call shows the fresh scroll image unshifted.
    TViewUpdateOptions next;
    next.fast = 1;
    f.view.invalidate(next);
    // At pan -300 the view's left edge shows document x = 128 + 300 - 300 = 128, so the right half
    // of the document is still there to be checked.
    expectBlocksWhereTheTransformSays(f);

    // A changed rectangle in a fast render still lands on the screen image where it shows.
    f.layer->image32.fillRect(200, 70, 10, 10, 0xffff0000u);
    f.view.notifyLayerRect(*f.layer, 200, 70, 10, 10);
    TViewUpdateOptions rect;
    rect.fast = 1;
    f.view.redrawRect(200, 70, 10, 10, rect);
    double cx = 0;
    double cy = 0;
    f.view.canvasToScreen(205, 75, cx, cy);
    EXPECT_EQ(f.view.screenImage.getPixel(int32_t(cx), int32_t(cy)), 0xffff0000u);
    // The rectangle render works with the scroll image where it is and does not move its origin.
    EXPECT_EQ(f.view.scrollPanX, -300);
}

TEST(ViewRender, SilentRenderNeitherPresentsNorLosesTheUpdate)
{
    ViewRenderFixture f(40, 30);
    f.view.renderSilently();
    EXPECT_TRUE(f.view.presentList.empty());
    // The view centre (20, 15) shows the document centre: the pixels are drawn although nothing
    // was presented.
    EXPECT_EQ(f.view.screenImage.getPixel(20, 15), ViewRenderFixture::blockColour(128, 96));
    double x = 0;
    double y = 0;
    // The point is taken relative to the rectangle's corner and then scaled: (110 - 100) * 0.5 = 5
    // and (70 - 60) * 0.5 = 5.
    CMangaView::toComposePixels(110, 70, 0.5, TRect(100, 60, 8, 8), x, y);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 5.0);
}

TEST(ViewRender, GridLinesKeepTheirPlaceInWholeAndRectangleRenders)
{
    ViewRenderFixture f(100, 80);
    f.settings.grid.enabled = 1;
    f.settings.grid.unit = 0;
    f.settings.grid.spacingX = 100;
    f.settings.grid.spacingY = 100;
    f.view.update();
    // Document x = 100 shows at view x = 100 - 78.
    const uint32_t line = f.view.screenImage.getPixel(22, 10);
    EXPECT_NE(line, ViewRenderFixture::blockColour(100, 66));
    EXPECT_GT(line & 0xff, ViewRenderFixture::blockColour(100, 66) & 0xff);
    EXPECT_EQ(f.view.screenImage.getPixel(21, 10), ViewRenderFixture::blockColour(99, 66));
    EXPECT_EQ(f.view.screenImage.getPixel(23, 10), ViewRenderFixture::blockColour(101, 66));
    // A rectangle render draws the grid on a copy of its part: the line stays where it was.
    TViewUpdateOptions options;
    f.view.redrawRect(95, 60, 10, 10, options);
    // The corner (95, 60) falls on (17, 4) and grows by one pixel to (16, 3). Columns 16 to 27
    // include the line at 22, so it really is drawn again.
    ASSERT_EQ(options.updatedRect, TRect(16, 3, 12, 12));
    EXPECT_EQ(f.view.screenImage.getPixel(22, 10), line);
    EXPECT_EQ(f.view.screenImage.getPixel(21, 10), ViewRenderFixture::blockColour(99, 66));
    EXPECT_EQ(f.view.screenImage.getPixel(23, 10), ViewRenderFixture::blockColour(101, 66));
}

// A whole render draws the grid straight over the placed page where the page fills the view, a
// rectangle render on a copy of its part: a rectangle at the view's centre redraws the pixels
// the whole render drew, enlarged or not, with the page's edge in view or out of it.
TEST(ViewRender, RectangleRendersRedrawWhatTheWholeRenderDrewUnderTheGrid)
{
    // The last two pans bring a page edge into view: at zoom 4 the view spans document x -5 to 20
    // and shows the left edge, at zoom 2 it spans 216 to 266 and shows the right edge at 256.
    struct Case {
        double zoom, panX;
    } cases[] = {{1, 0}, {2, 0}, {4, 0}, {4, 482}, {2, -226}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pan " << c.panX);
        ViewRenderFixture f(100, 80);
        f.settings.grid.unit = 0;
        f.settings.grid.spacingX = 4;
        f.settings.grid.spacingY = 4;
        f.view.transform.setZoom(c.zoom);
        f.view.transform.setPan(c.panX, 0);
        f.view.update();
        // Taken before the grid is switched on, to prove that the grid changes the picture and the
        // final comparison is not between two bare pages.
        const std::vector<uint32_t> bare = image32Pixels(f.view.screenImage);
        f.settings.grid.enabled = 1;
        f.view.update();
        const std::vector<uint32_t> whole = image32Pixels(f.view.screenImage);
        EXPECT_NE(whole, bare) << "the grid shows";
        // Pan is in view pixels, so it is divided by the zoom to get document pixels: for zoom 4
        // and pan 482, 128 - 120.5 = 7.5, cut to 7.
        const auto centreX = int32_t(ViewRenderFixture::docW / 2 - c.panX / c.zoom);
        TViewUpdateOptions options;
        f.view.redrawRect(centreX - 6, 90, 12, 12, options);
        EXPECT_GT(options.updatedRect.w, 0);
        // A width below the view's 100 shows that only a part was redrawn; a whole render would
        // make the comparison below say nothing about rectangles.
        EXPECT_LT(options.updatedRect.w, 100);
        EXPECT_EQ(image32Pixels(f.view.screenImage), whole);
    }
}

// Above zoom 1 the composite is enlarged in bands of its rows on many threads: the screen is the
// one a single enlargement on one thread gives, whatever row the page starts on.
TEST(ViewRender, EnlargedViewsGiveTheSameBytesOnOneThreadAndMany)
{
    const bool saved = tolv::isMultiThreadEnabled();
    struct Case {
        // The page's top lands on view row 300 + panY - 96 * zoom: 108 and 95 for zoom 2, -79 and
        // 247 for zoom 4. Pages thus begin inside the view as well as above it. Zoom 2.5 adds a
        // case with a residual, 2.5 / 4 = 0.625.
        double zoom, panX, panY;
    } cases[] = {{2, 0, 0}, {2, 7, -13}, {4, -3, 5}, {4, 40, 331}, {8, 1, 3}, {2.5, 0, -101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " pan " << c.panX << "," << c.panY);
        std::vector<uint32_t> screens[2];
        for (const bool threads : {false, true}) {
            tolv::setMultiThreadEnabled(threads);
            // A new fixture after each switch keeps the two renders from sharing images.
            ViewRenderFixture f(200, 600);
            f.view.transform.setZoom(c.zoom);
            f.view.transform.setPan(c.panX, c.panY);
            f.view.update();
            screens[threads ? 1 : 0] = image32Pixels(f.view.screenImage);
        }
        EXPECT_EQ(screens[1], screens[0]);
    }
    tolv::setMultiThreadEnabled(saved);
}

TEST(ViewRender, RulersStayOverRedrawnRectangles)
{
    ViewRenderFixture f(100, 80);
    f.settings.viewMarginBand = 1;
    // Without the resize after the setting, the view would not have been laid out again with its
    // rulers before the first render.
    f.view.resize(100, 80, 1.0);
    f.view.update();
    // Along the top the ruler is white with its base line at y = 19.
    EXPECT_EQ(f.view.screenImage.getPixel(60, 2), 0xffffffffu);
    EXPECT_EQ(f.view.screenImage.getPixel(60, 19), 0xff000000u);
    // A rectangle under the top ruler: the document is drawn below it only.
    TViewUpdateOptions options;
    f.view.redrawRect(125, 60, 10, 20, options);
    // The corner (125, 60) falls on (47, 4), giving 46, 3 and 12 x 22 after growing by one pixel.
    // Rows 3 to 24 cross the ruler's base line at 19, so both the ruler and the page below it are
    // tested; row 21 shows document row 77.
    ASSERT_EQ(options.updatedRect, TRect(46, 3, 12, 22));
    EXPECT_EQ(f.view.screenImage.getPixel(49, 3), 0xffffffffu);
    EXPECT_EQ(f.view.screenImage.getPixel(49, 19), 0xff000000u);
    EXPECT_EQ(f.view.screenImage.getPixel(49, 21), ViewRenderFixture::blockColour(127, 77));
}

TEST(ViewRender, CachedTilesGiveTheSameScreenAndAreFoundAgain)
{
    ViewRenderFixture sized(800, 600);
    sized.settings.viewTileCache = 1;
    sized.settings.viewScrollBuffer = 1;
    // With the scroll margin the area is 800 + 512 = 1312 by 600 + 512 = 1112. Integer division
    // gives (5 + 2) * (4 + 2) * 6 = 252.
    sized.view.resize(800, 600, 1.0);
    // (1112 / 256 + 2) x (1312 / 256 + 2) x 6 slots.
    EXPECT_EQ(sized.view.renderCache.slotCount(), 252);

    for (bool threads : {false, true}) {
        SCOPED_TRACE(threads);
        tolv::setMultiThreadEnabled(threads);
        for (double zoom : {1.0, 0.37}) {
            ViewRenderFixture f(160, 120);
            f.view.transform.setZoom(zoom);
            f.view.transform.setPan(13, -7);
            TViewUpdateOptions plain;
            plain.fast = 1;
            f.view.invalidate(plain);
            // The reference comes from the same fixture, zoom and pan before the cache is switched
            // on, so the tiles are the only difference.
            const std::vector<uint32_t> expected = image32Pixels(f.view.screenImage);
            f.settings.viewTileCache = 1;
            f.view.resize(160, 120, 1.0);
            TViewUpdateOptions first;
            first.fast = 1;
            f.view.invalidate(first);
            EXPECT_EQ(image32Pixels(f.view.screenImage), expected) << zoom;
            // Wiping the screen makes sure that the pixels compared next were written again from
            // the cache and are not left over from the first render.
            f.view.screenImage.fill(0);
            TViewUpdateOptions again;
            again.fast = 1;
            f.view.invalidate(again);
            // The hit rate is a percentage of the latest render: 100 when the tiles are found
            // again, 0 after clearCache, with the same pixels both times.
            EXPECT_EQ(f.view.renderCache.hitRate, 100) << zoom;
            EXPECT_EQ(image32Pixels(f.view.screenImage), expected) << zoom;
            // Emptied, the cache makes every tile again.
            f.view.clearCache();
            f.view.invalidate(again);
            EXPECT_EQ(f.view.renderCache.hitRate, 0) << zoom;
            EXPECT_EQ(image32Pixels(f.view.screenImage), expected) << zoom;
        }
    }
    tolv::setMultiThreadEnabled(true);
}
