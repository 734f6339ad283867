#include "engine/image/png_write.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>
#include <zlib.h>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "tests/support/file_bytes.h"

namespace {

std::u16string pngPath(const QString& path)
{
    return path.toStdU16String();
}

uint32_t pngBigEndian32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The data of the first chunk of the type, or an empty array.
QByteArray pngChunk(const QByteArray& bytes, const char* type)
{
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = pngBigEndian32(bytes, at);
        if (bytes.mid(at + 4, 4) == QByteArray(type))
            return bytes.mid(at + 8, qsizetype(length));
        at += 12 + qsizetype(length);
    }
    return {};
}

// The chunk types in file order.
QList<QByteArray> pngChunkTypes(const QByteArray& bytes)
{
    QList<QByteArray> types;
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        types.append(bytes.mid(at + 4, 4));
        at += 12 + qsizetype(pngBigEndian32(bytes, at));
    }
    return types;
}

// The filtered rows of a file with one IDAT chunk.
std::vector<uint8_t> pngRawRows(const QByteArray& bytes, size_t expected)
{
    const QByteArray data = pngChunk(bytes, "IDAT");
    std::vector<uint8_t> out(expected);
    uLongf length = uLongf(expected);
    if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())) != Z_OK)
        out.clear();
    out.resize(length);
    return out;
}

} // namespace

// The 1-bit form: a palette of two blacks, entry 0 transparent, bits packed most significant
// first; a 9-pixel row with only x = 8 set is the bytes 0x00, 0x80 after its filter byte.
TEST(PngWrite, BitsAreAPaletteOfTwoBlacks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage1 image(9, 1);
    image.fill(0);
    image.setPixel(8, 0, 1);
    const QString path = dir.filePath("bits.png");
    ASSERT_EQ(tolv::writePng(pngPath(path), image, 96), tolv::PNG_WRITE_OK);
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(uint8_t(bytes[24]), 1); // bit depth
    EXPECT_EQ(uint8_t(bytes[25]), 3); // palette
    EXPECT_EQ(pngChunk(bytes, "PLTE"), QByteArray(6, '\0'));
    EXPECT_EQ(pngChunk(bytes, "tRNS"), QByteArray("\x00\xff", 2));
    const std::vector<uint8_t> rows = pngRawRows(bytes, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], 0x00);
    EXPECT_EQ(rows[2], 0x80);
    const QList<QByteArray> order = {"IHDR", "PLTE", "tRNS", "pHYs", "tIME", "IDAT", "IEND"};
    EXPECT_EQ(pngChunkTypes(bytes), order);
}

// The 8-bit form: 256 black entries, entry i of alpha i, the values as indices; ink 128 shows as
// black at alpha 128.
TEST(PngWrite, InkIsAPaletteOfBlacksByAlpha)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage8 image(3, 1);
    image.setPixel(0, 0, 0);
    image.setPixel(1, 0, 128);
    image.setPixel(2, 0, 255);
    const QString path = dir.filePath("ink.png");
    ASSERT_EQ(tolv::writePng(pngPath(path), image, 600), tolv::PNG_WRITE_OK);
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(uint8_t(bytes[24]), 8);
    EXPECT_EQ(uint8_t(bytes[25]), 3);
    EXPECT_EQ(pngChunk(bytes, "PLTE"), QByteArray(768, '\0'));
    const QByteArray alpha = pngChunk(bytes, "tRNS");
    ASSERT_EQ(alpha.size(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(uint8_t(alpha[i]), i);
    EXPECT_EQ(pngBigEndian32(pngChunk(bytes, "pHYs"), 0), 23622u);
    QImage read(path);
    ASSERT_FALSE(read.isNull());
    read = read.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(read.pixel(0, 0), 0x00000000u);
    EXPECT_EQ(read.pixel(1, 0), 0x80000000u);
    EXPECT_EQ(read.pixel(2, 0), 0xff000000u);
}

// A faulty sRGB profile is recognised by its size, missing ID and checksum together.
TEST(PngWrite, FaultySrgbProfilesNeedAllThreeMarks)
{
    // Zero bytes have the right size and no ID but another checksum.
    EXPECT_FALSE(tolv::isFaultySrgbProfile(std::vector<uint8_t>(3144, 0)));
    EXPECT_FALSE(tolv::isFaultySrgbProfile(std::vector<uint8_t>(100, 0)));
}

// The pixels come back as they were, alpha unpremultiplied, in an RGBA file of 8 bits per channel.
TEST(PngWrite, WritesPixelsAsRgba)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage32 image(3, 2);
    const uint32_t pixels[2][3] = {
        {0xff0000ffu, 0x80ff0000u, 0x00000000u},
        {0xff123456u, 0x01020304u, 0xffffffffu},
    };
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);

    const QString path = dir.filePath("a.png");
    ASSERT_EQ(tolv::writePng(pngPath(path), image, 96), tolv::PNG_WRITE_OK);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // IHDR: 3 x 2, bit depth 8, colour type 6 (RGB with alpha), no interlace.
    ASSERT_GT(bytes.size(), 33);
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(pngBigEndian32(bytes, 16), 3u);
    EXPECT_EQ(pngBigEndian32(bytes, 20), 2u);
    EXPECT_EQ(uint8_t(bytes[24]), 8);
    EXPECT_EQ(uint8_t(bytes[25]), 6);
    EXPECT_EQ(uint8_t(bytes[28]), 0);
    EXPECT_GE(bytes.indexOf("tIME"), 0);

    QImage read(path);
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read.width(), 3);
    ASSERT_EQ(read.height(), 2);
    read = read.convertToFormat(QImage::Format_ARGB32);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(read.pixel(x, y), pixels[y][x]) << x << ", " << y;
}

// The resolution is stored in pixels per metre, dpi x 39.37007874015748 truncated, on both axes.
TEST(PngWrite, StoresTheResolutionInPixelsPerMetre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TDpiCase {
        int32_t dpi;
        uint32_t perMetre;
    };
    const TDpiCase cases[] = {{96, 3779}, {600, 23622}, {72, 2834}, {1, 39}, {0, 0}, {-300, 0}};
    tolv::CImage32 image(1, 1);
    image.setPixel(0, 0, 0xff000000u);
    for (const TDpiCase& c : cases) {
        const QString path = dir.filePath(QString("dpi%1.png").arg(c.dpi));
        ASSERT_EQ(tolv::writePng(pngPath(path), image, c.dpi), tolv::PNG_WRITE_OK) << c.dpi;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("pHYs");
        ASSERT_GE(at, 0) << c.dpi;
        EXPECT_EQ(pngBigEndian32(bytes, at + 4), c.perMetre) << c.dpi;
        EXPECT_EQ(pngBigEndian32(bytes, at + 8), c.perMetre) << c.dpi;
        EXPECT_EQ(uint8_t(bytes[at + 12]), 1) << c.dpi; // unit: metre
    }
}

// A target that cannot be written fails without leaving a file, and never replaces what is there.
TEST(PngWrite, UnwritableTargetsFailCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage32 image(4, 4);

    const QString missingFolder = dir.filePath("missing/a.png");
    EXPECT_EQ(tolv::writePng(pngPath(missingFolder), image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_FALSE(QFile::exists(missingFolder));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString folder = dir.filePath("folder");
    EXPECT_EQ(tolv::writePng(pngPath(folder), image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_TRUE(QDir(folder).exists());

    EXPECT_EQ(tolv::writePng(u"", image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// A write that stops before its end (an error, or a band renderer giving up) leaves the file
// that was there.
TEST(PngWrite, AnUnfinishedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("keep.png");
    tolv::CImage32 image(2, 2);
    image.fill(0xff102030u);
    ASSERT_EQ(tolv::writePng(pngPath(path), image, 96), tolv::PNG_WRITE_OK);
    const QByteArray before = fileBytes(path);
    {
        tolv::CPngWriter writer;
        ASSERT_EQ(writer.begin(pngPath(path), 5, 5, tolv::TPngForm::rgb, 72), tolv::PNG_WRITE_OK);
        tolv::CImage32 row(5, 1);
        EXPECT_EQ(writer.writeRow(row.rowRead(0)), tolv::PNG_WRITE_OK);
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
