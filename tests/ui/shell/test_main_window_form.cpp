/*
 * Sets up the generated form on a bare QMainWindow and checks what can be reached by object name:
 * totals, the order of menu entries, and the text and flags of chosen actions. Lookups by string
 * and by ActionId have to end at the same QAction. The expected totals and lists are literals, so
 * an entry added to, removed from or moved within the form has to be changed here too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/shell/main_window_ui.h"

namespace {

// Flattens one level of a menu into a list that compares in order. A separator becomes "-", an
// entry that opens a submenu gives that submenu's object name, and other entries give their own;
// submenus are not descended into.
QStringList formMenuEntries(const QMenu* menu)
{
    QStringList names;
    for (const QAction* a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
    return names;
}

} // namespace

TEST(MainWindowForm, ActionsAndMenusByName)
{
    uiTestApplication();
    QMainWindow window;
    MainWindowUi ui;
    ui.setupUi(&window);
    EXPECT_EQ(window.objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(ui.allActions().size(), 275u);
    EXPECT_EQ(ui.menuCount(), 23);
    int checkable = 0;
    for (const QAction* a : ui.allActions()) {
        // The bool adds as 0 or 1, so the sum ends as the number of checkable actions.
        checkable += a->isCheckable();
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        // Hidden actions are disabled with their entry.
        EXPECT_EQ(a->isEnabled(), a->isVisible()) << a->objectName().toStdString();
    }
    EXPECT_EQ(checkable, 82);

    QStringList top;
    // Relies on the menu bar holding only entries that open a menu, since menu() is null for a
    // plain action.
    for (const QAction* a : ui.menuBar->actions())
        top << a->menu()->objectName();
    EXPECT_EQ(top,
              (QStringList{"menu_File", "menu_Edit", "menu_Layer", "menu_Filter", "menu_Select", "menu_Snap",
                           "menu_Color", "menu_View", "menu_Tool", "menu_Window", "menu_Timelapse", "menu_Help"}));
    EXPECT_EQ(formMenuEntries(ui.menu(QStringLiteral("menu_Edit"))),
              (QStringList{"action_EditUndo", "action_EditRedo", "-", "action_EditCut", "action_EditCopy",
                           "action_EditPaste", "-", "action_EditTrimming", "-", "action_EditRotateLeft",
                           "action_EditRotateRight", "action_EditMirror", "-", "action_EditResolution",
                           "action_EditResize", "-", "action_HelpOtherBrushWiden", "action_HelpOtherBrushShrink"}));
    EXPECT_EQ(formMenuEntries(ui.menu(QStringLiteral("menu_Timelapse"))),
              (QStringList{"action_TimelapseList", "action_TimelapseEnabled", "action_TimelapseMovies"}));

    struct Case {
        const char* name;
        const char* text;
        bool checkable;
        bool visible;
    };
    const Case cases[] = {
        {"action_FileNew", "&New...", false, true},
        {"action_TimelapseEnabled", "timelapse  enabled", true, true},
        {"action_TimelapseMovies", "movies", false, false},
        {"action_FilterColorBalance", "&Color Balance...", false, false},
        {"action_ColorBar_Triangle", "Color Bar Triangle", true, false},
        {"action_ViewFlip", "&Flip", true, true},
        {"action_toolDivide", "Panel Divide", true, true},
        {"action_ColorForeBG", "Fore/BG", true, true},
        {"action_CloudSendToPublisher", "Send to publisher", false, true},
        {"action_HelpBS", "Brush Script Editor...", true, true},
    };
    for (const Case& c : cases) {
        const QAction* a = ui.action(QString::fromLatin1(c.name));
        // Stops the test at a missing name, because the checks below dereference the action.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(a->isCheckable(), c.checkable) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
    }
    // Qt's default role lets macOS move an entry to the application menu by its text; NoRole keeps
    // it where the form put it.
    EXPECT_EQ(ui.action(QStringLiteral("action_EditCopy"))->menuRole(), QAction::NoRole);
    // The visibility of a menu's entry is held by its menuAction(); the QMenu widget itself is
    // hidden until it pops up.
    EXPECT_FALSE(ui.menu(QStringLiteral("menu_HelpLanguage"))->menuAction()->isVisible());
    EXPECT_EQ(ui.menu(QStringLiteral("menu_FileRecent"))->actions().size(), 8);
    // An action no menu holds belongs to the form all the same.
    EXPECT_TRUE(ui.action(QStringLiteral("action_Navi"))->associatedObjects().size() <= 1);
    EXPECT_EQ(ui.action(QStringLiteral("no_such_action")), nullptr);

    // The panels reach actions by typed id through the object name: each id names its own action.
    for (const ActionId id :
         {ActionId::FileNew, ActionId::LayerAdd32, ActionId::ViewZoomIn, ActionId::ColorTrans, ActionId::HelpBS}) {
        const QAction* byName = ui.action(QString::fromLatin1(actionObjectName(id)));
        ASSERT_NE(byName, nullptr) << actionObjectName(id);
        EXPECT_EQ(byName, ui.action(id)) << actionObjectName(id);
    }
}
