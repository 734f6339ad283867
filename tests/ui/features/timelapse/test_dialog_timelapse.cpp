#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QToolButton>

#include <vector>

#include "engine/base/msec_timer.h"
#include "engine/files/desktop_folder.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/features/timelapse/timelapse_test_window.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/dialog_create_mp4_settings.h"
#include "ui/features/timelapse/dialog_timelapse.h"

namespace {

// Full size from 1000 rows, half below 640, in between (H - 640) / 480 x 0.5 + 0.5: 900 rows give
// 0.7708, so frames of 640 x 640 show in 493 x 493.
TEST(DialogTimelapse, DisplayScaleFollowsTheScreenHeight)
{
    EXPECT_DOUBLE_EQ(DialogTimelapse::displayScaleFor(1000), 1.0);
    EXPECT_DOUBLE_EQ(DialogTimelapse::displayScaleFor(2160), 1.0);
    EXPECT_DOUBLE_EQ(DialogTimelapse::displayScaleFor(639), 0.5);
    EXPECT_DOUBLE_EQ(DialogTimelapse::displayScaleFor(640), 0.5);
    EXPECT_NEAR(DialogTimelapse::displayScaleFor(900), 0.7708, 1e-4);
    EXPECT_EQ(int(640 * DialogTimelapse::displayScaleFor(900)), 493);
    EXPECT_NEAR(DialogTimelapse::displayScaleFor(999), 0.874, 1e-3);
}

// With 25 files the step is 25 / 10 + 1 = 3: the bar is drawn at files 0, 3, ..., 24.
TEST(DialogTimelapse, LoadProgressIsDrawnAtMostTenTimes)
{
    std::vector<int> drawn;
    for (int i = 0; i < 25; ++i)
        if (DialogTimelapse::drawsLoadProgress(i, 25))
            drawn.push_back(i);
    EXPECT_EQ(drawn, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_TRUE(DialogTimelapse::drawsLoadProgress(0, 1));
}

// Only readable PNG files become frames; frames of different sizes show centred on black in the area
// of the largest width and height; the seek position wraps from the last frame to the first.
TEST(DialogTimelapse, LoadsPlaysAndWrapsMixedFrames)
{
    TimelapseTestWindow window;
    const QString folder = window.makeTimelapse(QStringLiteral("t"), {QStringLiteral("1.png")}, {64, 32}, Qt::red);
    window.makeTimelapse(QStringLiteral("t"), {QStringLiteral("2.png")}, {32, 64}, Qt::blue);
    QFile junk(folder + QStringLiteral("/3.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a png");
    junk.close();

    DialogTimelapse player{QDir(folder)};
    EXPECT_FALSE(player.button_run->isEnabled());
    player.loadFrames();
    ASSERT_EQ(player.frames().size(), 2);
    EXPECT_EQ(player.job().sourceWidths, (QList<int32_t>{64, 32}));
    EXPECT_EQ(player.job().sourceHeights, (QList<int32_t>{32, 64}));
    EXPECT_TRUE(player.button_run->isEnabled());
    EXPECT_EQ(player.label_pos->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(player.seekbar->maximum(), 1);

    const QSize area = player.frameArea();
    player.onSliderMoved(1);
    EXPECT_EQ(player.label_pos->text(), QStringLiteral("2 / 2"));
    const QImage shown = player.label_thumbnail->pixmap().toImage();
    ASSERT_EQ(shown.size(), area);
    // A portrait frame in a square area: black at the sides, blue in the middle.
    EXPECT_EQ(shown.pixelColor(1, area.height() / 2), QColor(0, 0, 0));
    EXPECT_EQ(shown.pixelColor(area.width() / 2, area.height() / 2), QColor(Qt::blue));

    player.onSliderMoved(2);
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_EQ(player.seekbar->value(), 0);
    EXPECT_EQ(player.label_pos->text(), QStringLiteral("1 / 2"));
    player.onRunClicked();
    EXPECT_TRUE(player.isPlaying());
    player.onRunClicked();
    EXPECT_FALSE(player.isPlaying());
}

// A load asked for while the player's own delayed load is already due reads the folder once: the
// delayed one, due since before the load began, does not run inside it and add the frames again.
TEST(DialogTimelapse, ALoadByHandTakesThePlaceOfTheDelayedOne)
{
    TimelapseTestWindow window;
    const QString folder =
        window.makeTimelapse(QStringLiteral("t"), {QStringLiteral("1.png"), QStringLiteral("2.png")});
    // Time moves only when the test moves it.
    const SteppedClock clock(0);
    DialogTimelapse player{QDir(folder)};
    // No events are handled meanwhile: the delayed load is due, well past, when the load by hand starts.
    SteppedClock::advance(1000);
    tolv::msecClockStepped();
    player.loadFrames();
    EXPECT_EQ(player.frames().size(), 2);
    EXPECT_EQ(player.job().sourceWidths.size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(player.frames().size(), 2);
}

// A folder without a readable frame leaves the player with nothing to play or export.
TEST(DialogTimelapse, AFolderWithoutFramesKeepsTheControlsOff)
{
    TimelapseTestWindow window;
    QDir().mkpath(window.root() + QStringLiteral("empty"));
    DialogTimelapse player{QDir(window.root() + QStringLiteral("empty"))};
    player.loadFrames();
    EXPECT_TRUE(player.frames().isEmpty());
    EXPECT_FALSE(player.button_save->isEnabled());
    EXPECT_EQ(player.label_pos->text(), QStringLiteral("0 / 0"));
    player.onSliderMoved(3);
    EXPECT_EQ(player.currentFrame(), 0);
}

// A cancelled file dialog changes nothing; a chosen file's folder is remembered even when the settings
// dialog is then closed, and proposed again by the next player, after a restart too.
TEST(DialogTimelapse, RemembersTheOutputFolder)
{
    TimelapseTestWindow window;
    const QString folder =
        window.makeTimelapse(QStringLiteral("t"), {QStringLiteral("1.png"), QStringLiteral("2.png")});
    const QString videos = window.dataPath + QStringLiteral("videos");
    QDir().mkpath(videos);
    {
        DialogTimelapse player{QDir(folder)};
        player.show();
        player.loadFrames();
        player.onSaveClicked();
        // With no folder yet the file dialogs' start folder (the desktop where it exists) is proposed, and
        // a cancelled choice keeps it as the folder.
        const QString desktop = tolv::desktopFolder();
        ASSERT_FALSE(desktop.isEmpty());
        ASSERT_EQ(window.proposedFolders, std::vector<QString>{desktop});
        EXPECT_EQ(player.lastDir(), desktop);

        window.chosenFile = videos + QStringLiteral("/clip.mp4");
        whenModal<DialogCreateMp4Settings>([](DialogCreateMp4Settings& d) { d.reject(); });
        player.onSaveClicked();
        EXPECT_EQ(player.lastDir(), videos);
        EXPECT_FALSE(QFile::exists(window.chosenFile));

        whenModal<DialogCreateMp4Settings>([](DialogCreateMp4Settings& d) {
            d.timeEdit->setTime(QTime(0, 0, 1));
            d.okButtonBox->button(QDialogButtonBox::Ok)->click();
        });
        player.onSaveClicked();
        EXPECT_TRUE(QFile::exists(window.chosenFile));
        EXPECT_EQ(player.job().framePaths.size(), 2);
    }
    DialogTimelapse next{QDir(folder)};
    next.show();
    EXPECT_EQ(next.lastDir(), videos);
    window.chosenFile.clear();
    next.onSaveClicked();
    EXPECT_EQ(window.proposedFolders.back(), videos);
}

} // namespace
