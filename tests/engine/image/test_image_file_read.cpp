#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <png.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image_file_bound.h"
#include "engine/image/qimage_convert.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/interop_tools.h"
#include "tests/support/peak_resident.h"

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
// What refusing a file that declares a canvas of 30000 x 30000 may take at most.
constexpr uint64_t kRefusalPeakBytes = 200 * kMiB;
// What refusing a file from its header may read of it: Qt's readers take the device in blocks.
constexpr qint64 kHeaderReadBytes = qint64(256) << 10;

// A buffer that counts the bytes read from it.
class TCountedReadBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 bytesRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = QBuffer::readData(data, maxSize);
        bytesRead += std::max<qint64>(read, 0);
        return read;
    }
};

// Runs a check over a device of the file's bytes placed at `at`, and expects the check to leave the device
// where it found it, as a reader's weighing must before the reader itself reads; the check's answer.
template <class Check>
auto probeAt(const QByteArray& file, qint64 at, Check check)
{
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(buffer.seek(at));
    const auto answer = check(buffer);
    EXPECT_EQ(buffer.pos(), at);
    return answer;
}

uint64_t leastBytesOf(const QByteArray& file, const char* format, int64_t w, int64_t h)
{
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return tolv::leastImageFileBytes(buffer, format, w, h);
}

} // namespace

// The fewest bytes each format's best coding holds 30000 x 30000 pixels in, worked out by hand:
// PNG 30000 rows of a filter byte and 3750 bytes of 1-bit pixels over deflate's 1032; Huffman
// JPEG one bit for each 32 x 32 pixels, 938 x 938 bits; arithmetic JPEG those 879844 blocks at
// 8 x 32768 a byte, 3 bytes; TIFF one bit a pixel, raw, through LZW's 4096 bytes a 12-bit code or
// through ZSTD's 128 KiB a 4-byte block (900000000 bits over 8 x 32768, 3433 bytes), through LZMA's 8192
// bytes a byte (900000000 bits over 8 x 8192, 13732 bytes), or fax one bit a row (3750 bytes); JPEG in a
// TIFF, new or old style, as a JPEG file, and as an arithmetic one when its bytes hold such a frame's
// marker; GIF one index a pixel through LZW.
TEST(ImageFileBound, EachFormatsBestCompressionBoundsWhatItsBytesHold)
{
    const QByteArray tiffRaw = hostileTiff(30000, 30000, 1, QByteArray(4, '\0'));
    const QByteArray tiffLzw = hostileTiff(30000, 30000, 5, QByteArray(4, '\0'));
    const QByteArray tiffFax = hostileTiff(30000, 30000, 4, QByteArray(4, '\0'));
    const QByteArray tiffZstd = hostileTiff(30000, 30000, 50000, QByteArray(4, '\0'));
    const QByteArray tiffLzma = hostileTiff(30000, 30000, 34925, QByteArray(4, '\0'));
    const QByteArray tiffJpeg = hostileTiff(30000, 30000, 7, QByteArray("\xff\xd8\xff\xc0", 4));
    const QByteArray tiffOldJpeg = hostileTiff(30000, 30000, 6, QByteArray("\xff\xd8\xff\xc0", 4));
    const QByteArray tiffArithmeticJpeg = hostileTiff(30000, 30000, 7, QByteArray("\xff\xd8\xff\xc9", 4));
    const QByteArray arithmetic = hostileJpegDeclaring(8, 0xc9);
    struct Case {
        const char* name;
        QByteArray file;
        const char* format;
        uint64_t least;
    };
    const Case cases[] = {
        {"png", QByteArray(), "png", 109040},
        {"jpeg", hostileFlatJpeg(8, 8), "jpeg", 109980},
        {"arithmetic jpeg", arithmetic, "jpeg", 3},
        {"tiff uncompressed", tiffRaw, "tiff", 112500000},
        {"tiff lzw", tiffLzw, "tiff", 41198},
        {"tiff zstd", tiffZstd, "tiff", 3433},
        {"tiff fax", tiffFax, "tiff", 3750},
        {"gif", QByteArray(), "gif", 329589},
        {"tiff lzma", tiffLzma, "tiff", 13732},
        {"tiff jpeg", tiffJpeg, "tiff", 109980},
        {"tiff old jpeg", tiffOldJpeg, "tiff", 109980},
        {"tiff arithmetic jpeg", tiffArithmeticJpeg, "tiff", 3},
        {"svg has no bound", QByteArray(), "svg", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leastBytesOf(c.file, c.format, 30000, 30000), c.least);
    }
    EXPECT_EQ(leastBytesOf(QByteArray(), "png", 0, 30000), 0u);
}

// A file of a few bytes declaring a 20000 x 20000 canvas is refused as cut short before a pixel
// is decoded (ZSTD and fax TIFFs of 1.1 KB among them, which need 1525 and 2500, and LZMA and JPEG TIFFs of
// 32760 x 32760, which need 16376 and 131072): the image stays as it was and the
// read takes nothing like the canvas's 1.5 GiB. Qt tells a GIF's size by its first image (1 x 1) and learns of its
// 30000 x 30000 screen only while decoding, where its own limit, which a read of 1 x 1 leaves as it stands, refuses it.
TEST(ReadImageFile, FilesTooSmallForTheCanvasTheyDeclareAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using tolv::TImageFileFailure;
    struct Case {
        const char* name;
        QByteArray file;
        TImageFileFailure failure;
    };
    const Case cases[] = {
        {"x.jpg", hostileJpegDeclaring(20000, 0xc0, 634), TImageFileFailure::cutShort},
        {"x.tif", hostileTiff(20000, 20000, 1, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"lzw.tif", hostileTiff(20000, 20000, 5, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"zstd.tif", hostileTiff(20000, 20000, 50000, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"fax.tif", hostileTiff(20000, 20000, 4, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"lzma.tif", hostileTiff(32760, 32760, 34925, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"jpeg.tif", hostileTiff(32760, 32760, 7, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"oldjpeg.tif", hostileTiff(32760, 32760, 6, QByteArray(1000, '\x7f')), TImageFileFailure::cutShort},
        {"x.png", hostilePng(20000, 20000, hostileDeflatedZeros(1000)), TImageFileFailure::cutShort},
        {"x.gif", hostileGif(30000, 30000), TImageFileFailure::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.file.size(), 2000);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(hostileWrite(path, c.file));
        tolv::CImage32 image;
        image.resize(2, 2);
        image.fill(0x12345678u);
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        const tolv::TImageFileRead read = tolv::readImageFile(path, image);
        EXPECT_LT(peakResidentRiseSince(before), kRefusalPeakBytes);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.fileBytes, c.file.size());
        EXPECT_EQ(image.width, 2);
        EXPECT_TRUE(image.isUniformValue(0x12345678u));
        // The same bytes held in memory, as a material being added is.
        const tolv::TImageFileRead fromBytes = tolv::readImageBytes(c.file, image);
        EXPECT_EQ(fromBytes.failure, c.failure);
        EXPECT_EQ(fromBytes.fileBytes, c.file.size());
        EXPECT_EQ(image.width, 2);
    }
    tolv::CImage32 image;
    ASSERT_TRUE(tolv::readImageBytes(hostileFlatJpeg(16, 8), image).ok());
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.getPixel(15, 7), 0xff808080u);
}

// A real flat picture that libtiff compressed with LZMA or JPEG (through ImageMagick) still opens under
// the bounds that refuse a few bytes declaring the largest canvas: 4096 x 4096 grey, held by libtiff's
// LZMA in some 9 KB against the 256 the bound asks, and by its JPEG in some 190 KB against 2048.
TEST(ReadImageFile, RealFlatLzmaAndJpegTiffsOpen)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasImageMagick(), "ImageMagick");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* compression : {"lzma", "jpeg"}) {
        SCOPED_TRACE(compression);
        const QString path = dir.filePath(QStringLiteral("flat_%1.tif").arg(QLatin1String(compression)));
        const interop::TRun made =
            interop::run(QStringLiteral(REDUD_IMAGEMAGICK_CONVERT),
                         {QStringLiteral("-size"), QStringLiteral("4096x4096"), QStringLiteral("xc:#808080"),
                          QStringLiteral("-compress"), QLatin1String(compression), path});
        ASSERT_EQ(made.exitCode, 0);
        tolv::CImage32 image;
        const tolv::TImageFileRead read = tolv::readImageFile(path, image);
        ASSERT_TRUE(read.ok()) << int(read.failure);
        EXPECT_EQ(image.width, 4096);
        EXPECT_EQ(image.height, 4096);
        const uint32_t corner = image.getPixel(4095, 4095);
        EXPECT_NEAR(int(corner & 0xffu), 0x80, 2);
        EXPECT_EQ(corner >> 24, 0xffu);
    }
}

// A picture whose header declares a side above 32760, the largest canvas, is refused as too large from
// that header, whatever its coding: a 634-byte JPEG (Huffman coded, and arithmetic coded, which no size
// of file bounds), TIFFs of about 1 KB (uncompressed, and ZSTD) and a 4 MB PNG of
// 32761 x 32761 zeros, which its file could hold; each within 200 MB, read from a file and from memory,
// and reading no more of its file than the blocks around its header. Up to 32760 a side opens in every
// format, and so does a strip of 800 x 30000.
TEST(ReadImageFile, PicturesWiderThanTheLargestCanvasAreRefusedFromTheirHeader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr uint32_t over = 32761;
    using tolv::TImageFileFailure;
    const struct {
        const char* name;
        QByteArray file;
        TImageFileFailure failure;
        int32_t width;
        int32_t height;
    } cases[] = {
        {"huffman.jpg", hostileJpegDeclaring(over, 0xc0, 634), TImageFileFailure::tooLarge, 0, 0},
        {"arithmetic.jpg", hostileJpegDeclaring(over, 0xc9, 634), TImageFileFailure::tooLarge, 0, 0},
        {"raw.tif", hostileTiff(over, over, 1, QByteArray(900, '\x7f')), TImageFileFailure::tooLarge, 0, 0},
        {"zstd.tif", hostileTiff(over, over, 50000, QByteArray(900, '\x7f')), TImageFileFailure::tooLarge, 0, 0},
        {"zeros.png", hostilePng(over, over, hostileZeroFlood((uint64_t(over) * (over * 4 + 1) >> 20) + 1)),
         TImageFileFailure::tooLarge, 0, 0},
        {"wider.tif", hostileTiff(over, 1, 1, QByteArray(over, '\x7f')), TImageFileFailure::tooLarge, 0, 0},
        {"taller.tif", hostileTiff(1, over, 1, QByteArray(over, '\x7f')), TImageFileFailure::tooLarge, 0, 0},
        {"wide.jpg", hostileFlatJpeg(32760, 8), TImageFileFailure::none, 32760, 8},
        {"tall.jpg", hostileFlatJpeg(8, 32760), TImageFileFailure::none, 8, 32760},
        {"strip.jpg", hostileFlatJpeg(800, 30000), TImageFileFailure::none, 800, 30000},
        {"20001.tif", hostileTiff(20001, 1, 1, QByteArray(20001, '\x7f')), TImageFileFailure::none, 20001, 1},
        {"wide.tif", hostileTiff(32760, 1, 1, QByteArray(32760, '\x7f')), TImageFileFailure::none, 32760, 1},
        {"wide.png", hostilePng(32760, 1, hostileDeflatedZeros(1 + 32760 * 4)), TImageFileFailure::none, 32760, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(hostileWrite(path, c.file));
        for (const bool fromFile : {true, false}) {
            tolv::CImage32 image;
            image.resize(2, 2);
            resetPeakResident();
            const uint64_t before = peakResidentBytes();
            const tolv::TImageFileRead read =
                fromFile ? tolv::readImageFile(path, image) : tolv::readImageBytes(c.file, image);
            EXPECT_EQ(read.failure, c.failure) << fromFile;
            EXPECT_EQ(image.width, c.width ? c.width : 2) << fromFile;
            EXPECT_EQ(image.height, c.height ? c.height : 2) << fromFile;
            if (c.failure != TImageFileFailure::none) {
                EXPECT_LT(peakResidentRiseSince(before), kRefusalPeakBytes) << fromFile;
            }
        }
        if (c.failure == TImageFileFailure::none)
            continue;
        // Refused from the header: of the 4 MB PNG no more than the blocks around its header were read.
        QByteArray bytes = c.file;
        TCountedReadBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        QImage picture;
        EXPECT_EQ(tolv::readQImage(reader, picture).failure, c.failure);
        EXPECT_LT(buffer.bytesRead, kHeaderReadBytes);
    }
}

namespace {

uint64_t decodeBufferOf(const QByteArray& file, const char* format)
{
    return probeAt(file, 3, [format](QIODevice& device) { return tolv::largestDecodeBufferBytes(device, format); });
}

} // namespace

// What libtiff takes at once to decode a TIFF's first image, worked out by hand: a strip is width x
// samples x bits, in whole bytes a row, by the rows a strip holds (the image's height when it names
// more, or none); a tile its own width by its length. Bits may be given for every sample apart from the
// directory. Other formats, and a header that does not read, take nothing the image does not.
TEST(ImageFileBound, ATiffsStripOrTileIsWhatItsDecoderTakesAtOnce)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* format;
        uint64_t bytes;
    } cases[] = {
        // 20000 x 65535 x 16 bits = 2621400000 bytes a row, 40 rows.
        {"many samples", hostileTiffOfSamples(20000, 40, 65535, {16}, 40), "tiff", 104856000000u},
        // 30001 one-bit samples are 3751 bytes a row.
        {"one bit", hostileTiffOfSamples(30001, 100, 1, {1}, 7), "tiff", 3751u * 7},
        {"no rows per strip", hostileTiffOfSamples(100, 50, 3, {8}, 0), "tiff", 300u * 50},
        {"more rows per strip than rows", hostileTiffOfSamples(100, 50, 3, {8}, 4000), "tiff", 300u * 50},
        // 8192 x 3 x 16 bits = 49152 bytes a row, the bits held apart.
        {"bits of every sample", hostileTiffOfSamples(8192, 100, 3, {16, 16, 16}, 22), "tiff", 49152u * 22},
        // Tiles of 32768 x 32768 x 4 x 16 bits: 8 GiB.
        {"tiled", hostileTiffOfSamples(16, 16, 4, {16}, 0, 32768, 32768), "tif", uint64_t(1) << 33},
        {"not a tiff", hostileFlatJpeg(8, 8), "jpeg", 0},
        {"header cut", hostileTiffOfSamples(20000, 40, 65535, {16}, 40).left(12), "tiff", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBufferOf(c.file, c.format), c.bytes);
    }
}

// A TIFF of under 200 bytes declaring 20000 x 40 pixels of 65535 samples of 16 bits, whose strip would
// take libtiff 105 GB, is refused as too large before libtiff sees it, in little memory, through every
// read; so is a 16 x 16 one in tiles of 8 GiB. The read limit bounds the strip as it bounds the image:
// at a limit of 1 MiB a strip of 1 MiB is handed to the decoder (which finds the strip's bytes do not
// hold it) and one of a row more is not.
TEST(ReadImageFile, ATiffWhoseStripOrTileExceedsTheReadLimitIsRefusedBeforeDecoding)
{
    using tolv::TImageFileFailure;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray samples = hostileTiffOfSamples(20000, 40, 65535, {16}, 40);
    ASSERT_LT(samples.size(), 200);
    const QByteArray tiled = hostileTiffOfSamples(16, 16, 4, {16}, 0, 32768, 32768);
    for (const QByteArray& file : {samples, tiled}) {
        const QString path = dir.filePath("hostile.tif");
        ASSERT_TRUE(hostileWrite(path, file));
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        tolv::CImage32 image;
        EXPECT_EQ(tolv::readImageFile(path, image).failure, TImageFileFailure::tooLarge);
        EXPECT_EQ(tolv::readImageBytes(file, image).failure, TImageFileFailure::tooLarge);
        QImage picture;
        QImageReader reader(path);
        EXPECT_EQ(tolv::readQImage(reader, picture).failure, TImageFileFailure::tooLarge);
        EXPECT_TRUE(picture.isNull());
        EXPECT_LT(peakResidentRiseSince(before), kRefusalPeakBytes);
    }

    // 8 x 4096 samples of 16 bits are 64 KiB a row.
    tolv::setImageReadLimitMB(1);
    const struct {
        const char* name;
        QByteArray file;
        TImageFileFailure failure;
    } cases[] = {
        {"16 rows a strip", hostileTiffOfSamples(8, 32, 4096, {16}, 16), TImageFileFailure::unreadable},
        {"17 rows a strip", hostileTiffOfSamples(8, 32, 4096, {16}, 17), TImageFileFailure::tooLarge},
        {"one strip of 16 rows", hostileTiffOfSamples(8, 16, 4096, {16}, 0), TImageFileFailure::unreadable},
        {"one strip of 17 rows", hostileTiffOfSamples(8, 17, 4096, {16}, 0), TImageFileFailure::tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image;
        EXPECT_EQ(tolv::readImageBytes(c.file, image).failure, c.failure);
    }
    tolv::setImageReadLimitMB(0);
}

// A real photograph's size still opens, decoded straight into the engine image: the read's peak
// is that image and no second copy of it. The file is a flat grey baseline JPEG of 3.6 MB.
TEST(ReadImageFile, ARealJpegOfTwentyThousandByFifteenThousandOpensInOneCopy)
{
    constexpr uint32_t w = 20000;
    constexpr uint32_t h = 15000;
    constexpr uint64_t imageBytes = uint64_t(w) * h * 4u;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.jpg");
    ASSERT_TRUE(hostileWrite(path, hostileFlatJpeg(w, h)));
    const int limitBefore = QImageReader::allocationLimit();
    tolv::CImage32 image;
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    const tolv::TImageFileRead read = tolv::readImageFile(path, image, true);
    const uint64_t peak = peakResidentRiseSince(before);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(image.width, int32_t(w));
    ASSERT_EQ(image.height, int32_t(h));
    EXPECT_EQ(image.getPixel(0, 0), 0xff808080u);
    EXPECT_EQ(image.getPixel(w - 1, h - 1), 0xff808080u);
    EXPECT_LT(peak, imageBytes + imageBytes / 4);
    // Qt's limit was raised for that read only.
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}

// A WebP is held no more often as it is read than its decoder holds it. Qt's hands back an image of its
// own, whose rows go into the engine image a band at a time, each band's memory handed back: a lossy picture
// is held once (it was held twice, the decoder's image and the copy made for it beforehand). A lossless
// picture of many colours (no palette packs it) is held twice while libwebp decodes it: its decoder keeps a
// whole picture of its own for its back references beside the one it hands back. Kept in Qt's format, each
// has the format Qt gives it.
TEST(ReadImageFile, ALossyWebpIsHeldOnceAndALosslessOneTwiceAsItIsRead)
{
    QImage black(6000, 6000, QImage::Format_RGB32);
    black.fill(0xff000000u);
    QImage ramp(4000, 4000, QImage::Format_RGB32);
    for (int32_t y = 0; y < ramp.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(ramp.scanLine(y));
        for (int32_t x = 0; x < ramp.width(); ++x)
            row[x] = 0xff000000u | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff) << 8
                | uint32_t((x / 256 + y / 256 * 16) & 0xff);
    }
    const struct {
        const char* name;
        const QImage& picture;
        int quality;
        uint64_t copies; // whole pictures held at the peak
    } cases[] = {{"lossy black", black, 50, 1}, {"lossless ramp", ramp, 100, 2}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t side = c.picture.width();
        const uint64_t imageBytes = uint64_t(side) * uint64_t(side) * 4u;
        const QString path = dir.filePath("picture.webp");
        {
            QImageWriter writer(path, "webp");
            writer.setQuality(c.quality);
            ASSERT_TRUE(writer.write(c.picture));
        }
        tolv::CImage32 image;
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        ASSERT_TRUE(tolv::readImageFile(path, image).ok());
        const uint64_t peak = peakResidentRiseSince(before);
        EXPECT_LT(peak, c.copies * imageBytes + imageBytes / 4);
        ASSERT_EQ(image.width, side);
        ASSERT_EQ(image.height, side);
        QImage kept;
        QImageReader reader(path);
        ASSERT_TRUE(tolv::readQImage(reader, kept).ok());
        EXPECT_EQ(kept.format(), QImage::Format_RGB32);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{side - 1, 1234}, std::pair{side - 1, side - 1}}) {
            const uint32_t want = reinterpret_cast<const uint32_t*>(c.picture.constScanLine(y))[x];
            EXPECT_EQ(image.getPixel(x, y), want);
            EXPECT_EQ(reinterpret_cast<const uint32_t*>(kept.constScanLine(y))[x], want);
        }
    }
}

// A picture kept in Qt's own format goes through the same weighing: a 6000 x 6000 page, 137 MiB as
// 32-bit words and so over Qt's default limit, decodes in the format Qt gives it, while 634 bytes
// declaring 30000 x 30000 are refused before decoding and leave a null picture. Pages read on
// several threads at once all open, and the limit is back as it was once they have.
TEST(ReadQImage, ALargePageOpensOnAnyThreadAndAFewBytesDeclaringACanvasDoNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath("page.jpg");
    ASSERT_TRUE(hostileWrite(page, hostileFlatJpeg(6000, 6000)));
    const QString hostile = dir.filePath("hostile.jpg");
    ASSERT_TRUE(hostileWrite(hostile, hostileJpegDeclaring(30000, 0xc0, 634)));
    const int limitBefore = QImageReader::allocationLimit();

    QImage picture(2, 2, QImage::Format_ARGB32);
    QImageReader refused(hostile);
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    EXPECT_EQ(tolv::readQImage(refused, picture).failure, tolv::TImageFileFailure::cutShort);
    EXPECT_LT(peakResidentRiseSince(before), kRefusalPeakBytes);
    EXPECT_TRUE(picture.isNull());

    QImageReader reader(page);
    ASSERT_TRUE(tolv::readQImage(reader, picture).ok());
    EXPECT_EQ(picture.size(), QSize(6000, 6000));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(5999, 5999), 0xff808080u);
    picture = QImage();

    constexpr int kThreads = 3;
    std::vector<std::thread> threads;
    std::vector<int> opened(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            tolv::CImage32 image;
            opened[t] = tolv::readImageFile(page, image).ok() && image.getPixel(0, 5999) == 0xff808080u;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(opened, std::vector<int>(kThreads, 1));
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}

namespace {

// A PNG of the header's fields with the chunks given (type and data) between IHDR and IEND.
QByteArray pngWithChunks(uint32_t w, uint32_t h, uint8_t depth, uint8_t colourType, bool interlaced,
                         const std::vector<std::pair<const char*, QByteArray>>& chunks)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    hostilePutBig32(ihdr, w);
    hostilePutBig32(ihdr, h);
    ihdr.append(char(depth)).append(char(colourType)).append('\0').append('\0').append(char(interlaced ? 1 : 0));
    hostilePngChunk(png, "IHDR", ihdr);
    for (const auto& [type, data] : chunks)
        hostilePngChunk(png, type, data);
    hostilePngChunk(png, "IEND", QByteArray());
    return png;
}

// A zlib stream of zeros in two stored blocks, the first of rows + first bytes, the final one of second
// bytes: once the rows are out, inflating takes the first's rest, the second's five-byte head, its bytes
// and the four bytes of the Adler-32, first + second + 9 bytes in all.
QByteArray storedZeros(uint32_t rows, uint32_t first, uint32_t second)
{
    QByteArray stream("\x78\x01", 2);
    for (const auto& [bytes, final] : {std::pair{rows + first, false}, std::pair{second, true}}) {
        stream.append(char(final ? 1 : 0));
        hostilePutLittle(stream, bytes, 2);
        hostilePutLittle(stream, ~bytes & 0xffffu, 2);
        stream.append(QByteArray(qsizetype(bytes), '\0'));
    }
    const QByteArray zeros(qsizetype(rows + first + second), '\0');
    hostilePutBig32(stream,
                    uint32_t(adler32(1, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(zeros.size()))));
    return stream;
}

bool outgrowsRows(const QByteArray& file)
{
    return probeAt(file, 3, [](QIODevice& device) { return tolv::pngImageDataOutgrowsRows(device); });
}

} // namespace

// What each header's image data inflates to, worked out by hand: a filter byte a row and its pixels in
// whole bytes; interlaced, the Adam7 passes of the pixels that fall in them, a pass without a column or
// a row taking no byte. 1-bit grey 20 x 3: 3 rows of 1 + 3 bytes, 12. 16-bit RGBA 3 x 2: 2 rows of
// 1 + 24, 50. 8-bit grey 5 x 3 interlaced: passes of 1 x 1, 1 x 1, none, 1 x 1, 3 x 1, 2 x 2 and 5 x 1
// pixels, 2 + 2 + 0 + 2 + 4 + 6 + 6 = 22. 2-bit palette 9 x 9 interlaced: 2 x 2, 1 x 2, 3 x 1, 2 x 3,
// 5 x 2, 4 x 5 and 9 x 4 pixels, 4 + 4 + 2 + 6 + 6 + 10 + 16 = 48. 8-bit RGBA 1 x 1 interlaced: the first
// pass alone, 5. After those bytes a stream may go on for 65536 bytes of its own; one byte more and the
// picture is refused, read from a file, from memory and kept in Qt's format, where a picture within it
// reads as Qt reads it.
TEST(ReadImageFile, APngsImageDataMayGoOnAFewBytesPastItsRowsAndNoFurther)
{
    const QByteArray palette = QByteArray::fromHex("000000555555aaaaaaffffff");
    const struct {
        const char* name;
        uint32_t w, h;
        uint8_t depth, colourType;
        bool interlaced;
        uint32_t rowBytes;
        QByteArray palette;
    } cases[] = {
        {"1-bit grey", 20, 3, 1, 0, false, 12, {}},
        {"16-bit rgba", 3, 2, 16, 6, false, 50, {}},
        {"8-bit grey interlaced", 5, 3, 8, 0, true, 22, {}},
        {"2-bit palette interlaced", 9, 9, 2, 3, true, 48, palette},
        {"one pixel interlaced", 1, 1, 8, 6, true, 5, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr uint32_t first = 32768;
    constexpr uint32_t within = 65536 - 9 - first;
    for (const auto& c : cases) {
        for (const uint32_t second : {within, within + 1}) {
            SCOPED_TRACE(std::string(c.name) + (second == within ? " within" : " past"));
            std::vector<std::pair<const char*, QByteArray>> chunks;
            if (!c.palette.isEmpty())
                chunks.push_back({"PLTE", c.palette});
            chunks.push_back({"IDAT", storedZeros(c.rowBytes, first, second)});
            const QByteArray file = pngWithChunks(c.w, c.h, c.depth, c.colourType, c.interlaced, chunks);
            const bool refused = second != within;
            EXPECT_EQ(outgrowsRows(file), refused);

            const QString path = dir.filePath("tail.png");
            ASSERT_TRUE(hostileWrite(path, file));
            const tolv::TImageFileFailure failure =
                refused ? tolv::TImageFileFailure::unreadable : tolv::TImageFileFailure::none;
            tolv::CImage32 image;
            EXPECT_EQ(tolv::readImageFile(path, image).failure, failure);
            EXPECT_EQ(tolv::readImageBytes(file, image).failure, failure);
            QImage picture;
            QImageReader reader(path);
            EXPECT_EQ(tolv::readQImage(reader, picture).failure, failure);
            QImage byQt;
            ASSERT_TRUE(byQt.loadFromData(file, "PNG"));
            EXPECT_EQ(picture, refused ? QImage() : byQt);
        }
    }
}

// A one-pixel PNG whose image data inflates to 4 GiB (4 MB of file) is refused as unreadable a little
// past its row, the rest of the file never read: kept in Qt's format, from memory and from a file, and
// so are the same data split into IDAT chunks of 8 KiB and the file cut short in the middle of its
// data. Image data that ends a MiB past the row, 1 KB of file, reads as the engine's own reader takes
// it. Headers and image data that do not hold together are left to the decoder, which fails on them.
TEST(ReadQImage, APngWhoseImageDataFloodsPastItsRowIsRefusedUnread)
{
    const QByteArray stream = hostileZeroFlood(4096);
    std::vector<std::pair<const char*, QByteArray>> pieces;
    for (qsizetype at = 0; at < stream.size(); at += 8192)
        pieces.push_back({"IDAT", stream.mid(at, 8192)});
    const QByteArray flood = hostilePng(1, 1, stream, true);
    ASSERT_GT(flood.size(), 4000000);
    const struct {
        const char* name;
        QByteArray file;
    } floods[] = {
        {"one chunk", flood},
        {"chunks of 8 KiB", pngWithChunks(1, 1, 8, 0, false, pieces)},
        {"cut short", flood.left(flood.size() / 2)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : floods) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.file;
        TCountedReadBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        QImage picture(2, 2, QImage::Format_ARGB32);
        EXPECT_EQ(tolv::readQImage(reader, picture).failure, tolv::TImageFileFailure::unreadable);
        EXPECT_TRUE(picture.isNull());
        // What was read is what was inflated: the flood's 4 MB were never taken in.
        EXPECT_LT(buffer.bytesRead, kHeaderReadBytes);

        tolv::CImage32 image;
        image.resize(2, 2);
        EXPECT_EQ(tolv::readImageBytes(c.file, image).failure, tolv::TImageFileFailure::unreadable);
        const QString path = dir.filePath("flood.png");
        ASSERT_TRUE(hostileWrite(path, c.file));
        EXPECT_EQ(tolv::readImageFile(path, image).failure, tolv::TImageFileFailure::unreadable);
        EXPECT_EQ(image.width, 2);
    }

    tolv::CImage32 image;
    ASSERT_TRUE(tolv::readImageBytes(hostilePng(1, 1, hostileZeroFlood(1)), image).ok());
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.getPixel(0, 0), 0u);

    // The flood's header and data bytes: 8 of signature, then IHDR's length, type, sides and depth.
    constexpr qsizetype depthAt = 24;
    constexpr qsizetype idatLengthAt = 33;
    const struct {
        const char* name;
        QByteArray file;
    } leftToTheDecoder[] = {
        {"no IHDR first", QByteArray(flood).replace("IHDR", "IHDX")},
        {"no such depth", QByteArray(flood).replace(depthAt, 1, "\x07")},
        {"chunk length over 2^31", QByteArray(flood).replace(idatLengthAt, 4, "\xff\xff\xff\xff")},
        {"no IDAT", pngWithChunks(1, 1, 8, 0, false, {{"tEXt", QByteArray(100000, 'a')}})},
        {"data broken", hostilePng(1, 1, QByteArray(100000, '\xff'), true)},
        {"signature only", flood.left(8)},
    };
    for (const auto& c : leftToTheDecoder) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(outgrowsRows(c.file));
        QByteArray bytes = c.file;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        QImage picture;
        EXPECT_FALSE(tolv::readQImage(reader, picture).ok());
        EXPECT_TRUE(picture.isNull());
    }
}

namespace {

void appendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// A PNG of random samples written by libpng, w x h in the colour type at the depth, interlaced or not;
// a palette holds every index the depth gives.
QByteArray libpngRandom(uint32_t w, uint32_t h, int depth, int colourType, bool interlaced)
{
    QByteArray file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &file, appendPngBytes, nullptr);
    png_set_IHDR(png, info, w, h, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(size_t(1) << depth);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {png_byte(i * 37), png_byte(255 - i), png_byte(i * 11)};
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    std::vector<png_byte> pixels(png_get_rowbytes(png, info) * h);
    std::mt19937 random(w * 31 + uint32_t(depth * 7 + colourType));
    for (png_byte& b : pixels)
        b = png_byte(random());
    std::vector<png_bytep> rows(h);
    for (uint32_t y = 0; y < h; ++y)
        rows[y] = pixels.data() + size_t(y) * png_get_rowbytes(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

} // namespace

// Sound PNGs of every depth and colour type, interlaced and not, read as Qt alone reads them, each
// with more image data than a tail may hold so that its stream is inflated and weighed to its end.
TEST(ReadQImage, SoundPngsOfEveryDepthAndLayoutReadAsQtReadsThem)
{
    const struct {
        int depth;
        int colourType;
    } layouts[] = {
        {1, PNG_COLOR_TYPE_GRAY},        {2, PNG_COLOR_TYPE_GRAY},      {4, PNG_COLOR_TYPE_GRAY},
        {8, PNG_COLOR_TYPE_GRAY},        {16, PNG_COLOR_TYPE_GRAY},     {1, PNG_COLOR_TYPE_PALETTE},
        {2, PNG_COLOR_TYPE_PALETTE},     {4, PNG_COLOR_TYPE_PALETTE},   {8, PNG_COLOR_TYPE_PALETTE},
        {8, PNG_COLOR_TYPE_RGB},         {16, PNG_COLOR_TYPE_RGB},      {8, PNG_COLOR_TYPE_GRAY_ALPHA},
        {16, PNG_COLOR_TYPE_GRAY_ALPHA}, {8, PNG_COLOR_TYPE_RGB_ALPHA}, {16, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    for (const auto& l : layouts) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(std::to_string(l.depth) + " bits, colour type " + std::to_string(l.colourType)
                         + (interlaced ? ", interlaced" : ""));
            // 1-bit rows of 1021 pixels are 128 bytes: 600 of them are more than a tail.
            const QByteArray file = libpngRandom(1021, 600, l.depth, l.colourType, interlaced);
            ASSERT_GT(uint64_t(file.size()), tolv::pngMaxTailBytes);
            QImage byQt;
            ASSERT_TRUE(byQt.loadFromData(file, "PNG"));
            QByteArray bytes = file;
            QBuffer buffer(&bytes);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            QImageReader reader(&buffer);
            QImage picture;
            ASSERT_TRUE(tolv::readQImage(reader, picture).ok());
            EXPECT_EQ(picture, byQt);
            tolv::CImage32 image;
            ASSERT_TRUE(tolv::readImageBytes(file, image).ok());
            EXPECT_EQ(image.width, 1021);
            EXPECT_EQ(image.getPixel(1020, 599), byQt.convertToFormat(QImage::Format_ARGB32).pixel(1020, 599));
        }
    }
}

namespace {

// Reads of the bytes through Qt as every picture path makes them: from a file, from memory, and kept in
// Qt's format from a buffer that counts what is read from it.
struct TQtReads {
    tolv::TImageFileFailure fromFile = tolv::TImageFileFailure::none;
    tolv::TImageFileFailure fromBytes = tolv::TImageFileFailure::none;
    tolv::TImageFileFailure kept = tolv::TImageFileFailure::none;
    bool keptNull = false;
    bool sizeRead = false; // readDeclaredImageSize gave a size
    qint64 bytesRead = 0;  // by the kept read and its size
    uint64_t peakBytes = 0;
    uint32_t pixel = 0; // of the read from a file, at (0, 0)
};

TQtReads readThroughQt(const QString& path, const QByteArray& file)
{
    TQtReads reads;
    EXPECT_TRUE(hostileWrite(path, file));
    tolv::CImage32 image;
    image.resize(2, 2);
    image.fill(0x12345678u);
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    reads.fromFile = tolv::readImageFile(path, image).failure;
    reads.pixel = image.getPixel(0, 0);
    tolv::CImage32 fromBytes;
    reads.fromBytes = tolv::readImageBytes(file, fromBytes).failure;
    QByteArray bytes = file;
    TCountedReadBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    QImageReader sized(&buffer);
    reads.sizeRead = tolv::readDeclaredImageSize(sized).isValid();
    EXPECT_TRUE(buffer.seek(0));
    QImageReader reader(&buffer);
    QImage picture(2, 2, QImage::Format_ARGB32);
    reads.kept = tolv::readQImage(reader, picture).failure;
    reads.keptNull = picture.isNull();
    reads.bytesRead = buffer.bytesRead;
    reads.peakBytes = peakResidentRiseSince(before);
    return reads;
}

} // namespace

// A JPEG may carry jpegMaxScans scans and no more: a progressive 64 x 64 picture of one real scan and
// 255 empty ones opens, flat grey, and one more empty scan is refused before a pixel is decoded, as are
// 10000 (each scan has the decoder go over every block again). A refused 8192 x 8192 picture, 256 MiB
// decoded, takes nothing like that. The walk over the markers leaves the device where it was and finds
// nothing in a file that is no JPEG or ends first.
TEST(ReadImageFile, AJpegOfMoreScansThanARealOneCarriesIsRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int most = int(tolv::jpegMaxScans);
    const struct {
        const char* name;
        uint32_t side;
        int emptyScans;
        bool opens;
    } cases[] = {
        {"at the limit", 64, most - 1, true},
        {"one past it", 64, most, false},
        {"a flood", 64, 10000, false},
        {"a flood over a large picture", 8192, most, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = hostileScanFloodJpeg(c.side, c.side, c.emptyScans);
        EXPECT_EQ(probeAt(file, 5, [](QIODevice& device) { return tolv::jpegScansPastLimit(device); }), !c.opens);

        const TQtReads reads = readThroughQt(dir.filePath("scans.jpg"), file);
        const tolv::TImageFileFailure failure =
            c.opens ? tolv::TImageFileFailure::none : tolv::TImageFileFailure::unreadable;
        EXPECT_EQ(reads.fromFile, failure);
        EXPECT_EQ(reads.fromBytes, failure);
        EXPECT_EQ(reads.kept, failure);
        EXPECT_EQ(reads.keptNull, !c.opens);
        EXPECT_EQ(reads.pixel, c.opens ? 0xff808080u : 0x12345678u);
        if (!c.opens) {
            EXPECT_LT(reads.peakBytes, kRefusalPeakBytes);
        }
    }
    const QByteArray sound = hostileScanFloodJpeg(64, 64, 0);
    for (const QByteArray& other : {sound.left(sound.size() / 2), hostileFlatJpeg(8, 8), hostileGif(1, 1)}) {
        EXPECT_FALSE(probeAt(other, 0, [](QIODevice& device) { return tolv::jpegScansPastLimit(device); }));
    }
}

// The scans a JPEG may carry follow its frame: jpegScanPixelBudget (2^32 pixels) over the frame's pixels,
// worked out by hand, at least 32 and at most 256. A frame of 16384 x 16384 or 32760 x 32760 carries 32
// scans and no more (libjpeg goes over the whole frame for each one, seconds for a flood of them), a
// 64 x 64 one still 256; the walk reads the frame's size from its header, wherever it lies among the markers,
// and refuses one scan past the limit on every read through Qt before a pixel is decoded.
TEST(ReadImageFile, TheScansAJpegMayCarryFollowTheSizeOfItsFrame)
{
    const struct {
        int64_t w;
        int64_t h;
        int64_t scans;
    } limits[] = {
        {64, 64, 256},      {4096, 4096, 256},  {4097, 4096, 255},  {5800, 5800, 127}, {8192, 8192, 64},
        {16384, 8192, 32},  {16384, 16384, 32}, {32760, 32760, 32}, {32760, 1, 256},   {0, 0, 256},
        {11585, 11585, 32}, {11000, 11000, 35}, {20000, 15000, 32},
    };
    for (const auto& l : limits) {
        EXPECT_EQ(tolv::jpegScanLimit(l.w, l.h), l.scans) << l.w << " x " << l.h;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const uint32_t side : {16384u, 32760u}) {
        SCOPED_TRACE(side);
        const auto past = [](const QByteArray& file) {
            return probeAt(file, 3, [](QIODevice& device) { return tolv::jpegScansPastLimit(device); });
        };
        ASSERT_FALSE(past(hostileScanFloodFrame(side, side, 32)));
        for (const int scans : {33, 255}) {
            const QByteArray file = hostileScanFloodFrame(side, side, scans);
            ASSERT_TRUE(past(file)) << scans;
            const TQtReads reads = readThroughQt(dir.filePath("scans.jpg"), file);
            EXPECT_EQ(reads.fromFile, tolv::TImageFileFailure::unreadable);
            EXPECT_EQ(reads.fromBytes, tolv::TImageFileFailure::unreadable);
            EXPECT_EQ(reads.kept, tolv::TImageFileFailure::unreadable);
            EXPECT_TRUE(reads.keptNull);
            EXPECT_EQ(reads.pixel, 0x12345678u);
            EXPECT_LT(reads.peakBytes, kRefusalPeakBytes);
        }
    }
    // Small frames keep their 256.
    EXPECT_FALSE(probeAt(hostileScanFloodFrame(4096, 4096, 256), 0,
                         [](QIODevice& device) { return tolv::jpegScansPastLimit(device); }));
}

// Qt is handed the format the content makes a file, never one it guesses: an MNG declaring the largest
// frame (libmng would take it whole, 4 GiB, for a few bytes of file), named .mng, .png or .jpg, and icons,
// cursors and Mac icon sets holding a PNG whose image data inflates to 4 GiB or whose text to 6000 MiB
// (Qt's icon readers hand them to its PNG decoder past every check a PNG file goes through), are no
// picture read here, on every read through Qt and with nothing of them read past their first bytes.
// Netpbm and PSD content is not taken either; content of no kind known is unreadable, as is a file
// that is empty. Pictures of the kinds read here open by their content whatever their names say, as Qt
// reads them.
TEST(ReadImageFile, AFileOfAnotherKindIsNeverHandedToQtWhateverItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray dataFlood = hostilePng(1, 1, hostileZeroFlood(4096));
    const QByteArray textFlood = hostileTextFloodPng(400, 15, "zTXt", true);
    const struct {
        const char* name;
        QByteArray file;
        tolv::TImageFileFailure failure;
    } refused[] = {
        {"small.mng", hostileMng(16, 16), tolv::TImageFileFailure::notTaken},
        {"large.mng", hostileMng(32760, 32760), tolv::TImageFileFailure::notTaken},
        {"large.png", hostileMng(32760, 32760), tolv::TImageFileFailure::notTaken},
        {"large.jpg", hostileMng(32760, 32760), tolv::TImageFileFailure::notTaken},
        {"data.ico", hostileIconHolding(dataFlood, 1), tolv::TImageFileFailure::notTaken},
        {"data.cur", hostileIconHolding(dataFlood, 2), tolv::TImageFileFailure::notTaken},
        {"data.icns", hostileIcnsHolding(dataFlood), tolv::TImageFileFailure::notTaken},
        {"text.ico", hostileIconHolding(textFlood, 1), tolv::TImageFileFailure::notTaken},
        {"text.png", hostileIconHolding(textFlood, 1), tolv::TImageFileFailure::notTaken},
        {"text.icns", hostileIcnsHolding(textFlood), tolv::TImageFileFailure::notTaken},
        {"grey.pgm", QByteArray("P5\n1 1\n255\n\x80", 12), tolv::TImageFileFailure::notTaken},
        {"layers.png", QByteArray("8BPS\0\1\0\0\0\0\0\0", 12), tolv::TImageFileFailure::notTaken},
        {"notes.png", QByteArray("not a picture"), tolv::TImageFileFailure::unreadable},
        {"empty.jpg", QByteArray(), tolv::TImageFileFailure::unreadable},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const TQtReads reads = readThroughQt(dir.filePath(QString::fromLatin1(c.name)), c.file);
        ASSERT_EQ(reads.fromFile, c.failure);
        EXPECT_EQ(reads.fromBytes, c.failure);
        EXPECT_EQ(reads.kept, c.failure);
        EXPECT_TRUE(reads.keptNull);
        EXPECT_FALSE(reads.sizeRead);
        EXPECT_EQ(reads.pixel, 0x12345678u);
        EXPECT_LT(reads.bytesRead, kHeaderReadBytes);
        EXPECT_LT(reads.peakBytes, kRefusalPeakBytes);
    }

    QImage colours(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            colours.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    const struct {
        const char* name;
        const char* format;
    } renamed[] = {{"png.jpg", "png"},    {"jpeg.png", "jpeg"}, {"gif.bmp", "gif"}, {"bmp.gif", "bmp"},
                   {"tiff.webp", "tiff"}, {"webp.tif", "webp"}, {"png", "png"}};
    for (const auto& r : renamed) {
        SCOPED_TRACE(r.name);
        // Qt writes no GIF.
        QByteArray file = QByteArray(r.format) == "gif" ? hostileGif(5, 3) : QByteArray();
        QBuffer out(&file);
        if (file.isEmpty()) {
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_TRUE(colours.save(&out, r.format));
        }
        QImage byQt;
        ASSERT_TRUE(byQt.loadFromData(file, r.format));
        const TQtReads reads = readThroughQt(dir.filePath(QString::fromLatin1(r.name)), file);
        EXPECT_EQ(reads.fromFile, tolv::TImageFileFailure::none);
        EXPECT_EQ(reads.fromBytes, tolv::TImageFileFailure::none);
        EXPECT_EQ(reads.kept, tolv::TImageFileFailure::none);
        EXPECT_TRUE(reads.sizeRead);
        EXPECT_EQ(reads.pixel, byQt.convertToFormat(QImage::Format_ARGB32).pixel(0, 0));
    }
}

// A path that the user's file and a FIFO take in turns while it is read (another program swapping them) is
// never waited on: the name is looked up once, by an open that does not wait, and Qt reads what was checked.
// 600 reads through Qt, each from a file name, every one ending with the picture or a refusal, the test
// giving up after its deadline (and writing to the FIFO to let a read waiting on it go) where one waits.
TEST(ReadImageFile, APathSwappedForAFifoWhileItIsReadIsNeverWaitedOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("picture.png"));
    const QByteArray regular = QFile::encodeName(dir.filePath("regular"));
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
    ASSERT_TRUE(hostileWrite(QString::fromLocal8Bit(regular), hostilePng(1, 1, hostileDeflatedZeros(5))));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop.load()) {
            ::rename(regular.constData(), path.constData());
            ::rename(path.constData(), regular.constData());
            ::rename(fifo.constData(), path.constData());
            ::rename(path.constData(), fifo.constData());
        }
    });
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread reader([&] {
        const QString name = QString::fromLocal8Bit(path);
        for (int i = 0; i < 600 && !stop.load(); ++i) {
            tolv::CImage32 image;
            tolv::readImageFile(name, image);
            QImageReader sized(name);
            tolv::readDeclaredImageSize(sized);
            QImageReader kept(name);
            QImage picture;
            tolv::readQImage(kept, picture);
        }
        finished.set_value();
    });
    const bool inTime = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    stop.store(true);
    swapper.join();
    // A read left waiting on the FIFO goes on once a writer comes and goes.
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        for (const QByteArray& name : {fifo, path}) {
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }
    reader.join();
    EXPECT_TRUE(inTime);
}

// The compressed text of one PNG may inflate to pngMaxTextInflatedBytes in all: a 1 x 1 picture with two
// zTXt chunks of 15 MiB each (30 MiB) opens, and with three, or forty (600 KB of file), in zTXt or in
// compressed iTXt chunks, before the image data or after it, it is refused on every read through Qt
// with no more of the file read than the text inflated up to the bound (Qt's decoder would inflate all
// of it, 15 MiB a chunk). Text that is not compressed is not inflated and counts for nothing.
TEST(ReadImageFile, APngWhoseTextInflatesPastItsBoundIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        int chunks;
        const char* type;
        bool beforeData;
        bool opens;
    } cases[] = {
        {"two zTXt", 2, "zTXt", true, true},
        {"three zTXt", 3, "zTXt", true, false},
        {"forty zTXt before the data", 40, "zTXt", true, false},
        {"forty zTXt after the data", 40, "zTXt", false, false},
        {"forty iTXt before the data", 40, "iTXt", true, false},
        {"forty iTXt after the data", 40, "iTXt", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = hostileTextFloodPng(c.chunks, 15, c.type, c.beforeData);
        EXPECT_EQ(probeAt(file, 0, [](QIODevice& device) { return tolv::pngTextInflatesPast(device); }), !c.opens);

        const TQtReads reads = readThroughQt(dir.filePath("text.png"), file);
        const tolv::TImageFileFailure failure =
            c.opens ? tolv::TImageFileFailure::none : tolv::TImageFileFailure::unreadable;
        EXPECT_EQ(reads.fromFile, failure);
        EXPECT_EQ(reads.fromBytes, failure);
        EXPECT_EQ(reads.kept, failure);
        EXPECT_EQ(reads.keptNull, !c.opens);
        EXPECT_EQ(reads.sizeRead, c.opens);
        if (!c.opens) {
            EXPECT_LT(reads.bytesRead, qint64(256) << 10);
        }
    }
    // Forty chunks of uncompressed text, each a MiB that a compressed stream would inflate to.
    EXPECT_FALSE(probeAt(hostileTextFloodPng(40, 1, "tEXt", true), 0,
                         [](QIODevice& device) { return tolv::pngTextInflatesPast(device); }));
}

// A path that names no regular file is refused at once by every read through Qt, which would otherwise
// wait on a FIFO for a writer for ever, or read a folder: unreadable, the image left as it was.
TEST(ReadImageFile, APathThatNamesNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("x.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        SCOPED_TRACE(path.toStdString());
        tolv::CImage32 image;
        image.resize(2, 2);
        EXPECT_EQ(tolv::readImageFile(path, image).failure, tolv::TImageFileFailure::unreadable);
        EXPECT_EQ(image.width, 2);
        QImageReader sized(path);
        EXPECT_FALSE(tolv::readDeclaredImageSize(sized).isValid());
        QImageReader reader(path);
        QImage picture(2, 2, QImage::Format_ARGB32);
        EXPECT_EQ(tolv::readQImage(reader, picture).failure, tolv::TImageFileFailure::unreadable);
        EXPECT_TRUE(picture.isNull());
    }
}

namespace {

using tolv::TWebpLayout;

TWebpLayout webpLayoutOf(const QByteArray& file)
{
    return probeAt(file, 7, [](QIODevice& device) { return tolv::webpLayout(device); });
}

// The payload of the file's first chunk of the type.
QByteArray webpPayload(const QByteArray& file, const char* type)
{
    const qsizetype at = file.indexOf(QByteArray(type, 4));
    if (at < 0)
        return QByteArray();
    const auto byte = [&file](qsizetype i) { return uint32_t(uint8_t(file[i])); };
    const uint32_t bytes = byte(at + 4) | byte(at + 5) << 8 | byte(at + 6) << 16 | byte(at + 7) << 24;
    return file.mid(at + 8, qsizetype(bytes));
}

// An animation on a canvas of canvasW x canvasH whose one frame, of w x h at (x, y), holds the image chunk
// given.
QByteArray webpAnimation(uint32_t canvasW, uint32_t canvasH, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                         const char* type, const QByteArray& image)
{
    QByteArray frame;
    for (const uint32_t field : {x / 2, y / 2, w - 1, h - 1, 100u}) // the last is its duration in ms
        hostilePutLittle(frame, field, 3);
    frame.append('\0'); // its flags
    frame.append(hostileWebp({{type, image}}).mid(12));
    constexpr uint8_t kAnimation = 0x02;
    return hostileWebp(
        {{"VP8X", hostileVp8x(kAnimation, canvasW, canvasH)}, {"ANIM", QByteArray(6, '\0')}, {"ANMF", frame}});
}

} // namespace

// The fewest bytes of a lossy frame's first partition, worked out by hand at 13/8 of a bit a macroblock of
// 16 x 16 pixels, rounded down: 16383 x 16383 is 1024 x 1024 macroblocks, 212992 bytes; 1024 x 1024 is 4096,
// 832; 16383 x 1 is 1024, 208; 64 x 64 is 16, 3.25; 17 x 1 is 2, a quarter of a byte.
TEST(ImageFileBound, ALossyFramesFirstPartitionHoldsThirteenEighthsOfABitAMacroblock)
{
    const struct {
        int64_t w, h;
        uint64_t bytes;
    } cases[] = {
        {16383, 16383, 212992}, {1024, 1024, 832}, {16383, 1, 208}, {64, 64, 3}, {17, 1, 0}, {0, 64, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::vp8LeastFirstPartitionBytes(c.w, c.h), c.bytes) << c.w << " x " << c.h;
    }
}

// What a WebP's headers say before a decoder takes its canvas: sound for real pictures Qt's writer made, lossy
// and lossless, for a lossy frame whose first partition holds its least and for an animation's first frame
// within its canvas; cut short for a lossy frame declaring 16383 x 16383 in a few hundred bytes or a byte under
// its least, whose first partition runs past its chunk or leaves no byte for the tokens, and for a chunk or
// the RIFF running past the end of the file (every shorter prefix of a real file); too large for a canvas
// above the largest; malformed for sizes and headers no WebP has or no image where one belongs. A lossless
// image is not weighed by its size: a few hundred bytes may hold 16383 x 16383 flat pixels. A file that is no
// WebP is left alone, and so is one whose image comes after more chunks than are walked (its decoder then
// finds what is wrong); the device is left where it was.
TEST(ImageFileBound, AWebpIsReadFromItsHeadersBeforeItsCanvasIsTaken)
{
    const QByteArray lossy = realBlackWebp(64, 64, 50);
    const QByteArray lossless = realBlackWebp(64, 64, 100);
    const QByteArray frame = webpPayload(lossy, "VP8 ");
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_FALSE(webpPayload(lossless, "VP8L").isEmpty());
    const QByteArray thin = hostileVp8Frame(16383, 16383, 300, 100);
    const auto simple = [](const QByteArray& image) { return hostileWebp({{"VP8 ", image}}); };
    // A chunk declaring 100 bytes more than it holds, under a RIFF size that is true, then one that stops
    // before the chunk's end.
    QByteArray pastFile = simple(frame);
    pastFile[16] = char(uint8_t(pastFile[16]) + 100);
    QByteArray pastRiff = simple(frame) + QByteArray(200, '\0');
    pastRiff[16] = char(uint8_t(pastRiff[16]) + 100);
    QByteArray delta = simple(frame);
    delta[20] = char(uint8_t(delta[20]) | 1); // the frame tag's first bit: no key frame
    QByteArray noStartCode = simple(frame);
    noStartCode[23] = '\0';
    QByteArray version = hostileWebp({{"VP8L", hostileVp8lHeader(64, 64, QByteArray(20, '\0'))}});
    version[24] = char(uint8_t(version[24]) | 0x20); // version 1
    std::vector<std::pair<const char*, QByteArray>> walkedPast = {{"VP8X", hostileVp8x(0, 16383, 16383)}};
    walkedPast.insert(walkedPast.end(), tolv::webpMaxChunksWalked, {"EXIF", QByteArray()});
    walkedPast.push_back({"VP8 ", thin});
    QByteArray unsigned8l = hostileWebp({{"VP8L", hostileVp8lHeader(64, 64, QByteArray(20, '\0'))}});
    unsigned8l[20] = '\0';
    const struct {
        const char* name;
        QByteArray file;
        TWebpLayout layout;
    } cases[] = {
        {"real lossy", lossy, TWebpLayout::sound},
        {"real lossless", lossless, TWebpLayout::sound},
        {"at the least", simple(hostileVp8Frame(16383, 16383, 212992, 16)), TWebpLayout::sound},
        {"extended still",
         hostileWebp({{"VP8X", hostileVp8x(0, 64, 64)}, {"ICCP", QByteArray(21, 'c')}, {"VP8 ", frame}}),
         TWebpLayout::sound},
        {"animated", webpAnimation(64, 64, 0, 0, 64, 64, "VP8 ", frame), TWebpLayout::sound},
        {"animated at the corner", webpAnimation(96, 80, 32, 16, 64, 64, "VP8 ", frame), TWebpLayout::sound},
        {"lossless 16383 square in 226 bytes",
         hostileWebp({{"VP8L", hostileVp8lHeader(16383, 16383, QByteArray(200, '\0'))}}), TWebpLayout::sound},
        {"no webp", hostileFlatJpeg(8, 8), TWebpLayout::sound},
        {"thin, after more chunks than are walked", hostileWebp(walkedPast), TWebpLayout::sound},
        {"lossy 16383 square in 430 bytes", simple(thin), TWebpLayout::cutShort},
        {"a byte under the least", simple(hostileVp8Frame(16383, 16383, 212991, 16)), TWebpLayout::cutShort},
        {"first partition past its chunk", simple(hostileVp8Frame(64, 64, 30, 16).left(30)), TWebpLayout::cutShort},
        {"no token partition", simple(hostileVp8Frame(64, 64, 30, 0)), TWebpLayout::cutShort},
        {"chunk past the file", pastFile, TWebpLayout::cutShort},
        {"extended and thin", hostileWebp({{"VP8X", hostileVp8x(0, 16383, 16383)}, {"VP8 ", thin}}),
         TWebpLayout::cutShort},
        {"animation's thin frame", webpAnimation(16383, 16383, 0, 0, 16383, 16383, "VP8 ", thin),
         TWebpLayout::cutShort},
        {"canvas 32761 wide", hostileWebp({{"VP8X", hostileVp8x(0, 32761, 64)}, {"VP8 ", frame}}),
         TWebpLayout::tooLarge},
        {"canvas 32761 high", webpAnimation(64, 32761, 0, 0, 64, 64, "VP8 ", frame), TWebpLayout::tooLarge},
        {"chunk past the riff", pastRiff, TWebpLayout::malformed},
        {"riff smaller than a chunk", hostileWebp({{"VP8 ", frame}}, 11), TWebpLayout::malformed},
        {"first chunk unknown", hostileWebp({{"ICCP", QByteArray(20, 'c')}, {"VP8 ", frame}}), TWebpLayout::malformed},
        {"extended header of 9 bytes", hostileWebp({{"VP8X", hostileVp8x(0, 64, 64).left(9)}, {"VP8 ", frame}}),
         TWebpLayout::malformed},
        {"no image", hostileWebp({{"VP8X", hostileVp8x(0, 64, 64)}, {"ICCP", QByteArray(20, 'c')}}),
         TWebpLayout::malformed},
        {"canvas of other sides", hostileWebp({{"VP8X", hostileVp8x(0, 128, 64)}, {"VP8 ", frame}}),
         TWebpLayout::malformed},
        {"no key frame", delta, TWebpLayout::malformed},
        {"no start code", noStartCode, TWebpLayout::malformed},
        {"no width", simple(hostileVp8Frame(0, 64, 30, 16)), TWebpLayout::malformed},
        {"frame header cut", simple(frame.left(9)), TWebpLayout::malformed},
        {"lossless version 1", version, TWebpLayout::malformed},
        {"lossless without its signature", unsigned8l, TWebpLayout::malformed},
        {"animation without a frame", hostileWebp({{"VP8X", hostileVp8x(2, 64, 64)}, {"ANIM", QByteArray(6, '\0')}}),
         TWebpLayout::malformed},
        {"frame past the canvas", webpAnimation(64, 64, 2, 0, 64, 64, "VP8 ", frame), TWebpLayout::malformed},
        {"frame of other sides", webpAnimation(64, 64, 0, 0, 32, 32, "VP8 ", frame), TWebpLayout::malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(webpLayoutOf(c.file), c.layout);
    }
    for (const QByteArray& file : {lossy, lossless, webpAnimation(64, 64, 0, 0, 64, 64, "VP8 ", frame)}) {
        for (qsizetype bytes = 12; bytes < file.size(); ++bytes) {
            EXPECT_EQ(webpLayoutOf(file.left(bytes)), TWebpLayout::cutShort) << bytes << " of " << file.size();
        }
    }
}

// A WebP whose headers declare what its data cannot fill is refused before Qt allocates its canvas, on every
// read through Qt (from a file, from memory, kept in Qt's format), in little memory and reading no more of it
// than its headers: a lossy frame of 16383 x 16383 in 430 bytes and a chunk running past the end of the file
// as cut short at the file's end, a canvas above the largest as too large, an extended header with no image
// as unreadable. Real pictures open: Qt's lossy and lossless 64 x 64 black, a flat lossless 4096 x 4096 of a few
// hundred bytes (a lossless file holds any size), and frames of zeros coded at 4 bits a macroblock, above the
// least of their first partition, whose every decision is the likeliest one: grey (130, 130, 130) from the corner on.
TEST(ReadImageFile, AWebpWhoseDataCannotFillItsCanvasIsRefusedBeforeItIsTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using tolv::TImageFileFailure;
    const QByteArray lossy = realBlackWebp(64, 64, 50);
    QByteArray pastFile = lossy;
    pastFile[16] = char(uint8_t(pastFile[16]) + 100);
    const struct {
        const char* name;
        QByteArray file;
        TImageFileFailure failure;
        int32_t side;
        uint32_t pixel;
    } cases[] = {
        {"thin.webp", hostileWebp({{"VP8 ", hostileVp8Frame(16383, 16383, 300, 100)}}), TImageFileFailure::cutShort, 0,
         0},
        {"past.webp", pastFile, TImageFileFailure::cutShort, 0, 0},
        {"canvas.webp", hostileWebp({{"VP8X", hostileVp8x(0, 32761, 32761)}, {"VP8 ", webpPayload(lossy, "VP8 ")}}),
         TImageFileFailure::tooLarge, 0, 0},
        {"none.webp", hostileWebp({{"VP8X", hostileVp8x(0, 16383, 16383)}}), TImageFileFailure::unreadable, 0, 0},
        {"lossy.webp", lossy, TImageFileFailure::none, 64, 0xff000000u},
        {"lossless.webp", realBlackWebp(64, 64, 100), TImageFileFailure::none, 64, 0xff000000u},
        {"flat.webp", realBlackWebp(4096, 4096, 100), TImageFileFailure::none, 4096, 0xff000000u},
        {"zeros.webp", hostileWebp({{"VP8 ", hostileVp8Frame(1024, 1024, 2200, 8192)}}), TImageFileFailure::none, 1024,
         0xff828282u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool opens = c.failure == TImageFileFailure::none;
        ASSERT_LT(c.file.size(), opens ? 20000 : 1000);
        const TQtReads reads = readThroughQt(dir.filePath(c.name), c.file);
        EXPECT_EQ(reads.fromFile, c.failure);
        EXPECT_EQ(reads.fromBytes, c.failure);
        EXPECT_EQ(reads.kept, c.failure);
        EXPECT_EQ(reads.keptNull, !opens);
        EXPECT_EQ(reads.pixel, opens ? c.pixel : 0x12345678u);
        if (!opens) {
            EXPECT_LT(reads.peakBytes, kRefusalPeakBytes);
            EXPECT_LT(reads.bytesRead, kHeaderReadBytes);
            continue;
        }
        tolv::CImage32 image;
        ASSERT_TRUE(tolv::readImageBytes(c.file, image).ok());
        EXPECT_EQ(image.width, c.side);
        EXPECT_EQ(image.height, c.side);
        EXPECT_EQ(image.getPixel(0, 0), c.pixel);
    }
    // A file cut short is named with the byte it ends at.
    tolv::CImage32 image;
    EXPECT_EQ(tolv::readImageBytes(pastFile, image).fileBytes, pastFile.size());
}
