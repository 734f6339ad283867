#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image_file_bound.h"
#include "engine/image/qimage_convert.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
// What refusing a file that declares a canvas of 30000 x 30000 may take at most.
constexpr uint64_t kRefusalPeakBytes = 200 * kMiB;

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
// JPEG one bit for each 32 x 32 pixels, 938 x 938 bits; TIFF one bit a pixel, raw or through
// LZW's 4096 bytes a 12-bit code; GIF one index a pixel through LZW.
TEST(ImageFileBound, EachFormatsBestCompressionBoundsWhatItsBytesHold)
{
    const QByteArray tiffRaw = hostileTiff(30000, 30000, 1, QByteArray(4, '\0'));
    const QByteArray tiffLzw = hostileTiff(30000, 30000, 5, QByteArray(4, '\0'));
    const QByteArray tiffFax = hostileTiff(30000, 30000, 4, QByteArray(4, '\0'));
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
        {"arithmetic jpeg has no bound", arithmetic, "jpeg", 0},
        {"tiff uncompressed", tiffRaw, "tiff", 112500000},
        {"tiff lzw", tiffLzw, "tiff", 41198},
        {"tiff fax has no bound", tiffFax, "tiff", 0},
        {"gif", QByteArray(), "gif", 329589},
        {"svg has no bound", QByteArray(), "svg", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leastBytesOf(c.file, c.format, 30000, 30000), c.least);
    }
    EXPECT_EQ(leastBytesOf(QByteArray(), "png", 0, 30000), 0u);
}

// A file of a few bytes declaring a 20000 x 20000 canvas is refused as cut short before a pixel
// is decoded: the image stays as it was and the read takes nothing like the canvas's 1.5 GiB. Qt
// tells a GIF's size by its first image (1 x 1) and learns of its 30000 x 30000 screen only while
// decoding, where its own limit, which a read of 1 x 1 leaves as it stands, refuses it.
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
        EXPECT_LT(peakResidentBytes() - before, kRefusalPeakBytes);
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

// A picture whose header declares a side above 32760, the largest canvas, is refused as too large from
// that header, whatever its coding: a 634-byte JPEG (Huffman coded, and arithmetic coded, which no size
// of file bounds), TIFFs of about 1 KB (uncompressed, and ZSTD, unbounded too) and a 4 MB PNG of
// 32761 x 32761 zeros, which its file could hold; each within a second and 200 MB, read from a file and
// from memory. Up to 32760 a side opens in every format, and so does a strip of 800 x 30000.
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
            QElapsedTimer timer;
            timer.start();
            const tolv::TImageFileRead read =
                fromFile ? tolv::readImageFile(path, image) : tolv::readImageBytes(c.file, image);
            const int64_t msec = timer.elapsed();
            EXPECT_EQ(read.failure, c.failure) << fromFile;
            EXPECT_EQ(image.width, c.width ? c.width : 2) << fromFile;
            EXPECT_EQ(image.height, c.height ? c.height : 2) << fromFile;
            if (c.failure != TImageFileFailure::none) {
                EXPECT_LT(msec, 1000) << fromFile;
                EXPECT_LT(peakResidentBytes() - before, kRefusalPeakBytes) << fromFile;
            }
        }
    }
}

namespace {

uint64_t decodeBufferOf(const QByteArray& file, const char* format)
{
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(3);
    const uint64_t bytesOf = tolv::largestDecodeBufferBytes(buffer, format);
    EXPECT_EQ(buffer.pos(), 3);
    return bytesOf;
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
        EXPECT_LT(peakResidentBytes() - before, kRefusalPeakBytes);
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
    const uint64_t peak = peakResidentBytes() - before;
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(image.width, int32_t(w));
    ASSERT_EQ(image.height, int32_t(h));
    EXPECT_EQ(image.getPixel(0, 0), 0xff808080u);
    EXPECT_EQ(image.getPixel(w - 1, h - 1), 0xff808080u);
    EXPECT_LT(peak, imageBytes + imageBytes / 4);
    // Qt's limit was raised for that read only.
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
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
    EXPECT_LT(peakResidentBytes() - before, kRefusalPeakBytes);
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
