#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/view/manga_navi_view.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaNaviView;

// A pixel of the navigator's panel image.
uint32_t naviPixel(const tolv::CImageView& panel, int32_t x, int32_t y)
{
    const uint32_t* p = panel.pixelPtr(x, y);
    return p ? *p | 0xff000000u : 0u;
}

TEST(NaviView, WithoutADocumentOnlyTheBackground)
{
    CMangaNaviView navi;
    navi.rebuild(nullptr, 64, 64, true, 0, true, 1.0);
    EXPECT_TRUE(navi.pageRect().isEmpty());
    const tolv::CImageView& painted = navi.render(nullptr);
    ASSERT_EQ(painted.width, 64);
    for (const QPoint at : {QPoint(0, 0), QPoint(32, 32), QPoint(63, 63)})
        EXPECT_EQ(naviPixel(painted, at.x(), at.y()), 0xff808080u);
}

// A 256 x 256 page, its left half red on the checkered background, in a 64 x 64 navigator: a
// quarter, the display level 2 as it is.
TEST(NaviView, TheDocumentFollowsTheChangeStamp)
{
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 128, 256, 0xFFFF0000u));
    layer->rebuildPyramid();
    f.doc.addDirtyRect(0, 0, 128, 256);
    CMangaNaviView navi;
    navi.rebuild(&f.view, 64, 64, true, 1, false, 1.0);
    EXPECT_EQ(navi.pageRect(), QRectF(0, 0, 64, 64));
    ASSERT_EQ(navi.image().size(), QSize(64, 64));
    EXPECT_EQ(navi.image().pixel(8, 32), 0xFFFF0000u);
    // A checkered page shows the view's checker where it has no ink.
    EXPECT_TRUE(navi.image().pixel(56, 32) == f.settings.checkerColor1
                || navi.image().pixel(56, 32) == f.settings.checkerColor2);
    EXPECT_TRUE(f.doc.getDirtyRect().isNull());

    // The same stamp keeps the image; a new one composites again.
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 128, 256, 0xFF00FF00u));
    layer->rebuildPyramid();
    navi.rebuild(&f.view, 64, 64, true, 1, false, 1.0);
    EXPECT_EQ(navi.image().pixel(8, 32), 0xFFFF0000u);
    navi.rebuild(&f.view, 64, 64, true, 2, false, 1.0);
    EXPECT_EQ(navi.image().pixel(8, 32), 0xFF00FF00u);

    // A busy document shows only the background.
    f.doc.setBusy(true);
    EXPECT_EQ(naviPixel(navi.render(&f.view), 8, 32), 0xff808080u);
    f.doc.setBusy(false);
    EXPECT_EQ(naviPixel(navi.render(&f.view), 8, 32), 0xFF00FF00u);
}

TEST(NaviView, DragsMoveAndZoomTheView)
{
    EditCommandFixture f;
    f.add(CMangaLayer::kind32);
    f.view.resize(100, 100, 1.0);
    f.view.transform.setZoom(1.0);
    CMangaNaviView navi;
    navi.rebuild(&f.view, 64, 64, true, 1, true, 1.0);
    double cx = 0.0;
    double cy = 0.0;
    // One navigator pixel is four document pixels.
    EXPECT_TRUE(navi.press(f.view, 32, 32, CMangaNaviView::buttonMove));
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 128.0, 0.5);
    EXPECT_NEAR(cy, 128.0, 0.5);
    EXPECT_TRUE(navi.move(f.view, 48, 16, CMangaNaviView::buttonMove));
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 192.0, 0.5);
    EXPECT_NEAR(cy, 64.0, 0.5);
    navi.release();
    // Moves outside a drag change nothing.
    EXPECT_FALSE(navi.move(f.view, 0, 0, CMangaNaviView::buttonMove));

    // Ten pixels down with the zoom button: 10 % closer about the centre of the press.
    EXPECT_TRUE(navi.press(f.view, 10, 10, CMangaNaviView::buttonZoom));
    EXPECT_TRUE(navi.move(f.view, 10, 20, CMangaNaviView::buttonZoom));
    EXPECT_NEAR(f.view.transform.zoom, 1.1, 1e-9);
    f.view.getCenterOnCanvas(cx, cy);
    EXPECT_NEAR(cx, 192.0, 0.5);
    EXPECT_NEAR(cy, 64.0, 0.5);
    // Upwards it zooms out again, never past the zoom steps.
    EXPECT_TRUE(navi.move(f.view, 10, -1000, CMangaNaviView::buttonZoom));
    EXPECT_EQ(f.view.transform.zoom, f.view.transform.zoomStep(0));
    navi.release();

    // The middle button does nothing.
    f.view.transform.setZoom(1.0);
    EXPECT_FALSE(navi.press(f.view, 50, 50, 4));
    EXPECT_EQ(f.view.transform.zoom, 1.0);
    navi.release();
}

// A document twice as wide as high fills the width of a square navigator at half its height,
// centred; a view that shows all of it frames the whole page, and a turned view a turned frame.
TEST(NaviView, WideDocumentFitsTheWidthAndTheFrameFollowsTheView)
{
    EditCommandFixture f;
    ASSERT_TRUE(f.doc.setCanvasSize(256, 128));
    f.add(CMangaLayer::kind32);
    f.view.resize(512, 512, 1.0);
    f.view.transform.setZoom(1.0);
    f.view.centerOn(128, 64);
    CMangaNaviView navi;
    navi.rebuild(&f.view, 64, 64, true, 1, true, 1.0);
    EXPECT_EQ(navi.pageRect(), QRectF(0, 16, 64, 32));
    const QRectF frame = navi.viewFrame(f.view).boundingRect();
    EXPECT_TRUE(frame.contains(navi.pageRect())) << frame.x() << "," << frame.y() << " " << frame.width();

    // Turned a quarter: the frame's corners move round, so its first edge is no longer level.
    f.view.transform.setRotation(0.5);
    const QPolygonF turned = navi.viewFrame(f.view);
    ASSERT_EQ(turned.size(), 4);
    EXPECT_GT(std::abs(turned[1].y() - turned[0].y()), 1.0);
    f.view.transform.setRotation(0.0);
    EXPECT_EQ(naviPixel(navi.render(&f.view), 32, 8), 0xff808080u); // above the page: background
}

// Layers of several colours, opacities and a blend mode on an opaque page, in 32-pixel blocks.
void naviPaintLayers(EditCommandFixture& f)
{
    f.doc.checkerBG = 0;
    for (int32_t i = 0; i < 3; ++i) {
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        for (int32_t y = 0; y < 256; y += 32)
            for (int32_t x = 0; x < 256; x += 32) {
                const uint32_t alpha = (x / 32 + y / 32 + i) % 3 == 0 ? 0x60u : 0xffu;
                ASSERT_TRUE(layer->image32.fillRect(x + i * 8, y, 32, 32,
                                                    alpha << 24 | (uint32_t(x * 5 + y * 3 + i * 70) & 0xffffffu)));
            }
        if (i == 2)
            layer->attributes.mode = 3;
        layer->rebuildPyramid();
    }
}

// The navigator shows what the view shows at the navigator's zoom: its page equals, pixel for
// pixel, the view's own render of the page at the fit (without the grid, which the view draws over
// the page and the navigator does not).
TEST(NaviView, TheDocumentImageIsTheViewsRenderAtTheFit)
{
    EditCommandFixture f;
    naviPaintLayers(f);
    f.settings.grid.enabled = 0;
    f.view.resize(128, 128, 1.0);
    // A quarter reads level 2 as it is; 3/16 resamples it by 3/4 (smoothly), the page's edges
    // mixing with what lies around it: the navigator's background made the view's backdrop.
    for (const int32_t side : {64, 48}) {
        const double zoom = side / 256.0;
        f.view.transform.setZoom(zoom);
        f.view.centerOn(128, 128);
        f.view.update();
        double left = 0.0;
        double top = 0.0;
        f.view.canvasToScreen(0, 0, left, top);
        CMangaNaviView navi;
        navi.setBackground(0xff4a4747u);
        navi.rebuild(&f.view, side, side, true, 1, true, 1.0);
        ASSERT_EQ(navi.image().size(), QSize(side, side));
        int32_t differing = 0;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                differing += navi.image().pixel(x, y)
                    != (*f.view.screenImage.pixelPtr(int32_t(left) + x, int32_t(top) + y) | 0xff000000u);
        EXPECT_EQ(differing, 0) << "zoom " << zoom << ", page at " << left << ", " << top;
    }
}

// Fitted at 3/16, the navigator reads level 2 and resamples it by 3/4: a page of one colour stays
// that colour inside, its edges mixing with the panel's background.
TEST(NaviView, AnUnevenFitResamplesTheLevel)
{
    EditCommandFixture f;
    f.doc.checkerBG = 0;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 256, 256, 0xff3366ccu));
    layer->rebuildPyramid();
    CMangaNaviView navi;
    navi.rebuild(&f.view, 48, 48, true, 1, true, 1.0);
    ASSERT_EQ(navi.image().size(), QSize(48, 48));
    for (int32_t y = 1; y < 47; ++y)
        for (int32_t x = 1; x < 47; ++x)
            ASSERT_EQ(navi.image().pixel(x, y), 0xff3366ccu) << x << ", " << y;
}

// The frame in the panel image: the view, 100 x 100 at zoom 1 about the page's centre, sees
// document 78 .. 178, which is navigator 19.5 .. 44.5 at a quarter: outlines from (19, 19) of
// 25 and of 23 pixels in red, and of 21 in white at opacity 96 over the black page (0x60).
TEST(NaviView, TheFrameIsDrawnIntoThePanelImage)
{
    EditCommandFixture f;
    f.doc.checkerBG = 0;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_TRUE(layer->image32.fillRect(0, 0, 256, 256, 0xff000000u));
    layer->rebuildPyramid();
    f.view.resize(100, 100, 1.0);
    f.view.transform.setZoom(1.0);
    f.view.centerOn(128, 128);
    double cx = 0.0;
    double cy = 0.0;
    f.view.getCenterOnCanvas(cx, cy);
    ASSERT_EQ(cx, 128.0);
    CMangaNaviView navi;
    navi.rebuild(&f.view, 64, 64, true, 1, true, 1.0);
    const tolv::CImageView& panel = navi.render(&f.view);
    const uint32_t red = 0xffff0000u;
    const uint32_t faint = 0xff606060u;
    const uint32_t page = 0xff000000u;
    const struct {
        int32_t x;
        int32_t y;
        uint32_t pixel;
    } expected[] = {
        {18, 30, page}, {19, 19, red},  {43, 19, red},  {19, 43, red},   {43, 43, red},   {30, 19, red},
        {20, 30, red},  {42, 30, red},  {30, 42, red},  {21, 30, faint}, {41, 30, faint}, {30, 21, faint},
        {22, 30, page}, {30, 30, page}, {44, 30, page}, {30, 44, page},
    };
    for (const auto& e : expected)
        EXPECT_EQ(naviPixel(panel, e.x, e.y), e.pixel) << e.x << ", " << e.y;

    // Turned, the frame is anti-aliased red lines over white ones a pixel below and right, away
    // from the straight outline's corner.
    f.view.transform.setRotation(0.3);
    const tolv::CImageView& turned = navi.render(&f.view);
    int32_t reddish = 0;
    int32_t whitish = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const uint32_t p = naviPixel(turned, x, y);
            const uint32_t r = p >> 16 & 0xff;
            const uint32_t g = p >> 8 & 0xff;
            const uint32_t b = p & 0xff;
            reddish += r > 0x80 && g < 0x40 && b < 0x40;
            whitish += r > 0xc0 && g > 0xc0 && b > 0xc0;
        }
    EXPECT_GT(reddish, 40);
    EXPECT_GT(whitish, 10);
    EXPECT_EQ(naviPixel(turned, 19, 19), page);
}

} // namespace
