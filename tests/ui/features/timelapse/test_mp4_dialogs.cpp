#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>

#include "tests/ui/features/timelapse/timelapse_test_window.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/dialog_create_mp4_progress_bar.h"
#include "ui/features/timelapse/dialog_create_mp4_settings.h"

namespace {

QString presetPath(const TimelapseTestWindow& window)
{
    return window.dataPath + QStringLiteral("dialogSettings/DialogCreateMp4Settings/default.json");
}

// The first run shows ten seconds and the option off; OK keeps the choice and the next showing restores it.
TEST(DialogCreateMp4Settings, OkWritesTheLengthAndKeepsTheChoice)
{
    TimelapseTestWindow window;
    CreateMp4Settings job;
    {
        DialogCreateMp4Settings dialog(&window);
        dialog.setJob(&job);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Video creation"));
        EXPECT_EQ(dialog.checkOpenFolder->text(), QStringLiteral("Open the output folder after creating the video"));
        EXPECT_EQ(dialog.timeEdit->time(), QTime(0, 0, 10));
        EXPECT_FALSE(dialog.opensOutputFolder());
        dialog.timeEdit->setTime(QTime(0, 1, 30));
        dialog.checkOpenFolder->setChecked(true);
        dialog.okButtonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(QTime(0, 0).secsTo(job.videoLength), 90);
    QFile preset(presetPath(window));
    ASSERT_TRUE(preset.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(preset.readAll()).object(),
              (QJsonObject{{"h", 0}, {"m", 1}, {"s", 30}, {"openFolder", true}}));

    DialogCreateMp4Settings again(&window);
    again.show();
    EXPECT_EQ(again.timeEdit->time(), QTime(0, 1, 30));
    EXPECT_TRUE(again.opensOutputFolder());
}

// Missing keys take their defaults, non-numbers too, and the time edit brings a time into its range.
TEST(DialogCreateMp4Settings, PresetsAreBroughtIntoRange)
{
    TimelapseTestWindow window;
    struct TCase {
        const char* json;
        QTime time;
        bool openFolder;
    };
    const TCase cases[] = {
        {R"({"h":3})", QTime(2, 0, 0), true},
        {R"({"s":0})", QTime(0, 0, 1), true},
        {R"({})", QTime(0, 0, 10), true},
        {R"({"h":"x","m":2,"openFolder":false})", QTime(0, 2, 10), false},
        {R"({"m":75,"openFolder":1})", QTime(0, 0, 10), true},
    };
    for (const TCase& c : cases) {
        DialogCreateMp4Settings dialog(&window);
        dialog.fromJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(dialog.timeEdit->time(), c.time) << c.json;
        EXPECT_EQ(dialog.opensOutputFolder(), c.openFolder) << c.json;
    }
}

// A finished job is accepted at the first poll with its last percentage; a failed one shows one box
// whose second line is the job's status, then rejects.
TEST(DialogCreateMp4ProgressBar, ReportsTheOutcomeOfTheJob)
{
    TimelapseTestWindow window;
    CreateMp4Settings done;
    done.progressPercent = 99;
    DialogCreateMp4ProgressBar accepted(&window);
    accepted.setJob(&done);
    EXPECT_EQ(accepted.exec(), QDialog::Accepted);
    EXPECT_EQ(accepted.progressBar->value(), 99);
    EXPECT_TRUE(window.boxes.empty());

    CreateMp4Settings broken;
    broken.failed = true;
    broken.running = true;
    broken.statusText = QStringLiteral("0c-fffffffe");
    DialogCreateMp4ProgressBar rejected(&window);
    rejected.setJob(&broken);
    EXPECT_EQ(rejected.exec(), QDialog::Rejected);
    EXPECT_FALSE(broken.running);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(window.boxes[0].text, QStringLiteral("Cannot continue due to a system error.\n0c-fffffffe"));
}

// Cancel stops a long export while it runs: the dialog rejects without a message and no video is left.
TEST(DialogCreateMp4ProgressBar, CancelStopsARunningExport)
{
    TimelapseTestWindow window;
    const QString folder =
        window.makeTimelapse(QStringLiteral("a"), {QStringLiteral("1.png"), QStringLiteral("2.png")});
    CreateMp4Settings job;
    for (const QString& f : {QStringLiteral("/1.png"), QStringLiteral("/2.png")}) {
        job.framePaths.append((folder + f).toUtf8());
        job.sourceWidths.append(16);
        job.sourceHeights.append(12);
    }
    job.videoLength = QTime(2, 0, 0);
    job.outputPath = window.dataPath + QStringLiteral("long.mp4");
    ASSERT_EQ(job.createVideoWin(), 1);
    DialogCreateMp4ProgressBar progress(&window);
    progress.setJob(&job);
    QTimer::singleShot(50, &progress,
                       [&progress] { progress.cancelButtonBox->button(QDialogButtonBox::Cancel)->click(); });
    EXPECT_EQ(progress.exec(), QDialog::Rejected);
    EXPECT_TRUE(job.failed);
    EXPECT_FALSE(job.running);
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_FALSE(QFile::exists(job.outputPath));
}

// The whole export: the length asked, the video written while the progress dialog follows it, and the
// folder opened when asked; a file that cannot be created is reported with its step.
TEST(Mp4Export, AsksRunsReportsAndOpensTheFolder)
{
    TimelapseTestWindow window;
    const QString folder = window.makeTimelapse(QStringLiteral("a"), {QStringLiteral("1.png")});
    CreateMp4Settings job;
    job.framePaths.append((folder + QStringLiteral("/1.png")).toUtf8());
    job.sourceWidths.append(16);
    job.sourceHeights.append(12);
    const auto answerOk = [](bool openFolder) {
        whenModal<DialogCreateMp4Settings>([openFolder](DialogCreateMp4Settings& d) {
            d.timeEdit->setTime(QTime(0, 0, 1));
            d.checkOpenFolder->setChecked(openFolder);
            d.okButtonBox->button(QDialogButtonBox::Ok)->click();
        });
    };
    answerOk(true);
    const QString out = window.dataPath + QStringLiteral("video.mp4");
    EXPECT_TRUE(runMp4Export(&window, job, out));
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_EQ(window.openedFolders, std::vector<QString>{QDir(window.dataPath).absolutePath()});
    EXPECT_TRUE(window.boxes.empty());

    answerOk(true);
    EXPECT_FALSE(runMp4Export(&window, job, window.dataPath + QStringLiteral("missing/video.mp4")));
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, QStringLiteral("Cannot continue due to a system error.\n0c-fffffffe"));
    EXPECT_EQ(window.openedFolders.size(), 1u);
}

} // namespace
