#include "engine/image/qimage_convert.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/bit_run.h"
#include "engine/image/bmp_pixel_data.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Decoded images may take up to this many megabytes unless lowered: the largest canvas, 32760
// pixels square at four bytes a pixel, fits; a file that declares more is refused before decoding.
constexpr int kQImageReadLimitMB = 4096;

std::atomic<int> qimageReadLimitMB{kQImageReadLimitMB};

// The declared size at four bytes a pixel, from the absolute sides: a top-down BMP declares a
// negative height, which Qt reports as it is.
bool qimageDeclaresTooMuch(const QImageReader& reader, int limitMB)
{
    const QSize size = reader.size();
    const uint64_t w = uint64_t(std::llabs(int64_t(size.width())));
    const uint64_t h = uint64_t(std::llabs(int64_t(size.height())));
    return w * h * 4u > (uint64_t(limitMB) << 20);
}

// Qt's BMP decoder leaves the pixels a file does not set as they were allocated; other
// formats fail or set every pixel.
bool qimageLeavesPixelsUnset(QImageReader& reader)
{
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "dib")
        return false;
    QIODevice* device = reader.device();
    if (!device)
        return true;
    const qint64 position = device->pos();
    const bool complete = bmpPixelDataComplete(*device, format == "bmp");
    return !device->seek(position) || !complete;
}

bool qimageHasEngineWords(const QImage& source)
{
    return source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32;
}

} // namespace

bool fromQImage(const QImage& source, CImage32& image)
{
    if (source.isNull())
        return false;
    QImage converted;
    const QImage* rows = &source;
    if (source.depth() != 8 && !qimageHasEngineWords(source)) {
        converted = source.convertToFormat(QImage::Format_ARGB32);
        if (converted.isNull())
            return false;
        rows = &converted;
    }
    const int32_t w = rows->width();
    const int32_t h = rows->height();
    if (!image.resize(w, h))
        return false;
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* out = image.rowWrite(y);
        if (!out)
            continue;
        const uchar* in = rows->constScanLine(y);
        if (rows->depth() == 8) {
            for (int32_t x = 0; x < w; ++x)
                out[x] = 0xff000000u + uint32_t(in[x]) * 0x010101u;
        } else {
            std::memcpy(out, in, size_t(w) * 4u);
        }
    }
    return true;
}

bool loadImageFile(const QString& fileName, CImage32& image)
{
    const int limitMB = qimageReadLimitMB.load();
    QImageReader reader(fileName);
    if (!reader.canRead() || qimageDeclaresTooMuch(reader, limitMB) || qimageLeavesPixelsUnset(reader))
        return false;
    // Qt's limit is process-wide and its default would refuse ordinary large canvases; it is
    // set here, right before decoding, so that no other setting of it applies to this file. It
    // also holds for decoders that learn the size only while decoding.
    QImageReader::setAllocationLimit(limitMB);
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return false;
    // Palette and grey files keep their real colours: only 32-bit words go in unconverted.
    if (qimageHasEngineWords(decoded))
        return fromQImage(decoded, image);
    const QImage converted = decoded.convertToFormat(QImage::Format_ARGB32);
    return !converted.isNull() && fromQImage(converted, image);
}

void setImageReadLimitMB(int megabytes)
{
    qimageReadLimitMB.store(megabytes > 0 ? megabytes : kQImageReadLimitMB);
}

bool fromQImage1(const QImage& source, CImage1& image)
{
    if (source.depth() != 1 || source.isNull())
        return false;
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (!image.resize(w, h))
        return false;
    const bool mostSignificantFirst = source.format() == QImage::Format_Mono;
    const int32_t bytes = (w + 7) / 8;
    for (int32_t y = 0; y < h; ++y) {
        const uchar* in = source.constScanLine(y);
        for (int32_t i = 0; i < bytes; ++i) {
            uint8_t b = in[i];
            if (mostSignificantFirst)
                reverseBits(b);
            image.setByte(8 * i, y, b);
        }
    }
    return true;
}

bool fromQImage8(const QImage& source, CImage8& image)
{
    if (source.depth() != 8 || source.isNull())
        return false;
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (!image.resize(w, h))
        return false;
    const bool indexed = source.format() == QImage::Format_Indexed8;
    const QList<QRgb> table = source.colorTable();
    for (int32_t y = 0; y < h; ++y) {
        const uchar* in = source.constScanLine(y);
        uint8_t* out = image.rowWrite(y);
        if (!out)
            continue;
        for (int32_t x = 0; x < w; ++x) {
            if (!indexed) {
                out[x] = uint8_t(255 - in[x]);
            } else if (in[x] < table.size()) {
                const uint32_t colour = table[in[x]];
                out[x] = uint8_t(255 - luminanceOf(&colour));
            } else {
                out[x] = 0;
            }
        }
    }
    return true;
}

void setQImageDpi(QImage& target, int32_t dpi)
{
    if (dpi <= 0)
        return;
    const int dotsPerMetre = int(std::lround(double(dpi) * 39.37007874015748));
    target.setDotsPerMeterX(dotsPerMetre);
    target.setDotsPerMeterY(dotsPerMetre);
}

} // namespace tolv
