/*
 * Pins the byte-level PSD coding to literal expected bytes, in both directions. The PackBits tests
 * give small inputs to the encoder and to the row and plane decoders, including damaged data that
 * must be refused. The channel tests send tiles through the writers into a temporary file and read
 * it back as raw bytes, then go the other way and place decoded planes into 32-bit pixels. The
 * last test converts CMYK by three routes, a single pixel, four merged planes and layer tiles, and
 * expects the same RGB from each.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "engine/files/file.h"
#include "engine/io/psd_channels.h"
#include "engine/io/psd_packbits.h"
#include "engine/io/psd_source.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Values count up from start and wrap at 256. With n = 126 and start = 0 no two neighbours are
// equal, so the encoder can find no run.
Bytes psdCodingSeq(int32_t n, int32_t start)
{
    Bytes v;
    for (int32_t i = 0; i < n; ++i)
        v.push_back(uint8_t(start + i));
    return v;
}

Bytes psdCodingJoin(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Returns an empty vector when the file cannot be opened. The channel cases all expect at least
// two bytes, so a missing file shows up as a mismatch.
Bytes psdCodingReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

} // namespace

// Packets carry at most 125 bytes; a literal ends before the first of two equal bytes.
TEST(PsdPackBits, EncodesPacketsOfAtMost125Bytes)
{
    struct Case {
        const char* what;
        Bytes input;
        Bytes expected;
    };
    // A header of n - 1 precedes n literal bytes, and 257 - n precedes a byte repeated n times. So
    // 125 literals give 0x7C (124), 125 equal bytes give 0x84 (132) and two equal bytes give 0xFF.
    // When 126 equal bytes are split at 125, the one left over is a literal with header 0x00, not
    // a run.
    const Case cases[] = {
        {"literal then run", {1, 2, 3, 3, 3}, {0x02, 1, 2, 3, 0xFF, 3}},
        {"single byte", {9}, {0x00, 9}},
        {"125 equal", Bytes(125, 7), {0x84, 7}},
        {"126 equal", Bytes(126, 7), {0x84, 7, 0x00, 7}},
        {"125 distinct", psdCodingSeq(125, 0), psdCodingJoin({{0x7C}, psdCodingSeq(125, 0)})},
        {"126 distinct", psdCodingSeq(126, 0), psdCodingJoin({{0x7C}, psdCodingSeq(125, 0), {0x00, 125}})},
        {"two equal", {4, 4}, {0xFF, 4}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_TRUE(tolv::packBitsEncode(c.input, out));
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(PsdPackBits, ConstantRowsRunBy120)
{
    struct Case {
        int32_t count;
        Bytes expected;
    };
    // Runs here stop at 120, not at the 125 of packBitsEncode: 257 - 120 = 137 = 0x89. A count of
    // 250 splits into 120 + 120 + 10, the last with header 0xF7 (247). At 121 a single value
    // remains and becomes a literal.
    const Case cases[] = {
        {250, {0x89, 5, 0x89, 5, 0xF7, 5}},
        {121, {0x89, 5, 0x00, 5}},
        {120, {0x89, 5}},
        {3, {0xFE, 5}},
    };
    for (const Case& c : cases) {
        Bytes out;
        tolv::packBitsConstantRow(c.count, 5, out);
        EXPECT_EQ(out, c.expected) << c.count;
    }
}

// Each row is decoded within its own byte count and must end exactly there.
TEST(PsdPackBits, RowsDecodeWithinTheirCounts)
{
    struct Case {
        const char* what;
        int32_t width;
        std::vector<uint16_t> counts;
        Bytes data;
        bool ok;
        Bytes rows;
    };
    // Header 0xFD repeats its byte four times. 0x80 uses up one byte of the count and yields no
    // pixel, so counts {3, 2} cover 80 00 09 and then FD 07. Pixels a row does not reach are 0,
    // and literals beyond the width are consumed but not stored. A count of 4 cuts the five-byte
    // literal packet, and a count of 6 takes in the next row's 0xFD without its value, so both
    // fail.
    const Case cases[] = {
        {"literal and run", 4, {5, 2}, {0x03, 1, 2, 3, 4, 0xFD, 7}, true, {1, 2, 3, 4, 7, 7, 7, 7}},
        {"no-op header", 4, {3, 2}, {0x80, 0x00, 9, 0xFD, 7}, true, {9, 0, 0, 0, 7, 7, 7, 7}},
        {"excess dropped", 2, {5, 2}, {0x03, 1, 2, 3, 4, 0xFF, 7}, true, {1, 2, 7, 7}},
        {"empty row", 2, {0, 2}, {0xFF, 7}, true, {0, 0, 7, 7}},
        {"first row past its count", 4, {4, 2}, {0x03, 1, 2, 3, 4, 0xFD, 7}, false, {}},
        {"first row short of its count", 4, {6, 2}, {0x03, 1, 2, 3, 4, 0xFD, 7}, false, {}},
        {"run header at the count", 4, {1, 2}, {0xFD, 7, 0xFD, 7}, false, {}},
        {"count beyond the data", 4, {5, 9}, {0x03, 1, 2, 3, 4, 0xFD, 7}, false, {}},
        {"too few counts", 4, {5}, {0x03, 1, 2, 3, 4}, false, {}},
    };
    for (const Case& c : cases) {
        tolv::CPsdSource source(c.data.data(), c.data.size());
        tolv::CImage8 plane(c.width, 2);
        const bool ok = tolv::unpackBitsRows(source, plane, c.counts, 0);
        EXPECT_EQ(ok, c.ok) << c.what;
        // After a refusal the contents of the plane are not compared; only the return value
        // counts.
        if (!c.ok || !ok)
            continue;
        Bytes rows;
        for (int32_t y = 0; y < 2; ++y)
            rows.insert(rows.end(), plane.rowRead(y), plane.rowRead(y) + c.width);
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST(PsdPackBits, PlanesDecodeToExactlyTheirLength)
{
    struct Case {
        const char* what;
        Bytes data;
        bool ok;
    };
    // The plane has 3 x 2 = 6 pixels and no row counts, so a packet may cross from one row into
    // the next: 0xFB is a run of 257 - 251 = 6. 0xFA would give seven pixels, one too many, and
    // 0x05 announces six literals where two follow.
    const Case cases[] = {
        {"run of six", {0xFB, 5}, true},
        {"literal and run", {0x01, 5, 5, 0xFD, 5}, true},
        {"run past the end", {0xFA, 5}, false},
        {"cut short", {0x05, 5, 5}, false},
        {"no data", {}, false},
    };
    for (const Case& c : cases) {
        tolv::CPsdSource source(c.data.data(), c.data.size());
        tolv::CImage8 plane(3, 2);
        const bool ok = tolv::unpackBitsPlane(source, plane, 6);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (ok) {
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < 3; ++x)
                    EXPECT_EQ(plane.rowRead(y)[x], 5) << c.what;
        }
    }
}

// An 8-bit layer in red at 128 gives constant 255, 0, 0 and its values; a 1 x 1 packed channel
// is one row count and a literal of one byte.
TEST(PsdChannels, WritersGiveTheChannelBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    tolv::CImageTile<tolv::CImage8> gray;
    ASSERT_TRUE(gray.resize(3, 1));
    for (int32_t x = 0; x < 3; ++x)
        gray.setPixel(x, 0, 128);
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(3, 1));
    bits.setPixel(0, 0, 1);
    bits.setPixel(2, 0, 1);
    // Only pixel 0 is set below. The raw cases two pixels wide expect 0x00 for pixel 1, so they
    // rely on resize leaving it zero.
    tolv::CImageTile<tolv::CImage32> rgba;
    ASSERT_TRUE(rgba.resize(2, 1));
    rgba.setPixel(0, 0, 0x80112233u);

    struct Case {
        const char* what;
        int32_t source; // 8, 1 or 32
        int32_t channel;
        bool compress;
        tolv::TRect rect;
        Bytes expected;
    };
    // Packed output starts with a two-byte row count, high byte first: 00 02 is followed by FE and
    // a value, a run of 257 - 254 = 3. The rectangle is x, y, width, height, so {0, 5, 2, 1} is a
    // row below the one-row image and still gives two zero bytes.
    const Case cases[] = {
        {"8-bit red packed", 8, 0, true, {0, 0, 3, 1}, {0x00, 0x02, 0xFE, 0xFF}},
        {"8-bit green packed", 8, 1, true, {0, 0, 3, 1}, {0x00, 0x02, 0xFE, 0x00}},
        {"8-bit values packed", 8, 3, true, {0, 0, 3, 1}, {0x00, 0x02, 0xFE, 0x80}},
        {"8-bit blue raw", 8, 2, false, {0, 0, 3, 1}, {0x00, 0x00, 0x00}},
        {"8-bit values raw", 8, 3, false, {0, 0, 3, 1}, {0x80, 0x80, 0x80}},
        {"1-bit values raw", 1, 3, false, {0, 0, 3, 1}, {0xFF, 0x00, 0xFF}},
        {"1-bit red raw", 1, 0, false, {0, 0, 3, 1}, {0xFF, 0xFF, 0xFF}},
        {"32-bit red 1 x 1 packed", 32, 0, true, {0, 0, 1, 1}, {0x00, 0x02, 0x00, 0x11}},
        {"32-bit alpha raw", 32, 3, false, {0, 0, 2, 1}, {0x80, 0x00}},
        {"32-bit blue raw", 32, 2, false, {0, 0, 2, 1}, {0x33, 0x00}},
        {"row outside raw", 32, 0, false, {0, 5, 2, 1}, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // All cases share one path, so opening for writing has to discard the previous contents:
        // the 8-bit cases go from four bytes to three.
        const QString path = dir.filePath("channel");
        int64_t n = 0;
        {
            // The inner scope destroys the CFile before the path is read back; nothing else here
            // closes it.
            tolv::CFile file;
            ASSERT_TRUE(file.openWrite(path.toStdU16String()));
            if (c.source == 8)
                n = tolv::writePsdChannel8(file, gray, 0xFFFF0000u, c.channel, c.compress, c.rect);
            else if (c.source == 1)
                n = tolv::writePsdChannel1(file, bits, 0xFFFF0000u, c.channel, c.compress, c.rect);
            else
                n = tolv::writePsdChannel32(file, rgba, c.channel, c.compress, c.rect);
        }
        EXPECT_EQ(psdCodingReadFile(path), c.expected) << c.what;
        // The returned length includes the row counts, not just the packed pixels: 4 for a packed
        // row of three equal pixels.
        EXPECT_EQ(n, int64_t(c.expected.size())) << c.what;
    }
}

TEST(PsdChannels, PlanesLandInTheirBytes)
{
    tolv::CImage8 plane(2, 1);
    plane.rowWrite(0)[0] = 0x40;
    plane.rowWrite(0)[1] = 0x41;

    tolv::CImageTile<tolv::CImage32> image;
    ASSERT_TRUE(image.resize(2, 1));
    tolv::putPsdChannelGray(image, plane);
    EXPECT_EQ(image.getPixel32(0, 0), 0xFF404040u);
    EXPECT_EQ(image.getPixel32(1, 0), 0xFF414141u);

    ASSERT_TRUE(image.resize(2, 1));
    tolv::putPsdChannelGrayAlpha(image, plane, 0);
    tolv::putPsdChannelGrayAlpha(image, plane, -1);
    tolv::putPsdChannelGrayAlpha(image, plane, -2);
    EXPECT_EQ(image.getPixel32(0, 0), 0x40404040u);

    // Resizing to the same size has to clear the pixels. The grey pass filled every byte, yet
    // green and blue are expected to be 0 below.
    ASSERT_TRUE(image.resize(2, 1));
    tolv::putPsdChannelRgba(image, plane, 0);
    tolv::putPsdChannelRgba(image, plane, -1);
    // Ids -2 and 4 have no byte in an RGBA pixel and must be ignored, so only red (id 0) and alpha
    // (id -1) hold 0x41.
    tolv::putPsdChannelRgba(image, plane, -2);
    tolv::putPsdChannelRgba(image, plane, 4);
    EXPECT_EQ(image.getPixel32(1, 0), 0x41410000u);
    tolv::putPsdChannelRgba(image, plane, 2);
    EXPECT_EQ(image.getPixel32(1, 0), 0x41410041u);
}

// Stored CMYK values are 255 for no ink; without a profile the simple formula converts them.
TEST(PsdChannels, CmykConvertsWithoutProfile)
{
    struct Case {
        uint8_t c, m, y, k;
        uint32_t rgb;
    };
    const Case cases[] = {
        {255, 255, 255, 255, 0xFFFFFF}, {0, 255, 255, 255, 0x00FFFF}, {255, 0, 255, 255, 0xFF00FF},
        {255, 255, 0, 255, 0xFFFF00},   {255, 255, 255, 0, 0x000000},
    };
    for (const Case& c : cases) {
        // Yellow and magenta sit where blue and green will come out, black takes the red byte and
        // cyan the alpha byte. The conversion overwrites bytes 0 to 2 and leaves cyan in byte 3,
        // so real alpha can only be written afterwards.
        uint8_t pixel[4] = {c.y, c.m, c.k, c.c};
        tolv::cmykToRgbSimple(pixel);
        EXPECT_EQ(uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0], c.rgb);
        EXPECT_EQ(pixel[3], c.c);

        tolv::CImage8 planes[4];
        const uint8_t values[4] = {c.c, c.m, c.y, c.k};
        for (int32_t i = 0; i < 4; ++i) {
            planes[i].resize(1, 1);
            planes[i].rowWrite(0)[0] = values[i];
        }
        tolv::CImageTile<tolv::CImage32> merged;
        ASSERT_TRUE(merged.resize(1, 1));
        tolv::convertCmykPlanesSimple(planes[0], planes[1], planes[2], planes[3], merged);
        EXPECT_EQ(merged.getPixel32(0, 0), 0xFF000000u | c.rgb);

        // Four inks fill the whole 32-bit pixel, so a layer's alpha (id -1) waits in a tile of its
        // own until convertCmykTilesSimple puts it into the top byte. Merged planes have no alpha
        // and come out opaque.
        tolv::CImageTile<tolv::CImage32> layer;
        tolv::CImageTile<tolv::CImage8> alpha;
        ASSERT_TRUE(layer.resize(1, 1));
        ASSERT_TRUE(alpha.resize(1, 1));
        for (int32_t id = 0; id < 4; ++id)
            tolv::putPsdChannelCmyka(layer, alpha, planes[id], id);
        tolv::CImage8 half(1, 1);
        half.rowWrite(0)[0] = 0x80;
        tolv::putPsdChannelCmyka(layer, alpha, half, -1);
        tolv::convertCmykTilesSimple(layer, alpha);
        EXPECT_EQ(layer.getPixel32(0, 0), 0x80000000u | c.rgb);
    }
}
