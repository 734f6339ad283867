#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

// A pen on a tablet as the platform reports it: tablet events from a stylus, which the canvas
// ignores so that Qt turns them into the mouse events that drive the tools.
class CanvasPenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        // As on a platform whose tablet driver sends no mouse events of its own, Qt makes them from
        // the tablet events the canvas leaves unhandled.
        QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false);
        if (!pen) {
            pen = new QPointingDevice(QStringLiteral("test stylus"), 4242, QInputDevice::DeviceType::Stylus,
                                      QPointingDevice::PointerType::Pen,
                                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
            QWindowSystemInterface::registerInputDevice(pen);
            eraser = new QPointingDevice(QStringLiteral("test eraser"), 4243, QInputDevice::DeviceType::Stylus,
                                         QPointingDevice::PointerType::Eraser,
                                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
            QWindowSystemInterface::registerInputDevice(eraser);
        }
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(200, 150, 350, 2));
        canvas->resize(320, 240);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        canvas->readyToRedud = true;
        canvas->rebuildView();
    }

    void sendTablet(const QPointingDevice* device, QPointF at, Qt::MouseButtons buttons, double pressure)
    {
        QWindow* window = canvas->windowHandle();
        QWindowSystemInterface::handleTabletEvent(window, ++timestamp, device, at, window->mapToGlobal(at), buttons,
                                                  pressure, 0, 0, 0.0, 0.0, 0, Qt::NoModifier);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    static inline QPointingDevice* pen = nullptr;
    static inline QPointingDevice* eraser = nullptr;
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    ulong timestamp = 1000;
};

TEST_F(CanvasPenTest, PenStrokesReachTheToolsThroughMouseEvents)
{
    const double r = canvasEngine(*canvas).view->screenImage.devicePixelRatio();
    sendTablet(pen, QPointF(30, 40), Qt::LeftButton, 0.6);
    // The press passes no pressure of its own; the sample keeps the position in view pixels.
    EXPECT_DOUBLE_EQ(host.sample.pressure, 0.0);
    EXPECT_DOUBLE_EQ(host.sample.x, 30 * r);
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 1);
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 30 * r);
    for (int i = 1; i <= 20; ++i) {
        sendTablet(pen, QPointF(30 + i * 3, 40 + i), Qt::LeftButton, 0.3 + i * 0.02);
        // Every sample arrives: none is merged with the next.
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), (30 + i * 3) * r) << i;
        EXPECT_NEAR(host.sample.pressure, 0.3 + i * 0.02, 1e-6) << i;
    }
    sendTablet(pen, QPointF(95, 61), Qt::NoButton, 0.0);
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 0);
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 95 * r);
    ASSERT_FALSE(host.eraserSwitches.empty());
    EXPECT_FALSE(host.eraserSwitches.back());
}

// Turning the pen over switches to the eraser for that stroke; the pen's own end switches back.
TEST_F(CanvasPenTest, TheEraserEndSwitchesToTheEraserAndThePenBack)
{
    sendTablet(eraser, QPointF(10, 10), Qt::LeftButton, 0.5);
    ASSERT_FALSE(host.eraserSwitches.empty());
    EXPECT_TRUE(host.eraserSwitches.back());
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 1);
    sendTablet(eraser, QPointF(12, 10), Qt::NoButton, 0.0);
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 0);
    sendTablet(pen, QPointF(20, 10), Qt::LeftButton, 0.5);
    ASSERT_GE(host.eraserSwitches.size(), 2u);
    EXPECT_FALSE(host.eraserSwitches.back());
    sendTablet(pen, QPointF(22, 10), Qt::NoButton, 0.0);
}

TEST_F(CanvasPenTest, APenStrokePaintsFromTheTabletSamplesAndUndoesAsOneStep)
{
    const tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
    const int32_t entries = canvasEngine(*canvas).history->getUndoCount();
    // Canvas points under the pen: the view shows the canvas at an offset and zoom of its own.
    const auto at = [this](double cx, double cy) {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(cx, cy, vx, vy);
        const double r = canvasEngine(*canvas).view->screenImage.devicePixelRatio();
        return QPointF(vx / r, vy / r);
    };
    sendTablet(pen, at(40, 75), Qt::LeftButton, 0.6);
    for (int x = 45; x <= 160; x += 5)
        sendTablet(pen, at(x, 75), Qt::LeftButton, 0.8);
    EXPECT_TRUE(canvasEngine(*canvas).event->hasSeenTabletInput());
    EXPECT_TRUE(canvasEngine(*canvas).event->strokeHandler().strokeActive);
    sendTablet(pen, at(160, 75), Qt::NoButton, 0.0);
    EXPECT_FALSE(canvasEngine(*canvas).event->strokeHandler().strokeActive);
    EXPECT_NE(layer.image32.getPixel32(100, 75) >> 24, 0u);
    EXPECT_EQ(layer.image32.getPixel32(100, 120) >> 24, 0u);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries + 1);
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(layer.image32.getPixel32(100, 75), 0u);
}

// With tablet events ignored (or the pen taken through mouse coordinates) the samples are kept but
// draw nothing: the mouse events Qt makes from them draw the stroke instead.
TEST_F(CanvasPenTest, TabletSamplesDrawNothingWhileTheSettingsTurnThemOff)
{
    host.tabletStrokes = false;
    sendTablet(pen, QPointF(30, 40), Qt::LeftButton, 0.6);
    for (int i = 1; i <= 10; ++i)
        sendTablet(pen, QPointF(30 + i * 3, 40), Qt::LeftButton, 0.8);
    EXPECT_DOUBLE_EQ(host.sample.pressure, 0.8);
    EXPECT_FALSE(canvasEngine(*canvas).event->hasSeenTabletInput());
    sendTablet(pen, QPointF(60, 40), Qt::NoButton, 0.0);
}

// A quick second tap of the pen at the same place is a double click to Qt, which the canvas hears in place
// of the second press: it completes no shape then, and the pen paints the second tap as it painted the
// first, each its own stroke.
TEST_F(CanvasPenTest, APenDoubleTapPaintsBothTaps)
{
    struct DoubleClickCounter : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::MouseButtonDblClick ? 1 : 0;
            return false;
        }
    } counter;
    canvas->installEventFilter(&counter);
    const tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
    tolv::CMangaUndo& history = *canvasEngine(*canvas).history;
    const int32_t entries = history.getUndoCount();
    const auto layerBytes = [&layer] {
        QByteArray bytes;
        for (int32_t y = 0; y < layer.getHeight(); ++y)
            for (int32_t x = 0; x < layer.getWidth(); ++x) {
                const uint32_t v = layer.image32.getPixel32(x, y);
                bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
        return bytes;
    };
    // Qt makes a double click of two taps only while the pen stays within its tap distance.
    const QPointF at(100, 80);
    const auto tap = [&] {
        sendTablet(pen, at, Qt::LeftButton, 0.6);
        sendTablet(pen, at, Qt::LeftButton, 0.7);
        sendTablet(pen, at, Qt::LeftButton, 0.7);
        sendTablet(pen, at, Qt::NoButton, 0.0);
    };
    const QByteArray blank = layerBytes();
    tap();
    const QByteArray first = layerBytes();
    EXPECT_NE(first, blank);
    tap();
    canvas->removeEventFilter(&counter);
    EXPECT_EQ(counter.seen, 1);
    // The second dab lies over the first and darkens its soft edge.
    EXPECT_NE(layerBytes(), first);
    EXPECT_EQ(history.getUndoCount(), entries + 2);
    EXPECT_FALSE(canvasEngine(*canvas).event->strokeHandler().strokeActive);
}
