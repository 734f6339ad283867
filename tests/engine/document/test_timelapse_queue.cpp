/*
 * Checks a queue that holds captured frames in memory until they are written as PNG files, oldest
 * first. A frame leaves the queue when it is written, when newer frames push it out, or when its
 * write attempts are used up; the last two count as dropped. Other tests cover file names, which
 * must never repeat or replace a file, and the way a document fills the queue while recording.
 * Files are written to temporary directories.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdint>
#include <string>

#include "engine/document/manga_document.h"
#include "engine/files/file_paths.h"
#include "engine/page/timelapse_queue.h"
#include "tests/engine/document/composite_test_support.h"

using tolv::CTimelapseQueue;

namespace {

std::u16string timelapsePath(const QTemporaryDir& dir, const char* name)
{
    return (dir.path() + u'/' + QString::fromLatin1(name)).toStdU16String();
}

uint32_t timelapseFilePixel(const std::u16string& path)
{
    return QImage(QString::fromStdU16String(path)).pixel(0, 0);
}

// count frames of 3 x 2, frame i filled with 0xff000000 + i + 1.
void timelapseQueueFrames(CTimelapseQueue& queue, int32_t count)
{
    // Each frame has its own colour, so a pixel read back tells which frame it came from.
    for (int32_t i = 0; i < count; ++i) {
        tolv::CImage32* frame = queue.append(3, 2);
        ASSERT_NE(frame, nullptr);
        frame->fill(0xff000000u + uint32_t(i) + 1);
    }
}

} // namespace

TEST(TimelapseQueue, FramesAreWrittenOldestFirstAsPngAt96Dpi)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CTimelapseQueue queue;
    // Writing from an empty queue counts as success and creates no file.
    EXPECT_TRUE(queue.writeOldest(timelapsePath(dir, "empty.png")));
    EXPECT_FALSE(tolv::fileExists(timelapsePath(dir, "empty.png")));

    timelapseQueueFrames(queue, 3);
    const char* names[] = {"a.png", "b.png", "c.png"};
    for (const char* name : names)
        EXPECT_TRUE(queue.writeOldest(timelapsePath(dir, name))) << name;
    EXPECT_TRUE(queue.empty());
    for (int32_t i = 0; i < 3; ++i) {
        const QImage image(QString::fromStdU16String(timelapsePath(dir, names[i])));
        ASSERT_EQ(image.size(), QSize(3, 2)) << names[i];
        // This is the last pixel of a 3 x 2 frame, so the whole image must have been stored.
        EXPECT_EQ(image.pixel(2, 1), 0xff000000u + uint32_t(i) + 1) << names[i];
        // 96 dpi as pixels per metre, truncated.
        EXPECT_EQ(image.dotsPerMeterX(), 3779) << names[i];
    }
    EXPECT_EQ(queue.droppedFrames(), 0);
}

TEST(TimelapseQueue, TheQueueIsBoundedAndGivesUpItsOldestFrames)
{
    CTimelapseQueue queue;
    timelapseQueueFrames(queue, CTimelapseQueue::maxFrames + 8);
    EXPECT_EQ(queue.size(), CTimelapseQueue::maxFrames);
    EXPECT_EQ(queue.droppedFrames(), 8);
    // Frames 0 to 7 were pushed out, which leaves frame 8 with colour value 9 as the oldest.
    EXPECT_EQ(queue.oldest().getPixel(0, 0), 0xff000000u + 9);
}

TEST(TimelapseQueue, AFrameThatCannotBeWrittenIsReportedRetriedAndThenDropped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CTimelapseQueue queue;
    timelapseQueueFrames(queue, 2);
    // The directory in this path does not exist, so every attempt fails.
    const std::u16string nowhere = timelapsePath(dir, "missing/frame.png");
    // One attempt fewer than the limit: the failure is reported but the frame keeps its place.
    for (int32_t attempt = 1; attempt < CTimelapseQueue::maxWriteAttempts; ++attempt) {
        EXPECT_FALSE(queue.writeOldest(nowhere));
        EXPECT_NE(queue.lastWriteError(), 0);
        EXPECT_EQ(queue.size(), 2);
    }
    // The last permitted attempt also returns false, but now the frame is given up so that it
    // cannot block the one behind it.
    EXPECT_FALSE(queue.writeOldest(nowhere));
    EXPECT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.droppedFrames(), 1);

    EXPECT_TRUE(queue.writeOldest(timelapsePath(dir, "next.png")));
    // A successful write resets the error, and the colour below proves that it was the second
    // frame.
    EXPECT_EQ(queue.lastWriteError(), 0);
    EXPECT_EQ(timelapseFilePixel(timelapsePath(dir, "next.png")), 0xff000002u);
}

TEST(TimelapseQueue, AnExistingFileIsNeverReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::u16string taken = timelapsePath(dir, "frame.png");
    {
        // The inner block closes the file, so its content is on disk before the queue meets the
        // name.
        QFile file(QString::fromStdU16String(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    CTimelapseQueue queue;
    timelapseQueueFrames(queue, 2);
    // A taken name is no failure: the frame goes to a numbered name, and lastWrittenPath is the
    // way to learn which.
    EXPECT_TRUE(queue.writeOldest(taken));
    EXPECT_EQ(queue.lastWrittenPath(), timelapsePath(dir, "frame_001.png"));
    EXPECT_TRUE(queue.writeOldest(taken));
    EXPECT_EQ(queue.lastWrittenPath(), timelapsePath(dir, "frame_002.png"));
    EXPECT_EQ(timelapseFilePixel(timelapsePath(dir, "frame_002.png")), 0xff000002u);

    QFile file(QString::fromStdU16String(taken));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    // An existing number is treated as part of the name, so a second suffix is added and 001 is
    // not counted up.
    EXPECT_EQ(tolv::freeFramePath(timelapsePath(dir, "frame_001.png")), timelapsePath(dir, "frame_001_001.png"));
}

namespace {

struct FrameNameCase {
    QTime time;
    // Offset from UTC, so 7200 is two hours ahead. Fixed offsets make the result independent of
    // the time zone of the machine.
    int offsetSeconds;
    const char16_t* expected;
};

} // namespace

// Local wall time, then the clock falls back an hour at the end of summer time: later frames
// keep sorting after the earlier ones and never share their names.
TEST(TimelapseQueue, FrameNamesFollowLocalTimeAndNeverRepeat)
{
    // The second time is one millisecond after the first, but its wall clock reads an hour less.
    // The name therefore continues from the previous one, 02:59:59.999 plus 1 ms, and the same
    // time again adds another millisecond. At 03:10 the wall clock is ahead of the last name and
    // is used as it is.
    const FrameNameCase cases[] = {
        {QTime(2, 59, 59, 999), 7200, u"/frames/20241027025959999.png"},
        {QTime(2, 0, 0, 0), 3600, u"/frames/20241027030000000.png"},
        {QTime(2, 0, 0, 0), 3600, u"/frames/20241027030000001.png"},
        {QTime(3, 10, 0, 5), 3600, u"/frames/20241027031000005.png"},
    };
    // One queue serves all rows, because the rule depends on the name it gave last.
    CTimelapseQueue queue;
    for (const FrameNameCase& k : cases) {
        const QDateTime local(QDate(2024, 10, 27), k.time, QTimeZone(k.offsetSeconds));
        EXPECT_EQ(queue.nextFramePath(u"/frames", local), std::u16string(k.expected));
    }
    // A new queue has no earlier name to stay ahead of. The directory ends in a slash here, which
    // must not be doubled.
    CTimelapseQueue fresh;
    const QDateTime local(QDate(2023, 1, 2), QTime(13, 4, 5, 60), QTimeZone(0));
    EXPECT_EQ(fresh.nextFramePath(u"/frames/", local), u"/frames/20230102130405060.png");
}

TEST(TimelapseQueue, TheDocumentCapturesFittedFramesOnlyWhileRecording)
{
    compositetest::CompositeDoc c(1000, 500);
    ASSERT_TRUE(c.doc.setCanvasSize(1000, 500));
    c.add32(0xffff0000u);
    // Without recording even a call with true captures nothing; while recording, a call with false
    // does not either.
    EXPECT_FALSE(c.doc.captureTimelapseFrame(true));
    EXPECT_EQ(c.doc.getTimelapseFrameCount(), 0);

    c.doc.setTimelapseRecording(true);
    EXPECT_FALSE(c.doc.captureTimelapseFrame(false));
    EXPECT_TRUE(c.doc.captureTimelapseFrame(true));
    ASSERT_EQ(c.doc.getTimelapseFrameCount(), 1);
    const tolv::CImage32& frame = c.doc.timelapseFrames.oldest();
    // The frame is fitted to a width of 640, a factor of 0.64, so a height of 500 becomes 320.
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 320);
    EXPECT_EQ(frame.getPixel(320, 160), 0xffff0000u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(c.doc.writeOldestTimelapseFrame(timelapsePath(dir, "doc.png")));
    EXPECT_EQ(c.doc.getTimelapseFrameCount(), 0);
    EXPECT_EQ(timelapseFilePixel(timelapsePath(dir, "doc.png")), 0xffff0000u);
}

TEST(TimelapseQueue, AVeryWideCanvasStillGivesAFrame)
{
    compositetest::CompositeDoc c(8000, 4);
    ASSERT_TRUE(c.doc.setCanvasSize(8000, 4));
    c.doc.setTimelapseRecording(true);
    EXPECT_TRUE(c.doc.captureTimelapseFrame(true));
    ASSERT_EQ(c.doc.getTimelapseFrameCount(), 1);
    EXPECT_EQ(c.doc.timelapseFrames.oldest().width, 640);
    // At a factor of 0.08 the height of 4 would shrink to 0.32; it is kept at one row so the frame
    // is not empty.
    EXPECT_EQ(c.doc.timelapseFrames.oldest().height, 1);
}
