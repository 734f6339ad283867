#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include "engine/document/manga_document.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"

class MainWindowTimelapseTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->documentOpener = [](const QString&, bool, bool) { return true; };
        window->show();
        window->startupTick();
    }
    QAction* enabledAction() const { return window->ui->action(QStringLiteral("action_TimelapseEnabled")); }
};

TEST_F(MainWindowTimelapseTest, TheActionRecordsTheCurrentCanvasAndTheNextCanvasFollows)
{
    WidgetChild* first = window->currentChild();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->canvas.document->isTimelapseRecording());
    EXPECT_FALSE(window->statusText.startsWith(QStringLiteral("Timelapse recording")));

    enabledAction()->trigger();
    EXPECT_TRUE(first->canvas.document->isTimelapseRecording());
    EXPECT_TRUE(window->settings().value(QStringLiteral("timelapse/lastEnabled")).toBool());
    EXPECT_TRUE(window->statusText.startsWith(QStringLiteral("Timelapse recording   1600 * 1200 pixel   ")))
        << window->statusText.toStdString();

    // A new canvas starts with the last choice, and the action shows it.
    window->dialogRunner = [](QDialog&) { return true; };
    window->onFileNew();
    WidgetChild* second = window->currentChild();
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->canvas.document->isTimelapseRecording());
    EXPECT_TRUE(enabledAction()->isChecked());

    enabledAction()->trigger();
    EXPECT_FALSE(second->canvas.document->isTimelapseRecording());
    EXPECT_TRUE(first->canvas.document->isTimelapseRecording());
    EXPECT_FALSE(window->settings().value(QStringLiteral("timelapse/lastEnabled")).toBool());
    window->onTimelapseMenu();
    EXPECT_FALSE(enabledAction()->isChecked());
}

TEST_F(MainWindowTimelapseTest, StartUpTickStartsTheKeyboardBarAndTheGradationBarHoldsTheCanvas)
{
    ASSERT_NE(window->keyboardSupportBar, nullptr);
    EXPECT_EQ(window->keyboardSupportBar->objectName(), QStringLiteral("KeyboardlessSupportBar"));
    EXPECT_NE(window->keyboardSupportBar->timerId, 0);
    EXPECT_EQ(window->keyboardlessSupport(), window->keyboardSupportBar);
    // A tool switch through the window's command shows that tool's buttons.
    window->setTool(3);
    EXPECT_TRUE(window->keyboardSupportBar->vhParaMoveAction->isVisible());
    EXPECT_FALSE(window->keyboardSupportBar->addSelectAction->isVisible());
    window->setTool(7);
    EXPECT_TRUE(window->keyboardSupportBar->addSelectAction->isVisible());
    EXPECT_FALSE(window->keyboardSupportBar->vhParaMoveAction->isVisible());

    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(window->isGradMapBarVisible());
    window->central->gradMap->show();
    EXPECT_TRUE(window->isGradMapBarVisible());
    EXPECT_EQ(window->central->gradMap->canvas.data(), child);
    // The canvas may not close under the bar; cancelling lets it go.
    EXPECT_FALSE(child->close());
    window->central->gradMap->onButtonCancelClicked();
    EXPECT_FALSE(window->isGradMapBarVisible());
}
