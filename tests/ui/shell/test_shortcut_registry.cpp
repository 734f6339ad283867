/*
 * Builds real main windows over an emptied data folder and checks how menu actions, registry
 * entries, the process-wide shortcut table and the translated texts fit together. An entry's
 * keyName matches the id of a table row, and through that match an action gets its key. Ini files
 * have to be written before makeWindow, because the cases read bindings and texts as soon as the
 * window is built. Cases that need a canvas also show the window and run startupTick. AppContext
 * is shared by the whole process, so settings made in one case can reach the next unless they are
 * put back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "app/app_context.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/shortcut_commands.h"
#include "ui/settings/dialog_env.h"
#include "ui/settings/dialog_shortcut.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// Leaves the building of the window to each case, so that a case can first put its own ini files
// into the empty folder.
class ShortcutRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this comes before anything else.
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        // Ini files left by an earlier or aborted run would change the bindings and texts a window
        // starts with. The removal takes the folder itself too, so it is made again for the cases
        // that write into it.
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        // Questions are answered with No in code, so a case can't hang on a modal box nobody
        // clicks.
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
    }
    void TearDown() override
    {
        // The window goes first, while the canned answer and the folder are still there: a
        // question asked on closing still gets its No, and a file written on closing is removed
        // with the folder.
        window.reset();
        setCanvasBox({});
        QDir(data).removeRecursively();
        // A case that runs in another language ends in English whatever its outcome: the language is the
        // process's, and the cases after it read English texts.
        AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    }
    // May be called more than once in a case. The new window is built before the old one is
    // destroyed, so two exist for a moment, and references taken from an earlier call dangle
    // afterwards.
    MainWindow& makeWindow()
    {
        window = std::make_unique<MainWindow>();
        return *window;
    }
    // Looks an action up by its object name in the form. The window pointer is null until
    // makeWindow has run, so calling this earlier would crash.
    QAction* action(const char* name) const { return window->ui->action(QString::fromLatin1(name)); }

    QString data;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ShortcutRegistryTest, RegistersEveryActionOnceWithItsCatalogTexts)
{
    MainWindow& w = makeWindow();
    // A newly registered action changes both counts here, and the 168 below as well if it has a
    // key name.
    EXPECT_EQ(w.groups().shortcuts.registry().size(), 218u);
    EXPECT_EQ(w.groups().shortcuts.registrationOrder().size(), 218u);
    // A key name ties one action to one table row, so none may occur twice: insert reports false
    // for a repeat. Entries without a key name are skipped, as 218 - 168 = 50 of them would
    // otherwise clash on the empty name.
    std::set<QString> keys;
    int withKey = 0;
    for (const auto& [registered, entry] : w.groups().shortcuts.registry()) {
        if (entry.keyName.isEmpty())
            continue;
        ++withKey;
        EXPECT_TRUE(keys.insert(entry.keyName).second) << entry.keyName.toStdString();
    }
    EXPECT_EQ(withKey, 168);

    // Expected texts are compared character by character, so the leading space of the Edit section
    // counts. An empty section or keyName is an expected value as well, not a field left out of
    // the check.
    struct TCase {
        const char* action;
        const char* text;
        const char* section;
        const char* keyName;
    };
    const TCase cases[] = {
        {"action_FileNew", "New(&N)...", "File(&F)", "FileNew"},
        {"action_EditTrimming", "Crop(&M)", " Edit(&E)", "EditTrim"},
        {"action_LayerProtectAlpha", "Alpha Lock", "Layer(&L)", "LayerPropProtect"},
        {"action_FilterScript", "Script...", "", ""},
        {"action_HelpConfig", "Open Config Folder(&C)...", "", ""},
        {"action_HelpOtherBrushWiden", "Increase Brush Size", "Others", "OtherBrushWiden"},
        {"action_CloudNetworkDialog", "Kestrova Cloud Service...", "Cl&oud", ""},
        {"action_toolDivide", "Panel Divide", "Tool(&T)", "ToolDivide"},
    };
    for (const TCase& c : cases) {
        QAction* a = action(c.action);
        // Stops the case before at(), which throws for an action that is not in the map.
        ASSERT_TRUE(w.groups().shortcuts.registry().contains(a)) << c.action;
        const ShortcutCommands::TEntry& entry = w.groups().shortcuts.registry().at(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.action;
        EXPECT_EQ(entry.itemText, QString::fromUtf8(c.text)) << c.action;
        EXPECT_EQ(entry.sectionText, QString::fromUtf8(c.section)) << c.action;
        EXPECT_EQ(entry.keyName, QString::fromUtf8(c.keyName)) << c.action;
    }
    EXPECT_EQ(w.ui->menu(QStringLiteral("menu_Filter"))->title(), QStringLiteral("Filter(&R)"));
    EXPECT_EQ(w.ui->menu(QStringLiteral("menu_Timelapse"))->title(), QStringLiteral("Timelapse"));
    // English has no texts for the triangle forms: the form's texts stay.
    EXPECT_FALSE(action("action_ColorWheel_Triangle")->text().isEmpty());
    EXPECT_FALSE(action("action_ColorBar_Triangle")->isVisible());
    EXPECT_FALSE(action("action_TimelapseMovies")->isVisible());

    // A second registration changes the text, not the entry.
    w.registerAction(action("action_FileNew"), QStringLiteral("Other"), QStringLiteral("S"), QStringLiteral("K"));
    EXPECT_EQ(action("action_FileNew")->text(), QStringLiteral("Other"));
    EXPECT_EQ(w.groups().shortcuts.registry().at(action("action_FileNew")).keyName, QStringLiteral("FileNew"));
}

TEST_F(ShortcutRegistryTest, ActionsTakeTheirBindingsAndShowHideAlwaysTab)
{
    {
        // The name is simply appended, so data has to end in a slash. QSettings writes its values
        // at the latest when it is destroyed, so the block has to close before the window is built
        // and reads the file.
        QSettings file(data + QStringLiteral("Shortcut.ini"), QSettings::IniFormat);
        file.setValue(QStringLiteral("0/id"), QStringLiteral("FileNew"));
        file.setValue(QStringLiteral("0/key"), QStringLiteral("F5"));
        file.setValue(QStringLiteral("1/id"), QStringLiteral("SelectAll"));
        file.setValue(QStringLiteral("1/key"), QStringLiteral("W"));
        file.setValue(QStringLiteral("1/ctrl"), true);
    }
    MainWindow& w = makeWindow();
    EXPECT_EQ(action("action_FileNew")->shortcut(), QKeySequence(Qt::Key_F5));
    // The file names only two ids: every other default is gone, the reserved Ctrl+W dropped.
    EXPECT_TRUE(action("action_FileOpen")->shortcut().isEmpty());
    EXPECT_TRUE(action("action_SelectAll")->shortcut().isEmpty());
    // The file does not mention this command and the other defaults are gone, so Tab is bound
    // without the file's help.
    EXPECT_EQ(action("action_WindowShowHide")->shortcut(), QKeySequence(Qt::Key_Tab));
    // On macOS Qt uses these roles to move the two items into the application menu.
    EXPECT_EQ(action("action_HelpQt")->menuRole(), QAction::AboutQtRole);
    EXPECT_EQ(action("action_HelpAbout")->menuRole(), QAction::AboutRole);
    const ShortcutTable& table = AppContext::instance().shortcutTable;
    // front() on an empty vector is undefined, so the case ends here if the table has no rows.
    ASSERT_FALSE(table.entries.empty());
    EXPECT_EQ(table.entries.front().id, QStringLiteral("FileNew"));
    // The table keeps plain names without mnemonic or dots: the menu's "New(&N)..." is "New" here,
    // and the section "File(&F)" is "File".
    EXPECT_EQ(table.entries.front().label, QStringLiteral("New"));
    EXPECT_EQ(table.entries.front().section, QStringLiteral("File"));
    (void)w;
}

TEST_F(ShortcutRegistryTest, DefaultsBindAndAPendingShapeBlocksDeleteUndoAndRedo)
{
    MainWindow& w = makeWindow();
    w.show();
    // Runs the startup step directly instead of waiting for its timer. The canvas used below is
    // expected to exist after it.
    w.startupTick();
    ASSERT_NE(w.currentChild(), nullptr);
    EXPECT_EQ(action("action_FileNew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // In this notation the first plus is the separator and the second one the key itself.
    EXPECT_EQ(action("action_ViewZoomIn")->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(action("action_LayerClear")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(action("action_EditUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    // This is a reference to the live shape of the canvas, so one point is enough to make it
    // pending. Changing the vector tells nobody; refreshViews is what brings the actions into
    // line, so it has to follow each change.
    tolv::TShapeInput& shape = canvasEngine(*w.currentChild()).event->enteredShape();
    shape.points.push_back(tolv::TPoint2{10.0, 10.0});
    w.groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_TRUE(w.groups().shortcuts.isDeleteBlocked());
    // An action with blocked signals emits no triggered, so its command can't run from menu or
    // key. It may still count as enabled, which is why the signals are checked and not isEnabled.
    EXPECT_TRUE(action("action_LayerClear")->signalsBlocked());
    EXPECT_TRUE(action("action_EditUndo")->signalsBlocked());
    EXPECT_TRUE(action("action_EditRedo")->signalsBlocked());
    EXPECT_FALSE(action("action_LayerFill")->signalsBlocked());
    shape.points.clear();
    w.groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_FALSE(action("action_LayerClear")->signalsBlocked());
    EXPECT_FALSE(action("action_EditUndo")->signalsBlocked());
}

// Every registered action carries its menu text in the language of the run; Japanese has its own texts for
// the tool tips, the option bars and the docks as well.
TEST_F(ShortcutRegistryTest, TextsFollowTheLanguageOfTheRun)
{
    // One row for each run: the language name as Language.ini holds it, then the texts expected on
    // screen.
    struct TLanguage {
        const char* name;
        const char* fileNew;
        const char* fileSection;
        const char* trim;
        const char* brushTip;
        const char* lassoEraserTip;
        const char* shapeBrushTip;
        const char* snapLabel;
        const char* colourDock;
        const char* layerDock;
    };
    const TLanguage languages[] = {
        {"English", "New(&N)...", "File(&F)", "Crop(&M)", "Brush Tool", "Lasso Eraser", "Shape Brush Tool", "Snap",
         "Color", "Layer"},
        {"Japanese", "新規作成(&N)...", "ファイル(&F)", "トリミング(&M)", "ブラシツール", "投げなわ消しゴム",
         "図形ブラシツール", "スナップ", "カラー", "レイヤー"},
    };
    // Japanese has to stay last, because the checks after the loop read the window that the last
    // pass leaves behind.
    for (const TLanguage& l : languages) {
        // An English run switches translation off; the next run may choose again.
        AppContext::instance().setTranslationEnabled(true);
        {
            // The second pass overwrites the name the first one wrote. The block closes before
            // makeWindow so that the new name is on disk by then.
            QSettings file(data + QStringLiteral("Language.ini"), QSettings::IniFormat);
            file.setValue(QStringLiteral("language/name"), QString::fromLatin1(l.name));
        }
        MainWindow& w = makeWindow();
        const QString language = QString::fromLatin1(l.name);
        for (const auto& [registered, entry] : w.groups().shortcuts.registry()) {
            const std::string name = registered->objectName().toStdString();
            // English has no texts for the triangle layouts: they keep the form's.
            if (entry.itemText.isEmpty() && language == QStringLiteral("English")
                && (name == "action_ColorBar_Triangle" || name == "action_ColorWheel_Triangle"))
                continue;
            EXPECT_FALSE(entry.itemText.isEmpty()) << l.name << " " << name;
            // The registry's text and the one on the action are stored separately, so they are
            // compared for each entry, not just for the few named below.
            EXPECT_EQ(registered->text(), entry.itemText) << l.name << " " << name;
        }
        EXPECT_EQ(action("action_FileNew")->text(), QString::fromUtf8(l.fileNew)) << l.name;
        EXPECT_EQ(w.groups().shortcuts.registry().at(action("action_FileNew")).sectionText,
                  QString::fromUtf8(l.fileSection));
        EXPECT_EQ(action("action_EditTrimming")->text(), QString::fromUtf8(l.trim)) << l.name;
        // The argument is a tool number, not a position in the table above: 0, 18 and 17 have to
        // give the three tips in that order.
        EXPECT_EQ(w.toolActionOf(0)->statusTip(), QString::fromUtf8(l.brushTip)) << l.name;
        EXPECT_EQ(w.toolActionOf(18)->statusTip(), QString::fromUtf8(l.lassoEraserTip)) << l.name;
        EXPECT_EQ(w.toolActionOf(17)->statusTip(), QString::fromUtf8(l.shapeBrushTip)) << l.name;
        // Relies on the snap label being the first item of the bar. With another widget there the
        // cast gives null and the call to text() crashes.
        const QList<QAction*> brushBar = w.groups().optionBars.brushBar->actions();
        EXPECT_EQ(qobject_cast<QLabel*>(w.groups().optionBars.brushBar->widgetForAction(brushBar[0]))->text(),
                  QString::fromUtf8(l.snapLabel));
        // The docks are found by object name, which stays the same in each language, while the
        // window title is translated.
        EXPECT_EQ(w.findChild<QDockWidget*>(QStringLiteral("DockColor"))->windowTitle(),
                  QString::fromUtf8(l.colourDock));
        EXPECT_EQ(w.findChild<QDockWidget*>(QStringLiteral("DockLayer"))->windowTitle(),
                  QString::fromUtf8(l.layerDock));
    }
    // The triangle layouts have texts only in some languages: Japanese names them.
    EXPECT_EQ(action("action_ColorBar_Triangle")->text(), QStringLiteral("三角カラーバー"));
    EXPECT_EQ(action("action_ColorWheel_Triangle")->text(), QStringLiteral("三角カラーホイール"));
}

// Keys reach their commands as the user presses them. A pending polyline silences the plain Delete key
// only, a name the table does not know binds nothing, and Tab always shows and hides the panels.
TEST_F(ShortcutRegistryTest, PressedKeysRunTheirCommandsAndOnlyPlainDeleteWaitsForTheShape)
{
    {
        // Both commands sit on Delete and differ in Shift alone, so the same physical key can show
        // one command blocked and the other free.
        QSettings file(data + QStringLiteral("Shortcut.ini"), QSettings::IniFormat);
        file.setValue(QStringLiteral("0/id"), QStringLiteral("LayerClear"));
        file.setValue(QStringLiteral("0/key"), QStringLiteral("Delete"));
        file.setValue(QStringLiteral("1/id"), QStringLiteral("LayerFill"));
        file.setValue(QStringLiteral("1/key"), QStringLiteral("Delete"));
        file.setValue(QStringLiteral("1/shift"), true);
    }
    MainWindow& w = makeWindow();
    w.show();
    w.startupTick();
    w.activateWindow();
    // Qt matches window shortcuts for the active window, so keys sent before activation could run
    // nothing and the steps would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_NE(w.currentChild(), nullptr);
    std::vector<std::string> ran;
    w.hooks().commandLog = [&ran](const char* slot) { ran.emplace_back(slot); };
    // Empties the log, sends the key and tells whether the command expected for it was logged: Tab
    // stands for onWindowShowHide, another key with a modifier for onLayerFill, without one for
    // onLayerClear. False means that this command did not run; other commands that ran are not
    // reported.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        ran.clear();
        QTest::keyClick(&w, key, modifiers);
        return std::find(ran.begin(), ran.end(),
                         std::string(key == Qt::Key_Tab ? "onWindowShowHide"
                                         : modifiers    ? "onLayerFill"
                                                        : "onLayerClear"))
            != ran.end();
    };
    tolv::TShapeInput& shape = canvasEngine(*w.currentChild()).event->enteredShape();
    struct TStep {
        const char* what;
        bool pending;
        Qt::KeyboardModifiers modifiers;
        bool runs;
    };
    // The fourth step follows pending ones on purpose: it shows that plain Delete works again once
    // the points are gone.
    const TStep steps[] = {
        {"Delete", false, Qt::NoModifier, true},
        {"Delete with a pending polyline", true, Qt::NoModifier, false},
        {"Shift+Delete with a pending polyline", true, Qt::ShiftModifier, true},
        {"Delete once the polyline is abandoned", false, Qt::NoModifier, true},
        {"Shift+Delete", false, Qt::ShiftModifier, true},
    };
    for (const TStep& step : steps) {
        // Each step sets the shape up from nothing, so its result does not hang on the points of
        // the step before. The refresh has to come before the key press, or the actions would
        // still reflect the old shape.
        shape.points.clear();
        if (step.pending)
            shape.points.push_back(tolv::TPoint2{10.0, 10.0});
        w.groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);
        EXPECT_EQ(press(Qt::Key_Delete, step.modifiers), step.runs) << step.what;
    }
    shape.points.clear();
    w.groups().refreshDispatcher.refreshViews(tolv::RefreshFlag::NONE);

    // Tab hides every panel and brings them back, whatever the table holds.
    QDockWidget* layers = w.findChild<QDockWidget*>(QStringLiteral("DockLayer"));
    ASSERT_NE(layers, nullptr);
    // The two presses toggle, so they prove something only from a known visible state.
    ASSERT_TRUE(layers->isVisible());
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_FALSE(layers->isVisible());
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_TRUE(layers->isVisible());
    // The hook refers to the local list ran, while the window lives on until TearDown. It is
    // emptied here so that no later command writes to a list that is gone.
    w.hooks().commandLog = {};

    // An action registered under a name the table does not know gets no key.
    QAction extra(QStringLiteral("Extra"), &w);
    extra.setShortcut(QKeySequence());
    w.registerAction(&extra, QStringLiteral("Extra"), QStringLiteral("Others"), QStringLiteral("NoSuchCommand"));
    // The bindings were already applied when the window was built. This second pass takes in the
    // new action and has to leave known ones such as Delete as they were.
    w.applyShortcuts();
    EXPECT_TRUE(extra.shortcut().isEmpty());
    EXPECT_EQ(action("action_LayerClear")->shortcut(), QKeySequence(Qt::Key_Delete));
}

// Finds a row of the live table by its id and returns a copy, so changing the result leaves the
// table alone. An unknown id gives a default entry.
ShortcutEntry registeredEntry(const char* id)
{
    for (const ShortcutEntry& entry : AppContext::instance().shortcutTable.entries)
        if (entry.id == QLatin1String(id))
            return entry;
    return {};
}

// The editor works on the live table: a cancelled editor puts the opener's copy back, an accepted one is
// applied to the actions and written to Shortcut.ini.
TEST_F(ShortcutRegistryTest, ShortcutEditorCancelRestoresAndOkAppliesAndSaves)
{
    MainWindow& w = makeWindow();
    // Stands in for running the dialog: the body does what a user would do in the editor, and the
    // result says how it closed, false for Cancel and true for OK. Here the edits hit the live
    // table before the cancel.
    w.hooks().dialogRunner = [](QDialog&) {
        AppContext::instance().shortcutTable.applyDefaultBindings();
        AppContext::instance().shortcutTable.clearBinding(QStringLiteral("FileNew"));
        return false;
    };
    w.onFileShortcut();
    // The row holds the bare key "N" with its modifiers in fields of their own, while the action
    // holds the whole Ctrl+N. Both are checked, since the table and the actions are restored
    // separately.
    EXPECT_EQ(registeredEntry("FileNew").key, QStringLiteral("N"));
    EXPECT_EQ(action("action_FileNew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));

    w.hooks().dialogRunner = [](QDialog&) {
        // Edits a copy and hands it back through setBinding. Ctrl has to be cleared along with the
        // new key, or the result would be Ctrl+F9.
        ShortcutEntry moved = registeredEntry("FileNew");
        moved.key = QStringLiteral("F9");
        moved.ctrl = false;
        AppContext::instance().shortcutTable.setBinding(moved);
        return true;
    };
    w.onFileShortcut();
    EXPECT_EQ(action("action_FileNew")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(action("action_WindowShowHide")->shortcut(), QKeySequence(Qt::Key_Tab));
    const QString ini = QDir(data).filePath(QStringLiteral("Shortcut.ini"));
    ASSERT_TRUE(QFile::exists(ini));
    // Starts from the same rows but with their bindings cleared, so an F9 found after load can
    // have come only from the file.
    ShortcutTable reread;
    reread.entries = AppContext::instance().shortcutTable.entries;
    reread.clearAllBindings();
    ASSERT_TRUE(reread.load(ini));
    ShortcutEntry found;
    ShortcutEntry f9;
    f9.key = QStringLiteral("F9");
    ASSERT_TRUE(reread.findByBinding(f9, found));
    EXPECT_EQ(found.id, QStringLiteral("FileNew"));
}

// The editor names a binding as the menus do in the run's language: in German Qt writes Strg, Umschalt,
// Entf and Einfg, and every bound row of the editor reads as its command's menu item shows its shortcut.
TEST_F(ShortcutRegistryTest, TheEditorShowsEachBindingAsTheMenusShowItInGerman)
{
    // Translation is a process-wide switch that an earlier English run may have left off, so it is
    // turned on before the window reads its language.
    AppContext::instance().setTranslationEnabled(true);
    {
        QSettings file(data + QStringLiteral("Language.ini"), QSettings::IniFormat);
        file.setValue(QStringLiteral("language/name"), QStringLiteral("German"));
    }
    MainWindow& w = makeWindow();
    // Without Qt's own German texts the key names stay English and each comparison below would
    // fail, so the case stops here with the cause.
    ASSERT_EQ(action("action_FileNew")->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+N"))
        << "Qt's German texts (qtbase_de.qm) are not installed";
    // What the menus show, by the label the editor gives each command.
    std::multimap<QString, QString> menus;
    // Joins action and table row through the key name. Two commands may share a label, hence the
    // multimap: a row passes if its binding equals that of any command with its label.
    for (const auto& [registered, entry] : w.groups().shortcuts.registry()) {
        for (const ShortcutEntry& row : AppContext::instance().shortcutTable.entries) {
            if (!entry.keyName.isEmpty() && row.id == entry.keyName)
                menus.emplace(row.label, registered->shortcut().toString(QKeySequence::NativeText));
        }
    }
    int compared = 0;
    QStringList shown;
    w.hooks().dialogRunner = [&](QDialog& dialog) {
        // The cast to a reference throws if the command opens a different dialog, so the checks
        // can't silently run on the wrong one.
        auto& editor = dynamic_cast<DialogShortcut&>(dialog);
        for (int category = 0; category < editor.categoryModel->rowCount(); ++category) {
            // The bindings table shows the chosen category, so each one is selected in turn and
            // the rows are counted again after that.
            editor.categories->setCurrentIndex(editor.categoryModel->index(category));
            for (int row = 0; row < editor.bindings->rowCount(); ++row) {
                const QString label = editor.bindings->item(row, 0)->text();
                const QString binding = editor.bindings->item(row, 1)->text();
                if (binding.isEmpty())
                    continue;
                const auto [first, last] = menus.equal_range(label);
                // any_of is false for an empty range, so a label that no registered command has
                // fails here as well.
                EXPECT_TRUE(std::any_of(first, last, [&](const auto& menu) { return menu.second == binding; }))
                    << label.toStdString() << ": " << binding.toStdString();
                shown << binding;
                ++compared;
            }
        }
        // The dialog was only read, so it closes as cancelled.
        return false;
    };
    w.onFileShortcut();
    // The checks in the loops pass if there are no rows at all, so this makes sure that a fair
    // number of bindings was really compared.
    EXPECT_GT(compared, 50);
    for (const char* name : {"Strg+Umschalt+N", "Strg+Alt+N", "Entf", "Einfg"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(name))) << name;
    // A sentence that names the key does so as well.
    const DialogEnv environment;
    // Both words are checked, because a text could name the German key and still contain the
    // English one.
    EXPECT_TRUE(environment.quickSelect->text().contains(QStringLiteral("Strg")))
        << environment.quickSelect->text().toStdString();
    EXPECT_FALSE(environment.quickSelect->text().contains(QStringLiteral("Ctrl")));
}

} // namespace
