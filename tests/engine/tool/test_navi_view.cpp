#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/tool/manga_navi_view.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaNaviView;

// What the navigator paints into a 64 x 64 image.
QImage naviPainted(const CMangaNaviView& navi, const tolv::CMangaView* view)
{
    QImage out(64, 64, QImage::Format_ARGB32);
    out.fill(0);
    QPainter painter(&out);
    navi.draw(painter, view);
    return out;
}

TEST(NaviView, WithoutADocumentOnlyTheBackground)
{
    CMangaNaviView navi;
    navi.rebuild(nullptr, 64, 64, true, 0, true, 1.0);
    EXPECT_TRUE(navi.pageRect().isEmpty());
    const QImage painted = naviPainted(navi, nullptr);
    for (const QPoint at : {QPoint(0, 0), QPoint(32, 32), QPoint(63, 63)})
        EXPECT_EQ(painted.pixel(at), 0xff808080u);
}

// A 256 x 256 page, its left half red on the checkered background, in a 64 x 64 navigator.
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
    // A checkered page shows white where it has no ink.
    EXPECT_EQ(navi.image().pixel(56, 32), 0xFFFFFFFFu);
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
    EXPECT_EQ(naviPainted(navi, &f.view).pixel(8, 32), 0xff808080u);
    f.doc.setBusy(false);
    EXPECT_EQ(naviPainted(navi, &f.view).pixel(8, 32), 0xFF00FF00u);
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
    // The frame is drawn in red over the page.
    f.view.transform.setRotation(0.0);
    const QImage painted = naviPainted(navi, &f.view);
    EXPECT_EQ(painted.pixel(32, 8), 0xff808080u); // above the page: background
}

} // namespace
