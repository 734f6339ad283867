#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class QImage;
struct TMp4Picture;
struct TMp4SinkWriter;

// One export of recorded frame images to an H.264 video in an MP4 file at 40 frames per second, lasting
// the chosen length: the frames are spread evenly over it by dropping or repeating them, each scaled and
// centred in one even video size. The caller fills the frames and the length, calls createVideoWin, and
// polls running, failed and progressPercent while the frame loop runs on a worker thread.
class CreateMp4Settings {
public:
    CreateMp4Settings();
    // Cancels a running export and waits for it.
    ~CreateMp4Settings();
    CreateMp4Settings(const CreateMp4Settings&) = delete;
    CreateMp4Settings& operator=(const CreateMp4Settings&) = delete;

    static constexpr int32_t framesPerSecond = 40;
    static constexpr int64_t bitRate = 12000000;
    // The long side of a frame inside the video.
    static constexpr int32_t maxPlacedSide = 2048;

    // The file written; the video goes to a temporary file beside it first, renamed over it on success.
    QString outputPath;
    // Set by the caller before createVideoWin, cleared by the job when it stops.
    std::atomic<bool> running{false};
    // Set by the progress dialog's Cancel; the frame loop stops after the video frame it is writing.
    std::atomic<bool> cancelRequested{false};
    // The export stopped without a finished video.
    std::atomic<bool> failed{false};
    // The last set-up step and its libav result ("14-00000000" when all succeeded), or why the job was
    // refused. Written only before the frame loop starts.
    QString statusText;
    // 0 to 99, progress of the frame loop.
    std::atomic<int32_t> progressPercent{0};
    // Duration of one video frame in 100-ns units: a fortieth of a second.
    int64_t sampleDuration = 250000;
    int32_t videoWidth = 0;
    int32_t videoHeight = 0;
    // The chosen length; null until the settings dialog sets it.
    QTime videoLength;
    // The recorded frames in playback order, with one source size each.
    QList<QByteArray> framePaths;
    QList<int32_t> sourceWidths;
    QList<int32_t> sourceHeights;
    // The size each recorded frame takes inside the video, computed at every export.
    QList<int32_t> placedWidths;
    QList<int32_t> placedHeights;

    // Starts the export: refuses a job without frames, with a frame of no area or with a length below one
    // second, then sets up the encoder and starts the frame loop on a worker thread. Returns 1 when the
    // frame loop started and 0 when the job was refused or set-up failed (failed set, running cleared).
    int createVideoWin();
    // Blocks until the frame loop of the running export has ended.
    void waitForFinished();
    // Fills the placed sizes and returns the video size, each side even.
    void computeVideoSize(int32_t& width, int32_t& height);
    // Sets up the encoder and the MP4 file for the video size; statusText names the last step tried.
    // Returns 0 or the libav error of the failed step.
    int createSinkWriter(std::unique_ptr<TMp4SinkWriter>& writer);
    // Encodes one converted video frame at the given frame time (in fortieths of a second).
    int writeFrame(TMp4SinkWriter& writer, int64_t sampleTime, TMp4Picture& picture);
    // Converts the picture's frame buffer into its encoder planes; false when that fails.
    bool convertFrame(TMp4Picture& picture) const;
    // The frame loop; true when the video was finished and moved into place.
    bool encodeFrames();

    // The number of video frames of a length in seconds.
    static int64_t videoFrameCount(int64_t seconds) { return seconds * framesPerSecond; }
    // The recorded frame that video frame k of total shows when recorded frames are spread over them.
    static int64_t recordedFrameOf(int64_t k, int64_t recorded, int64_t total) { return k * recorded / total; }

private:
    // Refuses a job the frame loop cannot run; statusText names the cause. Returns 0.
    int refuse(const QString& cause);
    // Reads recorded frame i into the picture, places it in the picture's frame buffer and converts it;
    // false when the frame cannot be read. Runs on a read-ahead thread.
    bool preparePicture(int64_t i, TMp4Picture& picture) const;
    // The recorded frame i as an image of its placed size in a 4-byte-per-pixel format, read into the
    // given image's memory where it fits; null when it cannot be read.
    QImage preparedFrame(int64_t i, QImage& image) const;
    // A 4-byte-per-pixel image of recorded frame i brought to its placed size, unless it has it or the
    // video's size.
    QImage placedFrame(const QImage& image, int64_t i) const;
    void copyIntoBuffer(const QImage& frame, int32_t placedWidth, int32_t placedHeight,
                        std::vector<uint8_t>& frameBuffer) const;
    // Ends an export: closes the writer, removes the unfinished file, frees the pictures, writes the flags.
    void finish(bool finished);

    std::unique_ptr<TMp4SinkWriter> writer_;
    std::thread worker_;
};
