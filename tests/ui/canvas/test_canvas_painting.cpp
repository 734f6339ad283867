#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/shown_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// A 400 x 300 colour canvas shown at its own size, with the engine's current tool and pen.
class CanvasPaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = showCanvas(host);
        ASSERT_TRUE(canvas);
        ASSERT_TRUE(tolv::CMangaEngine::instance().tool()->isBrushGroup());
    }

    // The widget position of a canvas point.
    QPoint widgetPoint(double cx, double cy) const
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(cx, cy, vx, vy);
        return QPoint(int(vx), int(vy));
    }
    QByteArray layerBytes() const
    {
        const tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
        QByteArray bytes;
        for (int32_t y = 0; y < layer.getHeight(); ++y)
            for (int32_t x = 0; x < layer.getWidth(); ++x) {
                const uint32_t v = layer.image32.getPixel32(x, y);
                bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
        return bytes;
    }

    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(CanvasPaintingTest, LeftDragPaintsShowsAndUndoesAsOneStep)
{
    const QByteArray before = layerBytes();
    const QPoint middle = widgetPoint(200, 150);
    const QRgb shownBefore = canvas->grab().toImage().pixel(middle);
    const int32_t entries = canvasEngine(*canvas).history->getUndoCount();

    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(100, 150));
    for (int x = 110; x <= 300; x += 10) {
        QTest::qWait(5);
        QTest::mouseMove(canvas.get(), widgetPoint(x, 150));
    }
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(300, 150));

    const tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
    EXPECT_NE(layer.image32.getPixel32(200, 150) >> 24, 0u);
    EXPECT_EQ(layer.image32.getPixel32(200, 250) >> 24, 0u);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries + 1);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    // The ink is on screen too.
    EXPECT_NE(canvas->grab().toImage().pixel(middle), shownBefore);

    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(layerBytes(), before);
    EXPECT_EQ(canvas->grab().toImage().pixel(middle), shownBefore);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
}

// The view keeps its composite across history changes: after a stroke through the mouse, its
// undo and redo and a new layer, the first whole-view render gives the bytes of compositing
// afresh, and the stroke, its undo and its redo composite again only the tile under the stroke.
// The brush outline shows only while the pointer is over the canvas, and around the pointer: a canvas
// that opens away from the pointer shows none, one that opens under a resting pointer shows it there and
// nowhere else (not at the widget's corner, where no pointer has been, to stay until one passed), and one
// that the pointer leaves shows the canvas alone again.
TEST_F(CanvasPaintingTest, TheBrushOutlineShowsOnlyAroundThePointerOverTheCanvas)
{
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    const uint8_t shownBefore = std::exchange(settings.showBrushSize, uint8_t(1));
    const auto shown = [this] {
        canvas->rebuildView();
        QCoreApplication::processEvents();
        return canvas->screen()->grabWindow(canvas->winId()).toImage();
    };
    const auto changed = [](const QImage& a, const QImage& b) {
        QRect differ;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    differ |= QRect(x, y, 1, 1);
        return differ;
    };
    // The pointer rests away from the canvas.
    const QPoint pointer(100, 100);
    canvas->move(pointer + QPoint(300, 300));
    QCursor::setPos(pointer);
    canvas->input().updateHover();
    const QImage plain = shown();
    EXPECT_FALSE(canvas->isBrushCircleShown());

    // The canvas comes under the resting pointer, which has not moved over it: the idle check of the
    // pointer finds it there.
    const QPoint resting(200, 150);
    canvas->move(pointer - resting);
    canvas->input().updateHover();
    const QImage withOutline = shown();
    EXPECT_TRUE(canvas->isBrushCircleShown());
    const QRect outline = changed(plain, withOutline);
    EXPECT_FALSE(outline.isEmpty());
    EXPECT_TRUE(outline.contains(resting)) << outline.x() << "," << outline.y() << " " << outline.width();
    EXPECT_GT(outline.left(), 100);
    EXPECT_GT(outline.top(), 50);

    const QPoint away = pointer + QPoint(600, 500);
    QCursor::setPos(away);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas.get(), &leave);
    EXPECT_FALSE(canvas->isBrushCircleShown());
    const QRect left = changed(plain, shown());
    EXPECT_TRUE(left.isEmpty()) << left.x() << "," << left.y() << " " << left.width() << "x" << left.height();
    settings.showBrushSize = shownBefore;
}

// A window over the canvas takes the pointer from it: with the pointer over that window the canvas
// hears the pointer leave and shows no outline, though the pointer still lies within its rectangle;
// once the window goes, the outline is back around the resting pointer.
TEST_F(CanvasPaintingTest, AWindowOverTheCanvasTakesTheOutlineWithThePointer)
{
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    const uint8_t shownBefore = std::exchange(settings.showBrushSize, uint8_t(1));
    const QPoint resting = canvas->mapToGlobal(QPoint(200, 150));
    QCursor::setPos(resting);
    canvas->input().updateHover();
    ASSERT_TRUE(canvas->isBrushCircleShown());

    QWidget over;
    over.setGeometry(QRect(resting - QPoint(50, 50), QSize(100, 100)));
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas.get(), &leave);
    EXPECT_FALSE(canvas->isBrushCircleShown());
    canvas->input().updateHover();
    EXPECT_FALSE(canvas->isBrushCircleShown());

    over.hide();
    canvas->input().updateHover();
    EXPECT_TRUE(canvas->isBrushCircleShown());
    settings.showBrushSize = shownBefore;
}

TEST_F(CanvasPaintingTest, TheKeptCompositeFollowsStrokesAndUndo)
{
    tolv::CMangaView& view = *canvasEngine(*canvas).view;
    tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
    layer.image32.fillRect(0, 0, 400, 300, 0xff80c0e0u);
    view.notifyLayerRebuilt(layer, true);
    // The area the fill left to redraw is redrawn, as after any command.
    tolv::TRect& dirty = canvasEngine(*canvas).document->getDirtyRect();
    view.redrawRect(dirty);
    dirty = tolv::TRect();
    const auto screenBytes = [&view] {
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < view.screenImage.height; ++y)
            for (int32_t x = 0; x < view.screenImage.width; ++x)
                out.push_back(view.screenImage.getPixel(x, y));
        return out;
    };
    // The render after a change, as the window's tick gives it, against one afresh; the tiles
    // composited since the change was begun, whichever render made them.
    uint64_t before = 0;
    const auto renderAfterChange = [&](const char* step, uint64_t tiles) {
        SCOPED_TRACE(step);
        canvas->checkRenderCache();
        view.update();
        EXPECT_EQ(view.levelCache.keptTileCount(), 4);
        EXPECT_EQ(view.levelCache.totalCompositedTiles() - before, tiles);
        const std::vector<uint32_t> cached = screenBytes();
        view.levelCache.enabled = false;
        view.update();
        view.levelCache.enabled = true;
        EXPECT_EQ(cached, screenBytes());
        before = view.levelCache.totalCompositedTiles();
    };
    canvas->checkRenderCache();
    view.update();
    // 400 x 300 at zoom 1: four tiles of the kept composite.
    ASSERT_EQ(view.levelCache.keptTileCount(), 4);
    before = view.levelCache.totalCompositedTiles();

    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(20, 30));
    for (int x = 30; x <= 90; x += 10) {
        QTest::qWait(5);
        QTest::mouseMove(canvas.get(), widgetPoint(x, 30));
    }
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(90, 30));
    ASSERT_NE(layer.image32.getPixel32(50, 30), 0xff80c0e0u);
    renderAfterChange("stroke", 1);
    ASSERT_TRUE(canvas->undo());
    ASSERT_EQ(layer.image32.getPixel32(50, 30), 0xff80c0e0u);
    renderAfterChange("undo", 1);
    ASSERT_TRUE(canvas->redo());
    renderAfterChange("redo", 1);
    canvasEngine(*canvas).event->addLayer(32);
    renderAfterChange("new layer", 4);
}

} // namespace

// A canvas maximised in the document area under the program's style sheet, which leaves the scroll bars'
// end margins unpainted. When the area shrinks by a pixel (the status bar grows by one once its first text
// shows in Korean or Thai), the sub-window drops its maximised state for a moment and draws its title bar
// beneath the canvas; what the screen keeps at the bars' ends must still be the theme's background, not
// the end of that title bar with its close button.
TEST(CanvasInDocumentArea, TheScrollBarEndsKeepTheThemeWhenTheAreaShrinks)
{
    uiTestApplication();
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly | QIODevice::Text));
    MdiArea area(nullptr);
    area.setStyleSheet(QString::fromUtf8(css.readAll()));
    area.resize(640, 480);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    FakeCanvasHost host;
    auto* canvas = new WidgetChild(&host);
    ASSERT_TRUE(canvas->initDocument(400, 300, 600, 2));
    QMdiSubWindow* window = area.addSubWindow(canvas, Qt::SubWindow);
    window->showMaximized();
    canvas->readyToRedud = true;
    canvas->rebuildView();
    QCoreApplication::processEvents();

    const QColor theme(0x25, 0x25, 0x25);
    for (const int height : {479, 470}) {
        SCOPED_TRACE(height);
        area.resize(640, height);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isMaximized());
        // What the screen holds now, not a fresh rendering of the widgets.
        const QImage shown = area.screen()->grabWindow(area.winId()).toImage();
        const int w = canvas->width();
        const int h = canvas->height();
        const int bar = WidgetChild::scrollBarThickness;
        // A point of each bar's two end margins, clear of the arrow drawn there, and the corner.
        const struct {
            const char* where;
            QPoint at;
        } ends[] = {
            {"vertical, top", {w - 2, 13}},         {"vertical, bottom", {w - 2, h - bar - 13}},
            {"horizontal, left", {13, h - 2}},      {"horizontal, right", {w - 13, h - 2}},
            {"corner", {w - bar / 2, h - bar / 2}},
        };
        for (const auto& end : ends) {
            SCOPED_TRACE(end.where);
            EXPECT_EQ(QColor(shown.pixel(canvas->mapTo(&area, end.at))).name().toStdString(),
                      theme.name().toStdString());
        }
    }
}
