#include "ui/features/mp4/create_mp4_settings.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <deque>
#include <future>

#include "engine/image/qimage_convert.h"
#include "ui/features/mp4/mp4_sink_writer.h"

namespace {

constexpr int32_t secondsPerHour = 3600;
constexpr int32_t secondsPerMinute = 60;
constexpr int32_t percent = 100;

// The length in whole seconds; 0 for a null time.
int64_t secondsOf(const QTime& length)
{
    if (!length.isValid())
        return 0;
    return int64_t(length.hour()) * secondsPerHour + length.minute() * secondsPerMinute + length.second();
}

int32_t evenUp(int32_t side)
{
    return side % 2 ? side + 1 : side;
}

bool hasFourBytesPerPixel(const QImage& image)
{
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

CreateMp4Settings::CreateMp4Settings() = default;

CreateMp4Settings::~CreateMp4Settings()
{
    cancelRequested = true;
    waitForFinished();
}

void CreateMp4Settings::waitForFinished()
{
    if (worker_.joinable())
        worker_.join();
}

int CreateMp4Settings::refuse(const QString& cause)
{
    statusText = cause;
    failed = true;
    running = false;
    return 0;
}

void CreateMp4Settings::computeVideoSize(int32_t& width, int32_t& height)
{
    placedWidths.clear();
    placedHeights.clear();
    width = 0;
    height = 0;
    for (qsizetype k = 0; k < sourceWidths.size(); ++k) {
        const int32_t w = sourceWidths[k];
        const int32_t h = sourceHeights[k];
        // The ratio in single precision, as the placed sizes have always been computed; a side that
        // rounds down to nothing keeps one pixel.
        const float r = float(w) / float(h);
        int32_t pw = 0;
        int32_t ph = 0;
        if (w < h) {
            ph = std::min(h, maxPlacedSide);
            pw = int32_t(float(ph) * r);
        } else {
            pw = std::min(w, maxPlacedSide);
            ph = int32_t(float(pw) / r);
        }
        pw = std::max(pw, 1);
        ph = std::max(ph, 1);
        placedWidths.append(pw);
        placedHeights.append(ph);
        width = std::max(width, pw);
        height = std::max(height, ph);
    }
    width = evenUp(width);
    height = evenUp(height);
}

int CreateMp4Settings::createVideoWin()
{
    waitForFinished();
    if (secondsOf(videoLength) < 1)
        return refuse(QStringLiteral("video length below one second"));
    if (framePaths.isEmpty())
        return refuse(QStringLiteral("no frames"));
    if (sourceWidths.size() != framePaths.size() || sourceHeights.size() != framePaths.size())
        return refuse(QStringLiteral("frame sizes do not match the frames"));
    for (qsizetype k = 0; k < framePaths.size(); ++k)
        if (sourceWidths[k] < 1 || sourceHeights[k] < 1)
            return refuse(QStringLiteral("frame %1 has no area").arg(k + 1));

    computeVideoSize(videoWidth, videoHeight);
    if (createSinkWriter(writer_) < 0)
        return refuse(statusText);
    running = true;
    worker_ = std::thread([this] { encodeFrames(); });
    return 1;
}

QImage CreateMp4Settings::preparedFrame(int64_t i, QImage& image) const
{
    // Frames of a print-size canvas take more than Qt allows a picture by default; frames are prepared on
    // several threads at once, which the bounded read's raise of that limit allows for.
    QImageReader reader(QString::fromUtf8(framePaths[i]));
    if (!tolv::readQImage(reader, image).ok())
        return QImage();
    if (!hasFourBytesPerPixel(image))
        return placedFrame(image.convertToFormat(QImage::Format_ARGB32), i);
    return placedFrame(image, i);
}

QImage CreateMp4Settings::placedFrame(const QImage& image, int64_t i) const
{
    const QSize placed(placedWidths[i], placedHeights[i]);
    // A frame of the video size holds its placed block in its top-left corner; any other size is
    // brought to the placed size, so that the copy never reads outside it.
    if (image.size() == placed || image.size() == QSize(videoWidth, videoHeight))
        return image;
    return image.scaled(placed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CreateMp4Settings::copyIntoBuffer(const QImage& frame, int32_t w, int32_t h,
                                       std::vector<uint8_t>& frameBuffer) const
{
    const size_t stride = size_t(videoWidth) * 4;
    frameBuffer.resize(stride * size_t(videoHeight));
    // Centred, the odd pixel of margin at the right and at the top; the buffer's rows run bottom-up.
    // The buffer is reused from frame to frame: every byte outside the block is cleared to black.
    const int32_t firstRow = (videoHeight - h) / 2;
    const size_t column = size_t((videoWidth - w) / 2) * 4;
    const size_t blockBytes = size_t(w) * 4;
    uint8_t* const buffer = frameBuffer.data();
    std::memset(buffer, 0, size_t(firstRow) * stride);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = buffer + size_t(firstRow + h - 1 - y) * stride;
        std::memset(row, 0, column);
        std::memcpy(row + column, frame.constScanLine(y), blockBytes);
        std::memset(row + column + blockBytes, 0, stride - column - blockBytes);
    }
    std::memset(buffer + size_t(firstRow + h) * stride, 0, size_t(videoHeight - firstRow - h) * stride);
}

bool CreateMp4Settings::preparePicture(int64_t i, TMp4Picture& picture) const
{
    const QImage frame = preparedFrame(i, picture.image);
    if (frame.isNull())
        return false;
    copyIntoBuffer(frame, placedWidths[i], placedHeights[i], picture.frameBuffer);
    return convertFrame(picture);
}

bool CreateMp4Settings::encodeFrames()
{
    const int64_t recorded = framePaths.size();
    const int64_t total = videoFrameCount(secondsOf(videoLength));
    // The recorded frames the coming video frames show, in order, each queued once and prepared in
    // the next picture in turn.
    struct TAhead {
        TMp4Picture* picture;
        std::future<bool> prepared;
    };
    std::deque<TAhead> ahead;
    int64_t scanned = 0;
    int64_t lastQueued = -1;
    size_t nextPicture = 0;
    const size_t framesAhead = writer_->pictures.size() - 1;
    const auto readAhead = [&] {
        while (ahead.size() < framesAhead && scanned < total) {
            const int64_t i = recordedFrameOf(scanned++, recorded, total);
            if (i != lastQueued) {
                TMp4Picture* picture = &writer_->pictures[nextPicture];
                nextPicture = (nextPicture + 1) % writer_->pictures.size();
                ahead.push_back({picture, std::async(std::launch::async, [this, i, picture] {
                                     return preparePicture(i, *picture);
                                 })});
                lastQueued = i;
            }
        }
    };
    // Stops the export; the frames still being prepared are waited for, as they use the writer's pictures.
    const auto stop = [&](bool finished) {
        ahead.clear();
        finish(finished);
        return finished;
    };
    TMp4Picture* picture = nullptr;
    int64_t loaded = -1;
    for (int64_t k = 0; k < total; ++k) {
        const int64_t i = recordedFrameOf(k, recorded, total);
        if (i != loaded) {
            readAhead();
            const bool prepared = ahead.front().prepared.get();
            picture = ahead.front().picture;
            ahead.pop_front();
            if (!prepared)
                return stop(false);
            // The next picture in turn is the one the encoder was given last, which it is done with.
            readAhead();
            loaded = i;
        }
        // A repeated frame is the same picture given again.
        if (writeFrame(*writer_, k, *picture) < 0)
            return stop(false);
        progressPercent = int32_t(k * percent / total);
        if (cancelRequested)
            return stop(false);
    }
    return stop(writer_->finishFile() >= 0);
}

void CreateMp4Settings::finish(bool finished)
{
    writer_.reset();
    failed = !finished;
    running = false;
}
