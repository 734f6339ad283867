/*
 * Checks writePng32File by writing small images into a temporary folder and reading them back in
 * two ways: raw bytes at fixed offsets for header and resolution, and Qt's own PNG reader for the
 * pixels. The failure case compares the returned code and then looks at the folder itself. Each
 * case makes its own folder, so no file passes from one to another.
 */
#include "engine/image/png_write32.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>

#include "engine/image/image32.h"

namespace {

std::u16string pngPath(const QString& path)
{
    return path.toStdU16String();
}

// The bytes are read as unsigned, since a plain char of 0x80 or more could sign-extend and spoil
// the higher bytes. The caller must make sure that four bytes exist from the offset on.
uint32_t pngBigEndian32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

// The pixels come back as they were, alpha unpremultiplied, in an RGBA file of 8 bits per channel.
TEST(PngWrite32, WritesTheImageAsRgba)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage32 image(3, 2);
    // 0x01020304 is the sharpest probe: at alpha 1 a premultiplied copy would round its colour
    // channels away to 0 and could not give them back.
    const uint32_t pixels[2][3] = {
        {0xff0000ffu, 0x80ff0000u, 0x00000000u},
        {0xff123456u, 0x01020304u, 0xffffffffu},
    };
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);

    const QString path = dir.filePath("a.png");
    ASSERT_EQ(tolv::writePng32File(pngPath(path), image, 96), tolv::PNG_WRITE_OK);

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
    // Only the presence of the time chunk is checked, as its content changes with the clock.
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
TEST(PngWrite32, StoresTheResolutionInPixelsPerMetre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TDpiCase {
        int32_t dpi;
        uint32_t perMetre;
    };
    // Truncation shows at 96 dpi, 3779.53 stored as 3779, and at 72 dpi, 2834.65 stored as 2834;
    // rounding would give one more in both. A negative resolution is stored as 0.
    const TDpiCase cases[] = {{96, 3779}, {600, 23622}, {72, 2834}, {1, 39}, {0, 0}, {-300, 0}};
    tolv::CImage32 image(1, 1);
    image.setPixel(0, 0, 0xff000000u);
    for (const TDpiCase& c : cases) {
        const QString path = dir.filePath(QString("dpi%1.png").arg(c.dpi));
        ASSERT_EQ(tolv::writePng32File(pngPath(path), image, c.dpi), tolv::PNG_WRITE_OK) << c.dpi;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The search lands on the chunk type, so the data starts 4 bytes later: x, then y, then
        // the unit byte.
        const qsizetype at = bytes.indexOf("pHYs");
        ASSERT_GE(at, 0) << c.dpi;
        EXPECT_EQ(pngBigEndian32(bytes, at + 4), c.perMetre) << c.dpi;
        EXPECT_EQ(pngBigEndian32(bytes, at + 8), c.perMetre) << c.dpi;
        EXPECT_EQ(uint8_t(bytes[at + 12]), 1) << c.dpi; // unit: metre
    }
}

// A target that cannot be written fails without leaving a file, and never replaces what is there.
TEST(PngWrite32, UnwritableTargetsFailCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImage32 image(4, 4);

    const QString missingFolder = dir.filePath("missing/a.png");
    EXPECT_EQ(tolv::writePng32File(pngPath(missingFolder), image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_FALSE(QFile::exists(missingFolder));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString folder = dir.filePath("folder");
    EXPECT_EQ(tolv::writePng32File(pngPath(folder), image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    EXPECT_TRUE(QDir(folder).exists());

    EXPECT_EQ(tolv::writePng32File(u"", image, 96), tolv::PNG_WRITE_OPEN_FAILED);
    // Folders are not counted here, so the one made above does not disturb the zero.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}
