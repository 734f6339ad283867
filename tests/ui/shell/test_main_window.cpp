/*
 * Checks the main window from its start to its close: the default canvas, the files handed to it,
 * the removal of leftovers, the recent list, the undo keys and the settings that pass from one run
 * to the next. Each test starts with an emptied data folder and creates its window through
 * makeWindow, whose opener hook records paths instead of loading them, so the named documents need
 * not exist. Tests call startupTick themselves, after setting the arguments and recent files it
 * works from, and can look at the result at once.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/file_paths.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/support/ended_process.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

// The window sits in a pointer and is not created in SetUp, so a test can destroy it and start a
// second one on the same data folder.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets need the application object, so it comes before everything else.
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        // Cleared here as well as in TearDown, because a run that ended early may have left
        // settings behind that would change how the window starts.
        QDir(data).removeRecursively();
        // Every question is answered No at once, so no modal box can block the run.
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
    }
    void TearDown() override
    {
        // The window goes first, while the box handler is still set and before the folder is
        // removed, so anything written on its way out is deleted too.
        window.reset();
        setCanvasBox({});
        QDir(data).removeRecursively();
    }

    MainWindow& makeWindow()
    {
        window = std::make_unique<MainWindow>();
        // Reports success but creates no canvas. That is why the hand-off test finds no current
        // child even after its files were opened.
        window->hooks().documentOpener = [this](const QString& path, bool, bool) {
            opened << path;
            return true;
        };
        return *window;
    }

    QString data;
    QStringList opened;
    // Being declared last, it is destroyed before the list that its opener hook appends to.
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, StartWithoutFilesOpensTheDefaultCanvas)
{
    MainWindow& w = makeWindow();
    EXPECT_TRUE(data.endsWith(QStringLiteral("/Kestrova/CloudLamora/")));
    w.show();
    w.startupTick();
    EXPECT_TRUE(w.acceptsHandoffs());
    WidgetChild* child = w.currentChild();
    ASSERT_NE(child, nullptr);
    const tolv::CMangaDocument& doc = *canvasEngine(*child).document;
    EXPECT_EQ(child->documentPath(), QStringLiteral("Untitled"));
    EXPECT_EQ(doc.width, 1600);
    EXPECT_EQ(doc.height, 1200);
    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.getLayer(0)->kind, tolv::CMangaLayer::kind32);
    EXPECT_EQ(doc.checkerBG, 0);
    EXPECT_EQ(doc.background.value(), 0xFFFFFFFFu);
    EXPECT_TRUE(child->readyToRedud);
    // The centimetres follow from pixels and resolution: 1600 / 600 * 2.54 = 6.77, shown as 6.8,
    // and 1200 / 600 * 2.54 = 5.08, shown as 5.1.
    EXPECT_TRUE(
        w.groups().ticks.statusText().startsWith(QStringLiteral("1600 * 1200 pixel   (6.8 * 5.1cm)   600 dpi   ")))
        << w.groups().ticks.statusText().toStdString();
    // The default canvas is made by the window itself and does not pass through the opener.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWindowTest, HandOffsBeforeTheTickWaitForTheCommandLineFiles)
{
    MainWindow& w = makeWindow();
    w.setFileArguments(QStringList{QStringLiteral("/f/one.png"), QStringLiteral("/f/two.kzp")});
    // Arrives before the tick, so the window must hold it back; opening it now would put it ahead
    // of the two command line files.
    w.receivePaths({QStringLiteral("/h/early.png")});
    EXPECT_TRUE(opened.isEmpty());
    w.startupTick();
    EXPECT_EQ(
        opened,
        (QStringList{QStringLiteral("/f/one.png"), QStringLiteral("/f/two.kzp"), QStringLiteral("/h/early.png")}));
    // Files on the command line: no extra empty canvas.
    EXPECT_EQ(w.currentChild(), nullptr);
    // Once the tick has run there is nothing left to wait for, and a path is opened within the
    // call.
    w.receivePaths({QStringLiteral("/h/late.png")});
    EXPECT_EQ(opened.last(), QStringLiteral("/h/late.png"));
}

// Saves and loads killed before their end leave files beside the documents and part files in the private
// temporary folders: the start removes those of ended processes, for the recent documents and those on the
// command line, and keeps what a running process may still be writing.
TEST_F(MainWindowTest, TheStartRemovesWhatKilledSavesLeftAndKeepsWhatRunningOnesWrite)
{
    MainWindow& w = makeWindow();
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    const QString ended = QString::number(endedProcess());
    // The parent of the test process is alive for as long as the test runs, so its id stands for a
    // running program other than this one.
    const QString running = QString::number(getppid());
    const QString recent = documents.filePath(QStringLiteral("recent.kzp"));
    const QString argument = documents.filePath(QStringLiteral("argument.kzp"));
    // The names below are joined to both folder strings without a separator, so each has to end
    // with a slash.
    const QString parts = CanvasFileCommands::tempFolderPath();
    const QString system = QString::fromStdU16String(tolv::systemTempFolderPath());
    ASSERT_FALSE(parts.isEmpty());
    ASSERT_FALSE(system.isEmpty());
    ASSERT_TRUE(QDir(parts).mkpath(QStringLiteral("save-killed")));
    const QString part = QStringLiteral("_kziapp_kzi_tmp_");
    // One leftover for each place the start has to search: beside a recent document, beside a
    // document from the command line, in the private folder, in a subfolder of it and in the
    // system's temporary folder. The process id in each name decides whether the file may go.
    const QStringList gone = {
        recent + QStringLiteral(".saving") + ended + QStringLiteral("_1"),
        argument + QStringLiteral(".saving") + ended + QStringLiteral("_2"),
        parts + part + ended + QStringLiteral("_3.kzi"),
        parts + QStringLiteral("save-killed/") + part + ended + QStringLiteral("_4.kzibin"),
        system + part + ended + QStringLiteral("_5.kzi"),
    };
    const QStringList kept = {
        recent + QStringLiteral(".saving") + running + QStringLiteral("_1"),
        // Not a document this start knows of: its next save sees to it.
        documents.filePath(QStringLiteral("other.kzp.saving")) + ended + QStringLiteral("_1"),
        parts + part + running + QStringLiteral("_3.kzi"),
        system + part + running + QStringLiteral("_5.kzibin"),
    };
    for (const QStringList* names : {&gone, &kept})
        for (const QString& name : *names) {
            // The file object closes at the end of each round, so no handle is open on these files
            // when the start looks at them.
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
            file.write("half a save");
        }
    // Both lists must be set before the tick, because they tell it beside which documents to look.
    w.recentFiles = QStringList{recent};
    w.setFileArguments(QStringList{argument});
    w.startupTick();
    for (const QString& name : gone)
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
    // The subfolder goes as well once its only file has been removed.
    EXPECT_FALSE(QFileInfo::exists(parts + QStringLiteral("save-killed")));
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
    // Index 3 is the kept file in the system's temporary folder, which the QTemporaryDir does not
    // clean up. Reordering the list means changing this index.
    QFile::remove(kept[3]);
}

TEST_F(MainWindowTest, RecentFilesKeepEightNewestFirst)
{
    MainWindow& w = makeWindow();
    w.recentFiles.clear();
    // Nine additions to a list of eight: file 1 falls off the end, which leaves 9 down to 2.
    for (int i = 1; i <= 9; ++i)
        w.addRecentFile(QStringLiteral("/p/%1.png").arg(i));
    EXPECT_EQ(w.recentFiles.size(), 8);
    EXPECT_EQ(w.recentFiles.first(), QStringLiteral("/p/9.png"));
    EXPECT_EQ(w.recentFiles.last(), QStringLiteral("/p/2.png"));
    // The same file again moves to the front, the others keep their order.
    w.addRecentFile(QStringLiteral("/p/5.png"));
    EXPECT_EQ(w.recentFiles.mid(0, 4),
              (QStringList{QStringLiteral("/p/5.png"), QStringLiteral("/p/9.png"), QStringLiteral("/p/8.png"),
                           QStringLiteral("/p/7.png")}));
    EXPECT_EQ(w.recentFiles.size(), 8);
    // Backslashes become slashes; case counts.
    w.addRecentFile(QStringLiteral("C:\\p\\x.png"));
    EXPECT_EQ(w.recentFiles.first(), QStringLiteral("C:/p/x.png"));
    // The two last additions push out 2 and then 3, while /p/5.png only moves down to third place.
    // It is still in the list because /P/5.png counts as a different file.
    w.addRecentFile(QStringLiteral("/P/5.png"));
    EXPECT_EQ(w.recentFiles.first(), QStringLiteral("/P/5.png"));
    EXPECT_TRUE(w.recentFiles.contains(QStringLiteral("/p/5.png")));
}

// Ctrl+J duplicates the layer, Ctrl+Z and Ctrl+Y undo and redo on the current canvas step by step,
// and stop where the history ends: every step is a key pressed in the window.
TEST_F(MainWindowTest, UndoAndRedoKeysReachTheCurrentCanvas)
{
    MainWindow& w = makeWindow();
    w.show();
    w.startupTick();
    w.activateWindow();
    // Shortcuts work only in the active window, so without this wait the key presses below could
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    WidgetChild* child = w.currentChild();
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(canvasEngine(*child).document->layers.count(), 1);
    EXPECT_EQ(w.ui->action(QStringLiteral("action_EditUndo"))->shortcut(), QKeySequence(QKeySequence::Undo));
    // Each entry gives a key and the layer count expected after it. From one layer, two
    // duplications give 3 and two undos lead back to 1; the third undo has nothing left and stays
    // at 1. The redos stop at 3 in the same way, and the last undo shows that the history still
    // works after running into its end.
    const struct {
        Qt::Key key;
        int layers;
    } presses[] = {{Qt::Key_J, 2}, {Qt::Key_J, 3}, {Qt::Key_Z, 2}, {Qt::Key_Z, 1}, {Qt::Key_Z, 1},
                   {Qt::Key_Y, 2}, {Qt::Key_Y, 3}, {Qt::Key_Y, 3}, {Qt::Key_Z, 2}};
    int step = 0;
    for (const auto& p : presses) {
        QTest::keyClick(&w, p.key, Qt::ControlModifier);
        EXPECT_EQ(canvasEngine(*child).document->layers.count(), p.layers) << "press " << step;
        ++step;
    }
}

TEST_F(MainWindowTest, CloseWritesSettingsAndMarksTheRunClean)
{
    {
        // This reference is valid only inside the block, since the window is destroyed at its end.
        MainWindow& w = makeWindow();
        EXPECT_FALSE(w.previousRunUnclean());
        // Puts the marker file in place by hand, so that its absence after the close shows that
        // the close removed it.
        QFile init(data + QStringLiteral("Initialize.ini"));
        ASSERT_TRUE(init.open(QIODevice::WriteOnly));
        init.close();
        w.recentFiles = QStringList{QStringLiteral("/r/a.png")};
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(QFile::exists(data + QStringLiteral("Initialize.ini")));
        // The first window is gone before its settings file is read back and before a second
        // window starts on the same folder.
        window.reset();
    }
    QSettings settings(data + QStringLiteral("Config.ini"), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("mru/file0")).toString(), QStringLiteral("/r/a.png"));
    // The constructor alone must bring back the recent files, as this window is neither shown nor
    // ticked.
    MainWindow& again = makeWindow();
    EXPECT_FALSE(again.previousRunUnclean());
    EXPECT_EQ(again.recentFiles, QStringList{QStringLiteral("/r/a.png")});
}
