#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/parallel_runner.h"
#include "engine/pixel/paste_op.h"
#include "engine/tile/image_tile.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using Tile32 = tolv::CImageTile<tolv::CImage32>;
using Tile8 = tolv::CImageTile<tolv::CImage8>;
using Tile1 = tolv::CImageTile<tolv::CImage1>;

// Per depth: a pattern value of pixel (x, y) that is never 0 and differs between neighbours,
// and the pixel read of the tiled and the plain image.
template <class Tile>
struct TRectCase;
template <>
struct TRectCase<Tile32> {
    using Plain = tolv::CImage32;
    static uint32_t pattern(int32_t x, int32_t y) { return 0x01000000u | uint32_t(x * 131 + y * 7919); }
    static uint32_t get(const Tile32& t, int32_t x, int32_t y) { return t.getPixel32(x, y); }
};
template <>
struct TRectCase<Tile8> {
    using Plain = tolv::CImage8;
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t(1 + (x * 7 + y * 13) % 255); }
    static uint8_t get(const Tile8& t, int32_t x, int32_t y) { return t.getPixel8(x, y); }
};
template <>
struct TRectCase<Tile1> {
    using Plain = tolv::CImage1;
    static uint8_t pattern(int32_t x, int32_t y) { return uint8_t(((x / 3) ^ (y / 5)) & 1); }
    static uint8_t get(const Tile1& t, int32_t x, int32_t y) { return t.getPixel1(x, y); }
};

template <class Tile>
void rectOpsPaint(Tile& image, int32_t w, int32_t h)
{
    ASSERT_TRUE(image.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, TRectCase<Tile>::pattern(x, y));
}

template <class Tile>
class TileRectDepths : public ::testing::Test {
};
using TileRectTypes = ::testing::Types<Tile32, Tile8, Tile1>;
TYPED_TEST_SUITE(TileRectDepths, TileRectTypes);

// Copies across tile borders land pixel for pixel where the clipped blit puts them, and
// nothing outside the destination rectangle changes.
TYPED_TEST(TileRectDepths, CopyRectMovesTheClippedRectangle)
{
    using C = TRectCase<TypeParam>;
    TypeParam source;
    rectOpsPaint(source, 300, 290);
    struct TCopyCase {
        int32_t dx, dy, sx, sy, w, h;
        bool result;
        int32_t cx, cy, cw, ch; // destination area actually written
    };
    const TCopyCase cases[] = {
        {130, 200, 100, 50, 200, 150, true, 130, 200, 170, 90}, // cut by the destination
        {5, 7, -20, -30, 100, 100, true, 25, 37, 80, 70},       // cut by the source
        {0, 0, 0, 0, 300, 290, true, 0, 0, 300, 290},
        {0, 0, 300, 0, 50, 50, false, 0, 0, 0, 0}, // wholly outside the source
        {300, 0, 0, 0, 50, 50, false, 0, 0, 0, 0}, // wholly outside the destination
    };
    for (const TCopyCase& c : cases) {
        TypeParam target;
        ASSERT_TRUE(target.resize(300, 290));
        EXPECT_EQ(target.copyRect(c.dx, c.dy, source, c.sx, c.sy, c.w, c.h), c.result);
        for (int32_t y = 0; y < 290; ++y)
            for (int32_t x = 0; x < 300; ++x) {
                const bool inside = x >= c.cx && x < c.cx + c.cw && y >= c.cy && y < c.cy + c.ch;
                const auto expected = inside ? C::pattern(x - c.dx + c.sx, y - c.dy + c.sy) : 0;
                ASSERT_EQ(C::get(target, x, y), expected) << c.dx << "," << c.dy << " at " << x << "," << y;
            }
        if (!c.result) {
            EXPECT_FALSE(target.hasTiles());
        }
    }
    EXPECT_FALSE(source.blendRectAll(typename TypeParam::Params(), 0, 0, source)) << "an image onto itself";
}

// An untouched source: a skipping op leaves the destination alone, copy writes zeros, which
// allocates only where the destination's slot fill is not the default.
TYPED_TEST(TileRectDepths, EmptySourceRowsSkipOnlyForSkippingOps)
{
    using C = TRectCase<TypeParam>;
    TypeParam source, target;
    ASSERT_TRUE(source.resize(300, 300));
    ASSERT_TRUE(target.resize(300, 300));
    target.setTileFill(1, 1, 0xFF);
    typename TypeParam::Params param;
    param.op = tolv::PASTE_OR;
    EXPECT_TRUE(target.blendRectAll(param, 0, 0, source));
    EXPECT_FALSE(target.hasTiles());
    EXPECT_EQ(C::get(target, 200, 200), typename TypeParam::Pixel(TypeParam::isDepth1 ? 1 : 0xFF));

    EXPECT_TRUE(target.copyRect(0, 0, source, 0, 0, 300, 300));
    EXPECT_EQ(target.allocatedTileCount(), 1);
    EXPECT_NE(target.tileAt(1, 1), nullptr);
    EXPECT_EQ(C::get(target, 200, 200), 0);
}

TYPED_TEST(TileRectDepths, PasteImageFromAPlainImage)
{
    using C = TRectCase<TypeParam>;
    typename C::Plain plain;
    ASSERT_TRUE(plain.resize(150, 140));
    for (int32_t y = 0; y < 140; ++y)
        for (int32_t x = 0; x < 150; ++x)
            plain.setPixel(x, y, C::pattern(x, y));
    for (int32_t slot : {-1, 0, 11}) {
        TypeParam target;
        ASSERT_TRUE(target.resize(260, 270));
        typename TypeParam::Params param;
        param.rowSlot = slot;
        EXPECT_TRUE(target.pasteImage(param, 200, -10, plain, 5, 0, 100, 140));
        for (int32_t y = 0; y < 270; ++y)
            for (int32_t x = 0; x < 260; ++x) {
                const bool inside = x >= 200 && y < 130;
                ASSERT_EQ(C::get(target, x, y), inside ? C::pattern(x - 195, y + 10) : 0)
                    << slot << ": " << x << "," << y;
            }
    }
    TypeParam target;
    ASSERT_TRUE(target.resize(260, 270));
    typename TypeParam::Params param;
    param.rowSlot = 12;
    EXPECT_FALSE(target.pasteImage(param, 0, 0, plain));
    EXPECT_FALSE(target.hasTiles());
    param.rowSlot = -1;
    EXPECT_FALSE(target.pasteImage(param, 260, 0, plain));
}

TYPED_TEST(TileRectDepths, FillRectSetsTheClippedRectangle)
{
    using C = TRectCase<TypeParam>;
    TypeParam image;
    ASSERT_TRUE(image.resize(400, 300));
    EXPECT_TRUE(image.fillRectValue(-50, 10, 300, 500, 0));
    EXPECT_FALSE(image.hasTiles()) << "filling with 0 over untouched slots allocates nothing";
    EXPECT_TRUE(image.fillRectValue(-50, 10, 300, 500, 0xFF));
    EXPECT_EQ(image.allocatedTileCount(), 6); // columns 0 and 1 of three tile rows
    const auto set = typename TypeParam::Pixel(TypeParam::isDepth1 ? 1 : 0xFF);
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 400; ++x)
            ASSERT_EQ(C::get(image, x, y), x < 250 && y >= 10 ? set : 0) << x << "," << y;
    EXPECT_FALSE(image.fillRectValue(400, 0, 10, 10, 0xFF));
    EXPECT_FALSE(image.fillRectValue(0, 0, 0, 10, 0xFF));
}

TEST(TileRectOps, BlendRectMatchesThePlainImageBlend)
{
    // The tiled path must give what the same row compositor gives on plain images.
    tolv::CImage32 plainSrc, plainDst;
    ASSERT_TRUE(plainSrc.resize(260, 200));
    ASSERT_TRUE(plainDst.resize(300, 280));
    Tile32 tiledSrc, tiledDst;
    ASSERT_TRUE(tiledSrc.resize(260, 200));
    ASSERT_TRUE(tiledDst.resize(300, 280));
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 260; ++x) {
            const uint32_t v = (uint32_t((x * 37 + y * 11) & 0xFF) << 24) | uint32_t(x * 2654435761u ^ y);
            plainSrc.setPixel(x, y, v);
            tiledSrc.setPixel(x, y, v);
        }
    for (int32_t y = 0; y < 280; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            const uint32_t v = 0xFF000000u | uint32_t(x * 40503u + y * 977u);
            plainDst.setPixel(x, y, v);
            tiledDst.setPixel(x, y, v);
        }
    for (tolv::PasteOp op : {tolv::PASTE_NORMAL, tolv::PASTE_MUL, tolv::PASTE_SCREEN, tolv::PASTE_ERASE}) {
        tolv::TLayerBlend blend;
        blend.op = op;
        blend.opacity = 200;
        ASSERT_TRUE(plainDst.blit(blend, 70, 100, plainSrc, 10, 20, 240, 170));
        ASSERT_TRUE(tiledDst.blendRect(blend, 70, 100, tiledSrc, 10, 20, 240, 170));
        for (int32_t y = 0; y < 280; ++y)
            for (int32_t x = 0; x < 300; ++x)
                ASSERT_EQ(tiledDst.getPixel32(x, y), plainDst.getPixel(x, y)) << int(op) << " at " << x << "," << y;
    }
}

TEST(TileRectOps, FillRectWithColourAndRecord)
{
    Tile32 image;
    ASSERT_TRUE(image.resize(200, 200));
    image.setTileFill(1, 1, 0x20304050);
    EXPECT_TRUE(image.fillRect(100, 100, 50, 60, 0xFF112233));
    EXPECT_EQ(image.getPixel32(100, 100), 0xFF112233u);
    EXPECT_EQ(image.getPixel32(149, 159), 0xFF112233u);
    EXPECT_EQ(image.getPixel32(150, 159), 0x20304050u);
    EXPECT_EQ(image.getPixel32(99, 100), 0u);
    tolv::TRowFill fill;
    fill.op = tolv::FillOp(7); // no such fill code: rows are read and written back unchanged
    fill.value = 0xFFFFFFFF;
    EXPECT_TRUE(image.fillRectBy(fill, 0, 0, 200, 200));
    EXPECT_EQ(image.getPixel32(160, 160), 0x20304050u);

    Tile8 mask;
    ASSERT_TRUE(mask.resize(200, 200));
    tolv::TRowFill record;
    record.value = 90;
    EXPECT_TRUE(mask.fillRect(record, 10, 10, 5, 5));
    EXPECT_EQ(mask.getPixel8(14, 14), 90);
    EXPECT_EQ(mask.getPixel8(15, 14), 0);
}

TEST(TileRectOps, PasteImage32ConvertsOntoEightBit)
{
    tolv::CImage32 plain;
    ASSERT_TRUE(plain.resize(3, 1));
    plain.setPixel(0, 0, 0x00FFFFFF);
    plain.setPixel(1, 0, 0x7F000000);
    plain.setPixel(2, 0, 0xFF123456);
    Tile8 mask;
    ASSERT_TRUE(mask.resize(130, 10));
    tolv::TBlendParam param;
    param.op = tolv::PASTE_ALPHA_TO_VALUE;
    EXPECT_TRUE(mask.pasteImage32(param, 127, 9, plain));
    EXPECT_EQ(mask.getPixel8(127, 9), 0x00);
    EXPECT_EQ(mask.getPixel8(128, 9), 0x7F);
    EXPECT_EQ(mask.getPixel8(129, 9), 0xFF);
    EXPECT_EQ(mask.allocatedTileCount(), 1) << "the span of column 0 stays all zero";
}

// Jobs in slots 0..n paste bands of whole tile rows of one plain image onto one tiled image;
// one job in slot -1 pastes everything at once.
struct TPasteBandJob {
    Tile32* target = nullptr;
    const tolv::CImage32* plain = nullptr;
    int32_t slot = 0, y0 = 0, rows = 0;
};

void pasteBandJob(void* record)
{
    auto* job = static_cast<TPasteBandJob*>(record);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL;
    blend.opacity = 180;
    blend.rowSlot = job->slot;
    job->target->pasteImage(blend, 0, job->y0, *job->plain, 0, job->y0, job->plain->width, job->rows);
}

std::vector<uint32_t> pasteBands(const tolv::CImage32& plain, bool banded)
{
    Tile32 target;
    target.resize(plain.width, plain.height);
    target.setTileFill(2, 3, 0xFF00FF00);
    std::vector<TPasteBandJob> records;
    if (banded) {
        for (int32_t y = 0, slot = 0; y < plain.height; y += 128, ++slot)
            records.push_back({&target, &plain, slot, y, std::min(128, plain.height - y)});
    } else {
        records.push_back({&target, &plain, -1, 0, plain.height});
    }
    std::vector<void*> items;
    for (TPasteBandJob& r : records)
        items.push_back(&r);
    tolv::runParallel(int32_t(items.size()), pasteBandJob, items);
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < target.height(); ++y)
        for (int32_t x = 0; x < target.width(); ++x)
            pixels.push_back(target.getPixel32(x, y));
    pixels.push_back(uint32_t(target.allocatedTileCount()));
    return pixels;
}

TEST(TileRectOps, SlotPastesGiveTheSameBytesSerialAndParallel)
{
    GlobalPoolGuard poolGuard;
    tolv::CImage32 plain;
    ASSERT_TRUE(plain.resize(520, 1100));
    for (int32_t y = 0; y < 1100; ++y)
        for (int32_t x = 0; x < 520; ++x)
            plain.setPixel(x, y, (x / 50 + y / 70) % 4 == 0 ? 0 : uint32_t(x * 2654435761u + y * 40503u));
    const std::vector<uint32_t> serial = pasteBands(plain, false);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        EXPECT_EQ(pasteBands(plain, true), serial) << threads << " threads";
    }
}

} // namespace
