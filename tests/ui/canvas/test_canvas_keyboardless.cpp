/*
 * Drives the on-screen modifier-key bar and the gradient map bar against a real canvas held by a
 * fake host. A triggered button changes the process-wide virtual key table at once, while the
 * matching key event is posted: it reaches the window, and through it the canvas's engine, only
 * once posted events are delivered. So the tests change the host's state, notify or tick the bar,
 * deliver the posted keys, and then compare button states, both key tables, undo counts and
 * pixels. The virtual keys and the snap guide outlive a single test, so the fixture resets them
 * after each one.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/common/window_services.h"

// The window that holds the canvases: it hands its key events to the current canvas, as the main
// window does, and keeps the texts of the keys it was handed in order.
class KeyboardlessHostWindow : public QWidget, public FakeCanvasHost {
public:
    // An entry reads "press" or "release", the native virtual key, then the event's text: a
    // latched Ctrl gives "press 17 keyPressEmulate".
    std::vector<QString> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Recorded before the current canvas is looked at, so a key is logged even when no canvas
        // is open to receive it.
        keys.push_back(QStringLiteral("press %1 %2").arg(event->nativeVirtualKey()).arg(event->text()));
        if (current)
            current->input().keyPress(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        keys.push_back(QStringLiteral("release %1 %2").arg(event->nativeVirtualKey()).arg(event->text()));
        if (current)
            current->input().keyRelease(event);
    }
};

// A 200 x 100 canvas shown at its own size in the window that holds it, the bar started on it.
class KeyboardlessSupportTest : public ::testing::Test {
protected:
    // The order matters: the window is published as main window and host before the canvas is
    // built, and tool, brush and current canvas are set before the bar starts on them.
    void SetUp() override
    {
        uiTestApplication();
        holder = std::make_unique<KeyboardlessHostWindow>();
        // The values from before the test are kept so that TearDown can put them back; the
        // application context is shared by the whole process.
        previousWindow = AppContext::instance().mainWindow;
        previousHost = AppContext::instance().canvasHost;
        AppContext::instance().mainWindow = holder.get();
        AppContext::instance().canvasHost = holder.get();
        setWindowServices({holder.get(), holder.get()});
        canvas = std::make_unique<WidgetChild>(holder.get());
        // A failure here ends SetUp and skips the test body, but TearDown still runs, with no bar
        // yet; resetting the empty pointer is harmless.
        ASSERT_TRUE(canvas->initDocument(200, 100, 96, 2));
        canvas->resize(220, 120);
        holder->resize(240, 140);
        holder->show();
        canvas->readyToRedud = true;
        canvas->rebuildView();
        window().current = canvas.get();
        // Tool 7 is the starting point of every test in this fixture. Tests that need another tool
        // go through switchTool, so the bar sees a real change.
        window().toolIndex = 7;
        window().brush = &brush;
        window().brushIndex = 0;
        bar = std::make_unique<ToolBarKeyboardlessSupport>(nullptr);
        window().keyboardBar = bar.get();
        bar->start(TKeyboardlessHost(holder.get()), holder.get());
        // One tick lets the bar notice the open canvas. Keys posted while starting are then
        // delivered and dropped from the log, so a test finds only the keys it caused itself.
        tick();
        deliverPostedKeys();
        window().keys.clear();
    }
    // Takes things down in reverse: the host forgets the bar before it is destroyed, and keys
    // still posted are delivered while the canvas they are forwarded to exists. The window goes
    // last, since the canvas was built with a pointer to it.
    void TearDown() override
    {
        window().keyboardBar = nullptr;
        bar.reset();
        deliverPostedKeys();
        canvas.reset();
        AppContext::instance().mainWindow = previousWindow;
        AppContext::instance().canvasHost = previousHost;
        setWindowServices({previousWindow, previousHost});
        holder.reset();
        // A test may end with a button still latched or a guide half set. Without this reset the
        // next test would start with Shift or Ctrl down, or with a guide that disables its
        // buttons.
        tolv::clearVirtualKeys();
        tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
        snap.setMode(tolv::CMangaSnap::modeOff);
        snap.editing = 0;
        snap.controlPoints.clear();
        snap.closed = 0;
        snap.clearBasePoint();
    }

    void tick()
    {
        // The event carries the bar's own timer id and is sent, not posted, so the handler has run
        // by the time tick returns and no test waits for the real interval.
        QTimerEvent event(bar->timerId);
        QCoreApplication::sendEvent(bar.get(), &event);
    }
    // Called without a receiver, this delivers the posted events of all objects in the thread, not
    // just the bar's keys.
    static void deliverPostedKeys() { QCoreApplication::sendPostedEvents(); }
    // Sends the key to the window, not to the canvas, and synchronously. The event has no native
    // key code, so it is logged with 0, as in "press 0 a"; its text is what tells a real key from
    // a synthetic one.
    void sendKey(QEvent::Type type, int key, const QString& text)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(holder.get(), &event);
    }
    // The host's index changes first because the bar is given only the previous tool and has to
    // get the new one from the host. With both the same, the bar does nothing.
    void switchTool(int tool)
    {
        const int previous = window().toolIndex;
        window().toolIndex = tool;
        bar->onToolChanged(previous);
    }
    // The widget position of a document point.
    QPoint widgetPoint(double x, double y) const
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(x, y, vx, vy);
        return QPoint(int(std::lround(vx)), int(std::lround(vy)));
    }
    // The top byte of the active layer's 32-bit pixel: 0 means nothing was painted there.
    uint32_t alphaAt(int x, int y) const
    {
        return canvasEngine(*canvas).document->getActiveLayer()->image32.getPixel32(x, y) >> 24;
    }
    // Names come out in the order of the table below, and the vectors are compared element by
    // element, so expected lists must keep that order: "straightLine" before "keepEdge". The flag
    // read is the action's own and does not depend on the bar being on screen.
    std::vector<QString> visibleActions() const
    {
        std::vector<QString> names;
        const std::pair<QAction*, const char*> all[] = {
            {bar->straightLineAction, "straightLine"},   {bar->setBaseAction, "setBase"},
            {bar->keepEdgeAction, "keepEdge"},           {bar->gradVHAction, "gradVH"},
            {bar->snapPointMoveAction, "snapPointMove"}, {bar->snapLockDegreeAction, "snapLockDegree"},
            {bar->addSelectAction, "addSelect"},         {bar->removeSelectAction, "removeSelect"},
            {bar->vhParaMoveAction, "vhParaMove"},       {bar->keepPolygonSideAction, "keepPolygonSide"},
            {bar->slantDivideAction, "slantDivide"},     {bar->handRotateAction, "handRotate"},
        };
        for (const auto& [action, name] : all)
            if (action->isVisible())
                names.push_back(QLatin1String(name));
        return names;
    }
    // The engine's own key table, separate from the one behind isKeyDown: it changes only when a
    // key event arrives through the window.
    const tolv::TKeyStateTable& canvasKeys() const { return canvasEngine(*canvas).event->keyTable(); }

    std::unique_ptr<KeyboardlessHostWindow> holder;
    KeyboardlessHostWindow& window() { return *holder; }
    QWidget* previousWindow = nullptr;
    ICanvasHost* previousHost = nullptr;
    std::unique_ptr<WidgetChild> canvas;
    std::unique_ptr<ToolBarKeyboardlessSupport> bar;
    // The host points at this object, so a test edits the brush in place. The bar learns of it
    // only through switchTool or onBrushChanged.
    tolv::TBrushInfo brush;
};

TEST_F(KeyboardlessSupportTest, EachToolShowsItsButtons)
{
    using Names = std::vector<QString>;
    const QString none;
    const struct {
        int tool;
        uint32_t brushKind;
        double opacity;
        uint8_t useBase;
        Names shown;
    } cases[] = {
        {0, tolv::kBrushPen, 1.0, 0, Names{"straightLine"}},
        {0, tolv::kBrushEdge, 1.0, 0, Names{"straightLine", "keepEdge"}},
        // An edge brush that is not fully opaque keeps no edge.
        {0, tolv::kBrushEdge, 0.5, 0, Names{"straightLine"}},
        {0, tolv::kBrushScript, 1.0, 1, Names{"straightLine", "setBase"}},
        {0, tolv::kBrushScript, 1.0, 0, Names{"straightLine"}},
        {1, tolv::kBrushEdge, 1.0, 0, Names{"straightLine"}},
        {2, tolv::kBrushPen, 1.0, 0, Names{"straightLine"}},
        {3, tolv::kBrushPen, 1.0, 0, Names{"vhParaMove"}},
        {4, tolv::kBrushPen, 1.0, 0, Names{}},
        {5, tolv::kBrushPen, 1.0, 0, Names{"gradVH"}},
        {8, tolv::kBrushPen, 1.0, 0, Names{"addSelect", "removeSelect"}},
        {9, tolv::kBrushPen, 1.0, 0, Names{"addSelect", "removeSelect"}},
        // The path tool without a polygon as the current object.
        {13, tolv::kBrushPen, 1.0, 0, Names{}},
        {14, tolv::kBrushPen, 1.0, 0, Names{"slantDivide"}},
        {16, tolv::kBrushPen, 1.0, 0, Names{"handRotate"}},
        {18, tolv::kBrushPen, 1.0, 0, Names{}},
    };
    for (const auto& c : cases) {
        brush.kind = c.brushKind;
        brush.alpha = c.opacity;
        brush.useBase = c.useBase;
        // Several rows in a row use tool 0 with different brushes. Moving to 7 first makes each
        // switch a real change; otherwise previous and new tool would both be 0 and the bar would
        // keep the layout of the row before. The 8 guards a row for tool 7 itself.
        window().toolIndex = c.tool == 7 ? 8 : 7;
        switchTool(c.tool);
        EXPECT_EQ(visibleActions(), c.shown) << "tool " << c.tool << " brush " << c.brushKind;
    }
    // The current object a polygon: the path tool shows its button.
    tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
    // The new object is inserted as the selected one, which makes the polygon the current object.
    // This is the only difference from the row for tool 13, which shows no button.
    layer.vectors.insertNewSelected(0)->setPolygon({{0, 0}, {80, 0}, {80, 40}}, false, 1.0);
    switchTool(7);
    switchTool(13);
    EXPECT_EQ(visibleActions(), Names{"keepPolygonSide"});
}

// A checked button serves as the probe: laying the buttons out afresh lets go of them, so a button
// that is still checked proves that no new layout took place.
TEST_F(KeyboardlessSupportTest, UnchangedToolOrBrushChangesNothing)
{
    bar->addSelectAction->trigger();
    // Previous tool 7 and current tool 7 are the same, so the call must leave the latch alone.
    bar->onToolChanged(7);
    EXPECT_TRUE(bar->addSelectAction->isChecked());
    // The slider moved without changing the plain opacity: nothing.
    bar->onBrushChanged();
    EXPECT_TRUE(bar->addSelectAction->isChecked());
    // The brush is no longer plain: the buttons are laid out afresh and let go.
    brush.kind = tolv::kBrushEdge;
    // Full opacity is the plain state. The later drop from 1.0 to 0.5 crosses that border, so
    // onBrushChanged lays the buttons out again and keepEdge disappears.
    brush.alpha = 1.0;
    switchTool(0);
    ASSERT_TRUE(bar->keepEdgeAction->isVisible());
    brush.alpha = 0.5;
    bar->onBrushChanged();
    EXPECT_FALSE(bar->keepEdgeAction->isVisible());
    EXPECT_EQ(bar->lastBrushPlainOpacity, false);
    // Another brush index lays them out too.
    brush.alpha = 1.0;
    bar->onBrushChanged();
    EXPECT_TRUE(bar->keepEdgeAction->isVisible());
    window().brushIndex = 3;
    // Latched after the index has changed but before the bar is told. Kind and opacity stay as
    // they were, so only the new index 3 can make the bar release it.
    bar->keepEdgeAction->trigger();
    bar->onBrushChanged();
    EXPECT_EQ(bar->lastBrushIndex, 3);
    EXPECT_FALSE(bar->keepEdgeAction->isChecked());
}

TEST_F(KeyboardlessSupportTest, ClosingTheLastCanvasResetsAndOpeningOneEnablesAll)
{
    switchTool(3);
    bar->vhParaMoveAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(16));
    // The last canvas gone: everything released and disabled at the next tick.
    window().current = nullptr;
    // Nothing tells the bar that the canvas has gone; it finds out at the tick. The held Shift has
    // to go too, because the disabled button could no longer release it.
    tick();
    EXPECT_FALSE(bar->vhParaMoveAction->isChecked());
    EXPECT_FALSE(bar->vhParaMoveAction->isEnabled());
    EXPECT_FALSE(bar->resetButton->isEnabled());
    EXPECT_FALSE(tolv::isKeyDown(16));
    // A canvas again: the reset button and the buttons, also those another rule had disabled.
    window().current = canvas.get();
    brush.kind = tolv::kBrushEdge;
    switchTool(0);
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    snap.setMode(tolv::CMangaSnap::modeParallel);
    snap.editing = 1;
    bar->onSnapButtonUpdated();
    ASSERT_FALSE(bar->straightLineAction->isEnabled());
    ASSERT_FALSE(bar->keepEdgeAction->isEnabled());
    // Two ticks are needed, one that sees the loss and one that sees the return. With a single
    // tick at the end the bar would find a canvas before and after, and nothing would be enabled
    // again.
    window().current = nullptr;
    tick();
    window().current = canvas.get();
    tick();
    EXPECT_TRUE(bar->resetButton->isEnabled());
    for (QAction* action : {bar->straightLineAction, bar->keepEdgeAction, bar->snapLockDegreeAction})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(KeyboardlessSupportTest, LatchedModifierReachesTheCanvasKeysUntilARealKey)
{
    bar->addSelectAction->trigger();
    // Virtual key 16 is Shift and 17 is Ctrl. This table changes as soon as the button is
    // triggered, before any posted event is delivered.
    EXPECT_TRUE(tolv::isKeyDown(16));
    deliverPostedKeys();
    // The synthetic press took the road of a real key to the canvas's engine.
    EXPECT_TRUE(canvasKeys().isOnlyKeyHeld(16));
    window().keys.clear();

    // Removing excludes adding: first Shift goes, then Ctrl comes.
    bar->removeSelectAction->trigger();
    EXPECT_FALSE(bar->addSelectAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(16));
    EXPECT_TRUE(tolv::isKeyDown(17));
    deliverPostedKeys();
    // The release has to come before the press. In the other order the engine would briefly hold
    // Shift and Ctrl together, which is a different key combination for a tool.
    EXPECT_EQ(window().keys, (std::vector<QString>{"release 16 keyReleaseEmulate", "press 17 keyPressEmulate"}));
    EXPECT_TRUE(canvasKeys().isOnlyKeyHeld(17));
    window().keys.clear();

    // And back: the engine receives a Ctrl release, then a Shift press.
    bar->addSelectAction->trigger();
    deliverPostedKeys();
    EXPECT_EQ(window().keys, (std::vector<QString>{"release 17 keyReleaseEmulate", "press 16 keyPressEmulate"}));
    EXPECT_TRUE(bar->addSelectAction->isChecked());
    EXPECT_FALSE(bar->removeSelectAction->isChecked());

    // A synthetic key keeps the latch; a real one releases it.
    sendKey(QEvent::KeyPress, Qt::Key_Shift, ToolBarKeyboardlessSupport::pressMarker);
    EXPECT_TRUE(bar->addSelectAction->isChecked());
    sendKey(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(bar->addSelectAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(16));
    // The release is only posted when the latch goes, so the engine still counts Shift as held
    // until this delivery.
    deliverPostedKeys();
    // The synthetic release reached the canvas: its engine no longer counts Shift as held.
    EXPECT_EQ(canvasKeys().heldKeys(0)[16], 0);
}

TEST_F(KeyboardlessSupportTest, RealKeyReleaseAlsoReleasesTheLatch)
{
    switchTool(16);
    bar->handRotateAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(16));
    // The release marker is the counterpart of the press marker: the bar's own release passes,
    // then the release of an unrelated key, B, lets the latch go.
    sendKey(QEvent::KeyRelease, Qt::Key_Shift, ToolBarKeyboardlessSupport::releaseMarker);
    EXPECT_TRUE(bar->handRotateAction->isChecked());
    sendKey(QEvent::KeyRelease, Qt::Key_B, QStringLiteral("b"));
    EXPECT_FALSE(bar->handRotateAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(16));
}

TEST_F(KeyboardlessSupportTest, StraightLineAndKeepEdgeExcludeEachOther)
{
    brush.kind = tolv::kBrushEdge;
    switchTool(0);
    bar->keepEdgeAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(17));
    EXPECT_FALSE(bar->straightLineAction->isEnabled());
    // The actions are toggles: a second trigger unchecks the button, lifts its Ctrl and enables
    // the other button again.
    bar->keepEdgeAction->trigger();
    EXPECT_FALSE(tolv::isKeyDown(17));
    EXPECT_TRUE(bar->straightLineAction->isEnabled());

    bar->keepEdgeAction->trigger();
    // The kept edge has disabled the line button, and triggering a disabled action does nothing.
    // Enabling it by hand is what lets the test reach the case where checking one button must
    // uncheck the other.
    bar->straightLineAction->setEnabled(true);
    bar->straightLineAction->trigger();
    // Checking the line let go of the kept edge and its Ctrl.
    EXPECT_FALSE(bar->keepEdgeAction->isChecked());
    EXPECT_FALSE(bar->keepEdgeAction->isEnabled());
    EXPECT_FALSE(tolv::isKeyDown(17));
    bar->straightLineAction->trigger();
    EXPECT_TRUE(bar->keepEdgeAction->isEnabled());
}

TEST_F(KeyboardlessSupportTest, SwitchingApplicationsKeepsTheBarsKeys)
{
    brush.kind = tolv::kBrushEdge;
    switchTool(0);
    bar->keepEdgeAction->trigger();
    // The main window forgets the on-screen keys at every activation change, then asks again.
    tolv::clearVirtualKeys();
    // The buttons stay checked while the key table is cleared, so the bar can restore the keys
    // from them. Without this call a checked button would no longer hold its key.
    bar->reapplyHeldKeys();
    EXPECT_TRUE(tolv::isKeyDown(17));
    // A posted button posts its key again.
    switchTool(7);
    bar->removeSelectAction->trigger();
    deliverPostedKeys();
    // Drops the press logged when the button was triggered, so the one entry expected at the end
    // can only come from reapplyHeldKeys.
    window().keys.clear();
    tolv::clearVirtualKeys();
    bar->reapplyHeldKeys();
    EXPECT_TRUE(tolv::isKeyDown(17));
    deliverPostedKeys();
    EXPECT_EQ(window().keys, std::vector<QString>{"press 17 keyPressEmulate"});
}

TEST_F(KeyboardlessSupportTest, StraightLineDrawsOneStrokeFromPressToRelease)
{
    switchTool(0);
    bar->straightLineAction->trigger();
    ASSERT_TRUE(bar->straightLineAction->isChecked());
    // While the line button is checked the bar, not the tool, handles the pointer on the canvas.
    ASSERT_TRUE(bar->ownsPointer());
    const int32_t entries = canvasEngine(*canvas).history->getUndoCount();
    // A click without a move draws nothing.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(20, 50));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(20, 50));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries);
    EXPECT_EQ(alphaAt(20, 50), 0u);
    // Releasing outside the canvas cancels the line.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(20, 50));
    QTest::mouseMove(canvas.get(), widgetPoint(100, 50));
    // The point (400, 300) lies outside the 220 x 120 canvas widget. Neither an undo entry nor a
    // pixel may remain of the cancelled line.
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries);
    EXPECT_EQ(alphaAt(60, 50), 0u);

    // Checked before the real line, so the single refresh expected later cannot stem from the
    // click or the cancelled drag.
    EXPECT_TRUE(window().refreshes.empty());

    // Press, drag through a detour and release: one line from the press to the release.
    window().follow(*canvas);
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(20, 50));
    QTest::mouseMove(canvas.get(), widgetPoint(100, 90));
    QTest::mouseMove(canvas.get(), widgetPoint(150, 50));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(180, 50));
    // Two moves and a release still make one undo entry, so a single undo takes the whole line
    // back.
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries + 1);
    // The line runs from x 20 to x 180 at y 50; the samples lie near both ends and in between.
    for (const int x : {30, 100, 170})
        EXPECT_NE(alphaAt(x, 50), 0u) << x;
    // Nothing where the pointer went on its way.
    EXPECT_EQ(alphaAt(100, 90), 0u);
    // This point lies halfway between the line at y 50 and the detour at y 90, so it shows that
    // nothing was dragged out towards the pointer.
    EXPECT_EQ(alphaAt(100, 70), 0u);
    // The layer list and the navigator are told of the line.
    EXPECT_EQ(window().refreshes, std::vector<uint32_t>{tolv::RefreshFlags(tolv::RefreshFlag::afterLayerMenu).bits()});
    // Unlike the reference point button, the line button stays checked, ready for the next line,
    // and the drag is back to idle.
    EXPECT_TRUE(bar->straightLineAction->isChecked());
    EXPECT_EQ(bar->dragState, ToolBarKeyboardlessSupport::DragState::idle);
}

TEST_F(KeyboardlessSupportTest, SetBasePlacesTheReferencePointOnceAndLetsCtrlGo)
{
    brush.kind = tolv::kBrushScript;
    brush.useBase = 1;
    switchTool(0);
    ASSERT_TRUE(bar->setBaseAction->isVisible());
    const int32_t entries = canvasEngine(*canvas).history->getUndoCount();
    deliverPostedKeys();
    window().keys.clear();
    bar->setBaseAction->trigger();
    // The view's script cursor follows the button: 1 while a point is being placed, 0 again once
    // it is set.
    EXPECT_EQ(canvasEngine(*canvas).view->scriptCursor, 1);
    deliverPostedKeys();
    EXPECT_EQ(window().keys, std::vector<QString>{"press 17 keyPressEmulate"});
    window().keys.clear();
    // The pointer hovers without a button.
    const QPointF hover = widgetPoint(60, 30);
    // Built by hand with no button in either argument, so that it is a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, hover, canvas->mapToGlobal(hover), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(canvas.get(), &move);
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // Exact equality holds because the canvas is shown at its own size: rounding to a widget pixel
    // loses nothing on the way back.
    EXPECT_DOUBLE_EQ(snap.scriptPointerX, 60.0);
    EXPECT_DOUBLE_EQ(snap.scriptPointerY, 30.0);
    // The press is at (70, 40), away from the hover at (60, 30), so the check shows that the
    // origin comes from the press and not from the last hover.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(70, 40));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(70, 40));
    EXPECT_DOUBLE_EQ(snap.scriptOriginX, 70.0);
    EXPECT_DOUBLE_EQ(snap.scriptOriginY, 40.0);
    EXPECT_EQ(snap.editing, 0);
    // One check places one point: the button is let go with its Ctrl, and nothing was painted.
    EXPECT_FALSE(bar->setBaseAction->isChecked());
    EXPECT_EQ(canvasEngine(*canvas).view->scriptCursor, 0);
    deliverPostedKeys();
    EXPECT_EQ(window().keys, std::vector<QString>{"release 17 keyReleaseEmulate"});
    // The press was used up by placing the point; had it reached the brush as well, the undo count
    // would have grown.
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), entries);
}

TEST_F(KeyboardlessSupportTest, SnapGuideChoosesTheSnapButtons)
{
    brush.kind = tolv::kBrushEdge;
    switchTool(0);
    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // A parallel guide being set: turning by steps shows, the line waits.
    snap.setMode(tolv::CMangaSnap::modeParallel);
    snap.editing = 1;
    // The tests change the guide directly, so the bar has to be told each time; its buttons keep
    // their old state until this call.
    bar->onSnapButtonUpdated();
    EXPECT_TRUE(bar->snapLockDegreeAction->isVisible());
    EXPECT_FALSE(bar->straightLineAction->isEnabled());
    EXPECT_FALSE(bar->keepEdgeAction->isEnabled());
    bar->snapLockDegreeAction->trigger();
    EXPECT_TRUE(tolv::isKeyDown(17));
    // Presses and moves keep it; the release lets it go.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_TRUE(bar->snapLockDegreeAction->isChecked());
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_FALSE(bar->snapLockDegreeAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(17));
    // Hidden once the guide is set, it is unchecked and never keeps its key.
    bar->snapLockDegreeAction->trigger();
    // The guide is finished while the button is still latched, with no pointer release to free it.
    // Hiding must therefore lift Ctrl, or the key would stay down with no button left to release
    // it.
    snap.editing = 0;
    bar->onSnapButtonUpdated();
    EXPECT_FALSE(bar->snapLockDegreeAction->isVisible());
    EXPECT_FALSE(bar->snapLockDegreeAction->isChecked());
    EXPECT_FALSE(tolv::isKeyDown(17));
    EXPECT_TRUE(bar->straightLineAction->isEnabled());

    // A curve guide draws lines once it has three points; placed points can be dragged.
    snap.setMode(tolv::CMangaSnap::modeCurve);
    // Two points are one short of what a curve needs, so the line waits, yet the placed points can
    // already be moved. Pushing a third one enables the line.
    snap.controlPoints = {{0, 0}, {10, 10}};
    bar->onSnapButtonUpdated();
    EXPECT_FALSE(bar->straightLineAction->isEnabled());
    EXPECT_TRUE(bar->snapPointMoveAction->isVisible());
    snap.controlPoints.push_back({20, 0});
    bar->onSnapButtonUpdated();
    EXPECT_TRUE(bar->straightLineAction->isEnabled());
    // Closing the curve ends the moving of its points, so that button is hidden.
    snap.closed = 1;
    bar->onSnapButtonUpdated();
    EXPECT_FALSE(bar->snapPointMoveAction->isVisible());
    // Snapping off: the edge button comes back.
    snap.setMode(tolv::CMangaSnap::modeOff);
    bar->onSnapButtonUpdated();
    EXPECT_TRUE(bar->keepEdgeAction->isEnabled());
}

// A lighter fixture: a canvas in a plain fake host, without the key bar and without touching the
// application context.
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
    // The closing test installs a box function that refers to its local list of requests. Putting
    // the default back keeps a later box from calling into a list that no longer exists.
    void TearDown() override { setCanvasBox({}); }

    // Declared before the canvas and so destroyed after it; the canvas was built with a pointer to
    // this host.
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(GradMapBarTest, CloseIsRefusedWithAWarningWhileTheBarShows)
{
    std::vector<TCanvasBoxRequest> boxes;
    // Stands in for the modal box: it records the request and answers Ok at once, so no dialog
    // blocks the test.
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
    // A fresh event, because the refused one keeps its cleared accepted flag.
    QCloseEvent accepted;
    QCoreApplication::sendEvent(canvas.get(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    // Still the one box from the refusal, so the second close asked nothing.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GradMapBarTest, PointerDoesNotReachTheToolWhileTheBarShows)
{
    host.gradMapBar = true;
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseMove(canvas.get(), QPoint(70, 45));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(80, 50));
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, QPoint(80, 50));
    EXPECT_FALSE(canvasEngine(*canvas).canUndo());
    // The last pointer position is still 0 although the press was at x 30: the engine's event
    // handling received none of the four events, not merely no stroke.
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 0.0);
}

TEST_F(GradMapBarTest, CancelPutsTheLayerBackAndClosesTheBar)
{
    QWidget holder;
    // The holder is the bar's parent and deletes it when it goes out of scope, so there is no
    // delete here.
    auto* bar = new WidgetGradMap({&host, &host, &host}, &holder);
    holder.show();
    tolv::TLayerAttributes& layer = canvasEngine(*canvas).document->getActiveLayer()->attributes;
    // Set before the bar is shown, since these are the values cancel has to bring back. The later
    // 2 and 127 stand for what the user changed while it was open.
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
    // Cancel also lets go of the canvas, so a hidden bar keeps no hold on a document that may be
    // closed.
    EXPECT_EQ(bar->canvas.data(), nullptr);
    EXPECT_EQ(host.gradMapListShown, std::vector<bool>{false});
    // Without a canvas the bar does not stay open.
    host.current = nullptr;
    // With no current canvas there is nothing to edit, so show must end with the bar hidden again.
    bar->show();
    EXPECT_FALSE(bar->isVisible());
}
