/*
 * Checks the two stored forms of a tiled image, the tile list and the row list, both byte by byte
 * and by reading them back. A tile list is a count and the tile size 128, then records of column,
 * row, method, length and packed data, padded to a multiple of 4. Most tests write an image
 * through writeList, inspect the bytes with get32, read them into a fresh image and compare with
 * samePixels. Malformed lists are assembled by hand, because the writer does not produce them. The
 * threading test changes process-wide settings and puts them back at its end.
 */
#include "engine/base/thread_count.h"
#include "engine/codec/bit_stream.h"
#include "engine/codec/fastlz.h"
#include "engine/files/file.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/file_tile_list.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Tile1 = tolv::CImageTile<tolv::CImage1>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;
using Tile32 = tolv::CImageTile<tolv::CImage32>;

// Appends the value low byte first, the order used by the list's header fields.
void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// Does no bounds check, so at + 4 must not exceed the size of the bytes.
uint32_t get32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// qCompress puts a 4-byte length in front of the zlib stream. List records hold the bare stream,
// so those bytes are cut off.
Bytes deflated(const Bytes& plain)
{
    const QByteArray framed = qCompress(plain.data(), qsizetype(plain.size()));
    return Bytes(framed.begin() + 4, framed.end());
}

// The reverse of deflated: qUncompress wants the plain size in front, high byte first. On bad data
// it returns an empty array, so a comparison with the expected bytes fails.
Bytes inflated(const uint8_t* data, size_t size, uint32_t expected)
{
    QByteArray framed(4, 0);
    framed[0] = char(expected >> 24);
    framed[1] = char(expected >> 16);
    framed[2] = char(expected >> 8);
    framed[3] = char(expected);
    framed.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray plain = qUncompress(framed);
    return Bytes(plain.begin(), plain.end());
}

// Returns the list exactly as it stands in a file, without the prefix, so offsets count from the
// list's own start. Failures use EXPECT because ASSERT cannot be used in a function that returns a
// value.
template <class Tile>
Bytes writeList(Tile& image, bool zlib, size_t prefix = 0)
{
    QTemporaryDir dir;
    const std::u16string path = dir.path().toStdU16String() + u"/list";
    {
        tolv::CFile file;
        EXPECT_TRUE(file.openWrite(path));
        // A list need not start on a multiple of 4 of the file: its padding counts from its own start.
        for (size_t i = 0; i < prefix; ++i)
            file.write("p", 1);
        EXPECT_TRUE(tolv::writeTileList(file, image, zlib));
        // Closed before the file is opened again below, so that everything written can be read.
        file.close();
    }
    Bytes bytes;
    FILE* f = std::fopen(QString::fromStdU16String(path).toLocal8Bit().constData(), "rb");
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
        bytes.push_back(uint8_t(c));
    std::fclose(f);
    return Bytes(bytes.begin() + ptrdiff_t(prefix), bytes.end());
}

// Draws on every third row of the first 128 columns, so tiles are made in column 0 alone and the
// other columns stay free for fills. The image must be at least 128 wide. The cast to Pixel keeps
// the low 8 bits for 8-bit tiles.
template <class Tile>
void paint(Tile& image)
{
    for (int32_t y = 0; y < image.height(); y += 3)
        for (int32_t x = 0; x < 128; ++x)
            image.setPixel(x, y, typename Tile::Pixel(Tile::isDepth1 ? (x ^ y) & 1 : x * 2654435761u ^ y));
}

// Goes by the size of a, so b must be at least as large. A fill and a tile of the same uniform
// value compare equal here, which is why the tests check the allocated tiles separately.
template <class Tile>
bool samePixels(const Tile& a, const Tile& b)
{
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            if constexpr (Tile::isDepth32) {
                if (a.getPixel32(x, y) != b.getPixel32(x, y))
                    return false;
            } else if constexpr (Tile::isDepth8) {
                if (a.getPixel8(x, y) != b.getPixel8(x, y))
                    return false;
            } else if (a.getPixel1(x, y) != b.getPixel1(x, y)) {
                return false;
            }
        }
    return true;
}

TEST(FileTileListTest, EmptyLayerIsACountOfZero)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(300, 200));
    // With no records the tile size is left out too, so the list is 4 bytes and not 8.
    EXPECT_EQ(writeList(image, true), Bytes({0, 0, 0, 0}));
    // No data at all also reads as an empty layer.
    EXPECT_TRUE(tolv::readTileList(image, nullptr, 0));
    const Bytes zero{0, 0, 0, 0};
    EXPECT_TRUE(tolv::readTileList(image, zero.data(), 4));
}

TEST(FileTileListTest, FillIsWrittenAsAFullRecordAndFoldedBack)
{
    Tile8 image;
    ASSERT_TRUE(image.resize(300, 200));
    image.setTileFill(1, 0, 7);
    const Bytes list = writeList(image, true, 1);
    ASSERT_GE(list.size(), 24u);
    // In order: one record, tile size 128, column 1, row 0, method 0 (zlib). The length follows at
    // 20 and the data at 24.
    EXPECT_EQ(get32(list, 0), 1u);
    EXPECT_EQ(get32(list, 4), 128u);
    EXPECT_EQ(get32(list, 8), 1u);
    EXPECT_EQ(get32(list, 12), 0u);
    EXPECT_EQ(get32(list, 16), 0u);
    const uint32_t length = get32(list, 20);
    // Rounds the end up to a multiple of 4: with a length of 30, (24 + 30 + 3) / 4 * 4 = 56, so
    // two zero bytes follow the data.
    EXPECT_EQ(list.size(), (24 + length + 3) / 4 * 4);
    for (size_t i = 24 + length; i < list.size(); ++i)
        EXPECT_EQ(list[i], 0);
    // A fill is stored as all 128 * 128 = 16384 bytes of its tile.
    EXPECT_EQ(inflated(list.data() + 24, length, 16384), Bytes(16384, 7));

    Tile8 back;
    ASSERT_TRUE(back.resize(300, 200));
    ASSERT_TRUE(tolv::readTileList(back, list.data(), int64_t(list.size())));
    // The uniform tile comes back as a fill, without allocated pixels.
    EXPECT_FALSE(back.hasTiles());
    EXPECT_EQ(back.getPixel8(200, 100), 7);
    EXPECT_EQ(back.getPixel8(100, 100), 0);
}

// Writes and reads an image of two painted tiles and one fill with zlib and with FastLZ. The
// prefix of 3 bytes puts the list at an odd place in the file.
template <class Tile>
void roundTripBoth()
{
    Tile image;
    ASSERT_TRUE(image.resize(300, 200));
    paint(image);
    image.setTileFill(2, 1, typename Tile::Pixel(1));
    for (bool zlib : {true, false}) {
        const Bytes list = writeList(image, zlib, 3);
        EXPECT_EQ(get32(list, 0), 3u); // tiles (0, 0), (0, 1) and the fill (2, 1)
        EXPECT_EQ(get32(list, 16), zlib ? 0u : 2u);
        if (!zlib) { // FastLZ level in the top bits of the first byte: 2 for 32-bit tiles, else 1
            EXPECT_EQ(list[24] >> 5, Tile::isDepth32 ? 1 : 0);
        }
        Tile back;
        ASSERT_TRUE(back.resize(300, 200));
        ASSERT_TRUE(tolv::readTileList(back, list.data(), int64_t(list.size())));
        EXPECT_TRUE(samePixels(image, back)) << zlib;
        // The painted tiles stay tiles; the fill's record does not leave a third one.
        EXPECT_EQ(back.allocatedTileCount(), 2);
    }
}

TEST(FileTileListTest, EveryDepthRoundTripsThroughBothMethods)
{
    roundTripBoth<Tile1>();
    roundTripBoth<Tile8>();
    roundTripBoth<Tile32>();
}

// A record of a zlib stream of five bytes' worth of odd length, then a FastLZ one at the next multiple of 4.
Bytes handList(const Bytes& firstData, uint32_t firstMethod, const Bytes& secondData)
{
    // The first record is for column 0, row 0 with the method given, the second for column 1, row
    // 0 with FastLZ (method 2). Nothing is checked here, so callers can pass damaged data or an
    // unknown method.
    Bytes list;
    put32(list, 2);
    put32(list, 128);
    put32(list, 0);
    put32(list, 0);
    put32(list, firstMethod);
    put32(list, uint32_t(firstData.size()));
    list.insert(list.end(), firstData.begin(), firstData.end());
    while (list.size() % 4)
        list.push_back(0);
    // No padding is added after the second record's data, so removing the last byte of the list
    // cuts into the data itself.
    put32(list, 1);
    put32(list, 0);
    put32(list, 2);
    put32(list, uint32_t(secondData.size()));
    list.insert(list.end(), secondData.begin(), secondData.end());
    return list;
}

TEST(FileTileListTest, HandAssembledListAndMalformedLists)
{
    Bytes ramp(16384);
    // 251 does not divide the row length of 128, so rows differ from one another and a shifted
    // copy would show. Pixel (x, y) of the tile is (y * 128 + x) % 251.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i % 251);
    // Larger than the input, because FastLZ can make data that do not compress longer. The buffer
    // is then cut to the length returned.
    Bytes packedRamp(20000);
    packedRamp.resize(size_t(tolv::fastlzCompress(1, ramp.data(), int(ramp.size()), packedRamp.data())));
    const Bytes zlibFives = deflated(Bytes(16384, 5));
    // Makes sure the first record really needs padding; otherwise the step to the second would go
    // untested.
    ASSERT_NE(zlibFives.size() % 4, 0u);
    const Bytes good = handList(zlibFives, 0, packedRamp);

    Tile8 image;
    ASSERT_TRUE(image.resize(256, 100));
    ASSERT_TRUE(tolv::readTileList(image, good.data(), int64_t(good.size())));
    // The fives are uniform and become a fill, so the ramp is the one allocated tile.
    EXPECT_EQ(image.allocatedTileCount(), 1);
    EXPECT_EQ(image.getPixel8(3, 3), 5);
    EXPECT_EQ(image.getPixel8(128 + 7, 1), uint8_t((128 + 7) % 251));

    Bytes wrongSize = good;
    wrongSize[4] = 64;
    Bytes outside = good;
    // The column is the first field of the 16-byte record header, which stands right before the
    // data at the end of the list.
    outside[good.size() - packedRamp.size() - 16] = 2; // column 2 of a 2-column grid
    Bytes farRow = good;
    // Together with the next line this makes the row 0xFF0000FF, huge as unsigned and negative as
    // signed.
    farRow[12] = 0xFF;
    farRow[15] = 0xFF;
    Bytes hugeCount = good;
    // The count becomes 0x40000002. Both real records are decoded before the reader runs out of
    // data.
    hugeCount[3] = 0x40;
    Bytes hugeLength = good;
    // The top byte of the first length, which then exceeds two billion.
    hugeLength[23] = 0x7F;
    Bytes corruptFastlz = packedRamp;
    // The top three bits hold the level less one: 0xE0 >> 5 = 7. FastLZ knows levels 1 and 2.
    corruptFastlz[0] = 0xE0; // level 8
    Bytes corruptZlib = zlibFives;
    // This byte is in the Adler-32 checksum that ends a zlib stream, so the pixels unpack but the
    // check fails.
    corruptZlib[zlibFives.size() - 2] ^= 0xFF;
    // The image starts with 99 at (200, 50) in tile (1, 0). The first record (zlib, fives) fills tile
    // (0, 0), the second (FastLZ ramp) overwrites tile (1, 0), where (200, 50) becomes
    // (50 * 128 + 72) % 251 = 197. A failing record keeps every record decoded before it.
    constexpr int kNone = 0;
    constexpr int kFives = 5;
    constexpr int kKept = 99;
    constexpr int kRamp = 197;
    // An unknown method skips its record without failing the list, and a tile with too few bytes
    // is accepted, but one with too many is refused. The cut at 30 leaves 6 bytes of the first
    // record's data after the 24 bytes of headers. The FastLZ cut at 40 falls inside the second
    // literal run, which starts at byte 33.
    const struct {
        const char* what;
        Bytes list;
        bool ok;
        int first;  // pixel (3, 3)
        int second; // pixel (200, 50)
    } cases[] = {
        {"short count", Bytes(good.begin(), good.begin() + 3), false, kNone, kKept},
        {"no tile size", Bytes(good.begin(), good.begin() + 6), false, kNone, kKept},
        {"cut in the first record", Bytes(good.begin(), good.begin() + 30), false, kNone, kKept},
        {"cut in the last record", Bytes(good.begin(), good.end() - 1), false, kFives, kKept},
        {"tile size 64", wrongSize, false, kNone, kKept},
        {"column outside the grid", outside, false, kFives, kKept},
        {"row outside the grid", farRow, false, kNone, kKept},
        {"count past the records", hugeCount, false, kFives, kRamp},
        {"length past the list", hugeLength, false, kNone, kKept},
        {"unknown method passed over", handList(zlibFives, 1, packedRamp), true, kNone, kRamp},
        {"corrupt zlib", handList(corruptZlib, 0, packedRamp), false, kNone, kKept},
        {"corrupt FastLZ", handList(zlibFives, 0, corruptFastlz), false, kFives, kKept},
        {"zlib one byte short", handList(deflated(Bytes(16383, 5)), 0, packedRamp), true, kFives, kRamp},
        {"zlib one byte long", handList(deflated(Bytes(16385, 5)), 0, packedRamp), false, kNone, kKept},
        {"FastLZ cut inside an instruction", handList(zlibFives, 0, Bytes(packedRamp.begin(), packedRamp.begin() + 40)),
         false, kFives, kKept},
    };
    for (const auto& c : cases) {
        Tile8 target;
        ASSERT_TRUE(target.resize(256, 100));
        // Gives tile (1, 0) old content, so the test can tell a slot that was left alone from one
        // that was cleared.
        target.setPixel(200, 50, 99);
        EXPECT_EQ(tolv::readTileList(target, c.list.data(), int64_t(c.list.size())), c.ok) << c.what;
        EXPECT_EQ(target.getPixel8(3, 3), c.first) << c.what;
        EXPECT_EQ(target.getPixel8(200, 50), c.second) << c.what;
    }

    // Data that end early give the bytes they hold; the rest of the tile keeps what it had. A FastLZ
    // block cut after its first literal run (1 + 32 bytes) is such a block, and so is a zlib stream of
    // one byte too few: its last pixel keeps the cell's fill 0.
    Tile8 part;
    ASSERT_TRUE(part.resize(256, 128));
    part.setPixel(200, 50, 99);
    const Bytes cutAtRun = handList(deflated(Bytes(16383, 5)), 0, Bytes(packedRamp.begin(), packedRamp.begin() + 33));
    ASSERT_TRUE(tolv::readTileList(part, cutAtRun.data(), int64_t(cutAtRun.size())));
    // 16383 bytes end at index 127 * 128 + 126, so the pixel at (126, 127) is the last one
    // written.
    EXPECT_EQ(part.getPixel8(126, 127), 5);
    EXPECT_EQ(part.getPixel8(127, 127), 0);
    // The literal run holds the ramp's values 0 to 31, so column 31 of the tile is written and
    // column 32 is not.
    EXPECT_EQ(part.getPixel8(128 + 31, 0), 31);
    EXPECT_EQ(part.getPixel8(128 + 32, 0), 0);
    EXPECT_EQ(part.getPixel8(200, 50), 99);
}

// Tiles are packed and unpacked on the pool: the bytes, their order (rows from the top, columns
// from the left) and what reads back are the same serially and on 1, 2 and 8 threads, across more
// tiles than one batch of packing holds.
TEST(FileTileListTest, ParallelPackingGivesTheSerialBytesAndTiles)
{
    Tile32 image;
    // 25 x 20 slots, with the bottom row cut to 78 of its 128 lines.
    ASSERT_TRUE(image.resize(128 * 25, 128 * 20 - 50));
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col) {
            // The remainder sorts the 500 slots into 100 empty ones, 100 fills and 300 tiles,
            // which gives the 400 records and 300 allocated tiles expected below.
            if ((col + row) % 5 == 0)
                continue; // left empty
            if ((col + row) % 5 == 1) {
                image.setTileFill(col, row, 0xFF000000u | uint32_t(col * 256 + row));
                continue;
            }
            // In the cut bottom row the lines past the image are clamped to its last line, so the
            // pixels stay inside. The top bit keeps every value different from an empty pixel.
            for (int32_t y = 0; y < 128; y += 7)
                image.setPixel(col * 128 + (y * 3 + col) % 128, std::min(row * 128 + y, image.height() - 1),
                               0x80000000u | uint32_t(col * 7919 + row * 104729 + y));
        }
    // The switch and the pool's thread limit are shared by the whole process, so both are restored
    // after the loops.
    const bool saved = tolv::isMultiThreadEnabled();
    QThreadPool* pool = QThreadPool::globalInstance();
    const int savedThreads = pool->maxThreadCount();
    for (bool zlib : {true, false}) {
        tolv::setMultiThreadEnabled(false);
        const Bytes serial = writeList(image, zlib);
        ASSERT_EQ(get32(serial, 0), 25u * 20u * 4u / 5u);
        // Walk the records: every one in grid order, the empty slots skipped.
        size_t at = 8;
        int32_t expectedSlot = 0;
        for (uint32_t i = 0; i < get32(serial, 0); ++i) {
            // Steps over the empty slots to the next one that must have a record; slot s is column
            // s % 25, row s / 25.
            while ((expectedSlot % 25 + expectedSlot / 25) % 5 == 0)
                ++expectedSlot;
            EXPECT_EQ(get32(serial, at), uint32_t(expectedSlot % 25)) << i;
            EXPECT_EQ(get32(serial, at + 4), uint32_t(expectedSlot / 25)) << i;
            // 16 bytes of header and the data rounded up to a multiple of 4: a length of 5 moves
            // on by 16 + 8 = 24.
            at += 16 + (get32(serial, at + 12) + 3) / 4 * 4;
            ++expectedSlot;
        }
        // Ending exactly at the size shows that the last record is padded too and that nothing
        // follows it.
        EXPECT_EQ(at, serial.size());
        Tile32 serialBack;
        ASSERT_TRUE(serialBack.resize(image.width(), image.height()));
        ASSERT_TRUE(tolv::readTileList(serialBack, serial.data(), int64_t(serial.size())));
        EXPECT_TRUE(samePixels(image, serialBack));
        for (int threads : {1, 2, 8}) {
            tolv::setMultiThreadEnabled(true);
            pool->setMaxThreadCount(threads);
            EXPECT_EQ(writeList(image, zlib), serial) << threads;
            Tile32 back;
            ASSERT_TRUE(back.resize(image.width(), image.height()));
            ASSERT_TRUE(tolv::readTileList(back, serial.data(), int64_t(serial.size())));
            EXPECT_TRUE(samePixels(image, back)) << threads;
            // The fill cells are folded back into fills, not kept as tiles.
            EXPECT_EQ(back.allocatedTileCount(), 25 * 20 * 3 / 5) << threads;
        }
    }
    pool->setMaxThreadCount(savedThreads);
    tolv::setMultiThreadEnabled(saved);
}

// Many cells of a few fill values, more values than a layer packs once: every fill record holds
// exactly what packing a tile of its value alone gives, whichever value it is and wherever it sits.
TEST(FileTileListTest, EachFillCellHoldsItsOwnPackedTile)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(128 * 12, 128 * 9));
    const uint32_t fills[] = {0xFF102030u, 0x80FFFFFFu, 0x01000000u, 0xFF000000u,
                              0x7F00FF00u, 0xFFABCDEFu, 0x00000001u};
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            image.setTileFill(col, row, fills[size_t(col * 3 + row) % std::size(fills)]);
    // Writing a pixel turns the slot at column 5, row 4 into a real tile, whose other pixels keep
    // the fill colour. The loop below leaves it out because it is not uniform.
    image.setPixel(5 * 128 + 7, 4 * 128 + 9, 0x12345678u); // one tile among the fills
    const Bytes list = writeList(image, false);
    ASSERT_EQ(get32(list, 0), uint32_t(12 * 9));
    size_t at = 8;
    std::vector<uint32_t> tile(128 * 128);
    // Twice the tile's bytes leaves room for packed data longer than the input.
    Bytes packed(tile.size() * 4 * 2);
    for (uint32_t i = 0; i < get32(list, 0); ++i) {
        const uint32_t col = get32(list, at);
        const uint32_t row = get32(list, at + 4);
        const uint32_t length = get32(list, at + 12);
        if (col != 5 || row != 4) {
            std::fill(tile.begin(), tile.end(), fills[(col * 3 + row) % std::size(fills)]);
            // Packs a tile of this value on its own, as the reference for the bytes in the record.
            const int n = tolv::fastlzCompressAuto(tile.data(), int(tile.size() * 4), packed.data());
            EXPECT_EQ(Bytes(list.begin() + ptrdiff_t(at + 16), list.begin() + ptrdiff_t(at + 16 + length)),
                      Bytes(packed.begin(), packed.begin() + n))
                << col << "," << row;
        }
        at += 16 + (length + 3) / 4 * 4;
    }
    EXPECT_EQ(at, list.size());
    Tile32 back;
    ASSERT_TRUE(back.resize(image.width(), image.height()));
    ASSERT_TRUE(tolv::readTileList(back, list.data(), int64_t(list.size())));
    EXPECT_TRUE(samePixels(image, back));
    EXPECT_EQ(back.allocatedTileCount(), 1);
}

// Two records of one slot: the later one is the tile, and a damaged earlier one still fails the list.
TEST(FileTileListTest, LaterRecordOfASlotWinsAndEveryRecordMustDecode)
{
    const Bytes fives = deflated(Bytes(16384, 5));
    Bytes ramp(16384);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i % 251);
    const Bytes packedRamp = deflated(ramp);
    // Builds a list of two zlib records, both for column 1, row 0, each padded to a multiple of 4.
    auto twice = [](const Bytes& first, const Bytes& second) {
        Bytes list;
        put32(list, 2);
        put32(list, 128);
        for (const Bytes* data : {&first, &second}) {
            put32(list, 1);
            put32(list, 0);
            put32(list, 0);
            put32(list, uint32_t(data->size()));
            list.insert(list.end(), data->begin(), data->end());
            while (list.size() % 4)
                list.push_back(0);
        }
        return list;
    };
    Tile8 image;
    ASSERT_TRUE(image.resize(256, 100));
    const Bytes rampLast = twice(fives, packedRamp);
    ASSERT_TRUE(tolv::readTileList(image, rampLast.data(), int64_t(rampLast.size())));
    EXPECT_EQ(image.getPixel8(128 + 7, 1), uint8_t((128 + 7) % 251));
    // Read into the same image, so the ramp tile from the first list also has to give way to the
    // fives.
    const Bytes fivesLast = twice(packedRamp, fives);
    ASSERT_TRUE(tolv::readTileList(image, fivesLast.data(), int64_t(fivesLast.size())));
    EXPECT_EQ(image.getPixel8(128 + 7, 1), 5);
    EXPECT_FALSE(image.hasTiles()); // the uniform tile is a fill

    Bytes damaged = packedRamp;
    // The last byte belongs to the zlib checksum, so the record fails at its very end.
    damaged[damaged.size() - 1] ^= 0xFF;
    const Bytes damagedFirst = twice(damaged, fives);
    Tile8 untouched;
    ASSERT_TRUE(untouched.resize(256, 100));
    // The intact second record covers the same slot but does not rescue the list, and the slot
    // stays empty.
    EXPECT_FALSE(tolv::readTileList(untouched, damagedFirst.data(), int64_t(damagedFirst.size())));
    EXPECT_EQ(untouched.getPixel8(128 + 7, 1), 0);
}

TEST(FileRowListTest, RowsOfContentRoundTripAndMalformedFail)
{
    Tile8 image;
    ASSERT_TRUE(image.resize(100, 300));
    // Both pixels are in the bottom row of tiles, which starts at y = 256. The list therefore
    // begins there and includes the blank lines between them.
    image.setPixel(99, 299, 42);
    image.setPixel(0, 256, 1);
    tolv::CBitStream stream(4096);
    ASSERT_TRUE(tolv::writeRowList(stream, image));
    // Rows 256..299, each y and (100 + 63) / 64 * 64 = 128 bytes.
    ASSERT_EQ(stream.position(), 44 * 132);
    const Bytes list(stream.data(), stream.data() + stream.position());
    EXPECT_EQ(get32(list, 0), 256u);
    EXPECT_EQ(list[4], 1);
    EXPECT_EQ(get32(list, 43 * 132), 299u);
    // In the last row, 4 bytes of y come before the pixels, so column 99 is at 4 + 99.
    EXPECT_EQ(list[43 * 132 + 4 + 99], 42);

    Tile8 back;
    ASSERT_TRUE(back.resize(100, 300));
    ASSERT_TRUE(tolv::readRowList(back, list.data(), int64_t(list.size())));
    EXPECT_TRUE(samePixels(image, back));

    Tile8 untouched;
    ASSERT_TRUE(untouched.resize(100, 300));
    untouched.setPixel(5, 5, 9);
    // A list cut in its last row keeps the rows before the cut and fails.
    EXPECT_FALSE(tolv::readRowList(untouched, list.data(), int64_t(list.size()) - 1));
    // Row 5 is not in the list, so its pixel is not cleared; the cut row 299 is not applied.
    EXPECT_EQ(untouched.getPixel8(5, 5), 9);
    EXPECT_EQ(untouched.getPixel8(0, 256), 1);
    EXPECT_EQ(untouched.getPixel8(99, 299), 0);

    // 1-bit rows are (width + 63) / 64 * 8 bytes, 32-bit ones x 256; uniform rows fold into fills.
    Tile1 bits;
    ASSERT_TRUE(bits.resize(70, 10));
    for (int32_t x = 0; x < 70; ++x)
        bits.setPixel(x, 3, 1);
    tolv::CBitStream bitRows(1024);
    ASSERT_TRUE(tolv::writeRowList(bitRows, bits));
    // (70 + 63) / 64 * 8 = 16 bytes a row. All 10 rows are written although just one has ink,
    // because they share a tile.
    EXPECT_EQ(bitRows.position(), 10 * (4 + 16));
    Tile32 pixels;
    ASSERT_TRUE(pixels.resize(65, 128));
    pixels.setTileFill(0, 0, 0xFF00FF00u);
    tolv::CBitStream pixelRows(1 << 16);
    ASSERT_TRUE(tolv::writeRowList(pixelRows, pixels));
    // (65 + 63) / 64 * 256 = 512 bytes a row, enough for 128 pixels of 4 bytes.
    ASSERT_EQ(pixelRows.position(), 128 * (4 + 512));
    Tile32 pixelsBack;
    ASSERT_TRUE(pixelsBack.resize(65, 128));
    ASSERT_TRUE(tolv::readRowList(pixelsBack, pixelRows.data(), pixelRows.position()));
    // The last pixel of the image, in the narrow part past column 63.
    EXPECT_EQ(pixelsBack.getPixel32(64, 127), 0xFF00FF00u);
    EXPECT_FALSE(pixelsBack.hasTiles());
}

} // namespace
