#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <cmath>
#include <utility>

#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/manga_tool.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/common/file_dialogs.h"
#include "ui/shell/held_key_filter.h"
#include "ui/shell/window_groups.h"
#include "ui/smalldialogs/size_dialogs.h"

namespace {

// A shortcut of the default table whose command shows a modal dialog: a dialog of its own, or a file
// dialog or message box, for which the test puts in a stand-in that is modal all the same.
struct TModalShortcut {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::ostream& operator<<(std::ostream& out, const TModalShortcut& shortcut)
{
    return out << shortcut.name;
}

// Stands in for a file dialog or a message box: a modal dialog the user cancels.
int runStandInDialog(QWidget* parent)
{
    QDialog standIn(parent);
    return standIn.exec();
}

// A painter at the main window with the program's own held-key filter; every step is a window-system
// event.
class HeldKeysJourneyTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        tolv::clearPhysicalKeys();
        filter.setMainWindow(window.get());
        qApp->installEventFilter(&filter);
        // The program's own size dialogs, as it installs them at start.
        installSizeDialogs();
        setSaveFileDialog([](QWidget* parent, const QString&, const QString&, const QString&) {
            runStandInDialog(parent);
            return QString();
        });
        setOpenFileDialog([](QWidget* parent, const QString&, const QString&, const QString&) {
            runStandInDialog(parent);
            return QString();
        });
        setCanvasBox([](const TCanvasBoxRequest& request) {
            runStandInDialog(request.parent);
            return request.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
        });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&filter);
        setSaveFileDialog({});
        setOpenFileDialog({});
        setCanvasResizeDialog({});
        setResolutionDialog({});
        tolv::clearPhysicalKeys();
        FreshMainWindowTest::TearDown();
    }

    QWindow* handle() { return window->windowHandle(); }
    WidgetChild& canvas() { return *window->currentChild(); }
    const tolv::CMangaLayer& activeLayer() { return *canvasEngine(canvas()).document->getActiveLayer(); }

    // The main window's point that shows the document point.
    QPoint at(double x, double y)
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(canvas()).view->canvasToScreen(x, y, vx, vy);
        const double r = canvasEngine(canvas()).view->screenImage.devicePixelRatio();
        return canvas().mapTo(window.get(), QPoint(int(std::lround(vx / r)), int(std::lround(vy / r))));
    }

    // The pointer goes to the window's point. The system cursor goes with it, as a real pointer's
    // does: the window's timers re-read the cursor while a button is down (the edge auto-scroll
    // pans the view when it lies at or beyond the canvas's edge), and window-system events alone
    // leave it wherever it was.
    void pointerTo(const QPoint& point)
    {
        QCursor::setPos(handle()->mapToGlobal(point));
        QTest::mouseMove(handle(), point);
    }

    // A left-button drag along a row of the document, in small steps, without a key held.
    void dragAlong(double y, double x0, double x1)
    {
        pointerTo(at(x0, y));
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(x0, y));
        constexpr int steps = 20;
        for (int i = 1; i <= steps; ++i)
            pointerTo(at(x0 + (x1 - x0) * i / steps, y));
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, at(x1, y));
    }

    // Presses the shortcut; the user lets go of its keys while its modal dialog shows and then
    // cancels the dialog. True when a modal dialog showed.
    bool pressShortcutAndCancel(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        bool modalShown = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            watcher.stop();
            modalShown = true;
            QTest::keyRelease(handle(), key, modifiers);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        watcher.start();
        QTest::keyPress(handle(), key, modifiers);
        watcher.stop();
        // A shortcut that opened nothing gets its releases as the keys go up.
        if (!modalShown)
            QTest::keyRelease(handle(), key, modifiers);
        // What the dialog's close posted is delivered before the pen comes down.
        QCoreApplication::sendPostedEvents();
        return modalShown;
    }

    HeldKeyFilter filter;
};

// The user presses a shortcut whose dialog comes up while the keys are still down; the dialog takes
// the keyboard, the releases never reach the main window (a window a modal dialog blocks gets no
// keys), the user cancels and drags the pen over the canvas.
class ModalShortcutJourneyTest : public HeldKeysJourneyTest, public ::testing::WithParamInterface<TModalShortcut> {};

TEST_P(ModalShortcutJourneyTest, ThePenPaintsAfterTheShortcutsDialogWasCancelled)
{
    const TModalShortcut& shortcut = GetParam();
    QTest::keyClick(handle(), Qt::Key_B);
    dragAlong(100, 100, 300);
    ASSERT_GT(activeLayer().image32.getPixel32(200, 100) >> 24, 0u) << "the pen paints before the shortcut";

    ASSERT_TRUE(pressShortcutAndCancel(shortcut.key, shortcut.modifiers));
    dragAlong(200, 100, 300);
    EXPECT_GT(activeLayer().image32.getPixel32(200, 200) >> 24, 0u);
    EXPECT_FALSE(tolv::isKeyDown(tolv::keyCodeShift));
    EXPECT_FALSE(tolv::isKeyDown(tolv::keyCodeControl));
    EXPECT_FALSE(tolv::isKeyDown(tolv::keyCodeAlt));
    EXPECT_TRUE(canvasEngine(canvas()).event->keyTable().isNoKeyHeld());
}

INSTANTIATE_TEST_SUITE_P(
    ModalShortcuts, ModalShortcutJourneyTest,
    ::testing::Values(TModalShortcut{"SaveAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
                      TModalShortcut{"Save", Qt::Key_S, Qt::ControlModifier},
                      TModalShortcut{"Open", Qt::Key_O, Qt::ControlModifier},
                      TModalShortcut{"New", Qt::Key_N, Qt::ControlModifier},
                      TModalShortcut{"Print", Qt::Key_P, Qt::ControlModifier},
                      TModalShortcut{"Environment", Qt::Key_K, Qt::ControlModifier},
                      TModalShortcut{"NewProject", Qt::Key_N, Qt::ControlModifier | Qt::AltModifier},
                      TModalShortcut{"OpenCloud", Qt::Key_O, Qt::ControlModifier | Qt::AltModifier},
                      TModalShortcut{"SaveAsCloud", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier},
                      TModalShortcut{"Resolution", Qt::Key_I, Qt::ControlModifier | Qt::AltModifier},
                      TModalShortcut{"CanvasSize", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier},
                      TModalShortcut{"Levels", Qt::Key_L, Qt::ControlModifier},
                      TModalShortcut{"HueSaturation", Qt::Key_U, Qt::ControlModifier}),
    [](const ::testing::TestParamInfo<TModalShortcut>& info) { return std::string(info.param.name); });

// Shift goes down over the canvas and comes up where the program never hears it (another
// application's window): the next pointer event says it is up, and the pen paints; Shift held on the
// keyboard bar stays held all the same.
TEST_F(HeldKeysJourneyTest, AModifierReleasedElsewhereIsUpAtTheNextPointerEvent)
{
    QTest::keyClick(handle(), Qt::Key_B);
    QTest::keyPress(handle(), Qt::Key_Shift);
    ASSERT_TRUE(tolv::isKeyDown(tolv::keyCodeShift));
    ASSERT_NE(canvasEngine(canvas()).event->keyTable().heldKeys(0)[tolv::keyCodeShift], 0);
    dragAlong(100, 100, 300);
    EXPECT_GT(activeLayer().image32.getPixel32(200, 100) >> 24, 0u);
    EXPECT_FALSE(tolv::isKeyDown(tolv::keyCodeShift));
    EXPECT_EQ(canvasEngine(canvas()).event->keyTable().heldKeys(0)[tolv::keyCodeShift], 0);

    tolv::setVirtualKeyDown(tolv::keyCodeShift);
    canvasEngine(canvas()).event->keyDown(nullptr, uint32_t(tolv::keyCodeShift));
    QTest::mouseMove(handle(), at(150, 150));
    EXPECT_TRUE(tolv::isKeyDown(tolv::keyCodeShift));
    EXPECT_NE(canvasEngine(canvas()).event->keyTable().heldKeys(0)[tolv::keyCodeShift], 0);
    tolv::clearVirtualKeys();
}

// The painter drags to the canvas's top-left corner and holds the pointer there: the window's
// auto-scroll tick leaves the view of a freehand stroke where it is, and pans it for a selection
// rectangle being dragged.
TEST_F(HeldKeysJourneyTest, TheEdgeAutoScrollPansForASelectionDragButNotUnderTheBrush)
{
    const auto panAfterATickAtTheCorner = [this] {
        pointerTo(at(100, 100));
        QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, at(100, 100));
        const QPoint corner = canvas().mapTo(window.get(), QPoint(1, 1));
        pointerTo(corner);
        QTimerEvent tick(window->groups().ticks.timerId(WindowTick::autoScroll));
        QCoreApplication::sendEvent(window.get(), &tick);
        const tolv::CMangaViewTransform& t = canvasEngine(canvas()).view->transform;
        const std::pair<double, double> pan(t.panX, t.panY);
        QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, corner);
        return pan;
    };
    const tolv::CMangaViewTransform& t = canvasEngine(canvas()).view->transform;
    const std::pair<double, double> before(t.panX, t.panY);
    QTest::keyClick(handle(), Qt::Key_B);
    ASSERT_TRUE(tolv::CMangaEngine::instance().tool()->isBrushTool());
    EXPECT_EQ(panAfterATickAtTheCorner(), before);

    tolv::CMangaEngine::instance().tool()->setSelectRectTool();
    EXPECT_NE(panAfterATickAtTheCorner(), before);
}

} // namespace
