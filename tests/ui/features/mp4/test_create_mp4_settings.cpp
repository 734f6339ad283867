#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/hostile_image_files.h"
#include "tests/ui/features/mp4/mp4_readback.h"
#include "ui/features/mp4/create_mp4_settings.h"

namespace {

// Frames of the index tests: twelve stripes of 8 x 48 pixels, white for a set bit of the frame's index
// (lowest bit at the left), black otherwise; each stripe fills whole 8 x 8 blocks of the video.
constexpr int markWidth = 96;
constexpr int markHeight = 48;
constexpr int markStripe = 8;
constexpr int markBits = 12;
// Decoded values may differ from the recorded ones by this much per channel.
constexpr int tolerance = 4;

QImage markedFrame(int index)
{
    QImage image(markWidth, markHeight, QImage::Format_ARGB32);
    for (int bit = 0; bit < markBits; ++bit) {
        const QRgb c = (index >> bit) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < markHeight; ++y)
            for (int x = bit * markStripe; x < (bit + 1) * markStripe; ++x)
                image.setPixel(x, y, c);
    }
    return image;
}

// The index a decoded frame shows; -1 when a stripe's centre is neither black nor white within tolerance.
int readMark(const mp4test::TDecoded& video, size_t frame)
{
    int index = 0;
    for (int bit = 0; bit < markBits; ++bit) {
        const uint8_t* p = video.pixel(frame, bit * markStripe + markStripe / 2, markHeight / 2);
        const bool white = p[0] >= 255 - tolerance && p[1] >= 255 - tolerance && p[2] >= 255 - tolerance;
        const bool black = p[0] <= tolerance && p[1] <= tolerance && p[2] <= tolerance;
        if (!white && !black)
            return -1;
        index |= white ? 1 << bit : 0;
    }
    return index;
}

bool near(const uint8_t* p, QRgb expected)
{
    return std::abs(p[0] - qRed(expected)) <= tolerance && std::abs(p[1] - qGreen(expected)) <= tolerance
        && std::abs(p[2] - qBlue(expected)) <= tolerance;
}

class CreateMp4SettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;

    QString framePath(int i) const { return dir.filePath(QStringLiteral("f%1.png").arg(i, 5, 10, QLatin1Char('0'))); }

    // Saves the images as the job's recorded frames.
    void record(CreateMp4Settings& job, const std::vector<QImage>& images)
    {
        for (size_t i = 0; i < images.size(); ++i) {
            ASSERT_TRUE(images[i].save(framePath(int(i))));
            job.framePaths.append(framePath(int(i)).toUtf8());
            job.sourceWidths.append(images[i].width());
            job.sourceHeights.append(images[i].height());
        }
    }

    void recordMarked(CreateMp4Settings& job, int count)
    {
        std::vector<QImage> images;
        for (int i = 0; i < count; ++i)
            images.push_back(markedFrame(i));
        record(job, images);
    }

    // Waits for the export's frame loop. One that has not ended after the bound is cancelled and
    // fails the test with the reason, instead of holding the run until the binary's timeout.
    static void waitForExport(CreateMp4Settings& job)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(mp4test::toolWaitMsec);
        while (job.running && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (job.running) {
            ADD_FAILURE() << "the export did not end within " << mp4test::toolWaitMsec / 1000 << " s";
            job.cancelRequested = true;
        }
        job.waitForFinished();
    }

    // Runs the export to "out.mp4" and waits for it; true when the video was written.
    bool run(CreateMp4Settings& job, QTime length)
    {
        job.videoLength = length;
        job.outputPath = dir.filePath(QStringLiteral("out.mp4"));
        job.cancelRequested = false;
        job.failed = false;
        job.progressPercent = 0;
        if (!job.createVideoWin())
            return false;
        waitForExport(job);
        return !job.failed && !job.running;
    }

    // Only the video and the frames remain: no temporary file is left beside the video.
    QStringList leftovers() const { return QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files); }
};

struct TSpreadCase {
    int recorded;
    int seconds;
    int videoFrames;
    // trunc(k x 100 / total) of the last video frame.
    int lastProgress;
    // Video frame and the recorded frame it shows, worked out by hand from k x N / (S x 40); the last
    // entry is the last video frame.
    std::vector<std::pair<int, int>> shown;
};

// Recorded frames are spread over exactly S x 40 video frames: dropped when there are more, repeated when
// fewer; the last recorded frame of 401 over 10 s never shows.
TEST_F(CreateMp4SettingsTest, RecordedFramesAreSpreadEvenlyOverTheChosenLength)
{
    const TSpreadCase cases[] = {
        {1000, 10, 400, 99, {{0, 0}, {1, 2}, {2, 5}, {3, 7}, {4, 10}, {200, 500}, {399, 997}}},
        {100, 10, 400, 99, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {7, 1}, {396, 99}, {399, 99}}},
        {401, 10, 400, 99, {{0, 0}, {1, 1}, {398, 398}, {399, 399}}},
        {1, 1, 40, 97, {{0, 0}, {39, 0}}},
    };
    for (const TSpreadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recorded << " frames over " << c.seconds << " s");
        CreateMp4Settings job;
        recordMarked(job, c.recorded);
        ASSERT_TRUE(run(job, QTime(0, 0, c.seconds))) << job.statusText.toStdString();
        EXPECT_EQ(job.statusText, QStringLiteral("14-00000000"));
        const auto fields = mp4test::probe(job.outputPath);
        EXPECT_EQ(fields.value(QStringLiteral("codec_name")), QStringLiteral("h264"));
        EXPECT_EQ(fields.value(QStringLiteral("pix_fmt")), QStringLiteral("yuv420p"));
        EXPECT_EQ(fields.value(QStringLiteral("width")), QStringLiteral("96"));
        EXPECT_EQ(fields.value(QStringLiteral("height")), QStringLiteral("48"));
        EXPECT_EQ(fields.value(QStringLiteral("r_frame_rate")), QStringLiteral("40/1"));
        EXPECT_EQ(fields.value(QStringLiteral("nb_read_frames")), QString::number(c.videoFrames));

        const mp4test::TDecoded video = mp4test::decode(job.outputPath, markWidth, markHeight);
        ASSERT_EQ(video.frames.size(), size_t(c.videoFrames));
        for (const auto& [k, shown] : c.shown)
            EXPECT_EQ(readMark(video, size_t(k)), shown) << "video frame " << k;
        // Every frame carries a readable mark that never runs backwards nor beyond the last frame's (so
        // the 401st recorded frame never shows).
        int previous = 0;
        for (size_t k = 0; k < video.frames.size(); ++k) {
            const int mark = readMark(video, k);
            ASSERT_GE(mark, previous) << "video frame " << k;
            ASSERT_LE(mark, c.shown.back().second);
            previous = mark;
        }
        EXPECT_EQ(job.progressPercent, c.lastProgress);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

// Thousands of frames over two hours give exactly 40 video frames per second, the last showing the last
// recorded frame: 287999 x 5000 / 288000 = 4999.98.
TEST(CreateMp4SettingsSpread, LongVideosKeepFortyFramesPerSecond)
{
    EXPECT_EQ(CreateMp4Settings::videoFrameCount(7200), 288000);
    EXPECT_EQ(CreateMp4Settings::recordedFrameOf(287999, 5000, 288000), 4999);
    EXPECT_EQ(CreateMp4Settings::recordedFrameOf(57600, 5000, 288000), 1000);
}

struct TSizeCase {
    std::vector<std::pair<int, int>> sources;
    std::vector<std::pair<int, int>> placed;
    int videoWidth;
    int videoHeight;
};

// The long side is capped at 2048, the other follows through the single-precision ratio and may come out
// one short; the video takes the largest placed sides, raised to even numbers.
TEST(CreateMp4SettingsSize, PlacedSizesAndTheEvenVideoSize)
{
    const TSizeCase cases[] = {
        {{{640, 480}}, {{640, 480}}, 640, 480},       {{{3000, 2000}}, {{2048, 1365}}, 2048, 1366},
        {{{640, 300}}, {{640, 299}}, 640, 300},       {{{480, 640}}, {{480, 640}}, 480, 640},
        {{{2000, 3000}}, {{1365, 2048}}, 1366, 2048}, {{{641, 641}, {480, 640}}, {{641, 641}, {480, 640}}, 642, 642},
        {{{2048, 1}}, {{2048, 1}}, 2048, 2},
    };
    for (const TSizeCase& c : cases) {
        CreateMp4Settings job;
        for (const auto& [w, h] : c.sources) {
            job.sourceWidths.append(w);
            job.sourceHeights.append(h);
        }
        int32_t w = 0;
        int32_t h = 0;
        job.computeVideoSize(w, h);
        EXPECT_EQ(w, c.videoWidth);
        EXPECT_EQ(h, c.videoHeight);
        for (size_t k = 0; k < c.placed.size(); ++k) {
            EXPECT_EQ(job.placedWidths.value(qsizetype(k)), c.placed[k].first);
            EXPECT_EQ(job.placedHeights.value(qsizetype(k)), c.placed[k].second);
        }
    }
}

struct TPlacementCase {
    QSize frame;
    QSize video;
    // Rows of the decoded picture that are black (the margin) and one sampled inside the frame.
    int blackRows;
};

// A frame is scaled to its placed size and centred; the odd row of margin stays black at the top.
TEST_F(CreateMp4SettingsTest, FramesArePlacedCentredWithTheOddRowAtTheTop)
{
    const QRgb grey = qRgb(180, 180, 180);
    const TPlacementCase cases[] = {
        {{640, 480}, {640, 480}, 0},
        {{640, 300}, {640, 300}, 1},
        {{3000, 2000}, {2048, 1366}, 1},
    };
    for (const TPlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width() << " x " << c.frame.height());
        CreateMp4Settings job;
        QImage image(c.frame, QImage::Format_ARGB32);
        image.fill(grey);
        record(job, {image});
        ASSERT_TRUE(run(job, QTime(0, 0, 1))) << job.statusText.toStdString();
        const auto fields = mp4test::probe(job.outputPath);
        EXPECT_EQ(fields.value(QStringLiteral("width")).toInt(), c.video.width());
        EXPECT_EQ(fields.value(QStringLiteral("height")).toInt(), c.video.height());
        EXPECT_EQ(fields.value(QStringLiteral("nb_read_frames")), QStringLiteral("40"));
        const mp4test::TDecoded video = mp4test::decode(job.outputPath, c.video.width(), c.video.height(), 1);
        ASSERT_EQ(video.frames.size(), 1u);
        const int midX = c.video.width() / 2;
        if (c.blackRows)
            EXPECT_LE(video.pixel(0, midX, 0)[1], 2 * tolerance);
        else
            EXPECT_TRUE(near(video.pixel(0, midX, 0), grey));
        for (int y : {8, c.video.height() / 2, c.video.height() - 8})
            for (int x : {8, midX, c.video.width() - 8})
                EXPECT_TRUE(near(video.pixel(0, x, y), grey)) << x << ", " << y;
    }
}

// A recorded frame of a print-size canvas, 6000 x 6000 and so over what Qt allows a picture by default, is
// read on the export's threads and brought to the video's size.
TEST_F(CreateMp4SettingsTest, AFrameLargerThanQtsDefaultLimitIsReadAndPlaced)
{
    CreateMp4Settings job;
    const QString frame = dir.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(hostileWrite(frame, hostileFlatJpeg(6000, 6000)));
    job.framePaths.append(frame.toUtf8());
    job.sourceWidths.append(6000);
    job.sourceHeights.append(6000);
    ASSERT_TRUE(run(job, QTime(0, 0, 1))) << job.statusText.toStdString();
    const mp4test::TDecoded video = mp4test::decode(job.outputPath, 2048, 2048, 1);
    ASSERT_EQ(video.frames.size(), 1u);
    EXPECT_TRUE(near(video.pixel(0, 1024, 1024), qRgb(128, 128, 128)));
}

// The picture is the right way up: red recorded on top decodes red on top.
TEST_F(CreateMp4SettingsTest, TheTopOfTheFrameStaysOnTop)
{
    CreateMp4Settings job;
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    QPainter(&image).fillRect(0, 0, 64, 32, QColor(255, 0, 0));
    // A paletted frame is converted to four bytes per pixel first.
    record(job, {image.convertToFormat(QImage::Format_Indexed8)});
    ASSERT_TRUE(run(job, QTime(0, 0, 1)));
    const mp4test::TDecoded video = mp4test::decode(job.outputPath, 64, 64, 1);
    ASSERT_EQ(video.frames.size(), 1u);
    EXPECT_TRUE(near(video.pixel(0, 32, 12), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(video.pixel(0, 32, 52), qRgb(0, 0, 255)));
}

// Smaller frames after full-size ones are framed in black: nothing of an earlier frame shows in their
// margins. Six frames over 1 s show frame ⌊6k / 40⌋ at video frame k: frame 4 at k = 27..33, frame 5 at
// 34..39.
TEST_F(CreateMp4SettingsTest, SmallerFramesAfterLargerOnesHaveBlackMargins)
{
    const QRgb white = qRgb(255, 255, 255);
    const QRgb grey = qRgb(180, 180, 180);
    std::vector<QImage> images;
    for (int i = 0; i < 6; ++i) {
        const int side = i < 4 ? 64 : 32;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(i < 4 ? white : grey);
        images.push_back(image);
    }
    CreateMp4Settings job;
    record(job, images);
    ASSERT_TRUE(run(job, QTime(0, 0, 1))) << job.statusText.toStdString();
    const mp4test::TDecoded video = mp4test::decode(job.outputPath, 64, 64);
    ASSERT_EQ(video.frames.size(), 40u);
    EXPECT_TRUE(near(video.pixel(26, 4, 4), white));
    for (size_t k : {27u, 33u, 34u, 39u}) {
        SCOPED_TRACE(testing::Message() << "video frame " << k);
        EXPECT_TRUE(near(video.pixel(k, 32, 32), grey));
        for (const auto& [x, y] : {std::pair{4, 4}, {59, 4}, {4, 59}, {59, 59}, {32, 4}, {4, 32}})
            EXPECT_TRUE(near(video.pixel(k, x, y), qRgb(0, 0, 0))) << x << ", " << y;
    }
}

// A job the frame loop cannot run is refused before anything is written, with the cause in its status.
TEST_F(CreateMp4SettingsTest, JobsWithoutLengthFramesOrAreaAreRefused)
{
    struct TRefusal {
        QTime length;
        int frames;
        QSize size;
    };
    const TRefusal cases[] = {
        {QTime(), 3, {8, 8}},        {QTime(0, 0, 0), 3, {8, 8}}, {QTime(0, 0, 5), 0, {8, 8}},
        {QTime(0, 0, 5), 3, {8, 0}}, {QTime(0, 0, 5), 3, {0, 8}},
    };
    for (const TRefusal& c : cases) {
        CreateMp4Settings job;
        for (int i = 0; i < c.frames; ++i) {
            job.framePaths.append(framePath(i).toUtf8());
            job.sourceWidths.append(c.size.width());
            job.sourceHeights.append(c.size.height());
        }
        job.running = true;
        EXPECT_FALSE(run(job, c.length));
        EXPECT_TRUE(job.failed);
        EXPECT_FALSE(job.running);
        EXPECT_FALSE(job.statusText.isEmpty());
        EXPECT_FALSE(job.statusText.startsWith(QStringLiteral("14-")));
        EXPECT_FALSE(QFile::exists(job.outputPath));
    }
}

// A file that cannot be created stops the set-up at its opening step with the libav code of ENOENT.
TEST_F(CreateMp4SettingsTest, AnUncreatableFileStopsAtTheOpeningStep)
{
    CreateMp4Settings job;
    recordMarked(job, 2);
    job.videoLength = QTime(0, 0, 1);
    job.outputPath = dir.filePath(QStringLiteral("missing/folder/out.mp4"));
    job.running = true;
    EXPECT_EQ(job.createVideoWin(), 0);
    EXPECT_TRUE(job.failed);
    EXPECT_FALSE(job.running);
    EXPECT_EQ(job.statusText, QStringLiteral("0c-fffffffe"));

    // A name whose extension names no container stops at the first step.
    job.outputPath = dir.filePath(QStringLiteral("out.nocontainer"));
    EXPECT_EQ(job.createVideoWin(), 0);
    EXPECT_TRUE(job.statusText.startsWith(QStringLiteral("0a-")));
}

// A missing or unreadable frame, or Cancel, stops the loop as a failure; an earlier video of the same
// name is kept and nothing unfinished is left beside it.
TEST_F(CreateMp4SettingsTest, AStoppedExportKeepsTheEarlierVideo)
{
    enum class TStop { missingFrame, notPng, cancel };
    for (TStop stop : {TStop::missingFrame, TStop::notPng, TStop::cancel}) {
        CreateMp4Settings job;
        recordMarked(job, 20);
        QFile::remove(dir.filePath(QStringLiteral("out.mp4")));
        {
            QFile earlier(dir.filePath(QStringLiteral("out.mp4")));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier video");
        }
        if (stop == TStop::missingFrame)
            QFile::remove(framePath(15));
        if (stop == TStop::notPng) {
            QFile broken(framePath(15));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("not a picture");
        }
        job.videoLength = QTime(0, 0, 2);
        job.outputPath = dir.filePath(QStringLiteral("out.mp4"));
        if (stop == TStop::cancel)
            job.cancelRequested = true;
        ASSERT_EQ(job.createVideoWin(), 1);
        waitForExport(job);
        EXPECT_TRUE(job.failed);
        EXPECT_FALSE(job.running);
        EXPECT_EQ(job.statusText, QStringLiteral("14-00000000"));
        EXPECT_LT(job.progressPercent, 99);
        QFile kept(job.outputPath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier video"));
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

} // namespace
