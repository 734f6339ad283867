/*
 * These tests drive the view's control through zoom, fit, rotation and pointer calls, then check
 * the zoom and pan left in the view's transform. Where a point must stay put, they read it back
 * through the view's own mapping between canvas and screen. Each test builds its own fixture,
 * whose settings the document holds by pointer, so a setting changed midway affects the next
 * control call.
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

namespace {

struct ControlFixture {
    TMangaSettings settings;
    // Members are built in this order and destroyed in reverse, so the settings outlive the
    // document that points to them, and the document outlives the view.
    CMangaDocument document{nullptr, &settings};
    CMangaView view;

    ControlFixture(int32_t w, int32_t h, int32_t docW, int32_t docH)
    {
        document.width = docW;
        document.height = docH;
        view.setDocument(&document);
        view.resize(w, h, 1.0);
    }
};

} // namespace

TEST(ViewControl, FitLeavesTooSmallViewsAlone)
{
    // 25 x 100 less the 20-pixel ruler band leaves 5 x 80: nothing changes.
    ControlFixture f(25, 100, 100, 400);
    // A pan other than zero tells an untouched view from a centred one, which would read 0.
    f.view.transform.setPan(7, 8);
    f.view.control.zoomToFit();
    EXPECT_EQ(f.view.transform.zoom, 1.0);
    EXPECT_EQ(f.view.transform.panX, 7.0);
    // Without rulers: min(100 / 400, 25 / 100) * 0.99, centred.
    f.settings.viewMarginBand = 0;
    f.view.control.zoomToFit();
    EXPECT_DOUBLE_EQ(f.view.transform.zoom, 0.2475);
    EXPECT_EQ(f.view.transform.panX, 0.0);
    EXPECT_EQ(f.view.transform.panY, 0.0);
}

TEST(ViewControl, FitBesideRulersAndTurned)
{
    // 420 x 320 less the rulers is 400 x 300 for a 1000 x 600 page: min(0.5, 0.4) * 0.99; the page
    // is centred in the area beside the rulers.
    ControlFixture f(420, 320, 1000, 600);
    f.view.control.zoomToFit();
    EXPECT_DOUBLE_EQ(f.view.transform.zoom, 0.396);
    // The free area's centre is 20 + 400 / 2 = 220 across, against 210 for the whole view, hence
    // 10; down it is 170 against 160.
    EXPECT_EQ(f.view.transform.panX, 10.0);
    EXPECT_EQ(f.view.transform.panY, 10.0);
    // Turned a quarter the page box is 601 x 1001 (600 x 1000 plus one): min(300 / 1001, 400 / 601).
    f.view.transform.setRotation(std::numbers::pi / 2);
    f.view.control.zoomToFit();
    EXPECT_DOUBLE_EQ(f.view.transform.zoom, 300.0 / 1001.0 * 0.99);
}

TEST(ViewControl, ZoomKeepsTheCentre)
{
    ControlFixture f(400, 300, 1000, 800);
    f.view.centerOn(300, 200);
    f.view.control.setZoomKeepCenter(2);
    double cx = 0;
    double cy = 0;
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 300, 1e-9);
    EXPECT_NEAR(cy, 200, 1e-9);
    f.view.control.zoomIn();
    EXPECT_EQ(f.view.transform.zoom, 3.0);
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 300, 1e-9);
    // A centre off the page is pulled onto it first.
    f.view.centerOn(-500, 900);
    // On the 1000 x 800 page, (-500, 900) becomes (0, 800): the limit is the page edge itself, not
    // the last pixel.
    f.view.control.zoomOut();
    EXPECT_EQ(f.view.transform.zoom, 2.0);
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 0, 1e-9);
    EXPECT_NEAR(cy, 800, 1e-9);
}

TEST(ViewControl, ZoomAtThePointer)
{
    ControlFixture f(400, 300, 1000, 800);
    f.view.transform.setRotation(0.3);
    double px = 0;
    double py = 0;
    // Taken before zooming, this is the canvas point that must map back to (100, 60) afterwards.
    f.view.screenToCanvas(100, 60, px, py);
    f.view.control.zoomInAt(100, 60);
    EXPECT_EQ(f.view.transform.zoom, 1.5);
    double sx = 0;
    double sy = 0;
    f.view.canvasToScreen(px, py, sx, sy);
    EXPECT_NEAR(sx, 100, 1e-9);
    EXPECT_NEAR(sy, 60, 1e-9);
    // With zooming at the view centre set, the centre stays instead.
    f.settings.zoomAtViewCenter = 1;
    double cx = 0;
    double cy = 0;
    // Read only now, because zooming about (100, 60) has already moved the centre.
    f.view.getCenterOnCanvas(cx, cy);
    f.view.control.zoomOutAt(100, 60);
    EXPECT_EQ(f.view.transform.zoom, 1.0);
    double nx = 0;
    double ny = 0;
    f.view.getCenterOnCanvas(nx, ny);
    EXPECT_NEAR(nx, cx, 1e-9);
    EXPECT_NEAR(ny, cy, 1e-9);
}

TEST(ViewControl, RotationKeepsTheCentre)
{
    ControlFixture f(400, 300, 1000, 800);
    // Away from the page centre (500, 400), so a turn that left the pan alone would shift this
    // point.
    f.view.centerOn(620, 130);
    f.view.control.setRotation(1.1, false);
    double cx = 0;
    double cy = 0;
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 620, 1e-9);
    EXPECT_NEAR(cy, 130, 1e-9);
}

TEST(ViewControl, SnappedPointerIsStoredInViewPixels)
{
    ControlFixture f(400, 300, 1000, 800);
    f.view.transform.zoom = 2;
    // (510.3, 400.6) lies at ((10.3) * 2 + 200, (0.6) * 2 + 150) = (220.6, 151.2).
    f.view.control.setSnappedPointerPos(510.3, 400.6);
    // 220.6 gives 220, so the fraction is dropped rather than rounded.
    EXPECT_EQ(f.view.control.snappedPointerX, 220);
    EXPECT_EQ(f.view.control.snappedPointerY, 151);
}
