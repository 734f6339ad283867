/*
 * Drives a shown main window through three areas: timelapse recording, the gradation map bar with
 * its canvas, and the timelapse gallery. Each test starts after the start-up tick has run,
 * triggers the window's own actions or handlers, then reads the outcome from the canvas's
 * document, the settings, the status text or the docks. Dialogs go through the dialogRunner hook,
 * which answers in place of a user, so a test must set it before a command that opens one.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>

#include <memory>

#include "engine/colour/gradient.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/features/timelapse/dialog_timelapse_list.h"
#include "ui/gradation/widget_grad_edit.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

class MainWindowTimelapseTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the lines below already use the window. The
        // opener hook is set before the tick, so a document opened from there on is reported as a
        // success without reading a file.
        FreshMainWindowTest::SetUp();
        window->hooks().documentOpener = [](const QString&, bool, bool) { return true; };
        window->show();
        window->startupTick();
    }
    // Looked up by name on each call and returned unchecked; the tests dereference it directly.
    QAction* enabledAction() const { return window->ui->action(QStringLiteral("action_TimelapseEnabled")); }
};

TEST_F(MainWindowTimelapseTest, TheActionRecordsTheCurrentCanvasAndTheNextCanvasFollows)
{
    WidgetChild* first = window->currentChild();
    ASSERT_NE(first, nullptr);
    // The first trigger below is a toggle, so the test depends on recording being off at the
    // start.
    EXPECT_FALSE(canvasEngine(*first).document->isTimelapseRecording());
    EXPECT_FALSE(window->groups().ticks.statusText().startsWith(QStringLiteral("Timelapse recording")));

    enabledAction()->trigger();
    EXPECT_TRUE(canvasEngine(*first).document->isTimelapseRecording());
    EXPECT_TRUE(window->settings().value(QStringLiteral("timelapse/lastEnabled")).toBool());
    // Only the beginning of the text is compared, up to the canvas size; whatever follows it may
    // vary.
    EXPECT_TRUE(
        window->groups().ticks.statusText().startsWith(QStringLiteral("Timelapse recording   1600 * 1200 pixel   ")))
        << window->groups().ticks.statusText().toStdString();

    // A new canvas starts with the last choice, and the action shows it.
    window->hooks().dialogRunner = [](QDialog&) { return true; };
    // The hook accepts the dialog without touching it, so the new canvas takes the values the
    // dialog opened with.
    window->onFileNew();
    WidgetChild* second = window->currentChild();
    ASSERT_NE(second, first);
    EXPECT_TRUE(canvasEngine(*second).document->isTimelapseRecording());
    EXPECT_TRUE(enabledAction()->isChecked());

    // Recording belongs to each document while the setting is shared: switching the second canvas
    // off leaves the first recording, but the stored last choice becomes false.
    enabledAction()->trigger();
    EXPECT_FALSE(canvasEngine(*second).document->isTimelapseRecording());
    EXPECT_TRUE(canvasEngine(*first).document->isTimelapseRecording());
    EXPECT_FALSE(window->settings().value(QStringLiteral("timelapse/lastEnabled")).toBool());
    window->onTimelapseMenu();
    EXPECT_FALSE(enabledAction()->isChecked());
}

TEST_F(MainWindowTimelapseTest, StartUpTickStartsTheKeyboardBarAndTheGradationBarHoldsTheCanvas)
{
    ASSERT_NE(window->findChild<ToolBarKeyboardlessSupport*>(), nullptr);
    EXPECT_EQ(window->findChild<ToolBarKeyboardlessSupport*>()->objectName(), QStringLiteral("KeyboardlessSupportBar"));
    // QObject::startTimer returns 0 when it fails, so a non-zero id stands for a started timer.
    EXPECT_NE(window->findChild<ToolBarKeyboardlessSupport*>()->timerId, 0);
    EXPECT_EQ(window->canvasHost().surroundings().keyboardlessBar, window->findChild<ToolBarKeyboardlessSupport*>());
    // A tool switch through the window's command shows that tool's buttons.
    window->setTool(3);
    EXPECT_TRUE(window->findChild<ToolBarKeyboardlessSupport*>()->vhParaMoveAction->isVisible());
    EXPECT_FALSE(window->findChild<ToolBarKeyboardlessSupport*>()->addSelectAction->isVisible());
    window->setTool(7);
    // Both directions are checked, since a switch must hide the former tool's buttons as well as
    // show the new ones.
    EXPECT_TRUE(window->findChild<ToolBarKeyboardlessSupport*>()->addSelectAction->isVisible());
    EXPECT_FALSE(window->findChild<ToolBarKeyboardlessSupport*>()->vhParaMoveAction->isVisible());

    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(window->isGradMapBarVisible());
    window->canvasArea()->gradMap->show();
    EXPECT_TRUE(window->isGradMapBarVisible());
    EXPECT_EQ(window->canvasArea()->gradMap->canvas.data(), child);
    // The canvas may not close under the bar; cancelling lets it go.
    EXPECT_FALSE(child->close());
    window->canvasArea()->gradMap->onButtonCancelClicked();
    EXPECT_FALSE(window->isGradMapBarVisible());

    // The menu command shows the bar with the preset list, whose first preset the bar takes.
    window->findChild<QAction*>(QStringLiteral("action_FilterGradMap"))->trigger();
    EXPECT_TRUE(window->isGradMapBarVisible());
    ASSERT_NE(dockOf(*window, "DockGradMapList"), nullptr);
    EXPECT_FALSE(dockOf(*window, "DockGradMapList")->isHidden());
    EXPECT_EQ(window->canvasArea()->gradMap->gradEdit->gradient()->name(), u"Preset 1");
    // Half opacity through the bar, then the tick sees another canvas: the layer gets its opacity
    // back and the bar and the list close.
    WidgetSpinSlider* opacity = window->canvasArea()->gradMap->opacitySlider;
    // The signal is also emitted by hand, so the bar's handler gets 50 whether or not setValue
    // emits it. Half of 255 is 127.5, cut to 127.
    opacity->setValue(50);
    emit opacity->valueChanged(50);
    EXPECT_EQ(canvasEngine(*child).document->getActiveLayer()->attributes.alpha, 127);
    // Forgetting the synced canvas makes the next sync treat the current one as new, so no second
    // canvas is needed.
    window->groups().ticks.forgetSyncedCanvas();
    window->groups().ticks.syncCanvasState();
    EXPECT_EQ(canvasEngine(*child).document->getActiveLayer()->attributes.alpha, 255);
    EXPECT_FALSE(window->isGradMapBarVisible());
    EXPECT_TRUE(dockOf(*window, "DockGradMapList")->isHidden());
}

// The list command shows the gallery modally over the window, with a tile for the recorded timelapse.
TEST_F(MainWindowTimelapseTest, TheListCommandShowsTheGallery)
{
    // The path is joined without a separator, so dataFolder() has to end in a slash. Folder and
    // frame must exist before the action runs, as the gallery's rows are counted while it opens.
    const QString folder = window->dataFolder() + QStringLiteral("timelapse/0123456789abcdef0123456789abcdef/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage frame(8, 8, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    ASSERT_TRUE(frame.save(folder + QStringLiteral("20261215183015123.png")));
    // Starting at -1 keeps a hook that never ran, or ran for another dialog, apart from an empty
    // gallery with 0 rows.
    int tiles = -1;
    QWidget* parent = nullptr;
    window->hooks().dialogRunner = [&](QDialog& dialog) {
        auto* gallery = qobject_cast<DialogTimelapseList*>(&dialog);
        tiles = gallery ? gallery->model()->rowCount() : -1;
        // Read inside the hook, because the dialog need not outlive the call.
        parent = dialog.parentWidget();
        return false;
    };
    window->ui->action(QStringLiteral("action_TimelapseList"))->trigger();
    EXPECT_EQ(tiles, 1);
    EXPECT_EQ(parent, window.get());
}
