#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"

namespace {

// A 400 x 300 colour canvas shown at its own size, with the engine's current tool and pen.
class CanvasPaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(400, 300, 600, 2));
        canvas->resize(420, 320);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
        ASSERT_TRUE(tolv::CMangaEngine::instance().tool()->isBrushGroup());
    }

    // The widget position of a canvas point.
    QPoint widgetPoint(double cx, double cy) const
    {
        double vx = 0.0, vy = 0.0;
        canvas->canvas.view->canvasToScreen(cx, cy, vx, vy);
        return QPoint(int(vx), int(vy));
    }
    QByteArray layerBytes() const
    {
        const tolv::CMangaLayer& layer = *canvas->canvas.document->getActiveLayer();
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
    const int32_t entries = canvas->canvas.history->getUndoCount();

    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(100, 150));
    for (int x = 110; x <= 300; x += 10) {
        QTest::qWait(5);
        QTest::mouseMove(canvas.get(), widgetPoint(x, 150));
    }
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(300, 150));

    const tolv::CMangaLayer& layer = *canvas->canvas.document->getActiveLayer();
    EXPECT_NE(layer.image32.getPixel32(200, 150) >> 24, 0u);
    EXPECT_EQ(layer.image32.getPixel32(200, 250) >> 24, 0u);
    EXPECT_EQ(canvas->canvas.history->getUndoCount(), entries + 1);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    // The ink is on screen too.
    EXPECT_NE(canvas->grab().toImage().pixel(middle), shownBefore);

    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(layerBytes(), before);
    EXPECT_EQ(canvas->grab().toImage().pixel(middle), shownBefore);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
}

} // namespace
