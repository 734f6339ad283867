/*
 * Names animation frame files by padded index, flattens a drawn frame into a QImage and saves an
 * image as PNG; the two image steps report failure by returning false.
 */
#include "ui/commandgroups/animation_frames.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "engine/tileops/tiled_polygon_fill.h"

namespace {

constexpr int serialNameDigits = 3;
constexpr int videoNameDigits = 5;
// The pixel operation that draws every pixel over a colour with full opacity.
constexpr int32_t drawOverColourKind = 4;

// With three digits, index 7 gives 007.png and 1234 gives 1234.png.
QString numberedPng(int32_t index, int digits)
{
    // rightJustified never cuts, so numbers longer than the padding keep every digit.
    return QString::number(index).rightJustified(digits, QLatin1Char('0')) + QStringLiteral(".png");
}

} // namespace

QString serialFrameFileName(int32_t index)
{
    return numberedPng(index, serialNameDigits);
}

QString videoFrameFileName(int32_t index)
{
    return numberedPng(index, videoNameDigits);
}

bool finishFrameImage(tolv::CImageTile<tolv::CImage32>& frame, std::optional<uint32_t> paper, int32_t dpi,
                      QImage& image)
{
    // The paper goes into the caller's own tiles, so frame is changed, while a failure here leaves
    // image untouched.
    if (paper && !tolv::bitOpAllTiles(frame, drawOverColourKind, *paper))
        return false;
    image = QImage(frame.width(), frame.height(), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    frame.toQImage(image, dpi);
    return true;
}

bool writeFramePng(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "PNG");
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile puts the data at path only on commit, so an earlier file there survives a failed
    // write.
    return file.commit();
}
