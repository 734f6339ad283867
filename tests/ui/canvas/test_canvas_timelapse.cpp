/*
 * Follows timelapse frames from the document to PNG files: captureTimelapseFrame queues a picture,
 * and timer events handled by the canvas write the queue into that canvas's folder. The tests send
 * these events by hand, so no real time has to pass, and then read the folder back. Whether a
 * canvas records follows from the host's settings, which must be filled before timelapseCanvas
 * sets up the document.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTimerEvent>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// A 640 x 320 page is its own frame size: frame pixels are page pixels.
std::unique_ptr<WidgetChild> timelapseCanvas(FakeCanvasHost& host)
{
    auto canvas = std::make_unique<WidgetChild>(&host);
    EXPECT_TRUE(canvas->initDocument(640, 320, 96, 2));
    // Settles what lies behind the layer, since frames include it: page pixels nobody painted are
    // expected to come out opaque white.
    canvasEngine(*canvas).document->checkerBG = 0;
    canvasEngine(*canvas).document->background = tolv::TBackgroundColour();
    return canvas;
}

// sendEvent runs the handler before it returns, so files can be checked straight after a tick.
void timelapseTick(WidgetChild& canvas, int id)
{
    QTimerEvent event(id);
    QCoreApplication::sendEvent(&canvas, &event);
}

// A folder that does not exist also gives an empty list, so the tests check separately that it is
// there.
QStringList timelapseFrames(const WidgetChild& canvas)
{
    return QDir(canvas.timelapseFolderPath()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(CanvasTimelapse, RecordingCanvasWritesOneQueuedFramePerTickIntoItsOwnFolder)
{
    uiTestApplication();
    FakeCanvasHost host;
    host.settings.insert(QStringLiteral("timelapse/lastEnabled"), true);
    auto canvas = timelapseCanvas(host);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // The last choice reaches the main window's switch and the new document.
    EXPECT_EQ(host.timelapseChoices, std::vector<bool>{true});
    EXPECT_TRUE(document.isTimelapseRecording());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}/$")).match(canvas->timelapseFolder()).hasMatch());
    EXPECT_EQ(canvas->timelapseFolderPath(),
              host.dataFolder() + QStringLiteral("timelapse/") + canvas->timelapseFolder());

    // The first tick makes the (still empty) folder, closed to other users.
    timelapseTick(*canvas, canvas->timelapseTimerId());
    const QFileInfo folder(canvas->timelapseFolderPath());
    ASSERT_TRUE(folder.isDir());
    EXPECT_TRUE(timelapseFrames(*canvas).isEmpty());
    // The mask drops the owner's bits, and whatever is left must be empty: mode 0700 passes, while
    // 0750 would leave ReadGroup and ExeGroup.
    EXPECT_EQ(folder.permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOther),
              QFile::Permissions());

    tolv::CMangaLayer& layer = *document.getActiveLayer();
    layer.image32.setPixel(3, 2, 0xffff0000u);
    // The capture has to be a snapshot: the blue pixel is set while this frame is still waiting in
    // the queue and must not show up in it.
    ASSERT_TRUE(document.captureTimelapseFrame(true));
    // Half-covering blue over the white page: 255 - 255 x 128 / 255 = 127 in red and green.
    layer.image32.setPixel(5, 1, 0x800000ffu);
    ASSERT_TRUE(document.captureTimelapseFrame(true));
    // Another timer of the widget writes nothing.
    timelapseTick(*canvas, canvas->timelapseTimerId() + 1000);
    EXPECT_TRUE(timelapseFrames(*canvas).isEmpty());
    // Two frames are waiting, so the third tick finds the queue empty and must not add a file.
    for (int tick = 0; tick < 3; ++tick)
        timelapseTick(*canvas, canvas->timelapseTimerId());
    EXPECT_EQ(document.getTimelapseFrameCount(), 0);

    const QStringList frames = timelapseFrames(*canvas);
    // Fatal on a mismatch, because frames[0] and frames[1] are indexed below.
    ASSERT_EQ(frames.size(), 2);
    // With a fixed width of 17 digits, sorting by name equals sorting by number.
    for (const QString& name : frames)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}\\.png$")).match(name).hasMatch()) << name.toStdString();
    const QImage first(canvas->timelapseFolderPath() + frames[0]);
    const QImage second(canvas->timelapseFolderPath() + frames[1]);
    ASSERT_EQ(first.size(), QSize(640, 320));
    ASSERT_EQ(second.size(), QSize(640, 320));
    // Names sort in writing order: the first frame has only the red pixel.
    EXPECT_EQ(first.pixel(3, 2), qRgba(255, 0, 0, 255));
    EXPECT_EQ(first.pixel(5, 1), qRgba(255, 255, 255, 255));
    EXPECT_EQ(first.pixel(0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(second.pixel(3, 2), qRgba(255, 0, 0, 255));
    // Blue stays full because both parts carry it: 255 x 128 / 255 + 255 x 127 / 255 = 255.
    EXPECT_EQ(second.pixel(5, 1), qRgba(127, 127, 255, 255));
    EXPECT_EQ(second.pixel(639, 319), qRgba(255, 255, 255, 255));
}

TEST(CanvasTimelapse, CanvasNotRecordingWritesNothingButHasItsFolder)
{
    uiTestApplication();
    FakeCanvasHost host;
    auto canvas = timelapseCanvas(host);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // The host is told the choice even when the setting is absent, and it then counts as off.
    EXPECT_EQ(host.timelapseChoices, std::vector<bool>{false});
    EXPECT_FALSE(document.isTimelapseRecording());
    document.getActiveLayer()->image32.setPixel(3, 2, 0xffff0000u);
    // A refused capture returns false and queues nothing, which leaves the ticks below only the
    // folder to make.
    EXPECT_FALSE(document.captureTimelapseFrame(true));
    for (int tick = 0; tick < 3; ++tick)
        timelapseTick(*canvas, canvas->timelapseTimerId());
    EXPECT_TRUE(QFileInfo(canvas->timelapseFolderPath()).isDir());
    EXPECT_TRUE(timelapseFrames(*canvas).isEmpty());
}

TEST(CanvasTimelapse, EveryWindowHasAFolderOfItsOwn)
{
    uiTestApplication();
    FakeCanvasHost host;
    auto one = timelapseCanvas(host);
    auto two = timelapseCanvas(host);
    // Both canvases share one host and so one data folder; with equal names their frames would
    // land in the same place.
    EXPECT_NE(one->timelapseFolder(), two->timelapseFolder());
    // Qt's startTimer returns 0 when it fails, so a nonzero id means the timer is running.
    EXPECT_NE(one->timelapseTimerId(), 0);
}

TEST(CanvasTimelapse, FramesQueuedBeforeRecordingStopsAreStillWritten)
{
    uiTestApplication();
    FakeCanvasHost host;
    host.settings.insert(QStringLiteral("timelapse/lastEnabled"), true);
    auto canvas = timelapseCanvas(host);
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    ASSERT_TRUE(document.captureTimelapseFrame(true));
    document.setTimelapseRecording(false);
    // Stopping refuses new captures but keeps the queue, so exactly the one frame taken earlier is
    // expected on disk.
    EXPECT_FALSE(document.captureTimelapseFrame(true));
    timelapseTick(*canvas, canvas->timelapseTimerId());
    timelapseTick(*canvas, canvas->timelapseTimerId());
    EXPECT_EQ(timelapseFrames(*canvas).size(), 1);
}
