#include "ui/features/mp4/create_mp4_settings.h"

#include <QImage>

#include <algorithm>
#include <cstring>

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
    frameBuffer.assign(size_t(videoWidth) * size_t(videoHeight) * 4, 0);
    running = true;
    worker_ = std::thread([this] { encodeFrames(); });
    return 1;
}

QImage CreateMp4Settings::preparedFrame(int64_t i) const
{
    QImage image(QString::fromUtf8(framePaths[i]));
    if (image.isNull())
        return image;
    if (!hasFourBytesPerPixel(image))
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QSize placed(placedWidths[i], placedHeights[i]);
    // A frame of the video size holds its placed block in its top-left corner; any other size is
    // brought to the placed size, so that the copy never reads outside it.
    if (image.size() == placed || image.size() == QSize(videoWidth, videoHeight))
        return image;
    return image.scaled(placed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CreateMp4Settings::copyIntoBuffer(const QImage& frame, int32_t w, int32_t h)
{
    std::fill(frameBuffer.begin(), frameBuffer.end(), uint8_t(0));
    const size_t stride = size_t(videoWidth) * 4;
    // Centred, the odd pixel of margin at the right and at the top; the buffer's rows run bottom-up.
    const int32_t firstRow = (videoHeight - h) / 2;
    const size_t column = size_t((videoWidth - w) / 2) * 4;
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = frameBuffer.data() + size_t(firstRow + h - 1 - y) * stride + column;
        std::memcpy(row, frame.constScanLine(y), size_t(w) * 4);
    }
}

bool CreateMp4Settings::encodeFrames()
{
    const int64_t recorded = framePaths.size();
    const int64_t total = videoFrameCount(secondsOf(videoLength));
    QImage frame;
    int64_t loaded = -1;
    for (int64_t k = 0; k < total; ++k) {
        const int64_t i = recordedFrameOf(k, recorded, total);
        if (i != loaded) {
            frame = preparedFrame(i);
            if (frame.isNull())
                return finish(false), false;
            loaded = i;
        }
        copyIntoBuffer(frame, placedWidths[i], placedHeights[i]);
        if (writeFrame(*writer_, k, videoWidth, videoHeight, frameBuffer.data()) < 0)
            return finish(false), false;
        progressPercent = int32_t(k * percent / total);
        if (cancelRequested)
            return finish(false), false;
    }
    const bool finished = writer_->finishFile() >= 0;
    finish(finished);
    return finished;
}

void CreateMp4Settings::finish(bool finished)
{
    writer_.reset();
    frameBuffer.clear();
    frameBuffer.shrink_to_fit();
    failed = !finished;
    running = false;
}
