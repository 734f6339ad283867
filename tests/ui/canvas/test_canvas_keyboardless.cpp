#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimerEvent>

#include <memory>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/manga_snap.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"

// The window that holds the canvases: it hands its key events to the current canvas, as the main
// window does.
class KeyboardlessHostWindow : public QWidget, public FakeCanvasHost {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (current)
            current->keyPress(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (current)
            current->keyRelease(event);
    }
};

class KeyboardlessSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        holder = std::make_unique<KeyboardlessHostWindow>();
        previousWindow = AppContext::instance().mainWindow;
        AppContext::instance().mainWindow = holder.get();
        canvas = std::make_unique<WidgetChild>(holder.get());
        ASSERT_TRUE(canvas->initDocument(200, 100, 96, 2));
        window().current = canvas.get();
        window().toolIndex = 7;
        bar = std::make_unique<ToolBarKeyboardlessSupport>(nullptr);
        window().keyboardBar = bar.get();
        bar->start();
        tick();
        deliverPostedKeys();
    }
    void TearDown() override
    {
        window().keyboardBar = nullptr;
        bar.reset();
        deliverPostedKeys();
        canvas.reset();
        AppContext::instance().mainWindow = previousWindow;
        holder.reset();
        tolv::clearVirtualKeys();
    }

    void tick()
    {
        QTimerEvent event(bar->timerId);
        QCoreApplication::sendEvent(bar.get(), &event);
    }
    static void deliverPostedKeys() { QCoreApplication::sendPostedEvents(); }
    void sendKey(QEvent::Type type, int key, const QString& text)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(holder.get(), &event);
    }
    const tolv::TKeyStateTable& canvasKeys() const { return canvas->canvas.event->keyTable(); }

    std::unique_ptr<KeyboardlessHostWindow> holder;
    KeyboardlessHostWindow& window() { return *holder; }
    QWidget* previousWindow = nullptr;
    std::unique_ptr<WidgetChild> canvas;
    std::unique_ptr<ToolBarKeyboardlessSupport> bar;
};

TEST_F(KeyboardlessSupportTest, ToolChoosesTheButtonsAndAnOpenCanvasEnablesThem)
{
    // The select tool shows adding and removing, nothing else.
    EXPECT_TRUE(bar->addSelectAction->isVisible());
    EXPECT_TRUE(bar->removeSelectAction->isVisible());
    EXPECT_FALSE(bar->gradVHAction->isVisible());
    EXPECT_TRUE(bar->addSelectAction->isEnabled());
    window().toolIndex = 3;
    bar->onToolChanged(7);
    EXPECT_TRUE(bar->vhParaMoveAction->isVisible());
    EXPECT_FALSE(bar->addSelectAction->isVisible());
    // The last canvas gone: everything released and disabled.
    bar->vhParaMoveAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(16));
    window().current = nullptr;
    tick();
    EXPECT_FALSE(bar->vhParaMoveAction->isChecked());
    EXPECT_FALSE(bar->vhParaMoveAction->isEnabled());
    EXPECT_FALSE(tolv::isKeyDown(16));
}

TEST_F(KeyboardlessSupportTest, LatchedModifierReachesTheCanvasKeysUntilARealKey)
{
    bar->addSelectAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(16));
    deliverPostedKeys();
    // The synthetic press took the road of a real key to the canvas's engine.
    EXPECT_TRUE(canvasKeys().isOnlyKeyHeld(16));

    // Removing excludes adding: Shift goes, Ctrl comes.
    bar->removeSelectAction->trigger();
    EXPECT_FALSE(bar->addSelectAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(16));
    EXPECT_TRUE(tolv::isKeyDown(17));
    deliverPostedKeys();
    EXPECT_TRUE(canvasKeys().isOnlyKeyHeld(17));

    // A synthetic key keeps the latch; a real one releases it.
    sendKey(QEvent::KeyPress, Qt::Key_Control, ToolBarKeyboardlessSupport::pressMarker);
    EXPECT_TRUE(bar->removeSelectAction->isChecked());
    sendKey(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(bar->removeSelectAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(17));
    deliverPostedKeys();
    // The synthetic release reached the canvas: its engine no longer counts Ctrl as held.
    EXPECT_EQ(canvasKeys().heldKeys(0)[17], 0);
}

TEST_F(KeyboardlessSupportTest, RealKeyReleaseAlsoReleasesTheLatch)
{
    window().toolIndex = 16;
    bar->onToolChanged(7);
    bar->handRotateAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(16));
    sendKey(QEvent::KeyRelease, Qt::Key_Shift, ToolBarKeyboardlessSupport::releaseMarker);
    EXPECT_TRUE(bar->handRotateAction->isChecked());
    sendKey(QEvent::KeyRelease, Qt::Key_B, QStringLiteral("b"));
    EXPECT_FALSE(bar->handRotateAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(16));
}

TEST_F(KeyboardlessSupportTest, StepTurnShowsWhileAParallelGuideIsSetAndLetsGoAtTheRelease)
{
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    snap.setMode(tolv::CMangaSnap::modeParallel);
    snap.editing = 1;
    bar->onSnapButtonUpdated();
    ASSERT_TRUE(bar->snapLockDegreeAction->isVisible());
    bar->snapLockDegreeAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(17));
    // Presses and moves keep it; the release lets it go.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_TRUE(bar->snapLockDegreeAction->isChecked());
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_FALSE(bar->snapLockDegreeAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(17));
    // Hidden by the end of the guide's setting, it never keeps its key.
    bar->snapLockDegreeAction->trigger();
    snap.editing = 0;
    bar->onSnapButtonUpdated();
    EXPECT_FALSE(bar->snapLockDegreeAction->isVisible());
    EXPECT_FALSE(tolv::isKeyDown(17));
    snap.setMode(tolv::CMangaSnap::modeOff);
}

class GradMapBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(200, 100, 96, 2));
        canvas->resize(220, 120);
        canvas->show();
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
    }
    void TearDown() override { setCanvasBox({}); }

    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(GradMapBarTest, CloseIsRefusedWithAWarningWhileTheBarShows)
{
    std::vector<TCanvasBoxRequest> boxes;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Ok;
    });
    host.gradMapBar = true;
    QCloseEvent refused;
    QCoreApplication::sendEvent(canvas.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(canvas->closedFlag);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text, QStringLiteral("You cannot close the canvas while using the gradient map."));
    // The bar gone, the clean canvas closes without a word.
    host.gradMapBar = false;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(canvas.get(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GradMapBarTest, PointerDoesNotReachTheToolWhileTheBarShows)
{
    host.gradMapBar = true;
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseMove(canvas.get(), QPoint(70, 45));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(80, 50));
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, QPoint(80, 50));
    EXPECT_FALSE(canvas->canvas.canUndo());
    EXPECT_DOUBLE_EQ(canvas->canvas.event->lastPointerX(), 0.0);
}

TEST_F(GradMapBarTest, CancelPutsTheLayerBackAndClosesTheBar)
{
    QWidget holder;
    auto* bar = new WidgetGradMap(&host, &holder);
    holder.show();
    tolv::TLayerAttributes& layer = canvas->canvas.document->getActiveLayer()->attributes;
    layer.mode = 6;
    layer.alpha = 200;
    bar->show();
    ASSERT_EQ(bar->canvas.data(), canvas.get());
    layer.mode = 2;
    layer.alpha = 127;
    bar->onButtonCancelClicked();
    EXPECT_EQ(layer.mode, 6);
    EXPECT_EQ(layer.alpha, 200);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->canvas.data(), nullptr);
    EXPECT_EQ(host.gradMapListShown, std::vector<bool> {false});
    // Without a canvas the bar does not stay open.
    host.current = nullptr;
    bar->show();
    EXPECT_FALSE(bar->isVisible());
}
