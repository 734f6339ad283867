/*
 * Checks the conversions between QImage and the engine's 32-bit, 8-bit and 1-bit images, and the
 * loading of image files. The conversion cases build small QImages with known bytes and compare
 * single pixels. The loading cases write real or deliberately damaged files into a temporary
 * folder and pass their paths to loadImageFile. Wherever a load or conversion into a 32-bit image
 * must fail, the target is first filled with a marker, so the case can show that it kept its size
 * and pixels. The read limit is state that outlasts a load, so the case that lowers it also
 * restores it.
 */
#include "engine/image/qimage_convert.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_view.h"

namespace {

// The bytes are given in memory order, so a 32-bit word such as 0x80112233 is listed as 33 22 11
// 80 on a little-endian machine. They must not exceed one row, which Qt pads to 4 bytes.
QImage qconvOnePixel(QImage::Format format, const std::vector<uint8_t>& bytes)
{
    QImage image(1, 1, format);
    std::memcpy(image.scanLine(0), bytes.data(), bytes.size());
    return image;
}

void qconvFill(tolv::CImage32& image)
{
    image.resize(2, 2);
    image.fill(0x12345678u);
}

// Size and content are both checked, since a failed load could resize the target before it gives
// up.
bool qconvUntouched(const tolv::CImage32& image)
{
    return image.width == 2 && image.height == 2 && image.isUniformValue(0x12345678u);
}

// A failed save is not reported; it shows only as an array that is empty or too short, which is
// why the malformed-file case checks the sizes first.
QByteArray qconvEncode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The CRC-32 that PNG uses, one bit at a time. Subtracting the low bit from 0 gives a mask of all
// ones or all zeros, so the polynomial is applied only when that bit was set.
uint32_t qconvCrc32(const char* data, int size)
{
    uint32_t crc = 0xffffffffu;
    for (int i = 0; i < size; ++i) {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void qconvPutBig32(QByteArray& bytes, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (24 - 8 * i));
}

// Every pixel differs from its neighbours and alpha runs from 40 to 190, so swapped axes, shifted
// rows or lost alpha show up. Pixel (15, 7) is 15 * 16 = 240, 7 * 32 = 224, 200, and alpha 40 +
// 150 = 190.
QImage qconvGradient()
{
    QImage image(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 32, 200, 40 + x * 10));
    return image;
}

void qconvPutLittle(QByteArray& bytes, int at, uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(v >> (8 * i));
}

// A BMP with a 40-byte info header and, up to 8 bits, a palette of 2^bits greys (entry i is
// grey i * 255 / (2^bits - 1)), then data; the pixel data offset follows the palette unless
// given.
QByteArray qconvBmp(int32_t width, int32_t height, int bits, int compression, const QByteArray& data,
                    int dataOffset = -1)
{
    // The pixel data follows 14 bytes of file header, 40 of info header and 4 per palette entry;
    // above 8 bits there is no palette.
    const int colours = bits <= 8 ? 1 << bits : 0;
    QByteArray bytes(54 + 4 * colours, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qconvPutLittle(bytes, 2, uint32_t(bytes.size() + data.size()), 4);
    // At this point the array holds headers and palette only, so its size is the offset of the
    // data. A given offset lets a case point past the end of the file.
    qconvPutLittle(bytes, 10, uint32_t(dataOffset < 0 ? bytes.size() : dataOffset), 4);
    qconvPutLittle(bytes, 14, 40, 4);
    qconvPutLittle(bytes, 18, uint32_t(width), 4);
    // A negative height marks rows stored from the top down; the cast keeps its two's complement
    // bits.
    qconvPutLittle(bytes, 22, uint32_t(height), 4);
    qconvPutLittle(bytes, 26, 1, 2);
    qconvPutLittle(bytes, 28, uint32_t(bits), 2);
    qconvPutLittle(bytes, 30, uint32_t(compression), 4);
    for (int i = 0; i < colours; ++i) {
        // At 8 bits the grey equals the index, so the RLE cases can read their codes as colours;
        // at 1 bit the entries are 0 and 255.
        const auto grey = char(i * 255 / (colours - 1));
        bytes[54 + 4 * i] = grey;
        bytes[55 + 4 * i] = grey;
        bytes[56 + 4 * i] = grey;
    }
    return bytes + data;
}

// The file object is destroyed on return, which flushes and closes the file before the caller
// loads it. Truncating lets the cases reuse one name without keeping the tail of a longer file.
QString qconvWriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace

TEST(FromQImage, TakesEveryLayoutAsStraightEngineWords)
{
    struct Case {
        const char* name;
        QImage source;
        uint32_t expected;
    };
    QImage palette(1, 1, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    palette.scanLine(0)[0] = 0x80; // the byte is the grey, whatever the table holds
    QImage mono(1, 1, QImage::Format_Mono);
    // Unlike the 8-bit indexed source above, a 1-bit source is looked up in its colour table: bit
    // 1 gives white.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setPixel(0, 0, 1);
    const Case cases[] = {
        {"argb32 as is", qconvOnePixel(QImage::Format_ARGB32, {0x33, 0x22, 0x11, 0x80}), 0x80112233u},
        {"rgb32 as is", qconvOnePixel(QImage::Format_RGB32, {0x33, 0x22, 0x11, 0xff}), 0xff112233u},
        // Straight 0x80ff0000 premultiplies to 0x80800000; 128 * 255 / 128 gives 255 back.
        {"premultiplied", qconvOnePixel(QImage::Format_ARGB32_Premultiplied, {0x00, 0x00, 0x80, 0x80}), 0x80ff0000u},
        {"rgba byte order", qconvOnePixel(QImage::Format_RGBA8888, {0x11, 0x22, 0x33, 0x80}), 0x80112233u},
        {"indexed grey", palette, 0xff808080u},
        {"grayscale", qconvOnePixel(QImage::Format_Grayscale8, {0x40}), 0xff404040u},
        {"mono by colour", mono, 0xffffffffu},
        {"rgb888", qconvOnePixel(QImage::Format_RGB888, {0x11, 0x22, 0x33}), 0xff112233u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CImage32 image;
        ASSERT_TRUE(tolv::fromQImage(c.source, image));
        ASSERT_EQ(image.width, 1);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(image.getPixel(0, 0), c.expected);
    }
}

TEST(FromQImage, CopiesWholeRowsIntoAnyImageAndRefusesANullSource)
{
    const QImage source = qconvGradient();
    tolv::CImage32 plain;
    tolv::CImageView view(3, 3);
    ASSERT_TRUE(tolv::fromQImage(source, plain));
    ASSERT_TRUE(tolv::fromQImage(source, view));
    // The view starts at 3 x 3, so the conversion must resize the target through either type. The
    // last pixel shows that the rows were copied to their ends.
    for (tolv::CImage32* image : {&plain, static_cast<tolv::CImage32*>(&view)}) {
        ASSERT_EQ(image->width, 16);
        ASSERT_EQ(image->height, 8);
        EXPECT_EQ(image->getPixel(15, 7), qRgba(240, 224, 200, 190));
        EXPECT_EQ(image->getPixel(3, 1), qRgba(48, 32, 200, 70));
    }
    tolv::CImage32 kept;
    qconvFill(kept);
    EXPECT_FALSE(tolv::fromQImage(QImage(), kept));
    EXPECT_TRUE(qconvUntouched(kept));
}

// Format_Mono keeps the leftmost pixel in the top bit of a byte, CImage1 in the lowest. The byte
// 0x01 must therefore arrive as 0x80 and still mean pixel 7, while an LSB source needs no
// mirroring.
TEST(FromQImage1, MirrorsQtBitOrderAndLeavesTheSourceAlone)
{
    QImage msb(10, 2, QImage::Format_Mono);
    msb.fill(0);
    msb.scanLine(0)[0] = 0x01; // Qt: pixel 7
    msb.scanLine(1)[1] = 0x80; // Qt: pixel 8
    tolv::CImage1 bits;
    ASSERT_TRUE(tolv::fromQImage1(msb, bits));
    ASSERT_EQ(bits.width, 10);
    ASSERT_EQ(bits.height, 2);
    EXPECT_EQ(bits.getByte(0, 0), 0x80);
    EXPECT_EQ(bits.getPixel(7, 0), 1);
    EXPECT_EQ(bits.getPixel(0, 0), 0);
    EXPECT_EQ(bits.getPixel(8, 1), 1);
    // The mirroring must happen in the copy, never in the buffer of the source.
    EXPECT_EQ(msb.constScanLine(0)[0], 0x01);

    QImage lsb(8, 1, QImage::Format_MonoLSB);
    lsb.fill(0);
    lsb.scanLine(0)[0] = 0x01; // already least significant bit first: pixel 0
    ASSERT_TRUE(tolv::fromQImage1(lsb, bits));
    EXPECT_EQ(bits.getPixel(0, 0), 1);
    EXPECT_EQ(bits.getPixel(7, 0), 0);

    // A 32-bit source is refused rather than reduced to black and white.
    EXPECT_FALSE(tolv::fromQImage1(QImage(4, 4, QImage::Format_ARGB32), bits));
    EXPECT_FALSE(tolv::fromQImage1(QImage(), bits));
}

// Ink is the inverse of grey: black 0 gives 255, white 255 gives 0, grey 128 gives 127 and 0x40
// gives 0xbf. Here the colour table counts, and an index beyond it gives no ink.
TEST(FromQImage8, TurnsColoursIntoInk)
{
    QImage indexed(4, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128)});
    uchar* row = indexed.scanLine(0);
    row[0] = 0;
    row[1] = 1;
    row[2] = 2;
    row[3] = 5; // beyond the table
    tolv::CImage8 ink;
    ink.resize(4, 1);
    // A value that no expected pixel has, so one left unwritten would be noticed, above all the
    // last, which must become 0.
    ink.fill(77);
    ASSERT_TRUE(tolv::fromQImage8(indexed, ink));
    EXPECT_EQ(ink.getPixel(0, 0), 255);
    EXPECT_EQ(ink.getPixel(1, 0), 0);
    EXPECT_EQ(ink.getPixel(2, 0), 127);
    EXPECT_EQ(ink.getPixel(3, 0), 0);

    ASSERT_TRUE(tolv::fromQImage8(qconvOnePixel(QImage::Format_Grayscale8, {0x40}), ink));
    EXPECT_EQ(ink.getPixel(0, 0), 0xbf);

    EXPECT_FALSE(tolv::fromQImage8(QImage(2, 2, QImage::Format_RGB32), ink));
}

TEST(ToQImage, WritesThroughTheTargetFormatAndSetsTheResolution)
{
    tolv::CImage32 image(2, 1);
    image.setPixel(0, 0, 0x80112233u);
    image.setPixel(1, 0, 0x00ffffffu);

    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setDotsPerMeterX(1000);
    image.toQImage(argb, 72);
    EXPECT_EQ(argb.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(argb.pixel(1, 0), 0x00ffffffu);
    // Rounded here, whereas the PNG writer truncates the same 2834.6 to 2834.
    EXPECT_EQ(argb.dotsPerMeterX(), 2835); // 72 x 39.37007874015748 = 2834.6
    EXPECT_EQ(argb.dotsPerMeterY(), 2835);

    QImage rgb(2, 1, QImage::Format_RGB32);
    rgb.setDotsPerMeterX(1000);
    // A resolution of 0 leaves the one already set, and a target without alpha gets the colour as
    // it is, neither blended nor darkened by alpha 0x80.
    image.toQImage(rgb, 0);
    EXPECT_EQ(rgb.pixel(0, 0), 0xff112233u);
    EXPECT_EQ(rgb.dotsPerMeterX(), 1000);

    QImage rgb24(2, 1, QImage::Format_RGB888);
    image.toQImage24(rgb24, -1);
    EXPECT_EQ(rgb24.constScanLine(0)[0], 0x11);
    EXPECT_EQ(rgb24.constScanLine(0)[2], 0x33);

    QImage other(3, 1, QImage::Format_ARGB32);
    other.fill(0x01020304u);
    other.setDotsPerMeterX(1000);
    // The target is 3 pixels wide and the image 2, so the call must leave pixels and resolution
    // alone instead of writing part of a row.
    image.toQImage(other, 300);
    EXPECT_EQ(other.pixel(0, 0), 0x01020304u);
    EXPECT_EQ(other.dotsPerMeterX(), 1000);
}

TEST(LoadImageFile, DecodesFilesWithTheirRealColours)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage gradient = qconvGradient();
    const QString pngPath = dir.filePath("g.png");
    ASSERT_TRUE(gradient.save(pngPath, "PNG"));
    tolv::CImage32 image;
    ASSERT_TRUE(tolv::loadImageFile(pngPath, image));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image.getPixel(x, y), gradient.pixel(x, y)) << x << "," << y;

    // A palette file gives its colours, not its indices as grey.
    QImage palette(2, 1, QImage::Format_Indexed8);
    // fromQImage alone would take the indices 0 and 1 as almost black greys, so the loader must
    // resolve the palette before the pixels reach the image.
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    palette.scanLine(0)[0] = 0;
    palette.scanLine(0)[1] = 1;
    const QString palettePath = dir.filePath("p.png");
    ASSERT_TRUE(palette.save(palettePath, "PNG"));
    ASSERT_TRUE(tolv::loadImageFile(palettePath, image));
    EXPECT_EQ(image.getPixel(0, 0), 0xffff0000u);
    EXPECT_EQ(image.getPixel(1, 0), 0xff0000ffu);
}

TEST(LoadImageFile, MalformedFilesFailAndLeaveTheImageAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without alpha the same picture can be saved as PNG and as JPEG, and the varied pixels keep
    // both files long enough to be cut within their data.
    QImage opaque(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            opaque.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    const QByteArray png = qconvEncode(opaque, "PNG");
    const QByteArray jpeg = qconvEncode(opaque, "JPEG");
    // The cases below cut at 60 and 300 bytes; shorter files would pass through whole and prove
    // nothing.
    ASSERT_GT(png.size(), 100);
    ASSERT_GT(jpeg.size(), 400);

    // IHDR: width and height at bytes 16..23, its CRC over type and data at 29..32.
    QByteArray hugePng = png;
    qconvPutBig32(hugePng, 16, 100000);
    qconvPutBig32(hugePng, 20, 100000);
    // Computed after both sizes are in place, over 4 bytes of type and 13 of data. With the old
    // checksum the file could be refused as corrupt and the declared size would never be tried.
    qconvPutBig32(hugePng, 29, qconvCrc32(hugePng.constData() + 12, 17));

    // Baseline frame header: FF C0, length, precision, then height and width.
    QByteArray hugeJpeg = jpeg;
    // From the marker on, bytes 5 and 6 hold the height and 7 and 8 the width; all set to 0xff
    // they declare 65535 each way. No checksum has to follow.
    const int sof = int(hugeJpeg.indexOf(QByteArray("\xff\xc0", 2)));
    ASSERT_GT(sof, 0);
    for (int i = 5; i < 9; ++i)
        hugeJpeg[sof + i] = char(0xff);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* suffix;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), "png"},
        {"garbage", QByteArray(3000, 'x'), "png"},
        {"png cut in half", png.left(png.size() / 2), "png"},
        {"png signature only", png.left(8), "png"},
        {"jpeg cut in half", jpeg.left(jpeg.size() / 2), "jpg"},
        {"jpeg header only", jpeg.left(300), "jpg"},
        {"png declaring 100000 square", hugePng, "png"},
        {"jpeg declaring 65535 square", hugeJpeg, "jpg"},
        {"png bytes under a jpeg name, cut", png.left(60), "jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("bad.") + c.suffix);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // The object is still alive when the loader opens the path, so the bytes must be flushed
        // to disk first.
        file.close();
        tolv::CImage32 image;
        qconvFill(image);
        EXPECT_FALSE(tolv::loadImageFile(path, image));
        EXPECT_TRUE(qconvUntouched(image));
    }

    tolv::CImage32 image;
    qconvFill(image);
    EXPECT_FALSE(tolv::loadImageFile(dir.filePath("missing.png"), image));
    // A directory and an empty path must fail like a missing file, and all three share one marked
    // image.
    EXPECT_FALSE(tolv::loadImageFile(dir.path(), image));
    EXPECT_FALSE(tolv::loadImageFile(QString(), image));
    EXPECT_TRUE(qconvUntouched(image));
}

// A lowered limit holds for every later load, not only the first: 1000 x 1000 at four bytes a pixel
// is 4,000,000 bytes, under 4 MiB (4,194,304); 1100 x 1000 is 4,400,000, over it.
TEST(LoadImageFile, ALoweredLimitRefusesLargerFilesOnEveryLoadUntilRestored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage under(1000, 1000, QImage::Format_RGB32);
    under.fill(qRgb(10, 20, 30));
    QImage over(1100, 1000, QImage::Format_RGB32);
    over.fill(qRgb(10, 20, 30));
    const QString underPath = qconvWriteFile(dir, "under.png", qconvEncode(under, "PNG"));
    const QString overPath = qconvWriteFile(dir, "over.png", qconvEncode(over, "PNG"));

    tolv::setImageReadLimitMB(4);
    // In the second round the large file comes after a successful load, so a limit that the first
    // load used up or reset would let it through.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        tolv::CImage32 image;
        qconvFill(image);
        EXPECT_FALSE(tolv::loadImageFile(overPath, image));
        EXPECT_TRUE(qconvUntouched(image));
        ASSERT_TRUE(tolv::loadImageFile(underPath, image));
        EXPECT_EQ(image.width, 1000);
        EXPECT_EQ(image.getPixel(999, 999), 0xff0a141eu);
    }
    // Zero lifts the lowered limit, as the large file then loads; left at 4, it would also bind
    // the cases that run later.
    tolv::setImageReadLimitMB(0);
    tolv::CImage32 image;
    ASSERT_TRUE(tolv::loadImageFile(overPath, image));
    EXPECT_EQ(image.width, 1100);
}

// Qt's BMP decoder keeps whatever memory held wherever a file sets no pixel: such files are
// refused rather than shown with heap contents (for 24-bit files as alpha).
TEST(LoadImageFile, BmpFilesThatSetEveryPixelAndThoseThatDoNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // RLE codes come in pairs: a count and a value repeat that value, 0 0 ends a row, 0 1 ends the
    // bitmap, 0 2 moves by the two bytes that follow, and 0 with a count from 3 up introduces
    // literal pixels padded to an even length.
    const auto rle = [](std::initializer_list<int> codes) {
        QByteArray bytes;
        for (int c : codes)
            bytes.append(char(c));
        return bytes;
    };

    struct Good {
        const char* name;
        QByteArray bytes;
        int32_t x, y;
        uint32_t pixel;
    };
    // Coordinates count from the top, whatever the row order of the file. The 24-bit pixel at (1,
    // 0) is stored blue first as 4 5 6, hence 0xff060504. The absolute run has no end-of-bitmap
    // code and is still accepted, since its three pixels fill the image.
    const Good goods[] = {
        {"1-bit, every row", qconvBmp(32, 16, 1, 0, QByteArray(64, char(0xff))), 31, 15, 0xffffffffu},
        // Top-down 2 x 2: rows of 6 bytes padded to 8, the first row on top.
        {"24-bit top-down", qconvBmp(2, -2, 24, 0, rle({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})), 1, 0,
         0xff060504u},
        // Bottom row four of grey 5, top row 7 7 9 9, then the end of the bitmap.
        {"RLE8 covering every pixel", qconvBmp(4, 2, 8, 1, rle({4, 5, 0, 0, 2, 7, 2, 9, 0, 0, 0, 1})), 3, 0,
         0xff090909u},
        {"RLE8 absolute run", qconvBmp(3, 1, 8, 1, rle({0, 3, 1, 2, 3, 0, 0, 0})), 2, 0, 0xff030303u},
    };
    for (const Good& g : goods) {
        SCOPED_TRACE(g.name);
        tolv::CImage32 image;
        ASSERT_TRUE(tolv::loadImageFile(qconvWriteFile(dir, "good.bmp", g.bytes), image));
        EXPECT_EQ(image.getPixel(g.x, g.y), g.pixel);
    }

    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    // Each file leaves at least one pixel unset. The 1-bit one needs 16 rows of 4 bytes, 64, and
    // brings 33; the 32-bit one needs 256 and brings 128. In the delta case the jump of one pixel
    // leaves the first pixel of the top row unset, though the codes end properly.
    const Bad bads[] = {
        {"1-bit rows stop early (95 bytes)", qconvBmp(32, 16, 1, 0, QByteArray(33, char(0x55)))},
        {"24-bit data past the end", qconvBmp(8, 8, 24, 0, QByteArray(10, char(0x10)), 1000)},
        {"32-bit top-down, half the rows", qconvBmp(8, -8, 32, 0, QByteArray(128, char(0x7f)))},
        {"8-bit, one row short", qconvBmp(8, 8, 8, 0, QByteArray(56, char(1)))},
        {"RLE8 cut after a row", qconvBmp(4, 2, 8, 1, rle({4, 5, 0, 0}))},
        {"RLE8 ends before the last row", qconvBmp(4, 2, 8, 1, rle({4, 5, 0, 0, 0, 1}))},
        {"RLE8 line ends short", qconvBmp(4, 2, 8, 1, rle({4, 5, 0, 0, 2, 7, 0, 0, 0, 1}))},
        {"RLE8 delta skips pixels", qconvBmp(4, 2, 8, 1, rle({4, 5, 0, 0, 0, 2, 1, 0, 3, 7, 0, 0, 0, 1}))},
        {"RLE8 absolute run cut", qconvBmp(4, 1, 8, 1, rle({0, 4, 1, 2}))},
        {"RLE4 cut", qconvBmp(8, 8, 4, 2, rle({4, 0x11}))},
        {"top-down 8-bit declaring 33000 square", qconvBmp(33000, -33000, 8, 0, QByteArray(64, char(1)))},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.name);
        tolv::CImage32 image;
        qconvFill(image);
        EXPECT_FALSE(tolv::loadImageFile(qconvWriteFile(dir, "bad.bmp", b.bytes), image));
        EXPECT_TRUE(qconvUntouched(image));
    }
}
