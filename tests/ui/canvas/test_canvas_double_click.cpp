#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/shown_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// The shape brush's modes entered click by click.
enum TShapeMode : uint8_t { shapePolyline = 2, shapePolygon = 3, shapeCurve = 6 };

// A 400 x 300 canvas shown at its own size. Clicks go through the window system as a user's do, so
// that Qt itself makes a double click of two quick presses: the canvas hears press, release, double
// click (in place of the second press) and release.
class CanvasDoubleClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = showCanvas(host);
        ASSERT_TRUE(canvas);
        tolv::CMangaEngine::instance().redudState()->setForeColor(0xFF204080u);
    }
    void TearDown() override
    {
        tolv::CMangaEngine::instance().redudState()->shapeMode = 0;
        tolv::CMangaEngine::instance().tool()->setBrushTool();
    }

    QPoint at(double cx, double cy) const
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(cx, cy, vx, vy);
        const double r = canvas->devicePixelRatioF();
        return QPoint(int(vx / r), int(vy / r));
    }
    void click(double cx, double cy) { QTest::mouseClick(canvas->windowHandle(), Qt::LeftButton, {}, at(cx, cy)); }
    // Counts the double clicks Qt delivered, so that a test knows it drove that path.
    void doubleClick(double cx, double cy)
    {
        DoubleClickCounter counter;
        canvas->installEventFilter(&counter);
        QTest::mouseDClick(canvas->windowHandle(), Qt::LeftButton, {}, at(cx, cy));
        canvas->removeEventFilter(&counter);
        ASSERT_EQ(counter.seen, 1);
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    tolv::CMangaUndo& history() { return *canvasEngine(*canvas).history; }
    // The entries that undo can take back, the newest of them last.
    int32_t done() { return history().getUndoCount() + history().getRedoDepth(); }
    std::string lastEntry() { return history().entryAt(history().getHead() + history().getRedoDepth() - 1).name; }
    uint8_t selected(int32_t x, int32_t y) { return document().activeSelectionMask()->mask.getPixel8(x, y); }
    uint32_t alphaAt(int32_t x, int32_t y) { return document().getActiveLayer()->image32.getPixel32(x, y) >> 24; }
    tolv::TShapeInput& entered() { return canvasEngine(*canvas).event->enteredShape(); }

    struct DoubleClickCounter : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::MouseButtonDblClick ? 1 : 0;
            return false;
        }
    };

    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

// Every tool that takes a shape click by click completes it on a double click at its last point:
// one entry of the tool's command, the shape on the layer or the selection, and no point left over,
// so that the next click starts a new shape.
TEST_F(CanvasDoubleClickTest, ADoubleClickAtTheLastPointCompletesTheShape)
{
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // The corners (100, 100), (250, 100), (250, 220); (200, 130) lies inside the triangle, (250, 160)
    // on its right edge, (175, 160) on the edge that closes it.
    const struct {
        const char* name;
        std::function<void()> choose;
        uint8_t shapeMode;
        const char* entry;
        int32_t x, y;
    } cases[] = {
        {"polyline", [&] { tool.setBrushTool(); }, shapePolyline, "Brush (Shape)", 250, 160},
        {"polygon", [&] { tool.setBrushTool(); }, shapePolygon, "Brush (Shape)", 175, 160},
        {"curve", [&] { tool.setBrushTool(); }, shapeCurve, "Brush (Shape)", -1, -1},
        {"polygon fill", [&] { tool.setFillPolygonTool(); }, 0, "Fill (Polygon)", 200, 130},
        {"line fill", [&] { tool.setFillLineTool(); }, 0, "Fill (Line)", -1, -1},
        {"frame fill", [&] { tool.setFillFrameTool(); }, 0, "Fill (Frame)", -1, -1},
        {"polygon selection", [&] { tool.setSelectPolygonTool(); }, 0, "Select (Polygon)", 200, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        tolv::CMangaEngine::instance().redudState()->shapeMode = c.shapeMode;
        const bool selects = tool.isSelectGroup();
        const int32_t entries = done();
        click(100, 100);
        click(250, 100);
        doubleClick(250, 220);
        EXPECT_EQ(done(), entries + 1);
        EXPECT_EQ(lastEntry(), c.entry);
        if (c.x >= 0) {
            EXPECT_NE(selects ? uint32_t(selected(c.x, c.y)) : alphaAt(c.x, c.y), 0u);
        }
        EXPECT_TRUE(entered().clickPoints.empty());
        EXPECT_TRUE(entered().points.empty());

        // The next click is the first point of a new shape.
        click(50, 50);
        EXPECT_EQ(entered().clickPoints.size(), 1u);
        EXPECT_LE(entered().points.size(), 1u);
        entered().clickPoints.clear();
        entered().clearPoints();
        ASSERT_TRUE(canvas->undo());
    }
}

TEST_F(CanvasDoubleClickTest, TheLassosDoubleClickClearsTheSelection)
{
    tolv::CMangaEngine::instance().tool()->setLassoTool();
    QWindow* window = canvas->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, at(100, 100));
    for (const auto& [x, y] : {std::pair{200, 100}, {200, 200}, {100, 200}, {100, 110}})
        QTest::mouseMove(window, at(x, y));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(100, 110));
    ASSERT_EQ(lastEntry(), "Select (Polygon)");
    ASSERT_NE(selected(150, 150), 0);

    doubleClick(300, 250);
    EXPECT_EQ(lastEntry(), "Select (Clear)");
    EXPECT_EQ(selected(150, 150), 0);
}

TEST_F(CanvasDoubleClickTest, TheRotateToolsDoubleClickPutsTheViewUpright)
{
    tolv::CMangaEngine::instance().tool()->setRotateViewTool();
    canvasEngine(*canvas).view->transform.setRotation(0.5);
    canvas->rebuildView();
    host.refreshes.clear();
    doubleClick(200, 150);
    EXPECT_EQ(canvasEngine(*canvas).view->transform.angle, 0.0);
    uint32_t refreshed = 0;
    for (const uint32_t flags : host.refreshes)
        refreshed |= flags;
    EXPECT_NE(refreshed & 0x10u, 0u);
}

// With the brush a double click is two strokes: the second press paints as the first did.
TEST_F(CanvasDoubleClickTest, ABrushDoubleClickPaintsTwoStrokes)
{
    const int32_t entries = done();
    doubleClick(300, 200);
    EXPECT_EQ(done(), entries + 2);
    EXPECT_NE(alphaAt(300, 200), 0u);
}

} // namespace
