/*
 * Checks quarter turns, half turns and mirrors of plain and tiled images at five pixel depths. Two
 * access templates give both kinds of image one interface, so a single typed test can paint an
 * image, turn it in place and compare it through a flat snapshot. That test follows each pixel to
 * its computed target and then undoes the turns, while separate tests use small grids worked out
 * by hand. Tiled images are also checked for which slots hold a tile afterwards, with sparse
 * content and with multithreading off and on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/image/image1.h"
#include "engine/image/image16.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace {

using tolv::CImage1;
using tolv::CImage16;
using tolv::CImage32;
using tolv::CImage64;
using tolv::CImage8;

// A value of the depth that tells pixels apart as far as the depth can.
template <class Pixel>
Pixel turnValue(int32_t x, int32_t y)
{
    // The added 1 keeps pixel (0, 0) from being 0. Pixel (1, 0) gives 2654435762, or 0x9E3779B2,
    // so a one-byte pixel holds 0xB2.
    const uint64_t v = uint64_t(x) * 2654435761u + uint64_t(y) * 40503u + 1;
    // The shifted copy puts varying bits in the upper half of a 64-bit pixel; two- and four-byte
    // pixels lose it in the cast.
    if constexpr (sizeof(Pixel) == 1)
        return Pixel(v & 0xFF);
    else
        return Pixel(v ^ (v << 32));
}

// Plain images: getPixel / setPixel / width / height.
template <class Image>
struct TPlainTurnAccess {
    using Pixel = typename Image::Pixel;
    static Pixel masked(Pixel v) { return std::is_same_v<Image, CImage1> ? Pixel(v & 1) : v; }
    static void make(Image& image, int32_t w, int32_t h)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(image.resize(w, h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                image.setPixel(x, y, masked(turnValue<Pixel>(x, y)));
    }
    static int32_t width(const Image& image) { return image.width; }
    static int32_t height(const Image& image) { return image.height; }
    static Pixel at(const Image& image, int32_t x, int32_t y) { return image.getPixel(x, y); }
};

// Tiled images: a sparse content over three tile columns, one slot given a fill instead.
template <class TileImage>
struct TTiledTurnAccess {
    using Image = tolv::CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;
    static Pixel masked(Pixel v) { return Image::isDepth1 ? Pixel(v & 1) : v; }
    static void make(Image& image, int32_t w, int32_t h)
    {
        ASSERT_TRUE(image.resize(w, h));
        for (int32_t y = 0; y < std::min(h, 140); ++y)
            for (int32_t x = 0; x < w; x += 1 + (y & 1))
                image.setPixel(x, y, masked(turnValue<Pixel>(x, y)));
        // Replaces what the loop painted in that slot: at 261 x 133, columns 128 to 255 of rows
        // 128 to 132. Cast and mask fit the value to the depth, giving 0x5A in 8 bits and 0 in one
        // bit.
        image.setTileFill(1, 1, masked(Pixel(0x5A5A5A5A5A5A5A5Aull)));
    }
    static int32_t width(const Image& image) { return image.width(); }
    static int32_t height(const Image& image) { return image.height(); }
    static Pixel at(const Image& image, int32_t x, int32_t y)
    {
        Pixel fill = 0;
        // A slot without a tile has one value for all its pixels, handed back through fill.
        // Otherwise the low seven bits give the place inside the 128 x 128 tile, so x = 260 reads
        // column 4.
        const TileImage* tile = image.tileAndFillAt(x, y, fill);
        if (!tile)
            return masked(fill);
        return tile->getPixel(x & 127, y & 127);
    }
};

// Width and height come first, so images with equal pixel counts but swapped sides still differ. A
// 261 x 133 image gives 2 + 34713 values.
template <class Access, class Image>
std::vector<uint64_t> turnSnapshot(const Image& image)
{
    std::vector<uint64_t> out{uint64_t(Access::width(image)), uint64_t(Access::height(image))};
    for (int32_t y = 0; y < Access::height(image); ++y)
        for (int32_t x = 0; x < Access::width(image); ++x)
            out.push_back(uint64_t(Access::at(image, x, y)));
    return out;
}

// Pairs an image type with the access template that reads it, because a typed test receives a
// single type parameter.
template <class Image, class Access>
struct TTurnCase {
    using ImageType = Image;
    using AccessType = Access;
};

template <class T>
class QuarterTurn : public ::testing::Test {
};

using QuarterTurnTypes =
    ::testing::Types<TTurnCase<CImage1, TPlainTurnAccess<CImage1>>, TTurnCase<CImage8, TPlainTurnAccess<CImage8>>,
                     TTurnCase<CImage16, TPlainTurnAccess<CImage16>>, TTurnCase<CImage32, TPlainTurnAccess<CImage32>>,
                     TTurnCase<CImage64, TPlainTurnAccess<CImage64>>,
                     TTurnCase<tolv::CImageTile<CImage1>, TTiledTurnAccess<CImage1>>,
                     TTurnCase<tolv::CImageTile<CImage8>, TTiledTurnAccess<CImage8>>,
                     TTurnCase<tolv::CImageTile<CImage16>, TTiledTurnAccess<CImage16>>,
                     TTurnCase<tolv::CImageTile<CImage32>, TTiledTurnAccess<CImage32>>,
                     TTurnCase<tolv::CImageTile<CImage64>, TTiledTurnAccess<CImage64>>>;
TYPED_TEST_SUITE(QuarterTurn, QuarterTurnTypes);

// Every pixel lands where the table says, and the inverse sequences give the image back.
TYPED_TEST(QuarterTurn, PermutationsAndRoundTrips)
{
    using Image = typename TypeParam::ImageType;
    using Access = typename TypeParam::AccessType;
    // Neither side is a multiple of 128 (261 = 2 x 128 + 5, 133 = 128 + 5), so turned tiles do not
    // line up with the tile grid of the result.
    const int32_t w = 261;
    const int32_t h = 133;
    Image original;
    Access::make(original, w, h);
    const std::vector<uint64_t> start = turnSnapshot<Access>(original);

    struct TTurn {
        const char* name;
        std::function<void(Image&)> apply;
        bool swaps;
        std::function<void(int32_t, int32_t, int32_t&, int32_t&)> target;
    };
    const TTurn turns[] = {
        {"right", [](Image& i) { i.rotate90(); }, true,
         [&](int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
             // The bottom-left pixel (0, 132) goes to (0, 0), and the top-left one to (132, 0).
             tx = h - 1 - y;
             ty = x;
         }},
        {"left", [](Image& i) { i.rotate270(); }, true,
         [&](int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
             tx = y;
             ty = w - 1 - x;
         }},
        {"mirror", [](Image& i) { i.flipHorizontal(); }, false,
         [&](int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
             tx = w - 1 - x;
             ty = y;
         }},
        {"upside down", [](Image& i) { i.flipVertical(); }, false,
         [&](int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
             tx = x;
             ty = h - 1 - y;
         }},
        {"half", [](Image& i) { i.rotate180(); }, false,
         [&](int32_t x, int32_t y, int32_t& tx, int32_t& ty) {
             tx = w - 1 - x;
             ty = h - 1 - y;
         }},
    };
    for (const TTurn& turn : turns) {
        Image image;
        Access::make(image, w, h);
        turn.apply(image);
        // The size is settled first, since with a wrong one the target positions below could lie
        // outside the image.
        ASSERT_EQ(Access::width(image), turn.swaps ? h : w) << turn.name;
        ASSERT_EQ(Access::height(image), turn.swaps ? w : h) << turn.name;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                int32_t tx = 0;
                int32_t ty = 0;
                turn.target(x, y, tx, ty);
                // Walking the source covers the whole result too: each formula sends different
                // pixels to different places in an area of the same size.
                ASSERT_EQ(Access::at(image, tx, ty), Access::at(original, x, y)) << turn.name << " " << x << "," << y;
            }
    }

    // A list may hold any number of steps: four right turns make a full circle and swap the sides
    // four times. The lists have no names, so a failure message gives their index.
    const std::vector<std::function<void(Image&)>> roundTrips[] = {
        {[](Image& i) { i.rotate90(); }, [](Image& i) { i.rotate270(); }},
        {[](Image& i) { i.rotate90(); }, [](Image& i) { i.rotate90(); }, [](Image& i) { i.rotate90(); },
         [](Image& i) { i.rotate90(); }},
        {[](Image& i) { i.flipHorizontal(); }, [](Image& i) { i.flipHorizontal(); }},
        {[](Image& i) { i.flipVertical(); }, [](Image& i) { i.flipVertical(); }},
        {[](Image& i) { i.rotate180(); }, [](Image& i) { i.rotate180(); }},
    };
    int32_t index = 0;
    for (const auto& steps : roundTrips) {
        Image image;
        Access::make(image, w, h);
        for (const auto& step : steps)
            step(image);
        EXPECT_EQ(turnSnapshot<Access>(image), start) << "round trip " << index;
        ++index;
    }

    // A lone pixel has nowhere else to go, so one image can pass through all the turns in a row
    // without being painted again.
    Image single;
    Access::make(single, 1, 1);
    const std::vector<uint64_t> dot = turnSnapshot<Access>(single);
    for (const TTurn& turn : turns) {
        turn.apply(single);
        EXPECT_EQ(turnSnapshot<Access>(single), dot) << turn.name;
    }
}

// A 3 x 2 image turned right becomes 2 x 3 with the source's bottom-left pixel at the top
// left; turned left, the source's top-right pixel.
TEST(QuarterTurnImage, ThreeByTwo)
{
    CImage32 image(3, 2);
    const uint32_t values[6] = {1, 2, 3, 4, 5, 6}; // row 0: 1 2 3, row 1: 4 5 6
    for (int32_t i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, values[i]);
    CImage32 right(image);
    right.rotate90();
    ASSERT_EQ(right.width, 2);
    ASSERT_EQ(right.height, 3);
    const uint32_t rightRows[6] = {4, 1, 5, 2, 6, 3};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(right.getPixel(i % 2, i / 2), rightRows[i]) << i;
    CImage32 left(image);
    CImage32 scratch;
    // The overload that takes a scratch image must give a left turn too, with the rows 3 6, 2 5
    // and 1 4.
    left.rotate270(scratch, nullptr);
    const uint32_t leftRows[6] = {3, 6, 2, 5, 1, 4};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(left.getPixel(i % 2, i / 2), leftRows[i]) << i;
}

TEST(QuarterTurnImage, MirrorsInsideARectangle)
{
    CImage8 image(5, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            image.setPixel(x, y, uint8_t(10 * y + x));
    // Mirrors columns 1 to 3 of rows 1 and 2, so 11 12 13 becomes 13 12 11 and 21 22 23 becomes 23
    // 22 21.
    image.flipHorizontalRect(1, 1, 3, 2);
    image.flipVerticalRect(4, 0, 9, 9); // clipped to column 4
    // The second call has turned column 4 from 4, 14, 24 into 24, 14, 4 and left the other columns
    // alone.
    const uint8_t expected[15] = {0, 1, 2, 3, 24, 10, 13, 12, 11, 14, 20, 23, 22, 21, 4};
    for (int32_t i = 0; i < 15; ++i)
        EXPECT_EQ(image.getPixel(i % 5, i / 5), expected[i]) << i;
}

// Width 130: column 0 goes to column 129 across the tile border, and an image whose only
// content is one tile in the top-left corner gets a tile only at the turned place.
TEST(QuarterTurnTiled, SparseStaysSparse)
{
    tolv::CImageTile<CImage8> mirror;
    ASSERT_TRUE(mirror.resize(130, 2));
    mirror.setPixel(0, 1, 77);
    mirror.flipHorizontal();
    EXPECT_EQ(mirror.getPixel8(129, 1), 77);
    EXPECT_EQ(mirror.getPixel8(0, 1), 0);
    // A count of 1 shows that slot (0, 0), whose only painted pixel moved away, no longer holds a
    // tile.
    EXPECT_EQ(mirror.allocatedTileCount(), 1);
    EXPECT_NE(mirror.tileAt(1, 0), nullptr);

    tolv::CImageTile<CImage32> image;
    ASSERT_TRUE(image.resize(300, 200));
    image.setPixel(5, 5, 0xFF00FF00u);
    image.rotate90();
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 300);
    // With the old height of 200, the new column is 200 - 1 - 5 = 194, in tile column 1; the new
    // row is the old column, 5.
    EXPECT_EQ(image.getPixel32(194, 5), 0xFF00FF00u);
    EXPECT_EQ(image.allocatedTileCount(), 1);
    EXPECT_NE(image.tileAt(1, 0), nullptr);

    // The pixel moves from (194, 5) to (5, 294), then to (294, 194) once the image is 300 x 200
    // again, then to (294, 5), and still needs one tile.
    image.rotate180();
    image.rotate270();
    image.flipVertical();
    EXPECT_EQ(image.allocatedTileCount(), 1);

    tolv::CImageTile<CImage1> bits;
    ASSERT_TRUE(bits.resize(1000, 1000));
    bits.rotate90();
    EXPECT_EQ(bits.allocatedTileCount(), 0);
}

// A turn of many tiles gives the same pixels and the same allocated slots whether its tiles are
// made one after another or side by side: painted tiles, a tile of another fill, a slot painted
// back to the default (which must not come out allocated) and edges off the tile grid.
template <class TileImage>
void expectSerialAndParallelTurnsAgree()
{
    using Image = tolv::CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;
    const auto masked = [](uint64_t v) { return Image::isDepth1 ? Pixel(v & 1) : Pixel(v); };
    Image start;
    ASSERT_TRUE(start.resize(600, 300));
    // Bit 0 is set in each painted value, so it is nonzero at every depth and stands out from the
    // default 0.
    for (int32_t y = 0; y < 300; y += 3)
        for (int32_t x = (y / 3) % 5; x < 600; x += 7)
            start.setPixel(x, y, masked(turnValue<Pixel>(x, y) | 1));
    start.setTileFill(3, 2, masked(0x5A5A5A5A5A5A5A5Aull));
    // The loop has painted columns 512 to 599 here; this puts the whole slot back to 0.
    start.setTileFill(4, 0, 0);
    start.setPixel(128 * 2 + 3, 128 + 3, masked(1));
    start.setPixel(128 * 2 + 3, 128 + 3, 0);
    const bool saved = tolv::isMultiThreadEnabled();
    for (const tolv::TQuarterTurn turn : {tolv::TQuarterTurn::right, tolv::TQuarterTurn::left}) {
        Image serial;
        Image parallel;
        ASSERT_TRUE(serial.copyFrom(start));
        ASSERT_TRUE(parallel.copyFrom(start));
        tolv::setMultiThreadEnabled(false);
        serial.turn(turn);
        tolv::setMultiThreadEnabled(true);
        parallel.turn(turn);
        using Access = TTiledTurnAccess<TileImage>;
        EXPECT_EQ(turnSnapshot<Access>(parallel), turnSnapshot<Access>(serial)) << int(turn);
        EXPECT_EQ(parallel.allocatedTileCount(), serial.allocatedTileCount()) << int(turn);
        // Equal pixels are not enough: a tile full of zeros and a slot with fill 0 give the same
        // snapshot.
        for (int32_t row = 0; row < serial.tilesY(); ++row)
            for (int32_t col = 0; col < serial.tilesX(); ++col)
                EXPECT_EQ(parallel.tileAt(col, row) != nullptr, serial.tileAt(col, row) != nullptr)
                    << int(turn) << " slot " << col << "," << row;
        // Turned back, the start comes out again.
        parallel.turn(turn == tolv::TQuarterTurn::right ? tolv::TQuarterTurn::left : tolv::TQuarterTurn::right);
        EXPECT_EQ(turnSnapshot<Access>(parallel), turnSnapshot<Access>(start)) << int(turn);
    }
    tolv::setMultiThreadEnabled(saved);
}

TEST(QuarterTurnTiled, SerialAndParallelAgree)
{
    expectSerialAndParallelTurnsAgree<CImage32>();
    expectSerialAndParallelTurnsAgree<CImage8>();
    expectSerialAndParallelTurnsAgree<CImage1>();
}

} // namespace
