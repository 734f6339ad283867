#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tool/manga_event.h"
#include "tests/support/when_modal.h"
#include "tests/ui/features/mp4/mp4_readback.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/animation_frames.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/common/file_dialogs.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/dialog_create_mp4_settings.h"
#include "ui/features/timelapse/mp4_export.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

constexpr int32_t layerKind32 = 2;
constexpr int32_t exportDpi = 300;
// Each frame layer marks one pixel of the top row: frame layer i at x = i.
constexpr uint32_t backgroundLayerInk = 0xffff0000u;
constexpr uint32_t frameInk = 0xff0000ffu;
constexpr uint32_t documentPaper = 0xff102030u;

class AnimationExportTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        ASSERT_TRUE(target.isValid());
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
        setChooseFolderDialog([this](QWidget*, const QString&, const QString&, const QString&) { return folder; });
        setSaveFileDialog([this](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
            captions.push_back(caption + QLatin1Char('|') + filter);
            proposals.push_back(proposed);
            return video;
        });
        folder = target.path();
        video = target.filePath(QStringLiteral("movie.mp4"));
    }
    void TearDown() override
    {
        setChooseFolderDialog({});
        setSaveFileDialog({});
        FreshMainWindowTest::TearDown();
    }

    // A canvas in animation mode with the given number of top-level layers, each marked with one
    // pixel; the bottom layer is filled at (0, 0) so that it shows when it is the background.
    tolv::CMangaDocument& animation(int32_t width, int32_t height, int32_t layers, bool backgroundFirst)
    {
        auto* child = new WidgetChild(&window->canvasHost(), window.get());
        EXPECT_TRUE(child->initDocument(width, height, exportDpi, layerKind32));
        window->addCanvas(child, QStringLiteral("Untitled"));
        tolv::CMangaDocument& document = *canvasEngine(*child).document;
        for (int32_t i = 1; i < layers; ++i)
            canvasEngine(*child).event->addLayer(32);
        EXPECT_EQ(document.layers.count(), layers);
        for (int32_t i = 0; i < layers; ++i)
            document.layers.at(i)->image32.fillRect(i, 0, 1, 1, i == 0 ? backgroundLayerInk : frameInk);
        document.getAnimation().enabled = 1;
        document.getAnimation().backgroundFirst = backgroundFirst ? 1 : 0;
        document.checkerBG = 0;
        document.background.r = 0x10;
        document.background.g = 0x20;
        document.background.b = 0x30;
        return document;
    }
    QStringList pngsIn(const QString& path) const
    {
        return QDir(path).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir target;
    QString folder;
    QString video;
    std::vector<TCanvasBoxRequest> boxes;
    std::vector<QString> captions;
    std::vector<QString> proposals;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

TEST(AnimationFrameNames, SerialNamesHaveThreeDigitsAndVideoFramesFive)
{
    const struct {
        int32_t index;
        const char* serial;
        const char* video;
    } rows[] = {
        {0, "000.png", "00000.png"},       {7, "007.png", "00007.png"},   {42, "042.png", "00042.png"},
        {123, "123.png", "00123.png"},     {999, "999.png", "00999.png"}, {1000, "1000.png", "01000.png"},
        {12345, "12345.png", "12345.png"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(serialFrameFileName(row.index), QLatin1String(row.serial)) << row.index;
        EXPECT_EQ(videoFrameFileName(row.index), QLatin1String(row.video)) << row.index;
    }
}

// The File menu offers the frame exports only for a document in animation mode.
TEST_F(AnimationExportTest, TheMenuEnablesTheExportsInAnimationModeOnly)
{
    const auto enabled = [this](const char* name) {
        return window->ui->action(QString::fromLatin1(name))->isEnabled();
    };
    window->onFileMenu();
    EXPECT_FALSE(enabled("action_FileSerial"));
    EXPECT_FALSE(enabled("action_FileExportToAnimationFile"));
    tolv::CMangaDocument& document = animation(8, 4, 2, false);
    window->onFileMenu();
    EXPECT_TRUE(enabled("action_FileSerial"));
    EXPECT_TRUE(enabled("action_FileExportToAnimationFile"));
    document.getAnimation().enabled = 0;
    window->onFileMenu();
    EXPECT_FALSE(enabled("action_FileSerial"));
    EXPECT_FALSE(enabled("action_FileExportToAnimationFile"));
}

// Twelve frames, the first one a background: eleven files, each frame drawn over the first and over
// the document's own (opaque) background colour, at the document's resolution.
TEST_F(AnimationExportTest, SerialExportDrawsElevenFramesOverTheBackgroundFrame)
{
    animation(16, 4, 12, true);
    window->onFileSerial();
    EXPECT_TRUE(boxes.empty());
    const QStringList files = pngsIn(folder);
    ASSERT_EQ(files.size(), 11);
    EXPECT_EQ(files.front(), QStringLiteral("000.png"));
    EXPECT_EQ(files.back(), QStringLiteral("010.png"));
    const int dotsPerMetre = int(std::lround(exportDpi * 39.37007874015748));
    for (int j = 0; j < 11; ++j) {
        const QImage frame(target.filePath(serialFrameFileName(j)));
        ASSERT_EQ(frame.size(), QSize(16, 4)) << j;
        EXPECT_EQ(frame.dotsPerMeterX(), dotsPerMetre);
        EXPECT_EQ(frame.pixel(0, 0), backgroundLayerInk) << j;
        for (int x = 1; x < 12; ++x)
            EXPECT_EQ(frame.pixel(x, 0), x == j + 1 ? frameInk : documentPaper) << j << ' ' << x;
        EXPECT_EQ(frame.pixel(15, 3), documentPaper);
    }
}

// A transparent document asks once; Yes keeps the transparency, No puts the frames on white.
TEST_F(AnimationExportTest, ATransparentBackgroundIsKeptOnlyWhenTheUserSaysSo)
{
    tolv::CMangaDocument& document = animation(4, 2, 2, false);
    document.checkerBG = 1;
    for (const auto answerGiven : {QMessageBox::Yes, QMessageBox::No}) {
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        boxes.clear();
        answer = answerGiven;
        window->onFileSerial();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Do you want to make the background transparent?"));
        EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_TRUE(boxes[0].title.isEmpty());
        ASSERT_EQ(pngsIn(folder), QStringList({QStringLiteral("000.png"), QStringLiteral("001.png")}));
        const QImage second(target.filePath(QStringLiteral("001.png")));
        EXPECT_EQ(second.pixel(1, 0), frameInk);
        EXPECT_EQ(second.pixel(3, 1), answerGiven == QMessageBox::Yes ? 0x00000000u : 0xffffffffu);
    }
}

// Nothing is overwritten: a folder that holds 000.png gets no file and one warning; a cancelled folder
// choice does nothing; a folder that cannot take the files stops at the first with a message.
TEST_F(AnimationExportTest, SerialExportRefusesExistingFilesAndStopsAtAWriteFailure)
{
    animation(4, 2, 3, false);
    QImage old(1, 1, QImage::Format_ARGB32);
    old.fill(Qt::green);
    ASSERT_TRUE(old.save(target.filePath(QStringLiteral("000.png"))));
    window->onFileSerial();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text, QStringLiteral("File already exists\n") + target.filePath(QStringLiteral("000.png")));
    EXPECT_EQ(pngsIn(folder), QStringList{QStringLiteral("000.png")});
    EXPECT_EQ(QImage(target.filePath(QStringLiteral("000.png"))).size(), QSize(1, 1));

    boxes.clear();
    folder.clear();
    window->onFileSerial();
    EXPECT_TRUE(boxes.empty());

    folder = target.filePath(QStringLiteral("gone"));
    window->onFileSerial();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QDir::toNativeSeparators(folder + QStringLiteral("/000.png")) + QStringLiteral(" could not be written."));
}

// A document whose layers make no frame is refused with a message by both exports.
TEST_F(AnimationExportTest, ADocumentWithoutFramesIsRefused)
{
    tolv::CMangaDocument& document = animation(4, 2, 1, false);
    // A layer whose folder chain is broken belongs to no frame.
    document.layers.at(0)->parentId = 4242;
    bool encoded = false;
    window->groups().file.mp4Exporter = [&encoded](CreateMp4Settings&, const QString&) { return encoded = true; };
    window->onFileExportToAnimationFile();
    window->onFileSerial();
    ASSERT_EQ(boxes.size(), 2u);
    for (const TCanvasBoxRequest& box : boxes)
        EXPECT_EQ(box.text, QStringLiteral("There are no frames to export."));
    EXPECT_FALSE(encoded);
    EXPECT_TRUE(pngsIn(folder).isEmpty());
}

// The video's frames: files 00000.png onwards in a private folder, opaque white behind a transparent
// document, and all gone when the command ends, whatever the encoder did.
TEST_F(AnimationExportTest, VideoFramesAreOpaqueTemporaryFilesHandedInOrder)
{
    tolv::CMangaDocument& document = animation(6, 2, 4, true);
    document.checkerBG = 1;
    QStringList seen;
    QString frameFolder;
    window->groups().file.mp4Exporter = [&](CreateMp4Settings& job, const QString& output) {
        EXPECT_EQ(output, video);
        for (int i = 0; i < job.framePaths.size(); ++i) {
            const QString path = QFile::decodeName(job.framePaths[i]);
            frameFolder = QFileInfo(path).absolutePath();
            seen.append(QFileInfo(path).fileName());
            const QImage frame(path);
            EXPECT_EQ(frame.size(), QSize(job.sourceWidths[i], job.sourceHeights[i]));
            EXPECT_EQ(frame.pixel(0, 0), backgroundLayerInk);
            EXPECT_EQ(frame.pixel(i + 1, 0), frameInk);
            EXPECT_EQ(frame.pixel(5, 1), 0xffffffffu);
        }
        return false;
    };
    window->onFileExportToAnimationFile();
    EXPECT_EQ(captions, std::vector<QString>{QStringLiteral("Save MP4|MP4 Video File (*.mp4)")});
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("00000.png"), QStringLiteral("00001.png"), QStringLiteral("00002.png")}));
    EXPECT_TRUE(frameFolder.startsWith(QDir(window->dataFolder() + QStringLiteral("tmp")).absolutePath()));
    EXPECT_FALSE(QDir(frameFolder).exists());
    EXPECT_TRUE(boxes.empty());

    // A cancelled path asks nothing more.
    seen.clear();
    video.clear();
    window->onFileExportToAnimationFile();
    EXPECT_TRUE(seen.isEmpty());
}

// A saved document proposes its own name for the video, in its own folder, whatever its format.
TEST_F(AnimationExportTest, ASavedDocumentProposesItsOwnNameForTheVideo)
{
    animation(6, 2, 2, false);
    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    video.clear();
    for (const auto& [name, proposed] :
         {std::pair{"work/page.one.kzp", "work/page.one.mp4"}, std::pair{"shot.png", "shot.mp4"}}) {
        proposals.clear();
        child->setDocumentPath(target.filePath(QString::fromLatin1(name)));
        window->onFileExportToAnimationFile();
        EXPECT_EQ(proposals, std::vector<QString>{target.filePath(QString::fromLatin1(proposed))}) << name;
    }
}

// The video's size: the longer side at most 2048, each side even.
TEST_F(AnimationExportTest, TheEncoderGetsFramesOfTheDocumentsSize)
{
    const struct {
        int32_t width, height, videoWidth, videoHeight;
    } rows[] = {{4000, 3000, 2048, 1536}, {1001, 701, 1002, 702}};
    for (const auto& row : rows) {
        animation(row.width, row.height, 1, false);
        int32_t width = 0;
        int32_t height = 0;
        window->groups().file.mp4Exporter = [&](CreateMp4Settings& job, const QString&) {
            EXPECT_EQ(job.sourceWidths, QList<int32_t>{row.width});
            EXPECT_EQ(job.sourceHeights, QList<int32_t>{row.height});
            job.computeVideoSize(width, height);
            return true;
        };
        window->onFileExportToAnimationFile();
        EXPECT_EQ(width, row.videoWidth) << row.width;
        EXPECT_EQ(height, row.videoHeight) << row.width;
    }
}

// The whole road through the video's own dialogs: the length asked, the video written and read back by
// an independent reader; cancelling the length leaves neither a video nor frame files.
TEST_F(AnimationExportTest, TheVideoIsWrittenAndReadsBack)
{
    animation(64, 48, 3, false);
    whenModal<DialogCreateMp4Settings>([](DialogCreateMp4Settings& d) {
        d.timeEdit->setTime(QTime(0, 0, 1));
        d.checkOpenFolder->setChecked(false);
        d.okButtonBox->button(QDialogButtonBox::Ok)->click();
    });
    window->onFileExportToAnimationFile();
    ASSERT_TRUE(QFile::exists(video));
    const QMap<QString, QString> stream = mp4test::probe(video);
    EXPECT_EQ(stream.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
    EXPECT_EQ(stream.value(QStringLiteral("width")), QStringLiteral("64"));
    EXPECT_EQ(stream.value(QStringLiteral("height")), QStringLiteral("48"));
    EXPECT_EQ(stream.value(QStringLiteral("r_frame_rate")), QStringLiteral("40/1"));
    // One second at 40 frames per second.
    EXPECT_EQ(stream.value(QStringLiteral("nb_read_frames")), QStringLiteral("40"));
    const QString temporary = window->dataFolder() + QStringLiteral("tmp");
    EXPECT_TRUE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    QFile::remove(video);
    whenModal<DialogCreateMp4Settings>([](DialogCreateMp4Settings& d) { d.reject(); });
    window->onFileExportToAnimationFile();
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_TRUE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
