/*
 * Runs Window, Help and Timelapse menu entries on a shown main window with an open canvas and
 * checks the panels, brush list, script editor and web pages they act on. Folders, message boxes
 * and web addresses go through replaceable handlers, so a test records what would have been opened
 * and picks the reply. The address opener and the interface language are shared beyond one window,
 * so a test that changes them also sets the old values again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QUrl>

#include <vector>

#include "app/app_context.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/code_editor.h"
#include "ui/brush/dialog_bs.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/panels/widget_brush.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class WindowHelpCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    QAction* action(const char* name) { return window->ui->action(QString::fromLatin1(name)); }
    // The menu name only decides whose aboutToShow is emitted; the action is looked up in the
    // window by its own name, so the two need not belong together.
    void choose(const char* menu, const char* name)
    {
        emit window->ui->menu(QString::fromLatin1(menu))->aboutToShow();
        action(name)->trigger();
    }
};

TEST_F(WindowHelpCommandsTest, ShowHideTwiceBringsBackFloatingDocksAndKeepsHiddenOnesHidden)
{
    MainWindow& w = *window;
    // One dock floats, one is hidden and one is left as it was, so bringing the panels back has to
    // restore three different states and not simply show everything.
    dockOf(w, "DockLayer")->setFloating(true);
    dockOf(w, "DockColor")->hide();
    // isHidden reports the dock's own hide state, while isVisible would also be false under a
    // hidden parent.
    ASSERT_FALSE(dockOf(w, "DockNavi")->isHidden());
    // Not under a stroke.
    canvasEngine(*w.currentChild()).event->strokeHandler().strokeActive = 1;
    choose("menu_Window", "action_WindowShowHide");
    canvasEngine(*w.currentChild()).event->strokeHandler().strokeActive = 0;
    EXPECT_FALSE(w.groups().docks.allPanelsHidden());
    EXPECT_FALSE(dockOf(w, "DockNavi")->isHidden());

    choose("menu_Window", "action_WindowShowHide");
    EXPECT_TRUE(w.groups().docks.allPanelsHidden());
    EXPECT_TRUE(dockOf(w, "DockNavi")->isHidden());
    EXPECT_TRUE(dockOf(w, "DockLayer")->isHidden());
    // choose refreshed the menu before the panels went away, so it is refreshed again to see the
    // entries in the hidden state.
    w.onWindowMenu();
    EXPECT_FALSE(action("action_WindowKeyboardSupport")->isEnabled());
    EXPECT_FALSE(action("action_WindowNavigator")->isEnabled());

    choose("menu_Window", "action_WindowShowHide");
    EXPECT_FALSE(w.groups().docks.allPanelsHidden());
    EXPECT_FALSE(dockOf(w, "DockNavi")->isHidden());
    EXPECT_FALSE(dockOf(w, "DockLayer")->isHidden());
    EXPECT_TRUE(dockOf(w, "DockLayer")->isFloating());
    EXPECT_TRUE(dockOf(w, "DockColor")->isHidden());

    // The keyboard-substitute bar's entry follows the bar.
    choose("menu_Window", "action_WindowKeyboardSupport");
    w.onWindowMenu();
    // Compared with the bar's real visibility and not with a fixed value, because the test does
    // not set whether the bar was showing before the toggle.
    EXPECT_EQ(action("action_WindowKeyboardSupport")->isChecked(),
              w.findChild<ToolBarKeyboardlessSupport*>()->isVisible());
}

TEST_F(WindowHelpCommandsTest, HelpOpensTheDataFolderAndRestoresTheBrushesAfterAsking)
{
    std::vector<QUrl> opened;
    window->hooks().folderOpener = [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    choose("menu_Help", "action_HelpConfig");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), window->dataFolder());

    WidgetBrushList& brushes = *panelOf<WidgetBrush>(*window, "DockBrush")->list;
    // Emptied first, so that brushes found later can only come from the restore: Cancel must leave
    // the list empty and Ok must fill it.
    brushes.brushes.clear();
    std::vector<QString> asked;
    setCanvasBox([&asked](const TCanvasBoxRequest& request) {
        asked.push_back(request.text);
        return QMessageBox::Cancel;
    });
    choose("menu_Help", "action_HelpRestoreBrushEL");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("Are you sure you want to initialize the brush?"));
    EXPECT_TRUE(brushes.brushes.empty());
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Ok; });
    choose("menu_Help", "action_HelpRestoreBrushEL");
    EXPECT_FALSE(brushes.brushes.empty());

    std::vector<QUrl> pages;
    const TExternalUrlOpener kept = setExternalUrlOpener([&pages](const QUrl& url) {
        pages.push_back(url);
        return true;
    });
    choose("menu_Timelapse", "action_TimelapseMovies");
    // Put back before the ASSERT below, because a failed one returns at once and would leave an
    // opener holding a reference to the local list.
    setExternalUrlOpener(kept);
    ASSERT_EQ(pages.size(), 1u);
    // Only the ending is checked, since the part before it depends on the interface language.
    EXPECT_TRUE(pages[0].toString().endsWith(QStringLiteral("/timelapse/")));
}

TEST_F(WindowHelpCommandsTest, BrushScriptEditorTogglesStaysOnTopAndSavesAtClose)
{
    ASSERT_EQ(brushScriptEditor(), nullptr);
    choose("menu_Help", "action_HelpBS");
    DialogBS* editor = brushScriptEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Without a parent the editor is a window of its own, so closing the main window does not take
    // it along by ownership; that has to be done explicitly, as the last part checks.
    EXPECT_EQ(editor->parentWidget(), nullptr);
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(action("action_HelpBS")->isChecked());
    // The first show ran the default script into the temporary file.
    EXPECT_TRUE(QFile::exists(DialogBS::tempFilePath()));

    choose("menu_Help", "action_HelpBS");
    // Toggling hides and shows one editor object, so the pointer taken above stays valid for the
    // rest of the test.
    EXPECT_EQ(brushScriptEditor(), editor);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(action("action_HelpBS")->isChecked());

    // Closing the main window closes a visible editor, which writes its text.
    choose("menu_Help", "action_HelpBS");
    // The text is set but not run, so it can reach the file only through the close that follows.
    editor->editor()->setPlainText(QStringLiteral("-- at close\n"));
    window->close();
    // The pointer is used after the main window has closed, so closing must hide the editor and
    // not delete it on the spot.
    EXPECT_FALSE(editor->isVisible());
    QFile temp(DialogBS::tempFilePath());
    ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the bytes are compared untranslated and the
    // line end must be a single newline.
    EXPECT_EQ(temp.readAll(), QByteArray("-- at close\n"));
}

// The five web pages: the product site's address, the interface language's part and the page; Japanese
// pages have no language part and languages the site does not carry get the English pages.
TEST_F(WindowHelpCommandsTest, WebPagesOpenInTheInterfaceLanguage)
{
    std::vector<QUrl> pages;
    const TExternalUrlOpener kept = setExternalUrlOpener([&pages](const QUrl& url) {
        pages.push_back(url);
        return true;
    });
    const LanguageKind keptLanguage = AppContext::instance().language();
    // Language 1 has no language segment, while 0, 7 and 8 come out as en. The rest carry their
    // own code, such as ko for 4 and zh_TW for 3. The place of the pc segment varies too: the
    // contact address lacks it and the tutorial address has it last.
    const struct {
        LanguageKind language;
        const char* action;
        const char* url;
    } rows[] = {
        {4, "action_HelpOpenFAQPage", "https://www.kestrova.invalid/ko/pc/faq/"},
        {1, "action_HelpOpenFAQPage", "https://www.kestrova.invalid/pc/faq/"},
        {7, "action_HelpOpenFAQPage", "https://www.kestrova.invalid/en/pc/faq/"},
        {3, "action_HelpOpenContactPage", "https://www.kestrova.invalid/zh_TW/feedback/"},
        {0, "action_HelpOpenHowtoPage", "https://www.kestrova.invalid/en/pc/use/"},
        {8, "action_HelpOpenSupportSite", "https://www.kestrova.invalid/en/"},
        {9, "action_HelpOpenTutorialPage", "https://www.kestrova.invalid/ru/tutorial/pc/"},
    };
    for (const auto& row : rows) {
        AppContext::instance().applyLanguage(row.language);
        // Cleared on each pass, so that exactly one page is expected and pages[0] belongs to this
        // row.
        pages.clear();
        choose("menu_Window", row.action);
        ASSERT_EQ(pages.size(), 1u) << row.action;
        EXPECT_EQ(pages[0].toString(), QLatin1String(row.url)) << row.language;
    }
    AppContext::instance().applyLanguage(keptLanguage);
    setExternalUrlOpener(kept);

    // The function takes a plain int, so values beyond both ends can be tried: -1 and 17 give en,
    // like 10 and 16. The empty string for 1 is a result of its own and not the fallback.
    const struct {
        int language;
        const char* code;
    } codes[] = {{0, "en"}, {1, ""},   {2, "zh_CN"}, {3, "zh_TW"}, {4, "ko"},  {5, "pt"},  {6, "es"},
                 {7, "en"}, {8, "en"}, {9, "ru"},    {10, "en"},   {16, "en"}, {-1, "en"}, {17, "en"}};
    for (const auto& row : codes)
        EXPECT_EQ(webLinkLanguageCode(row.language), QLatin1String(row.code)) << row.language;
}

} // namespace
