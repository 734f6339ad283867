/*
 * Starts main windows over prepared settings files and follows the values both ways: from the file
 * into the option bars, docks and engine, and back to the file on close. Most tests write the file
 * first, construct the window, which reads it, then close the window and look at the file again.
 * Inner scopes end a window's life before its files are read or a second window starts. The engine
 * and AppContext are shared by the whole process, so state there outlasts a single test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_engine.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/commandgroups/dock_visibility.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/window_options.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// Windows over hand-written settings files in an emptied data folder; every box is counted and
// answered Ok.
class MainWindowOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        // This is the folder the window itself uses, so leftovers of an earlier run would be read
        // as settings. File names are appended straight to the path, which therefore has to end in
        // a slash.
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir(data).removeRecursively();
        // Some tests write their files before a window exists, so the folder cannot be left for
        // the window to create.
        QDir().mkpath(data);
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            // Both parts of the box are kept in one string, joined by a bar, so a test can check
            // where the main text ends.
            boxes.push_back(box.text + QLatin1Char('|') + box.informativeText);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        QDir(data).removeRecursively();
        // A window can change the shared language, as the one started in Japanese below does, so
        // English is put back for later tests.
        AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    }
    void writeFile(const char* name, const QByteArray& text)
    {
        QFile file(data + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Opens the settings file anew on each call. QSettings can be neither copied nor moved, so
    // this has to stay a single return of a temporary, which C++17 builds directly in the caller.
    QSettings config() const { return QSettings(data + QStringLiteral("Config.ini"), QSettings::IniFormat); }
    // The order has to match OptionDock, because the index into this array is compared with its
    // enumerators.
    static std::array<QDockWidget*, optionDockCount> docks(const MainWindow& w)
    {
        return {dockOf(w, "DockColor"),        dockOf(w, "DockPalette"),   dockOf(w, "DockBrushPreview"),
                dockOf(w, "DockBrushControl"), dockOf(w, "DockBrush"),     dockOf(w, "DockNavi"),
                dockOf(w, "DockLayer"),        dockOf(w, "DockReference"), dockOf(w, "DockBrushSize")};
    }

    QString data;
    QStringList boxes;
};

TEST_F(MainWindowOptionsTest, FirstStartIsMaximisedWithThreeBarsHiddenAndANewIdentifier)
{
    QString uuid;
    {
        MainWindow w;
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        // The file is there while the program runs and has to be gone after an orderly close.
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("Initialize.ini")));
        w.show();
        const auto all = docks(w);
        for (size_t i = 0; i < all.size(); ++i) {
            const bool hiddenByDefault = i == size_t(OptionDock::Palette) || i == size_t(OptionDock::Reference);
            EXPECT_EQ(all[i]->isHidden(), hiddenByDefault) << all[i]->objectName().toStdString();
        }
        EXPECT_TRUE(w.findChild<ToolBarKeyboardlessSupport*>()->isHidden());
        static const QRegularExpression braced(
            QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
        EXPECT_TRUE(braced.match(w.groups().options.installationUuid()).hasMatch());
        uuid = w.groups().options.installationUuid();
        ASSERT_TRUE(w.close());
        EXPECT_FALSE(QFile::exists(data + QStringLiteral("Initialize.ini")));
    }
    EXPECT_EQ(config().value(QStringLiteral("uuid")).toString(), uuid);
    EXPECT_TRUE(boxes.isEmpty());
    // A second window over the same folder has to take up the stored identifier, not make a new
    // one.
    MainWindow again;
    EXPECT_EQ(again.groups().options.installationUuid(), uuid);
}

TEST_F(MainWindowOptionsTest, HandWrittenValuesReachTheBarsAndTheEngineInRange)
{
    writeFile("Config.ini",
              "[view]\ngridPixelX=3\ngridCmY=500\ngridUnit=2\n"
              "[env]\nrotate=0\nbrushPressureGamma=10\ninitAA=true\nautoSaveInterval=abc\n"
              "[tool]\nbrushAA=false\nbrushCorrection=55\ndotPixel=9\nbucketExtend=-99\n"
              "BucketLeakChk=true\nBucketLeakLevel=4\n"
              "[etc]\nmeshFilter=0\n"
              "[color]\nforeColor=#102030\nbgColor=rubbish\n"
              "[mru]\nfile0=/m/zero.kzp\nfile2=/m/two.png\n");
    tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
    // The engine outlives the tests, so the unit starts from a known value; the file's gridUnit=2
    // must not get through.
    engine.grid.unit = 1;
    MainWindow w;
    // Numbers outside the range come back at its edge: 3 pixels become 5, 500 cm become 100, and
    // further down a correction of 55 becomes 40.
    EXPECT_EQ(engine.grid.spacingX, 5);
    EXPECT_DOUBLE_EQ(engine.grid.cmY, 100.0);
    EXPECT_EQ(engine.grid.unit, 1);
    EXPECT_EQ(engine.rotateStep, 1);
    const tolv::CMangaRedudState& paint = *tolv::CMangaEngine::instance().redudState();
    EXPECT_DOUBLE_EQ(paint.pressureGamma, 4.0);
    // initAA wins over the brush bar's own key.
    EXPECT_TRUE(w.groups().optionBars.brushAntiAlias->isChecked());
    EXPECT_EQ(w.groups().optionBars.brushStabilization->currentIndex(), 40);
    EXPECT_EQ(paint.strokeCorrection, 40);
    // The list counts from zero and the dot size from one, so dotPixel=9 ends at size 3, which is
    // index 2.
    EXPECT_EQ(w.groups().optionBars.dotSize->currentIndex(), 2);
    EXPECT_EQ(paint.dotSize, 3);
    EXPECT_EQ(w.groups().optionBars.bucketExpand->value(), -32);
    EXPECT_TRUE(w.groups().optionBars.bucketLeak->isChecked());
    EXPECT_EQ(paint.bucketGapLevel, 4u);
    EXPECT_EQ(w.groups().options.transformChoice(TransformChoice::meshFilter), 2);
    EXPECT_EQ(paint.getForeColor(), 0xFF102030u);
    // Text that is no colour gives opaque black, while the valid foreground beside it is still
    // taken.
    EXPECT_EQ(paint.getBackColor(), 0xFF000000u);
    // The file has no file1; the gap closes and the order stays.
    EXPECT_EQ(w.recentFiles, (QStringList{QStringLiteral("/m/zero.kzp"), QStringLiteral("/m/two.png")}));
    // What the canvases read during the run is in range too.
    EXPECT_EQ(w.canvasHost().settingsStore().value(QStringLiteral("env/autoSaveInterval"), 0).toInt(), 15);
    EXPECT_EQ(w.canvasHost().settingsStore().value(QStringLiteral("env/rotate"), 0).toInt(), 1);
}

TEST_F(MainWindowOptionsTest, InitAAOffLeavesTheBarsToTheirKeys)
{
    // The three keys differ among themselves, so a single value applied to every bar would fail
    // here.
    writeFile("Config.ini", "[env]\ninitAA=false\n[tool]\nbrushAA=false\nfillAA=false\nselectAA=true\n");
    MainWindow w;
    EXPECT_FALSE(w.groups().optionBars.brushAntiAlias->isChecked());
    EXPECT_FALSE(w.groups().optionBars.fillAntiAlias->isChecked());
    EXPECT_TRUE(w.groups().optionBars.selectAntiAlias->isChecked());
}

TEST_F(MainWindowOptionsTest, OlderLanguageIndexIsReadAndOnlyTheNameIsLeftAfterClose)
{
    writeFile("Language.ini", "[language]\nindex=2\n");
    {
        MainWindow w;
        EXPECT_EQ(w.languageName, QStringLiteral("Japanese"));
        w.show();
        ASSERT_TRUE(w.close());
    }
    const QSettings language(data + QStringLiteral("Language.ini"), QSettings::IniFormat);
    // Comparing the full key list shows that the old index is gone, not merely joined by the name.
    EXPECT_EQ(language.allKeys(), QStringList{QStringLiteral("language/name")});
    EXPECT_EQ(language.value(QStringLiteral("language/name")).toString(), QStringLiteral("Japanese"));
}

TEST_F(MainWindowOptionsTest, ClosingWhileMinimisedKeepsTheStoredLayout)
{
    // @ByteArray(...) is how QSettings writes a QByteArray in an INI file. The contents are no
    // real layout, so finding the same bytes after close shows that they were not overwritten.
    writeFile("Config.ini",
              "[main]\ngeometry=@ByteArray(kept geometry)\nwindowState=@ByteArray(kept state)\n"
              "[layer]\nvisible=false\n[statusBar]\nvisible=false\n");
    {
        MainWindow w;
        w.show();
        // The dock and the status bar are shown against their stored false, so that saving their
        // present state would be noticed.
        dockOf(w, "DockLayer")->show();
        w.ui->statusBar->show();
        w.showMinimized();
        w.setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(w.isMinimized());
        w.groups().optionBars.brushStabilization->setCurrentIndex(7);
        w.applyToolOptions();
        ASSERT_TRUE(w.close());
    }
    const QSettings after = config();
    EXPECT_EQ(after.value(QStringLiteral("main/geometry")).toByteArray(), QByteArray("kept geometry"));
    EXPECT_EQ(after.value(QStringLiteral("main/windowState")).toByteArray(), QByteArray("kept state"));
    EXPECT_FALSE(after.value(QStringLiteral("layer/visible")).toBool());
    EXPECT_FALSE(after.value(QStringLiteral("statusBar/visible")).toBool());
    // Everything else is written.
    EXPECT_EQ(after.value(QStringLiteral("tool/brushCorrection")).toInt(), 7);
}

TEST_F(MainWindowOptionsTest, DockFlagsFollowConstructionFirstShowAndClose)
{
    // Both keys reverse the first-start state, in which the navigator is shown and the palette
    // hidden, so the results cannot come from defaults.
    writeFile("Config.ini", "[navi]\nvisible=false\n[palette]\nvisible=true\n");
    {
        MainWindow w;
        // Both references point into the window's groups and hold only as long as w lives.
        DockVisibility& navi = *w.groups().options.dockStates()[size_t(OptionDock::Navi)];
        DockVisibility& palette = *w.groups().options.dockStates()[size_t(OptionDock::Palette)];
        // Until the first show the docks' own events change nothing.
        EXPECT_TRUE(navi.closing);
        EXPECT_TRUE(navi.hidden);
        EXPECT_FALSE(palette.hidden);
        dockOf(w, "DockNavi")->show();
        EXPECT_TRUE(navi.hidden);

        w.show();
        EXPECT_FALSE(navi.closing);
        // The show() call before the first showing was not recorded, so the flag read from the
        // file wins and hides the dock again.
        EXPECT_TRUE(dockOf(w, "DockNavi")->isHidden());
        EXPECT_FALSE(dockOf(w, "DockPalette")->isHidden());
        // The user's own choices count from now on.
        dockOf(w, "DockNavi")->show();
        EXPECT_FALSE(navi.hidden);
        dockOf(w, "DockPalette")->hide();
        EXPECT_TRUE(palette.hidden);
        // Hiding every panel at once is no choice about single docks.
        w.ui->action(QStringLiteral("action_WindowShowHide"))->trigger();
        EXPECT_TRUE(dockOf(w, "DockNavi")->isHidden());
        EXPECT_FALSE(navi.hidden);
        // The second trigger ends the hide-all state before closing, and the values saved are
        // those of the single choices: navigator shown, palette hidden.
        w.ui->action(QStringLiteral("action_WindowShowHide"))->trigger();
        ASSERT_TRUE(w.close());
        EXPECT_FALSE(navi.closing);
    }
    QSettings after = config();
    EXPECT_TRUE(after.value(QStringLiteral("navi/visible")).toBool());
    EXPECT_FALSE(after.value(QStringLiteral("palette/visible")).toBool());

    // The saved layout has every dock shown; the keys decide which the next run hides.
    MainWindow next;
    next.show();
    EXPECT_FALSE(dockOf(next, "DockNavi")->isHidden());
    EXPECT_TRUE(dockOf(next, "DockPalette")->isHidden());
}

TEST_F(MainWindowOptionsTest, SettingsThatCannotBeWrittenAreReportedOnce)
{
    // A folder where the file should be: nothing can be written there, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Config.ini")));
    {
        MainWindow w;
        w.show();
        // Closing has to succeed even though the settings cannot be stored; the user is told but
        // not held back.
        ASSERT_TRUE(w.close());
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("The settings could not be saved.|")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Config.ini")));
    // Language.ini, which could be written, was.
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("Language.ini")));
    // Qt keeps the changes it could not write for the next settings object on this path; writing them
    // out now leaves the tests after this one only their own file.
    QDir(data + QStringLiteral("Config.ini")).removeRecursively();
    config().sync();
}

TEST_F(MainWindowOptionsTest, TheRunningProgramDrawsTextWithTheNativeEngine)
{
    // Selects the other engine first, so that "native" below can only be the work of the window's
    // constructor.
    tolv::useQtTextEngine();
    MainWindow w;
    EXPECT_EQ(tolv::defaultTextEngine()->name(), u"native");
}
