#include "engine/image/qimage_convert.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/alloc_pixels.h"
#include "engine/base/bit_run.h"
#include "engine/files/file_paths.h"
#include "engine/geometry/canvas_size.h"
#include "engine/image/bmp_pixel_data.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_file_bound.h"
#include "engine/image/picture_kind.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Decoded images may take up to this many megabytes unless lowered: the largest canvas, 32760
// pixels square at four bytes a pixel, fits; a file that declares more is refused before decoding.
constexpr int kQImageReadLimitMB = 4096;

std::atomic<int> qimageReadLimitMB{kQImageReadLimitMB};

constexpr uint64_t kMegabyte = uint64_t(1) << 20;
// Bits a pixel of a format Qt names only when it decodes: its widest, 16 bits a channel.
constexpr int kWidestQtPixelBits = 64;
// Qt weighs every image it allocates for a decoder at no fewer bits a pixel than this, whatever its
// format: a grey, palette or 1-bit picture takes its allowance as if it were 32-bit.
constexpr int kQtLeastWeighedPixelBits = 32;

// The declared size with the height made positive: a top-down BMP declares a negative height, which
// Qt reports as it is. Empty when the decoder cannot tell before decoding: Qt then answers -1 x -1,
// which is no 1 x 1 picture.
QSize qimageDeclaredSize(const QImageReader& reader)
{
    const QSize size = reader.size();
    if (size.width() < 0)
        return QSize();
    return QSize(size.width(), std::abs(size.height()));
}

bool qimageSizeTooLarge(const QSize& size, int limitMB)
{
    return size.width() > maxCanvasSide || size.height() > maxCanvasSide
        || uint64_t(size.width()) * uint64_t(size.height()) * 4u > uint64_t(limitMB) * kMegabyte;
}

// The format Qt decodes to, asked only of a reader that could tell its size: the JPEG decoder whose
// header read failed answers with a format it never set, which may be no QImage::Format at all.
QImage::Format qimageDeclaredFormat(const QImageReader& reader, const QSize& declared)
{
    return declared.isEmpty() ? QImage::Format_Invalid : reader.imageFormat();
}

// What Qt may allocate for one read, in megabytes: the declared pixels at the depth Qt decodes
// them to (its widest when it does not say) as Qt weighs that depth, and the read limit when the size
// is known only later.
int qimageReadAllowanceMB(const QImageReader& reader, const QSize& declared, int limitMB)
{
    if (declared.isEmpty())
        return limitMB;
    const QImage::Format format = qimageDeclaredFormat(reader, declared);
    const bool named = format > QImage::Format_Invalid && format < QImage::NImageFormats;
    const int bits =
        std::max(named ? QImage::toPixelFormat(format).bitsPerPixel() : kWidestQtPixelBits, kQtLeastWeighedPixelBits);
    const uint64_t bytes = uint64_t(declared.width()) * uint64_t(declared.height()) * uint64_t(bits) / 8u;
    return int(std::min<uint64_t>(uint64_t(limitMB), bytes / kMegabyte + 2u));
}

// Qt's allocation limit is one value for the whole process. Each read raises it to what that read
// may take while it runs; when the last read running ends, the value from before the first comes
// back, so nothing else the process decodes ever runs under a raised limit. A limit of 0 (none) is
// left alone. Reads run on worker threads too (page conversion, video frames): the raise and the
// restore are made under one lock, and while any read runs the value only rises, so no read ever
// finds it lowered below what it was allowed.
class TQtReadAllowance {
public:
    explicit TQtReadAllowance(int megabytes)
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        if (state().running++ == 0)
            state().before = QImageReader::allocationLimit();
        const int current = QImageReader::allocationLimit();
        if (current > 0 && megabytes > current)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~TQtReadAllowance()
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        if (--state().running == 0)
            QImageReader::setAllocationLimit(state().before);
    }
    TQtReadAllowance(const TQtReadAllowance&) = delete;
    TQtReadAllowance& operator=(const TQtReadAllowance&) = delete;

private:
    struct TState {
        std::mutex mutex;
        int running = 0;
        int before = 0;
    };
    static TState& state()
    {
        static TState shared;
        return shared;
    }
};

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

namespace {

// A QImage over the image's own rows, for the decoder to write into: Qt reuses an image of the
// size and format it decodes to.
QImage qimageOverRows(CImage32& image, QImage::Format format)
{
    return QImage(image.pixels, image.width, image.height, image.stride, format);
}

bool qimageDecodedInPlace(const QImage& decoded, const CImage32& image, QImage::Format format)
{
    return decoded.constBits() == image.pixels && decoded.width() == image.width && decoded.height() == image.height
        && decoded.format() == format;
}

// Opaque 32-bit formats promise 0xff in the top byte; a decoder that leaves it unset would
// make the pixels transparent. libwebp writes the alpha a lossless image's data holds even where
// its file says it has none, which Qt then decodes to an opaque format.
void qimageMakeRowOpaque(uint32_t* row, int32_t w)
{
    if (!row)
        return;
    for (int32_t x = 0; x < w; ++x)
        row[x] |= 0xff000000u;
}

void qimageMakeOpaque(CImage32& image)
{
    for (int32_t y = 0; y < image.height; ++y)
        qimageMakeRowOpaque(image.rowWrite(y), image.width);
}

void qimageMakeOpaque(QImage& image)
{
    for (int32_t y = 0; y < image.height(); ++y)
        qimageMakeRowOpaque(reinterpret_cast<uint32_t*>(image.scanLine(y)), image.width());
}

// Rows copied between two hand-backs of a decoded picture's pages.
constexpr int32_t kReleaseBandRows = 256;

// fromQImage for 32-bit words of a decoded picture that nothing else holds: its rows are handed
// back to the system a band at a time once copied, so that the picture and its copy never both
// hold it; source is left null. Each hand-back starts a band early, so that the page shared by
// two bands goes with the second.
bool qimageMoveDecodedWords(QImage& source, CImage32& image)
{
    const int32_t w = source.width();
    const int32_t h = source.height();
    if (!image.resize(w, h))
        return false;
    auto* bits = const_cast<uchar*>(source.constBits());
    const auto rowBytes = uint64_t(source.bytesPerLine());
    const bool opaque = source.format() == QImage::Format_RGB32;
    int32_t releaseFrom = 0;
    int32_t bandStart = 0;
    for (int32_t y = 0; y < h; ++y) {
        if (uint32_t* out = image.rowWrite(y)) {
            std::memcpy(out, source.constScanLine(y), size_t(w) * 4u);
            if (opaque)
                qimageMakeRowOpaque(out, w);
        }
        if (y + 1 - bandStart == kReleaseBandRows || y + 1 == h) {
            releasePixelPages(bits + uint64_t(releaseFrom) * rowBytes, uint64_t(y + 1 - releaseFrom) * rowBytes);
            releaseFrom = bandStart;
            bandStart = y + 1;
        }
    }
    source = QImage();
    return true;
}

TImageFileFailure qimageTakeDecoded(QImage& decoded, CImage32& image)
{
    if (qimageSizeTooLarge(decoded.size(), qimageReadLimitMB.load()))
        return TImageFileFailure::tooLarge;
    // Palette and grey files keep their real colours: only 32-bit words go in unconverted. A
    // decoder's own image that is shared (an animation's frame it keeps), or that still lies over
    // the rows given to it, must stay whole.
    const bool own = decoded.isDetached() && decoded.constBits() != reinterpret_cast<const uchar*>(image.pixels);
    if (qimageHasEngineWords(decoded) && own)
        return qimageMoveDecodedWords(decoded, image) ? TImageFileFailure::none : TImageFileFailure::noMemory;
    if (qimageHasEngineWords(decoded)) {
        if (!fromQImage(decoded, image))
            return TImageFileFailure::noMemory;
        if (decoded.format() == QImage::Format_RGB32)
            qimageMakeOpaque(image);
        return TImageFileFailure::none;
    }
    const QImage converted = decoded.convertToFormat(QImage::Format_ARGB32);
    if (converted.isNull())
        return TImageFileFailure::noMemory;
    return fromQImage(converted, image) ? TImageFileFailure::none : TImageFileFailure::noMemory;
}

// Opens a file the reader is to open itself as a regular file, its name looked up once (opening a FIFO
// would wait for a writer for ever, and one put in the file's place after a check by name would be opened
// all the same), and hands the reader the format of the picture its content holds, with Qt's own choice
// from the name and the content turned off: left to choose, Qt gives an MNG named .png to libmng and an
// icon's PNG images to its icon reader, past every check below. False, with the failure set, for a file
// that cannot be opened so and for content that is no picture read here.
bool qimageTakeFormatOfContent(QImageReader& reader, TImageFileFailure& failure)
{
    failure = TImageFileFailure::unreadable;
    QIODevice* device = reader.device();
    if (auto* file = qobject_cast<QFile*>(device); file && !file->isOpen() && !openRegularFileRead(*file))
        return false;
    if (!device || !device->isOpen())
        return false;
    const TPictureKind kind = pictureKindOf(*device);
    if (kind.content != TPictureContent::picture) {
        if (kind.content == TPictureContent::otherKind)
            failure = TImageFileFailure::notTaken;
        return false;
    }
    reader.setFormat(kind.format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return true;
}

// Whether the reader's header may be read: the file a picture read here (qimageTakeFormatOfContent), and a
// PNG's compressed text, which Qt inflates with its header when it comes before the image data, within its
// bound. False, with the failure set, where not.
bool qimageHeaderReadable(QImageReader& reader, TImageFileFailure& failure)
{
    if (!qimageTakeFormatOfContent(reader, failure))
        return false;
    failure = TImageFileFailure::unreadable;
    if (!reader.canRead() || !reader.device())
        return false;
    return reader.format() != "png" || !pngTextInflatesPast(*reader.device());
}

// Whether a WebP of the layout is to be decoded, the failure set when not.
bool qimageWebpSound(TWebpLayout layout, TImageFileRead& result)
{
    switch (layout) {
    case TWebpLayout::sound:
        return true;
    case TWebpLayout::cutShort:
        result.failure = TImageFileFailure::cutShort;
        break;
    case TWebpLayout::tooLarge:
        result.failure = TImageFileFailure::tooLarge;
        break;
    case TWebpLayout::malformed:
        result.failure = TImageFileFailure::unreadable;
        break;
    }
    return false;
}

// Weighs what the reader's file declares before a pixel is decoded; false with the failure set
// when it is not to be decoded: a side above the largest canvas, more than the limit, a decoder's
// own buffer above it, a JPEG of more scans than a real one holds, a PNG whose image data goes on past
// its rows or whose compressed text inflates past its bound, a WebP whose headers do not hold together or
// whose data cannot fill them (webpLayout), or a file that is no regular file.
bool qimageWeigh(QImageReader& reader, int limitMB, QSize& declared, TImageFileRead& result)
{
    if (!qimageHeaderReadable(reader, result.failure))
        return false;
    result.fileBytes = reader.device()->size();
    // A JPEG's scans are each gone over in full, however little they hold.
    const QByteArray format = reader.format();
    if ((format == "jpeg" || format == "jpg") && jpegScansPastLimit(*reader.device()))
        return false;
    declared = qimageDeclaredSize(reader);
    if (qimageSizeTooLarge(declared, limitMB)
        || largestDecodeBufferBytes(*reader.device(), reader.format()) > uint64_t(limitMB) * kMegabyte) {
        result.failure = TImageFileFailure::tooLarge;
        return false;
    }
    const uint64_t least = leastImageFileBytes(*reader.device(), reader.format(), declared.width(), declared.height());
    if (least > uint64_t(result.fileBytes)) {
        result.failure = TImageFileFailure::cutShort;
        return false;
    }
    if (format == "webp" && !qimageWebpSound(webpLayout(*reader.device()), result))
        return false;
    // Qt's decoder inflates a PNG's image data to its end, however far past the rows it goes; such a
    // file is malformed, as the engine's own reader finds it.
    if (reader.format() == "png" && pngImageDataOutgrowsRows(*reader.device()))
        return false;
    return !qimageLeavesPixelsUnset(reader);
}

bool qimageDecode(QImageReader& reader, const QSize& declared, int limitMB, QImage& decoded)
{
    const TQtReadAllowance allowance(qimageReadAllowanceMB(reader, declared, limitMB));
    return reader.read(&decoded) && !decoded.isNull();
}

TImageFileRead qimageRead(QImageReader& reader, CImage32& image, bool autoTransform)
{
    TImageFileRead result;
    const int limitMB = qimageReadLimitMB.load();
    QSize declared;
    reader.setAutoTransform(autoTransform);
    if (!qimageWeigh(reader, limitMB, declared, result))
        return result;

    CImage32 decodedRows;
    const QImage::Format format = qimageDeclaredFormat(reader, declared);
    QImage decoded;
    // Only the 32-bit layouts the engine takes word for word are decoded in place, by the decoders
    // that write into the image they are given (Qt's WebP decoder hands back one of its own).
    if (!declared.isEmpty() && (format == QImage::Format_ARGB32 || format == QImage::Format_RGB32)
        && reader.format() != "webp") {
        if (!decodedRows.resize(declared.width(), declared.height())) {
            result.failure = TImageFileFailure::noMemory;
            return result;
        }
        decoded = qimageOverRows(decodedRows, format);
    }
    if (!qimageDecode(reader, declared, limitMB, decoded))
        return result;
    result.dotsPerMetreX = decoded.dotsPerMeterX();
    if (qimageDecodedInPlace(decoded, decodedRows, format)) {
        if (format == QImage::Format_RGB32)
            qimageMakeOpaque(decodedRows);
    } else {
        result.failure = qimageTakeDecoded(decoded, decodedRows);
        if (result.failure != TImageFileFailure::none)
            return result;
    }
    image.swapStorage(decodedRows);
    result.failure = TImageFileFailure::none;
    return result;
}

} // namespace

TImageFileRead readImageFile(const QString& fileName, CImage32& image, bool autoTransform)
{
    QImageReader reader(fileName);
    return qimageRead(reader, image, autoTransform);
}

TImageFileRead readImageBytes(const QByteArray& bytes, CImage32& image)
{
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    if (!buffer.open(QIODevice::ReadOnly))
        return TImageFileRead();
    QImageReader reader(&buffer);
    return qimageRead(reader, image, false);
}

TImageFileRead readQImage(QImageReader& reader, QImage& image)
{
    TImageFileRead result;
    const int limitMB = qimageReadLimitMB.load();
    QSize declared;
    if (!qimageWeigh(reader, limitMB, declared, result)) {
        image = QImage();
        return result;
    }
    if (qimageDecode(reader, declared, limitMB, image)) {
        result.dotsPerMetreX = image.dotsPerMeterX();
        result.failure =
            qimageSizeTooLarge(image.size(), limitMB) ? TImageFileFailure::tooLarge : TImageFileFailure::none;
        if (result.ok() && image.format() == QImage::Format_RGB32)
            qimageMakeOpaque(image);
    }
    if (!result.ok())
        image = QImage();
    return result;
}

QSize readDeclaredImageSize(QImageReader& reader)
{
    TImageFileFailure failure = TImageFileFailure::none;
    return qimageHeaderReadable(reader, failure) ? reader.size() : QSize();
}

bool loadImageFile(const QString& fileName, CImage32& image)
{
    return readImageFile(fileName, image).ok();
}

int imageReadLimitMB()
{
    return qimageReadLimitMB.load();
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
