/*
 * Checks the mapping between document and view coordinates and the pan, zoom, rotation and mirror
 * behind it. A document point is taken relative to the document centre, scaled, shifted by the
 * pan, then rotated, mirrored and placed about the view centre. The pan therefore counts in view
 * pixels along the unrotated document axes, so scrolling by a screen distance has to undo mirror
 * and rotation. Several tests write zoom and xFactor as plain fields, which bypasses what the
 * setters do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/view/manga_view.h"

using tolv::CMangaDocument;
using tolv::CMangaView;
using tolv::TMangaSettings;
using tolv::TRect;

namespace {

constexpr double transformPi = std::numbers::pi;

// A view of w x h pixels on a document of docW x docH.
struct TransformFixture {
    TMangaSettings settings;
    CMangaDocument document{nullptr, &settings};
    CMangaView view;

    TransformFixture(int32_t w, int32_t h, int32_t docW, int32_t docH)
    {
        // The size is written straight into the fields, as these tests need the geometry and read
        // no pixels.
        document.width = docW;
        document.height = docH;
        view.setDocument(&document);
        view.resize(w, h, 1.0);
    }
};

} // namespace

TEST(ViewTransform, ZoomIsHeldToTheStepTable)
{
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.setZoom(1000);
    EXPECT_EQ(f.view.transform.zoom, 64.0);
    f.view.transform.setZoom(0.001);
    EXPECT_EQ(f.view.transform.zoom, 0.015625);
}

TEST(ViewTransform, ZoomStepsUpAndDown)
{
    struct Case {
        double from;
        double in;
        double out;
    };
    // A zoom between two steps goes to its neighbours: 0.7 gives 1.0 upwards and 0.665 downwards.
    // At either end, the step outwards stays put.
    const Case cases[] = {
        {1.0, 1.5, 0.665},
        {0.7, 1.0, 0.665},
        {64.0, 64.0, 48.0},
        {0.015625, 0.02078125, 0.015625},
        // Outside the table: from below, the walk starts at the first step; from above, at the last.
        {0.01, 0.02078125, 0.015625},
        {100.0, 64.0, 64.0},
    };
    TransformFixture f(200, 100, 100, 80);
    for (const Case& c : cases) {
        // Written past setZoom, which would hold 0.01 and 100 at the table's ends before the walk
        // starts.
        f.view.transform.zoom = c.from;
        f.view.transform.zoomIn();
        EXPECT_EQ(f.view.transform.zoom, c.in) << "in from " << c.from;
        f.view.transform.zoom = c.from;
        f.view.transform.zoomOut();
        EXPECT_EQ(f.view.transform.zoom, c.out) << "out from " << c.from;
    }
    // An index before the table is held to its first step.
    EXPECT_EQ(f.view.transform.zoomStep(-1), 0.015625);
    EXPECT_EQ(f.view.transform.zoomStep(25), 64.0);
    EXPECT_EQ(f.view.transform.zoomStep(11), 0.665);
}

TEST(ViewTransform, LevelForZoom)
{
    struct Case {
        double zoom;
        double scale;
        double residual;
        int32_t level;
    };
    // The level chosen is the coarsest whose scale is not below the zoom, and scale times residual
    // gives the zoom back: 0.3 takes level 1 with 0.3 / 0.5 = 0.6, while 0.51 already needs level
    // 0. Above 1 the residual does the enlarging. A zoom under the smallest level, here 1/128,
    // reports level -1 with both factors 1, so there the product does not hold.
    const Case cases[] = {
        {0.5, 0.5, 1.0, 1}, {0.3, 0.5, 0.6, 1},  {0.015625, 0.015625, 1.0, 6}, {0.51, 1.0, 0.51, 0},
        {3.0, 1.0, 3.0, 0}, {0.2, 0.25, 0.8, 2}, {0.0078125, 1.0, 1.0, -1},
    };
    TransformFixture f(200, 100, 100, 80);
    for (const Case& c : cases) {
        f.view.transform.zoom = c.zoom;
        const tolv::TViewLevel l = f.view.transform.levelForZoom();
        EXPECT_EQ(l.scale, c.scale) << c.zoom;
        EXPECT_DOUBLE_EQ(l.residual, c.residual) << c.zoom;
        EXPECT_EQ(l.level, c.level) << c.zoom;
    }
}

TEST(ViewTransform, DocumentToViewByHand)
{
    // Document 100 x 80 (centre 50, 40) in a 200 x 100 view (centre 100, 50), zoom 2, pan (10, -4).
    // Point (60, 40): a = 10 * 2 + 10 = 30, b = 0 * 2 - 4 = -4.
    struct Case {
        double angle;
        double xFactor;
        double sx;
        double sy;
    };
    // The mirror comes last and reflects x about 100: 200 - 96 = 104 and 200 - 130 = 70.
    const Case cases[] = {
        {0.0, 1.0, 130.0, 46.0},              // (a + 100, b + 50)
        {transformPi / 2, 1.0, 96.0, 20.0},   // (b + 100, -a + 50)
        {transformPi / 2, -1.0, 104.0, 20.0}, // mirrored about the view centre
        {0.0, -1.0, 70.0, 46.0},
    };
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.zoom = 2;
    f.view.transform.setPan(10, -4);
    for (const Case& c : cases) {
        f.view.transform.setRotation(c.angle);
        f.view.transform.xFactor = c.xFactor;
        double sx = 0;
        double sy = 0;
        f.view.canvasToScreen(60, 40, sx, sy);
        EXPECT_NEAR(sx, c.sx, 1e-9) << c.angle << " " << c.xFactor;
        EXPECT_NEAR(sy, c.sy, 1e-9) << c.angle << " " << c.xFactor;
        double x = 0;
        double y = 0;
        // Fed with the expected numbers, not the computed ones, so errors in the two directions do
        // not cancel out.
        f.view.screenToCanvas(c.sx, c.sy, x, y);
        EXPECT_NEAR(x, 60.0, 1e-9);
        EXPECT_NEAR(y, 40.0, 1e-9);
    }
}

TEST(ViewTransform, ConversionsRoundTrip)
{
    struct Case {
        double zoom;
        double panX;
        double panY;
        double angle;
        double xFactor;
    };
    const Case cases[] = {
        {1.0, 0, 0, 0, 1},    {0.3325, -120.5, 33.25, 0, 1},    {6.0, 17, -9, transformPi / 2, 1},
        {1.5, 3, 4, 0.7, -1}, {0.02078125, 500, -800, 5.9, -1}, {64, -1000, 1000, transformPi, 1},
    };
    // Some points lie outside the 3000 x 2000 document, since the mapping does not clip.
    const double points[][2] = {{0, 0}, {1234.5, 987.25}, {-300, 4000}, {2999, 1}};
    TransformFixture f(1920, 1080, 3000, 2000);
    for (const Case& c : cases) {
        f.view.transform.zoom = c.zoom;
        f.view.transform.setPan(c.panX, c.panY);
        f.view.transform.setRotation(c.angle);
        f.view.transform.xFactor = c.xFactor;
        for (const auto& p : points) {
            double sx = 0;
            double sy = 0;
            double x = 0;
            double y = 0;
            f.view.canvasToScreen(p[0], p[1], sx, sy);
            f.view.screenToCanvas(sx, sy, x, y);
            // At zoom 0.02078125 the way back multiplies rounding errors by about 48, so the
            // tolerance is wider than in the hand-worked test.
            EXPECT_NEAR(x, p[0], 1e-6) << c.zoom << " " << c.angle;
            EXPECT_NEAR(y, p[1], 1e-6) << c.zoom << " " << c.angle;
        }
    }
}

TEST(ViewTransform, MirrorKeepsTheCentreAndExchangesSides)
{
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.setPan(12, 7);
    f.view.transform.setRotation(0.3);
    double cx = 0;
    double cy = 0;
    f.view.getCenterOnCanvas(cx, cy);
    double lx = 0;
    double ly = 0;
    // Has to be read before the mirror is toggled, as it is the value compared afterwards.
    f.view.screenToCanvas(60, 50, lx, ly);
    f.view.control.toggleMirror();
    double mx = 0;
    double my = 0;
    f.view.getCenterOnCanvas(mx, my);
    EXPECT_NEAR(mx, cx, 1e-9);
    EXPECT_NEAR(my, cy, 1e-9);
    // What lay 40 pixels left of the centre now lies 40 pixels right of it.
    double rx = 0;
    double ry = 0;
    f.view.screenToCanvas(140, 50, rx, ry);
    EXPECT_NEAR(rx, lx, 1e-9);
    EXPECT_NEAR(ry, ly, 1e-9);
    EXPECT_TRUE(f.view.transform.isMirrored());
    // The reset takes back the mirror along with the rotation of 0.3.
    f.view.control.resetRotation();
    EXPECT_FALSE(f.view.transform.isRotatedOrMirrored());
}

TEST(ViewTransform, RotationIsKeptInOneTurn)
{
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.setRotation(-0.1);
    EXPECT_DOUBLE_EQ(f.view.transform.angle, 2 * transformPi - 0.1);
    // 7 is more than a full turn and loses one, leaving about 0.717.
    f.view.transform.setRotation(7);
    EXPECT_DOUBLE_EQ(f.view.transform.angle, 7 - 2 * transformPi);
    f.view.control.setRotation(-0.5, false);
    EXPECT_DOUBLE_EQ(f.view.transform.angle, 2 * transformPi - 0.5);
    // 2 pi - 0.5 + 0.5 is a full turn and has to come out near 0, not near 2 pi.
    f.view.control.rotateBy(0.5);
    EXPECT_NEAR(f.view.transform.angle, 0.0, 1e-12);
}

TEST(ViewTransform, ScrollByScreenFollowsRotationAndMirror)
{
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.setRotation(transformPi / 2);
    // At a quarter turn screen x runs along the panY axis, so 10 pixels to the right go into panY.
    // Mirrored, the same movement subtracts 10 and brings panY back to 0.
    f.view.transform.scrollByScreen(10, 0);
    EXPECT_NEAR(f.view.transform.panX, 0.0, 1e-12);
    EXPECT_NEAR(f.view.transform.panY, 10.0, 1e-12);
    f.view.transform.xFactor = -1;
    f.view.transform.scrollByScreen(10, 0);
    EXPECT_NEAR(f.view.transform.panY, 0.0, 1e-12);
    // A drag moves the document with the pointer: the point under it stays under it.
    f.view.transform.setRotation(0.4);
    double x0 = 0;
    double y0 = 0;
    f.view.screenToCanvas(30, 20, x0, y0);
    f.view.transform.scrollByScreen(15, -6);
    double x1 = 0;
    double y1 = 0;
    f.view.screenToCanvas(45, 14, x1, y1);
    EXPECT_NEAR(x1, x0, 1e-9);
    EXPECT_NEAR(y1, y0, 1e-9);
}

TEST(ViewTransform, SnapPanToPixelsOnlyWhenReduced)
{
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.setPan(3.7, -2.6);
    f.view.transform.snapPanToPixels();
    EXPECT_EQ(f.view.transform.panX, 3.7);
    f.view.transform.zoom = 0.5;
    // Fractions are dropped towards zero: -2.6 becomes -2, where rounding down would give -3.
    f.view.transform.snapPanToPixels();
    EXPECT_EQ(f.view.transform.panX, 3.0);
    EXPECT_EQ(f.view.transform.panY, -2.0);
}

TEST(ViewTransform, ChangesMarkTheAnnotationLayout)
{
    TransformFixture f(200, 100, 100, 80);
    // Cleared by hand so that a 1 found later comes from the setter and not from the fixture's
    // setup. A pan must leave the zoom mark alone.
    f.view.viewMovedMark = 0;
    f.view.zoomChangedMark = 0;
    f.view.transform.setPan(1, 2);
    EXPECT_EQ(f.view.viewMovedMark, 1);
    EXPECT_EQ(f.view.zoomChangedMark, 0);
    f.view.transform.setZoom(2);
    EXPECT_EQ(f.view.zoomChangedMark, 1);
}

TEST(ViewTransform, ZoomAroundBringsThePointUnderTheViewPoint)
{
    TransformFixture f(300, 200, 1000, 700);
    const double setups[][3] = {{0, 1, 2}, {0.9, 1, 0.5}, {4.0, -1, 3}};
    for (const auto& s : setups) {
        f.view.transform.setRotation(s[0]);
        f.view.transform.xFactor = s[1];
        f.view.transform.zoom = s[2];
        // The pan left by the previous setup is still in place, and the result must not depend on
        // it.
        f.view.zoomAround(640, 120, 75, 150);
        double sx = 0;
        double sy = 0;
        f.view.canvasToScreen(640, 120, sx, sy);
        EXPECT_NEAR(sx, 75, 1e-9) << s[0];
        EXPECT_NEAR(sy, 150, 1e-9) << s[0];
    }
}

TEST(ViewTransform, VisibleRect)
{
    TransformFixture f(200, 100, 1000, 1000);
    // The view's left edge lies 50 pixels left of the page.
    f.view.transform.setPan(450, 0);
    // The view starts at x = 500 - 100 - 450 = -50, so 50 of its 200 pixels are cut off and 150
    // remain; y is 500 - 50 = 450.
    EXPECT_EQ(f.view.getVisibleRect(), TRect(0, 450, 150, 100));
    // Zoom 2 centred: (400 + 50, 475, 100, 50); turned 90 degrees the box is 50 x 100 about its centre.
    f.view.transform.setPan(0, 0);
    f.view.transform.zoom = 2;
    EXPECT_EQ(f.view.getVisibleRect(), TRect(450, 475, 100, 50));
    f.view.transform.setRotation(transformPi / 2);
    EXPECT_EQ(f.view.getVisibleRect(), TRect(475, 450, 50, 100));
    // A view larger than the page is capped at the page size.
    f.view.transform.setRotation(0);
    f.view.transform.zoom = 0.1;
    // At zoom 0.1 the view spans 2000 x 1000 document pixels, and the width is cut to 1000.
    EXPECT_EQ(f.view.getVisibleRect(), TRect(0, 0, 1000, 1000));
}

TEST(ViewTransform, ScreenRectOfCanvasRect)
{
    // Rectangle (10, 20, 30, 10) has its centre (25, 25) at view (75, 35).
    TransformFixture f(200, 100, 100, 80);
    // Width 30 * 2 + 2 = 62 and height 10 * 2 + 2 = 22 lie about the centre: 75 - 31 = 44, 35 - 11
    // = 24.
    EXPECT_EQ(f.view.screenRectOfCanvasRect(10, 20, 30, 10, false, 2.0), TRect(44, 24, 62, 22));
    // side = trunc(sqrt(2) * 30 * 2 + 2) = 86.
    EXPECT_EQ(f.view.screenRectOfCanvasRect(10, 20, 30, 10, true, 2.0), TRect(32, -8, 86, 86));
}

TEST(ViewTransform, LineEndSnapsWithinFiveDegrees)
{
    struct Case {
        double degrees;
        bool snaps;
        double snapped;
    };
    const Case cases[] = {{3, true, 0},   {-4.9, true, 0},  {7, false, 0},
                          {47, true, 45}, {183, true, 180}, {-92, true, -90}};
    TransformFixture f(200, 100, 100, 80);
    f.view.transform.zoom = 2;
    f.view.transform.setRotation(0.5);
    for (const Case& c : cases) {
        const double r = c.degrees * transformPi / 180;
        // Start and end as the view shows them; the snap happens there.
        double ax = 0;
        double ay = 0;
        f.view.canvasToScreen(40, 30, ax, ay);
        double ex = 0;
        double ey = 0;
        // The end lies 50 view pixels from the start at the tested angle, then goes back to
        // document coordinates, which snapLineEnd takes and changes in place. As the view is
        // turned by 0.5, snapping by document angles would fail here.
        f.view.screenToCanvas(ax + 50 * std::cos(r), ay + 50 * std::sin(r), ex, ey);
        const double origX = ex;
        const double origY = ey;
        f.view.snapLineEnd(40, 30, ex, ey);
        double px = 0;
        double py = 0;
        f.view.canvasToScreen(ex, ey, px, py);
        if (c.snaps) {
            const double s = c.snapped * transformPi / 180;
            // The snap turns the line about its start and keeps its length of 50.
            EXPECT_NEAR(px, ax + 50 * std::cos(s), 1e-9) << c.degrees;
            EXPECT_NEAR(py, ay + 50 * std::sin(s), 1e-9) << c.degrees;
        } else {
            // Compared exactly: an end 7 degrees off must stay untouched, without even the
            // rounding of a trip through view coordinates.
            EXPECT_EQ(ex, origX);
            EXPECT_EQ(ey, origY);
        }
    }
}
