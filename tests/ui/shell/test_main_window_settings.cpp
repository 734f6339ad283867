/*
 * Checks what a main window reads from its data folder while it is built, what it clears away
 * there and what it writes back on closing. The fixture empties the folder around each of its
 * tests, so a test first writes ini files or leftovers, then builds a MainWindow and looks at
 * widgets, engine settings or the disk. Restart tests end one window before building the next on
 * the same folder. The engine and AppContext are process-wide and outlive each window. Two tests
 * replace the engine's clock and send window system events by hand to act out a restore from
 * maximised.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHostInfo>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "app/settings/options.h"
#include "app/theme_model.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_engine.h"
#include "engine/files/regular_files.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/commandgroups/help_commands.h"
#include "ui/commandgroups/window_options.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/restored_fit_watch.h"
#include "ui/shell/window_groups.h"
#include <QTemporaryDir>

// The fixture owns no window: settings are read during construction, so each test has to prepare
// its files before it builds one.
class MainWindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        // Removes what an interrupted run may have left. The folder is made again at once because
        // some tests open plain files in it, and QFile does not create folders.
        QDir(data).removeRecursively();
        QDir().mkpath(data);
    }
    void TearDown() override
    {
        QDir(data).removeRecursively();
        // The language belongs to the whole process, so it is put back for the tests that follow.
        AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    }

    // The file name is appended as it stands, so data must end in a slash. The QSettings object
    // writes its file when it goes out of scope, so the value is on disk when this returns and a
    // window built next can read it.
    void writeIni(const QString& file, const QString& key, const QVariant& value)
    {
        QSettings ini(data + file, QSettings::IniFormat);
        ini.setValue(key, value);
    }

    QString data;
};

TEST(LanguageSetting, NameWinsThenIndexThenAuto)
{
    struct Case {
        QVariant name, index;
        const char* expected;
    };
    // Index 2 gives Japanese and 16 Malay, while 17 is past the end and falls back to Auto, as do
    // 0 and text that is no number. The text 5 is converted and gives Korean. A stored name beats
    // the index: German wins over 2.
    const Case cases[] = {
        {QVariant(), QVariant(2), "Japanese"},
        {QVariant(), QVariant(1), "English"},
        {QVariant(), QVariant(16), "Malay"},
        {QVariant(), QVariant(3), "Chinese (Simplified)"},
        {QVariant(), QVariant(0), "Auto"},
        {QVariant(), QVariant(17), "Auto"},
        {QVariant(), QVariant(QStringLiteral("x")), "Auto"},
        {QVariant(), QVariant(QStringLiteral("5")), "Korean"},
        {QVariant(QStringLiteral("German")), QVariant(2), "German"},
        {QVariant(), QVariant(), "Auto"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        QSettings language(folder.filePath(QStringLiteral("Language.ini")), QSettings::IniFormat);
        // The cases share one file, so the keys of the case before have to go first.
        language.clear();
        // An invalid variant means the key is left out of the file, which is not the same as
        // storing an empty value.
        if (c.name.isValid())
            language.setValue(QStringLiteral("language/name"), c.name);
        if (c.index.isValid())
            language.setValue(QStringLiteral("language/index"), c.index);
        EXPECT_EQ(readLanguageName(language), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST_F(MainWindowSettingsTest, JapaneseShowsThePublisherActionAndStoredZeroFilterReadsAsTwo)
{
    writeIni(QStringLiteral("Language.ini"), QStringLiteral("language/index"), 2);
    writeIni(QStringLiteral("Config.ini"), QStringLiteral("etc/transformFilter"), 0);
    writeIni(QStringLiteral("Config.ini"), QStringLiteral("etc/meshFilter"), 1);
    writeIni(QStringLiteral("Config.ini"), QStringLiteral("timelapse/lastEnabled"), true);
    writeIni(QStringLiteral("Config.ini"), QStringLiteral("env/rotate"), 400);
    // The language is chosen once per run; earlier windows of this test process chose English.
    AppContext::instance().setTranslationEnabled(true);
    {
        // The block ends this window before the files change for the second one, which reads the
        // same folder.
        MainWindow w;
        EXPECT_EQ(w.languageName, QStringLiteral("Japanese"));
        // AppContext counts languages differently from the file: index 2 there is 1 here.
        EXPECT_EQ(AppContext::instance().language(), 1);
        EXPECT_TRUE(w.ui->action(QStringLiteral("action_CloudSendToPublisher"))->isVisible());
        // Only the stored 0 is replaced, by 2. The mesh filter's stored 1 comes through unchanged.
        EXPECT_EQ(w.groups().options.transformChoice(TransformChoice::filter), 2);
        EXPECT_EQ(w.groups().options.transformChoice(TransformChoice::meshFilter), 1);
        EXPECT_TRUE(w.ui->action(QStringLiteral("action_TimelapseEnabled"))->isChecked());
        // These settings are shared by the whole process, so they show what the window built last
        // has put there.
        const tolv::TMangaSettings& engine = *tolv::CMangaEngine::instance().settings();
        // Grid hidden and the brush outline shown unless the settings say otherwise; the rotation
        // step held to 1..90.
        EXPECT_EQ(engine.grid.enabled, 0);
        EXPECT_EQ(engine.showBrushSize, 1);
        EXPECT_EQ(engine.rotateStep, 90);
        // The right button picks a colour unless the settings choose the eraser.
        EXPECT_EQ(engine.rightButtonMode(), tolv::TMangaSettings::kRightButtonEyedropper);
        // The rows are Auto and 17 languages. Their order is that of the menu and not the file's
        // numbering: Japanese has index 2 in the file but stands in row 8.
        const std::vector<QAction*>& rows = w.groups().help.languageActions();
        ASSERT_EQ(rows.size(), 18u);
        EXPECT_EQ(rows[0]->objectName(), QStringLiteral("action_HelpAuto"));
        EXPECT_FALSE(rows[0]->isChecked());
        EXPECT_EQ(rows[1]->text(), QStringLiteral("Chinese (Simplified)"));
        EXPECT_EQ(rows[8]->objectName(), QStringLiteral("action_HelpJapanese"));
        EXPECT_TRUE(rows[8]->isChecked());
        EXPECT_EQ(rows[17]->text(), QStringLiteral("Vietnamese"));
        // The 18 language actions and the separator after Auto make 19 entries.
        const QList<QAction*> entries = w.ui->menu(QStringLiteral("menu_HelpKesvLanguage"))->actions();
        ASSERT_EQ(entries.size(), 19);
        EXPECT_TRUE(entries[1]->isSeparator());
        EXPECT_FALSE(w.ui->menu(QStringLiteral("menu_HelpLanguage"))->menuAction()->isVisible());
    }
    // Index 2 is still in the file, so this also shows the name winning over it in a real window.
    writeIni(QStringLiteral("Language.ini"), QStringLiteral("language/name"), QStringLiteral("English"));
    writeIni(QStringLiteral("Config.ini"), QStringLiteral("env/rightSpoit"), false);
    MainWindow english;
    EXPECT_FALSE(english.ui->action(QStringLiteral("action_CloudSendToPublisher"))->isVisible());
    EXPECT_EQ(tolv::CMangaEngine::instance().settings()->rightButtonMode(), tolv::TMangaSettings::kRightButtonEraser);
}

TEST_F(MainWindowSettingsTest, AKilledRunIsSeenAsUnclean)
{
    // The lock a killed run leaves: its holder's process id no longer exists.
    QFile lock(data + QStringLiteral("running.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lines hold process id, program name and host name. The host has to be this machine's,
    // because a process id can only be looked up where it was given out.
    lock.write("2147483600\nkestrova-redud\n" + QHostInfo::localHostName().toUtf8() + "\n");
    // Closed before the window is built, so that the text is on disk and not still in a buffer.
    lock.close();
    {
        MainWindow w;
        EXPECT_TRUE(w.previousRunUnclean());
        // The mark exists from construction until startupTick has run, so a start that breaks off
        // in between leaves it behind.
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("_Abort.dat")));
        EXPECT_TRUE(QDir(data + QStringLiteral("brush_script")).exists());
        w.startupTick();
        EXPECT_FALSE(QFile::exists(data + QStringLiteral("_Abort.dat")));
        w.show();
        // A regular close, after which the end of the block destroys the window. The next window
        // must then find no trace of an unclean run.
        w.close();
    }
    MainWindow next;
    EXPECT_FALSE(next.previousRunUnclean());
}

TEST_F(MainWindowSettingsTest, TeardownDeletesOnlyRegularFilesOfNetworkTemp)
{
    // The folder gets one entry of each kind: a plain file, a hidden one, a file in a subfolder, a
    // link pointing outside and an upload pair.
    const QString temp = data + QStringLiteral("network_temp/");
    const QString outside = data + QStringLiteral("outside/");
    QDir().mkpath(temp + QStringLiteral("sub"));
    QDir().mkpath(outside);
    // A pending upload pair (document and sidecar) waits for the next start.
    for (const QString& path : {temp + QStringLiteral("a.json"), temp + QStringLiteral(".hidden"),
                                temp + QStringLiteral("sub/kept.txt"), outside + QStringLiteral("target.txt"),
                                temp + QStringLiteral("pair.kzp"), temp + QStringLiteral("pair.json")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Deleting must take at most the link itself and not reach through it, which is why its target
    // lies in another folder.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("target.txt"), temp + QStringLiteral("link.txt")));
    {
        // Building and destroying the window is enough to clear the folder; it is neither shown
        // nor closed.
        MainWindow w;
    }
    // This json file has no kzp file of the same name, so it goes, while pair.json stays because
    // pair.kzp lies beside it.
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("a.json")));
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral(".hidden")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("sub/kept.txt")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("target.txt")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("pair.kzp")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("pair.json")));
    // A network_temp that is a link is not followed.
    QDir(temp).removeRecursively();
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("network_temp")));
    // The path has no slash at its end: with one, it would name the folder behind the link and no
    // longer the link itself.
    tolv::deleteRegularFilesIn(data + QStringLiteral("network_temp"));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("target.txt")));
}

TEST_F(MainWindowSettingsTest, StartupTickRemovesEmptyTimelapseFolders)
{
    const QString timelapse = data + QStringLiteral("timelapse/");
    QDir().mkpath(timelapse + QStringLiteral("empty"));
    QDir().mkpath(timelapse + QStringLiteral("nested/inner"));
    QDir().mkpath(timelapse + QStringLiteral("frames"));
    // The frame file is empty, but its mere presence has to keep the folder.
    QFile frame(timelapse + QStringLiteral("frames/1.png"));
    ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
    frame.close();
    MainWindow w;
    w.setFileArguments(QStringList{QStringLiteral("/none.png")});
    // The opener refuses without touching the disk, so the file argument leads to no document
    // being read and the test is left with the folder cleaning alone.
    w.hooks().documentOpener = [](const QString&, bool, bool) { return false; };
    w.startupTick();
    EXPECT_FALSE(QDir(timelapse + QStringLiteral("empty")).exists());
    // Only folders inside: it cannot go.
    EXPECT_TRUE(QDir(timelapse + QStringLiteral("nested")).exists());
    EXPECT_TRUE(QFile::exists(timelapse + QStringLiteral("frames/1.png")));
}

TEST_F(MainWindowSettingsTest, NetworkSettingsAreReadAsTheWindowIsBuilt)
{
    writeIni(QStringLiteral("Network.ini"), QStringLiteral("endpoints/splash"),
             QStringLiteral("https://splash.example/"));
    writeIni(QStringLiteral("Network.ini"), QStringLiteral("network/visitor_id"), QStringLiteral("v-42"));
    // Called once the file is written and before the window is built, so that the values come from
    // this file and not from what an earlier test used. The second call at the end keeps them from
    // reaching later tests.
    resetNetworkIni();
    MainWindow w;
    EXPECT_EQ(endpointUrl(QStringLiteral("endpoints/splash")), QStringLiteral("https://splash.example/"));
    EXPECT_EQ(currentVisitorId(), QStringLiteral("v-42"));
    // The file says nothing about this address, so it has to have a default.
    EXPECT_FALSE(apiBaseUrl(ApiFamily::drive).isEmpty());
    resetNetworkIni();
}

TEST(BuiltInTheme, IsTheDarkStyleSheetWithWhiteAndSilverItemText)
{
    uiTestApplication();
    kbp_model::ThemeModel theme;
    theme.loadStylesheet();
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(theme.stylesheet(), QString::fromUtf8(css.readAll()));
    // A property selector matches the exact string, so this spelling has to agree with the value
    // given to the button.
    EXPECT_TRUE(theme.stylesheet().contains(QStringLiteral("QToolButton#CloudProject[ProjectStatus=\"opend\"]")));
    EXPECT_EQ(theme.textColorActive(), QColor(255, 255, 255, 255));
    EXPECT_EQ(theme.textColorDisabled(), QColor(0xC0, 0xC0, 0xC0, 255));
}

TEST_F(MainWindowSettingsTest, AFirstRunIsMaximisedAndALaterRunTakesTheLastLayout)
{
    // Set to the opposite first, so that the 0 expected below is the window's doing and not a
    // value that was there already.
    tolv::CMangaEngine::instance().settings()->viewMarginBand = 1;
    // Held by pointer so that it can be destroyed in mid-test, before the second window opens the
    // same folder.
    auto first = std::make_unique<MainWindow>();
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);
    // Canvases show no rulers.
    EXPECT_EQ(tolv::CMangaEngine::instance().settings()->viewMarginBand, 0);
    // The palette and the reference view start hidden, the other docks shown.
    EXPECT_TRUE(dockOf(*first, "DockPalette")->isHidden());
    EXPECT_TRUE(dockOf(*first, "DockReference")->isHidden());
    EXPECT_FALSE(dockOf(*first, "DockLayer")->isHidden());
    first->show();
    first->showNormal();
    // Un-maximised, the first run's window has its title bar on the screen, not above it.
    const QRect area = first->screen()->availableGeometry();
    // Tests the middle of the frame's upper edge. The second condition makes sure there is a title
    // bar at all: without a frame both tops are equal, and the first condition alone would pass
    // too early.
    const auto titleOnScreen = [&] {
        const QRect frame = first->frameGeometry();
        return area.contains(QPoint(frame.center().x(), frame.top())) && frame.top() < first->geometry().top();
    };
    // The window manager answers in its own time, so the position is polled for up to a second.
    EXPECT_TRUE(QTest::qWaitFor(titleOnScreen, 1000)) << first->frameGeometry().top();
    // Its frame, title bar included, fits the working area: the status bar is on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(first->frameGeometry()); }, 1000))
        << first->frameGeometry().bottom() << " below " << area.bottom();
    const QStatusBar& status = *first->statusBar();
    EXPECT_LE(status.mapToGlobal(QPoint(0, status.height() - 1)).y(), area.bottom());
    // From here on the window differs from a first run in its size and in two docks. Closing
    // stores this, and the second window has to show the same.
    first->setGeometry(120, 90, 1300, 760);
    dockOf(*first, "DockLayer")->hide();
    dockOf(*first, "DockPalette")->show();
    ASSERT_TRUE(first->close());
    first.reset();

    MainWindow second;
    EXPECT_FALSE(second.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(second.geometry().size(), QSize(1300, 760));
    EXPECT_TRUE(dockOf(second, "DockLayer")->isHidden());
    EXPECT_FALSE(dockOf(second, "DockPalette")->isHidden());
}

namespace {

// The clock function takes no arguments and captures nothing, so its time is kept here, where the
// tests can move it forward without waiting.
int64_t restoreClockNow = 0;
int64_t restoreClock()
{
    return restoreClockNow;
}

} // namespace

// The window system un-maximises the window as a window manager does: the state change and the normal
// size (the first run's, the working area itself) come as two events of their own, in either order and
// apart in time; the program may give the window a size of its own between them.
TEST_F(MainWindowSettingsTest, TheWindowBackFromMaximisedFitsItsWorkingAreaWhenTheWindowSystemSendsItsSizeLate)
{
    struct TCase {
        const char* name;
        bool stateFirst;
        // Milliseconds on the test's clock between the state event and the size event.
        int64_t sizeAfter;
        bool programSize;
        bool fitted;
    };
    // Two rows stand on either side of the time limit: a size exactly answerMsec after the state
    // is still fitted, one a millisecond later is left alone.
    const TCase cases[] = {
        {"the size 300 ms after the state, as openbox sends it", true, 300, false, true},
        {"the size at once after the state", true, 0, false, true},
        {"the size just within the answer's time", true, TRestoredFitWatch::answerMsec, false, true},
        {"the size before the state", false, 0, false, true},
        // A size the program gives the window is its own, and so is a resize of the window system's long
        // after it answered (a user's or the window manager's own).
        {"a size the program gives after the state", true, 300, true, false},
        {"the size after the answer's time", true, TRestoredFitWatch::answerMsec + 1, false, false},
    };
    // Runs the event loop after each event, so that whatever the window posts in reply is handled
    // before the next event arrives.
    const auto deliver = [](auto&& send) {
        send();
        QCoreApplication::processEvents();
    };
    for (const TCase& c : cases) {
        // Behind the real clock, so that nothing stamped while it stands in is taken for the future.
        restoreClockNow = tolv::elapsedMsec() - 10000;
        tolv::setMsecClock(restoreClock);
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setWindowState(Qt::WindowMaximized);
        const QRect area = window.screen()->availableGeometry();
        // Maximising is up to the window manager too. The margins below are right only once the
        // frame fills the working area.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == area; }, 1000)) << c.name;
        const QMargins margins(window.geometry().left() - area.left(), window.geometry().top() - area.top(), 0, 0);
        // Without a title bar the frame would not stick out of the working area and there would be
        // nothing to fit.
        ASSERT_GT(margins.top(), 0) << c.name;
        QWindow* handle = window.windowHandle();
        // The inside of the window gets the full size of the working area and starts below the
        // title bar. With a title bar of 20 pixels on an area 1000 high, the frame is at least
        // 1020 high and runs off the bottom.
        const QRect normal(area.topLeft() + QPoint(margins.left(), margins.top()), area.size());
        // The arguments are the new state and then the old one. Synchronous delivery has the event
        // handled before the call returns.
        const auto sendState = [&] {
            QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
                handle, Qt::WindowNoState, Qt::WindowMaximized);
        };
        const auto sendSize = [&] {
            QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(handle, normal);
        };
        if (c.stateFirst) {
            deliver(sendState);
            EXPECT_EQ(window.size(), area.size() - QSize(4, 4)) << c.name << ": nothing to fit yet";
            if (c.programSize) {
                // The program's size, and the window manager placing the window it sized a pixel lower.
                window.resize(area.size());
                deliver([&] {
                    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                        handle, normal.translated(0, 1));
                });
            }
            // Only the clock moves, so the size arrives late in the window's reckoning although no
            // real time is spent.
            restoreClockNow += c.sizeAfter;
            if (!c.programSize)
                deliver(sendSize);
        } else {
            deliver(sendSize);
            deliver(sendState);
        }
        QCoreApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_EQ(window.windowState(), Qt::WindowNoState) << c.name;
        EXPECT_EQ(area.contains(frame), c.fitted)
            << c.name << ": frame " << frame.top() << " to " << frame.bottom() << ", working area to " << area.bottom();
        if (c.fitted) {
            // The frame fills the working area: the status bar's last row is on the screen.
            EXPECT_EQ(frame, area) << c.name;
            const QStatusBar& status = *window.statusBar();
            EXPECT_LE(status.mapToGlobal(QPoint(0, status.height() - 1)).y(), area.bottom()) << c.name;
        } else {
            // Where nothing is to be fitted, the size given has to stay untouched, even though the
            // frame then leaves the working area.
            EXPECT_EQ(window.size(), area.size()) << c.name;
        }
        // Back to the real clock, which the next case reads to choose its starting time.
        tolv::setMsecClock(nullptr);
    }
}

// Maximised and restored as openbox does it, by the title bar's button or a double click: the state comes
// first, then a move to the earlier place with the maximised size, and the normal size some hundred
// milliseconds later or not at all. The window comes back at the size and place it had, made smaller only
// where its frame would not fit the working area.
TEST_F(MainWindowSettingsTest, TheWindowBackFromMaximisedHasItsEarlierSizeAndPlace)
{
    struct TCase {
        const char* name;
        QPoint offset; // of the earlier geometry from the working area's corner
        QSize size;    // the earlier size; an empty side is the working area's
        bool sizeAnswered;
    };
    const TCase cases[] = {
        {"600 x 700, the normal size sent 300 ms after the state", {80, 50}, {600, 700}, true},
        {"600 x 700, the normal size never sent", {80, 50}, {600, 700}, false},
        {"as tall as the working area, the normal size never sent", {100, 0}, {600, 0}, false},
    };
    for (const TCase& c : cases) {
        restoreClockNow = tolv::elapsedMsec() - 10000;
        tolv::setMsecClock(restoreClock);
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A window without a stored layout starts maximised, so it is made normal before its frame
        // is measured.
        window.setWindowState(Qt::WindowNoState);
        const QRect area = window.screen()->availableGeometry();
        // A plain size that serves only to measure the frame; the size of the case is set
        // afterwards, once the margins are known.
        window.setGeometry(QRect(area.topLeft() + c.offset, QSize(800, 600)));
        QCoreApplication::processEvents();
        const QRect inner = window.geometry();
        const QRect frame = window.frameGeometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        ASSERT_GT(margins.top(), 0) << c.name;
        // A zero side takes the working area's: 600 by 0 becomes 600 wide and as high as the area,
        // which together with the title bar is too tall.
        const QSize size(c.size.width() ? c.size.width() : area.width(),
                         c.size.height() ? c.size.height() : area.height());
        // setGeometry leaves the frame out, so the margins are added to bring the corner of the
        // frame to the offset of the case.
        const QRect earlier(area.topLeft() + c.offset + QPoint(margins.left(), margins.top()), size);
        window.setGeometry(earlier);
        QCoreApplication::processEvents();
        // This geometry is the yardstick for the end of the test, so the window must really have
        // taken it.
        ASSERT_EQ(window.geometry(), earlier)
            << c.name << " " << window.geometry().width() << "x" << window.geometry().height();
        QWindow* handle = window.windowHandle();
        // Maximised, the frame fills the working area, which leaves this rectangle for the inside.
        const QRect maximised = area.marginsRemoved(margins);
        const auto deliver = [](auto&& send) {
            send();
            QCoreApplication::processEvents();
        };
        const auto sendGeometry = [&](const QRect& geometry) {
            deliver([&] {
                QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(handle,
                                                                                                          geometry);
            });
        };
        const auto sendState = [&](Qt::WindowStates state, Qt::WindowStates old) {
            deliver([&] {
                QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
                    handle, state, old);
            });
        };
        sendState(Qt::WindowMaximized, Qt::WindowNoState);
        sendGeometry(maximised);
        ASSERT_EQ(window.geometry(), maximised) << c.name;
        // The window stays maximised for five seconds of the test's clock, which keeps the restore
        // well apart from the events of maximising.
        restoreClockNow += 5000;
        sendState(Qt::WindowNoState, Qt::WindowMaximized);
        // The step the test is about: the window is back at its earlier place but still has the
        // maximised size. In the two rows without an answer no further event follows, so the
        // window must recover its earlier size itself.
        sendGeometry(QRect(earlier.topLeft(), maximised.size()));
        if (c.sizeAnswered) {
            restoreClockNow += 300;
            sendGeometry(earlier);
        }
        QCoreApplication::processEvents();
        // Made smaller only where the frame would not fit; the status bar on the screen.
        const QSize fitted =
            size.boundedTo(area.size() - QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
        EXPECT_EQ(window.windowState(), Qt::WindowNoState) << c.name;
        // Turns a rectangle into text so that a failure prints readable numbers.
        const auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        EXPECT_EQ(text(window.geometry()), text(QRect(earlier.topLeft(), fitted))) << c.name;
        EXPECT_TRUE(area.contains(window.frameGeometry())) << c.name;
        tolv::setMsecClock(nullptr);
    }
}

TEST_F(MainWindowSettingsTest, TabletEventsDrawOnlyWithTabletCoordinatesAndNotIgnored)
{
    struct TCase {
        QVariant ignore, coordinates;
        bool drawing;
    };
    // Missing keys mean that the tablet draws. Either ignoring it or a coordinate setting of 1 is
    // enough to stop that, and storing false and 0 is the same as storing nothing.
    const TCase cases[] = {
        {QVariant(), QVariant(), true},
        {QVariant(true), QVariant(), false},
        {QVariant(), QVariant(1), false},
        {QVariant(false), QVariant(0), true},
    };
    for (const TCase& c : cases) {
        // Keys of the case before would otherwise still count where this one leaves them out.
        QFile::remove(data + QStringLiteral("Config.ini"));
        if (c.ignore.isValid())
            writeIni(QStringLiteral("Config.ini"), QStringLiteral("env/IgnoreTabletEvent"), c.ignore);
        if (c.coordinates.isValid())
            writeIni(QStringLiteral("Config.ini"), QStringLiteral("env/brushCoord"), c.coordinates);
        MainWindow window;
        EXPECT_EQ(window.canvasHost().surroundings().tabletEventsDriveStrokes(), c.drawing)
            << c.ignore.toString().toStdString() << " " << c.coordinates.toString().toStdString();
    }
}

TEST_F(MainWindowSettingsTest, BrushSizesAndPaletteComeFromTheirFilesAndGoBackAtClose)
{
    {
        // No size file: the default sizes. A palette channel stored as plain digits reads as well.
        QSettings palette(data + QStringLiteral("Palette.ini"), QSettings::IniFormat);
        palette.setValue(QStringLiteral("0/name"), QStringLiteral("Sky"));
        palette.setValue(QStringLiteral("0/r"), 10);
        palette.setValue(QStringLiteral("0/g"), 20);
        palette.setValue(QStringLiteral("0/b"), 230);
        palette.setValue(QStringLiteral("1/name"), QStringLiteral("Red"));
        // These channels are stored as uchar variants, unlike the plain integers of the first
        // colour, so both forms have to be read.
        palette.setValue(QStringLiteral("1/r"), QVariant::fromValue(uchar(255)));
        palette.setValue(QStringLiteral("1/g"), QVariant::fromValue(uchar(0)));
        palette.setValue(QStringLiteral("1/b"), QVariant::fromValue(uchar(0)));
        // A gap ends the list.
        palette.setValue(QStringLiteral("3/name"), QStringLiteral("Lost"));
    }
    {
        MainWindow window;
        EXPECT_EQ(panelOf<WidgetBrushSize>(window, "DockBrushSize")->sizes(), WidgetBrushSize::defaultSizes());
        const WidgetPaletteList& list = *panelOf<WidgetPalette>(window, "DockPalette")->list;
        // Colours 0 and 1 are taken. Number 2 is missing, so reading stops there and number 3 is
        // not reached.
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.colorAt(0), qRgb(10, 20, 230));
        EXPECT_EQ(list.nameAt(0), QStringLiteral("Sky"));
        EXPECT_EQ(list.colorAt(1), qRgb(255, 0, 0));
        // Sizes other than the defaults, so that the next window can only have them from the file
        // written on closing.
        panelOf<WidgetBrushSize>(window, "DockBrushSize")->setSizes({2.5, 9.0, 40.0});
        window.show();
        ASSERT_TRUE(window.close());
    }
    MainWindow again;
    EXPECT_EQ(panelOf<WidgetBrushSize>(again, "DockBrushSize")->sizes(), (std::vector<double>{2.5, 9.0, 40.0}));
    const WidgetPaletteList& list = *panelOf<WidgetPalette>(again, "DockPalette")->list;
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.colorAt(0), qRgb(10, 20, 230));
    EXPECT_EQ(list.nameAt(1), QStringLiteral("Red"));
}

// A new user's first start makes the built-in brushes in the language of that start and stores
// their names; a later start in another language shows them as stored.
TEST_F(MainWindowSettingsTest, AFirstStartNamesTheBuiltInBrushesInItsLanguage)
{
    struct Case {
        const char* language;
        const char* pencil;
        const char* airBrush;
    };
    const Case cases[] = {
        {"Malay", "Pensel", "Berus Udara"},
        {"Chinese (Traditional)", "鉛筆", "噴槍"},
        {"Russian", "Карандаш", "Аэрограф"},
    };
    for (const Case& c : cases) {
        // Each language needs a first start of its own: with brushes stored by the case before,
        // their names would be kept.
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        writeIni(QStringLiteral("Language.ini"), QStringLiteral("language/name"), QString::fromUtf8(c.language));
        AppContext::instance().setTranslationEnabled(true);
        {
            MainWindow w;
            w.hooks().documentOpener = [](const QString&, bool, bool) { return false; };
            // The built-in brushes are made in this step; a window that is only constructed on an
            // empty folder has none.
            w.startupTick();
            const WidgetBrushList& list = *panelOf<WidgetBrush>(w, "DockBrush")->list;
            ASSERT_EQ(list.brushes.size(), 10u) << c.language;
            EXPECT_EQ(QString::fromStdU16String(list.brushes[2].name), QString::fromUtf8(c.pencil)) << c.language;
            EXPECT_EQ(QString::fromStdU16String(list.brushes[6].name), QString::fromUtf8(c.airBrush)) << c.language;
        }
        // Read after the window is gone. It was destroyed without a call to close, and the names
        // have to be in the file all the same.
        EXPECT_EQ(QSettings(data + QStringLiteral("Brush2.ini"), QSettings::IniFormat)
                      .value(QStringLiteral("2/name"))
                      .toString(),
                  QString::fromUtf8(c.pencil))
            << c.language;
    }
    writeIni(QStringLiteral("Language.ini"), QStringLiteral("language/name"), QStringLiteral("English"));
    // The folder still holds the brushes of the last case, the Russian one. This window is only
    // constructed, so its list comes from the file and keeps that name under English.
    MainWindow english;
    EXPECT_EQ(panelOf<WidgetBrush>(english, "DockBrush")->list->brushes[2].name, u"Карандаш");
}

TEST_F(MainWindowSettingsTest, BrushesGroupsAndTheActiveBrushComeBackFromTheirFiles)
{
    {
        MainWindow window;
        WidgetBrushList& list = *panelOf<WidgetBrush>(window, "DockBrush")->list;
        EXPECT_TRUE(list.brushes.empty());
        tolv::TBrushInfo ink;
        ink.name = u"Ink";
        ink.group = 1;
        tolv::TBrushInfo wash;
        wash.setKind(tolv::kBrushWaterColor);
        wash.name = u"Wash";
        wash.group = 0;
        // No group is set here, and the brush has to come back with -1, which stands for no group.
        tolv::TBrushInfo loose;
        loose.name = u"Loose";
        list.brushes = {ink, wash, loose};
        // A brush's group is an index into this list: Wash with 0 belongs to Paints, which is
        // open, and Ink with 1 to Pens, which is folded.
        list.view.groups() = {{true, u"Paints"}, {false, u"Pens"}};
        list.selectBrush(2);
        window.show();
        ASSERT_TRUE(window.close());
    }
    MainWindow again;
    const WidgetBrushList& list = *panelOf<WidgetBrush>(again, "DockBrush")->list;
    ASSERT_EQ(list.brushes.size(), 3u);
    EXPECT_EQ(list.brushes[0].name, u"Ink");
    EXPECT_EQ(list.brushes[0].group, 1);
    EXPECT_EQ(list.brushes[1].kind, uint32_t(tolv::kBrushWaterColor));
    EXPECT_EQ(list.brushes[2].group, -1);
    EXPECT_EQ(list.activeIndex(), 2);
    ASSERT_EQ(list.view.groups().size(), 2u);
    EXPECT_EQ(list.view.groups()[0].name, u"Paints");
    EXPECT_TRUE(list.view.groups()[0].open);
    EXPECT_FALSE(list.view.groups()[1].open);
    // The engine holds the address of the list's own element and not a copy, so whatever moves the
    // storage of the brushes has to set the active brush again.
    EXPECT_EQ(tolv::CMangaEngine::instance().redudState()->getBrush(), &list.brushes[2]);
}
