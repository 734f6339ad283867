#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>

#include "engine/image/image32.h"
#include "engine/io/picture_read.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/peak_resident.h"

namespace {

using tolv::TImageFileFailure;

struct TPictureCase {
    std::string name;
    QByteArray file;
    TImageFileFailure failure;
    int32_t width;
    int32_t height;
    uint32_t pixel; // at the far corner
};

// Reads the case from a file and from its bytes; on failure the image keeps its 2 x 2.
void expectPictureRead(const QTemporaryDir& dir, const TPictureCase& c)
{
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromStdString(c.name));
    ASSERT_TRUE(hostileWrite(path, c.file));
    for (const bool fromFile : {true, false}) {
        tolv::CImage32 image;
        ASSERT_TRUE(image.resize(2, 2));
        const tolv::TImageFileRead read =
            fromFile ? tolv::readPictureFile(path, image) : tolv::readPictureBytes(c.file, image);
        EXPECT_EQ(read.failure, c.failure) << fromFile;
        const bool opened = c.failure == TImageFileFailure::none;
        ASSERT_EQ(image.width, opened ? c.width : 2) << fromFile;
        ASSERT_EQ(image.height, opened ? c.height : 2) << fromFile;
        if (opened) {
            EXPECT_EQ(image.getPixel(c.width - 1, c.height - 1), c.pixel) << fromFile;
        }
    }
}

} // namespace

// Pictures open up to the largest canvas, 32760 a side, whichever reader takes them (the engine's for
// PNG, Qt's for the rest): 20000 and 20001 wide, a strip of 800 x 30000 as scrolling comics are
// drawn, 32760; 32761 either way is too large. Grey zeros are opaque black, the flat JPEG mid grey.
TEST(PictureRead, PicturesOpenUpToTheLargestCanvasInEveryFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        uint32_t w;
        uint32_t h;
        bool opens;
    } sides[] = {{20000, 1, true}, {20001, 1, true},  {800, 30000, true},
                 {32760, 1, true}, {32761, 1, false}, {1, 32761, false}};
    for (const auto& side : sides) {
        const std::string size = std::to_string(side.w) + "x" + std::to_string(side.h);
        const TImageFileFailure failure = side.opens ? TImageFileFailure::none : TImageFileFailure::tooLarge;
        const uint64_t greyBytes = uint64_t(side.h) * (side.w + 1);
        expectPictureRead(dir,
                          {size + ".png", hostilePng(side.w, side.h, hostileDeflatedZeros(greyBytes), true), failure,
                           int32_t(side.w), int32_t(side.h), 0xff000000u});
        expectPictureRead(
            dir,
            {size + ".jpg", hostileFlatJpeg(side.w, side.h), failure, int32_t(side.w), int32_t(side.h), 0xff808080u});
    }
}

// A 1 x 1 PNG whose image data inflates to 4 GiB (4 MB of file) is refused a little past its one row,
// read from a file and from memory, as the engine's reader refuses it; one whose data ends a MiB past
// its row opens. A file that is no picture, or missing, is unreadable, and the image is left alone.
TEST(PictureRead, APngStopsAtTheEndOfItsRowsAndBrokenFilesFailCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray flood = hostilePng(1, 1, hostileZeroFlood(4096));
    ASSERT_GT(flood.size(), 4000000);
    expectPictureRead(dir, {"flood.png", flood, TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"tail.png", hostilePng(1, 1, hostileZeroFlood(1)), TImageFileFailure::none, 1, 1, 0});
    QByteArray cut = hostilePng(4, 4, hostileDeflatedZeros(4 * 17));
    cut.chop(20);
    expectPictureRead(dir, {"cut.png", cut, TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(
        dir, {"garbage.png", QByteArray("\x89PNG\r\n\x1a\n garbage", 17), TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"notes.txt", QByteArray("not a picture"), TImageFileFailure::unreadable, 0, 0, 0});
    expectPictureRead(dir, {"empty.jpg", QByteArray(), TImageFileFailure::unreadable, 0, 0, 0});
    tolv::CImage32 image;
    EXPECT_EQ(tolv::readPictureFile(dir.filePath("missing.png"), image).failure, TImageFileFailure::unreadable);
}

// Floods of a few hundred kilobytes are refused by both readers, the engine's for PNG and Qt's for JPEG,
// taking nothing like what they would inflate or decode to: a 1 x 1 PNG of forty zTXt chunks of 15 MiB
// each (600 MiB of text, which libpng would inflate and keep), before its image data or after it, and a
// progressive JPEG of 10000 empty scans. The PNG with two such chunks opens, its text not kept. A FIFO
// named x.png and a folder are refused at once, where opening the FIFO would wait for ever.
TEST(PictureRead, TextAndScanFloodsAndPathsOfNoRegularFileAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TPictureCase floods[] = {
        {"text_before.png", hostileTextFloodPng(40, 15, "zTXt", true), TImageFileFailure::unreadable, 0, 0, 0},
        {"text_after.png", hostileTextFloodPng(40, 15, "zTXt", false), TImageFileFailure::unreadable, 0, 0, 0},
        {"itxt.png", hostileTextFloodPng(40, 15, "iTXt", true), TImageFileFailure::unreadable, 0, 0, 0},
        {"scans.jpg", hostileScanFloodJpeg(64, 64, 10000), TImageFileFailure::unreadable, 0, 0, 0},
        {"two_texts.png", hostileTextFloodPng(2, 15, "zTXt", true), TImageFileFailure::none, 1, 1, 0xff000000u},
    };
    for (const TPictureCase& c : floods) {
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        expectPictureRead(dir, c);
        EXPECT_LT(peakResidentRiseSince(before), uint64_t(64) << 20) << c.name;
    }
    const QString fifo = dir.filePath("x.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        tolv::CImage32 image;
        ASSERT_TRUE(image.resize(2, 2));
        EXPECT_EQ(tolv::readPictureFile(path, image).failure, TImageFileFailure::unreadable);
        EXPECT_EQ(image.width, 2);
    }
}

// A file whose content is of another kind than the pictures read here is not taken, from a file and from
// memory, whatever its name, and is told as a kind of file that cannot be used: an MNG declaring the
// largest frame named .png (the engine's PNG reader finds no PNG in it, and Qt would hand it to libmng,
// 4 GiB), and an icon and a cursor holding a PNG whose image data inflates to 4 GiB; neither takes memory.
// A sound 2 x 1 PNG in an icon is refused as well, while the same PNG named .ico opens.
TEST(PictureRead, AFileOfAnotherKindIsNotTakenWhateverItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray flood = hostilePng(1, 1, hostileZeroFlood(4096));
    const QByteArray sound = hostilePng(2, 1, hostileDeflatedZeros(3), true);
    const TPictureCase cases[] = {
        {"frame.png", hostileMng(32760, 32760), TImageFileFailure::notTaken, 0, 0, 0},
        {"flood.ico", hostileIconHolding(flood, 1), TImageFileFailure::notTaken, 0, 0, 0},
        {"flood.cur", hostileIconHolding(flood, 2), TImageFileFailure::notTaken, 0, 0, 0},
        {"sound_in_icon.ico", hostileIconHolding(sound, 1), TImageFileFailure::notTaken, 0, 0, 0},
        {"sound.ico", sound, TImageFileFailure::none, 2, 1, 0xff000000u},
    };
    for (const TPictureCase& c : cases) {
        resetPeakResident();
        const uint64_t before = peakResidentBytes();
        expectPictureRead(dir, c);
        EXPECT_LT(peakResidentRiseSince(before), uint64_t(64) << 20) << c.name;
    }
    tolv::TImageFileRead read;
    read.failure = TImageFileFailure::notTaken;
    EXPECT_EQ(tolv::pictureReadProblem(read).failure, tolv::TOpenFailure::notTaken);
}

// A PNG read as a plain picture goes from the reader's tiles into the picture a tile at a time, each
// tile freed once it is in: an 8192 x 8192 picture, 256 MiB as 32-bit pixels, is read with less than
// half as much again (holding both takes it twice), and reads as its rows were written.
TEST(PictureRead, APngIsNeverHeldTwiceOnItsWayIntoAPicture)
{
    constexpr uint32_t w = 8192;
    constexpr uint32_t h = 8192;
    QByteArray rows;
    rows.reserve(qsizetype(h) * (w + 1));
    for (uint32_t y = 0; y < h; ++y) {
        rows.append('\0');
        for (uint32_t x = 0; x < w; ++x)
            rows.append(char((x * 7 + y * 13) & 0xff));
    }
    uLongf packedBytes = compressBound(uLong(rows.size()));
    QByteArray packed(qsizetype(packedBytes), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedBytes,
                        reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 1),
              Z_OK);
    packed.resize(qsizetype(packedBytes));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.png");
    ASSERT_TRUE(hostileWrite(path, hostilePng(w, h, packed, true)));
    rows.clear();
    packed.clear();
    tolv::CImage32 image;
    resetPeakResident();
    const uint64_t before = peakResidentBytes();
    ASSERT_TRUE(tolv::readPictureFile(path, image).ok());
    const uint64_t rise = peakResidentRiseSince(before);
    const uint64_t imageBytes = uint64_t(w) * h * 4u;
    EXPECT_LT(rise, imageBytes + imageBytes / 2);
    ASSERT_EQ(image.width, int32_t(w));
    ASSERT_EQ(image.height, int32_t(h));
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{w - 1, h - 1}, std::pair{4000u, 1234u}}) {
        const uint32_t grey = (x * 7 + y * 13) & 0xff;
        EXPECT_EQ(image.getPixel(int32_t(x), int32_t(y)), 0xff000000u | grey * 0x010101u) << x << "," << y;
    }
}

namespace {

// The picture as Qt's writer codes it in the format (at the quality and compression given, when given).
QByteArray qtWritten(const QImage& picture, const char* format, int quality = -1, int compression = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    return writer.write(picture) ? bytes : QByteArray();
}

// A square picture of the side in the format, one colour but for its far corner.
QImage cornerPicture(int side, QImage::Format format, uint32_t colour, uint32_t corner)
{
    QImage picture(side, side, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        picture.setColorTable({colour, corner});
        picture.fill(0);
        picture.setPixel(side - 1, side - 1, 1);
    } else if (format == QImage::Format_Grayscale8) {
        picture.fill(0);
        for (int y = 0; y < side; ++y)
            std::memset(picture.scanLine(y), int(colour & 0xffu), size_t(side));
        picture.scanLine(side - 1)[side - 1] = uchar(corner & 0xffu);
    } else {
        picture.fill(colour);
        picture.setPixel(side - 1, side - 1, corner);
    }
    return picture;
}

} // namespace

// Qt weighs every picture it decodes at 32 bits a pixel at least, whatever its depth, against its own
// allocation limit, which the read raises for the pixels the file declares: 1-bit (a fax page coded in
// group 4, a BMP), 8-bit (grey JPEG and PNG, a palette TIFF) and 32-bit pictures open on every path that
// reads a picture (from a file and from memory, into the engine's image or kept in Qt's format) just
// below and just above what Qt's limit of 128 MiB holds at 32 bits (5792 and 5793 square), with their
// colours from corner to corner.
TEST(PictureRead, PicturesOfEveryDepthOpenPastQtsOwnLimitOnEveryPath)
{
    const int limitBefore = QImageReader::allocationLimit();
    constexpr int kQtLimitMB = 128;
    QImageReader::setAllocationLimit(kQtLimitMB);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr uint32_t kWhite = 0xffffffffu, kBlack = 0xff000000u;
    constexpr int kLargestWeighedSide = 5792;
    for (const int side : {kLargestWeighedSide, kLargestWeighedSide + 1}) {
        const struct {
            const char* name;
            QByteArray file;
            uint32_t origin;
            uint32_t corner;
        } cases[] = {
            {"page.tif", realG4Page(uint32_t(side), uint32_t(side)), kWhite, kBlack},
            {"bits.bmp", qtWritten(cornerPicture(side, QImage::Format_Mono, kWhite, kBlack), "bmp"), kWhite, kBlack},
            {"grey.jpg", qtWritten(cornerPicture(side, QImage::Format_Grayscale8, 0x40, 0x40), "jpeg", 100),
             0xff404040u, 0xff404040u},
            {"grey.png", qtWritten(cornerPicture(side, QImage::Format_Grayscale8, 0x80, 0x20), "png"), 0xff808080u,
             0xff202020u},
            {"palette.tif",
             qtWritten(cornerPicture(side, QImage::Format_Indexed8, 0xff102030u, 0xffa0b0c0u), "tiff", -1, 1),
             0xff102030u, 0xffa0b0c0u},
            {"colour.jpg", qtWritten(cornerPicture(side, QImage::Format_RGB32, 0xff606060u, 0xff606060u), "jpeg", 100),
             0xff606060u, 0xff606060u},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(side));
            ASSERT_FALSE(c.file.isEmpty());
            const QString path = dir.filePath(QString::fromLatin1(c.name));
            ASSERT_TRUE(hostileWrite(path, c.file));
            using TRead = tolv::TImageFileRead (*)(const QString&, const QByteArray&, tolv::CImage32&);
            const std::pair<const char*, TRead> paths[] = {
                {"picture file",
                 [](const QString& p, const QByteArray&, tolv::CImage32& i) { return tolv::readPictureFile(p, i); }},
                {"picture bytes",
                 [](const QString&, const QByteArray& b, tolv::CImage32& i) { return tolv::readPictureBytes(b, i); }},
                {"image file",
                 [](const QString& p, const QByteArray&, tolv::CImage32& i) { return tolv::readImageFile(p, i); }},
                {"image bytes",
                 [](const QString&, const QByteArray& b, tolv::CImage32& i) { return tolv::readImageBytes(b, i); }},
            };
            // Just below, where every path opened already, the first path stands for them.
            const bool above = side > kLargestWeighedSide;
            for (const auto& [name, read] : paths) {
                if (!above && name != paths[0].first)
                    continue;
                SCOPED_TRACE(name);
                tolv::CImage32 image;
                EXPECT_EQ(read(path, c.file, image).failure, TImageFileFailure::none);
                EXPECT_EQ(image.width, side);
                EXPECT_EQ(image.height, side);
                if (image.width == side && image.height == side) {
                    EXPECT_EQ(image.getPixel(0, 0), c.origin);
                    EXPECT_EQ(image.getPixel(side - 1, side - 1), c.corner);
                }
            }
            if (!above)
                continue;
            QImage kept;
            QImageReader reader(path);
            EXPECT_EQ(tolv::readQImage(reader, kept).failure, TImageFileFailure::none) << "kept in Qt's format";
            EXPECT_EQ(kept.size(), QSize(side, side));
            if (kept.size() == QSize(side, side)) {
                EXPECT_EQ(kept.pixel(0, 0), c.origin);
                EXPECT_EQ(kept.pixel(side - 1, side - 1), c.corner);
            }
        }
    }
    EXPECT_EQ(QImageReader::allocationLimit(), kQtLimitMB);
    QImageReader::setAllocationLimit(limitBefore);
}
