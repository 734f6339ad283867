/*
 * Checks that tiled images can hold the same tiles after shareFrom and that a write through one
 * holder never shows in another. A write to a shared tile first gives the writer a tile of its
 * own, while a tile with a single holder is written in place. The tests follow tile addresses,
 * pixel values and memory counts through sharing, writing and release. Two tables of named writers
 * then go through checkSharedWriters, so that each way of changing an image is run against shared
 * tiles. The last tests cover the order of destruction and a reader on another thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/geometry/rect.h"
#include "engine/image/quarter_turn.h"
#include "engine/pixel/dab_params.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"
#include "engine/tileops/image_tile_stretch.h"
#include "engine/tileops/lut_tiles.h"
#include "engine/tileops/round_dab.h"
#include "engine/tileops/tiled_polygon_fill.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/tile/shared_writer_check.h"

namespace {

using namespace shared_tiles;
using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::TRect;

// Follows one share from start to end: equal tiles and fills, one slot split off by a write, then
// a single holder left.
TEST(SharedTiles, ShareHoldsTheSameTilesAndFills)
{
    CImageTile<CImage32> live;
    sharedPattern(live);
    CImageTile<CImage32> snapshot;
    ASSERT_TRUE(snapshot.shareFrom(live));
    EXPECT_EQ(snapshot.width(), 300);
    EXPECT_EQ(snapshot.height(), 260);
    // A 300 x 260 image has a 3 x 3 grid of 128-pixel tiles, but just the three on the diagonal
    // exist. The other six slots have a fill value and no tile, which is why the loop compares
    // fills as well as addresses.
    EXPECT_EQ(snapshot.allocatedTileCount(), 3);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 3; ++col) {
            uint32_t liveFill = 0;
            uint32_t snapFill = 0;
            EXPECT_EQ(snapshot.tileAndFill(col, row, snapFill), live.tileAndFill(col, row, liveFill)) << col << row;
            EXPECT_EQ(snapFill, liveFill) << col << " " << row;
        }

    // One write detaches only its own slot; the others stay shared.
    live.setPixel(5, 5, 0xff010203u);
    // Pixel (5, 5) lies in tile (0, 0), so that slot now differs while (1, 1) still has one
    // address in both images.
    EXPECT_NE(live.tileAt(0, 0), snapshot.tileAt(0, 0));
    EXPECT_EQ(live.tileAt(1, 1), snapshot.tileAt(1, 1));
    EXPECT_EQ(live.getPixel32(5, 5), 0xff010203u);
    EXPECT_NE(snapshot.getPixel32(5, 5), 0xff010203u);

    // Once the snapshot is gone the live image's tiles are its own again: writes keep them.
    const CImage32* shared = live.tileAt(2, 2);
    // Here the live image lets go first, which leaves the snapshot as sole holder. Pixel (260,
    // 258) falls in tile (2, 2), since 260 / 128 and 258 / 128 are both 2, and the write keeps
    // that tile's address.
    live.freeAll();
    ASSERT_EQ(snapshot.tileAt(2, 2), shared);
    snapshot.setPixel(260, 258, 0xffffffffu);
    EXPECT_EQ(snapshot.tileAt(2, 2), shared);
    EXPECT_EQ(snapshot.getPixel32(260, 258), 0xffffffffu);
}

// Each holder of a tile counts its part of the tile's 65536 bytes, so that the holders together
// count every tile once.
TEST(SharedTiles, EachHolderCountsItsShareOfATile)
{
    CImageTile<CImage32> live;
    sharedPattern(live);
    // A 32-bit tile takes 128 x 128 x 4 = 65536 bytes, and with one holder the whole of it is
    // counted.
    EXPECT_EQ(live.memoryShare(), 3u * 65536u);
    CImageTile<CImage32> snapshot;
    ASSERT_TRUE(snapshot.shareFrom(live));
    EXPECT_EQ(live.memoryShare(), 3u * 32768u);
    EXPECT_EQ(snapshot.memoryShare(), 3u * 32768u);
    {
        CImageTile<CImage32> third;
        ASSERT_TRUE(third.shareFrom(live));
        // 65536 / 3 is rounded down to 21845, so three holders together come to one byte less than
        // the tile. When the third image leaves this block, the shares go back to halves.
        EXPECT_EQ(snapshot.memoryShare(), 3u * 21845u);
    }
    live.setPixel(5, 5, 0xff010203u);
    // The write split tile (0, 0) in two, so each image counts a whole tile for it and half of
    // each of the other two.
    EXPECT_EQ(live.memoryShare(), 65536u + 2u * 32768u);
    EXPECT_EQ(snapshot.memoryShare(), 65536u + 2u * 32768u);
    live.freeAll();
    // Releasing the live image's tiles raises the snapshot's count with no call on the snapshot:
    // the share follows the current number of holders.
    EXPECT_EQ(snapshot.memoryShare(), 3u * 65536u);
    EXPECT_EQ(live.memoryShare(), 0u);
}

// A tile to be overwritten whole: an unshared tile is handed out as it is, a shared one is
// swapped for a fresh one while the other holder keeps the old tile, a missing one is created,
// and outside the grid there is none.
TEST(SharedTiles, TileForOverwriteTakesNoCopy)
{
    CImageTile<CImage32> live;
    sharedPattern(live);
    const CImage32* own = live.tileAt(0, 0);
    EXPECT_EQ(live.tileForOverwrite(0, 0), own);

    CImageTile<CImage32> snapshot;
    ASSERT_TRUE(snapshot.shareFrom(live));
    const std::vector<uint32_t> before = sharedPixelsOf(snapshot);
    const CImage32* shared = live.tileAt(2, 2);
    CImage32* fresh = live.tileForOverwrite(2, 2);
    ASSERT_NE(fresh, nullptr);
    // The snapshot still holds the old tile, so its address cannot have been reused and the
    // comparison is meaningful.
    EXPECT_NE(fresh, shared);
    EXPECT_EQ(live.tileAt(2, 2), fresh);
    EXPECT_EQ(snapshot.tileAt(2, 2), shared);
    // The fresh tile has one holder, so a second request returns it unchanged.
    EXPECT_EQ(live.tileForOverwrite(2, 2), fresh);
    // The caller writes all 128 x 128 pixels, even though just 44 x 4 of this corner tile lie
    // inside the image, because the old content is not carried over for it.
    for (int32_t y = 0; y < 128; ++y)
        std::fill_n(fresh->rowWrite(y), 128, 0x11223344u);
    EXPECT_EQ(live.getPixel32(256, 256), 0x11223344u);
    EXPECT_EQ(sharedPixelsOf(snapshot), before);

    EXPECT_EQ(live.tileAt(0, 1), nullptr);
    // Slot (0, 1) had no tile, so the request creates one and the count goes from 3 to 4.
    EXPECT_NE(live.tileForOverwrite(0, 1), nullptr);
    EXPECT_EQ(live.allocatedTileCount(), 4);
    // Valid columns and rows are 0..2; column 3 and row -1 give null and create nothing.
    EXPECT_EQ(live.tileForOverwrite(3, 0), nullptr);
    EXPECT_EQ(live.tileForOverwrite(0, -1), nullptr);
}

// Covers the two edge cases of shareFrom: a source with no size and a source that is the target
// itself.
TEST(SharedTiles, SharingAnEmptyOrSelfImageIsHarmless)
{
    CImageTile<CImage8> empty;
    CImageTile<CImage8> copy;
    ASSERT_TRUE(copy.resize(10, 10));
    copy.setPixel(1, 1, 9);
    // Sharing replaces the target completely: its 10 x 10 size and its one tile go, and it ends as
    // empty as the source.
    EXPECT_TRUE(copy.shareFrom(empty));
    EXPECT_EQ(copy.width(), 0);
    EXPECT_EQ(copy.allocatedTileCount(), 0);

    CImageTile<CImage8> self;
    sharedPattern(self);
    const std::vector<uint32_t> before = sharedPixelsOf(self);
    // Releasing the old tiles before taking the source's would destroy the pixels here, since both
    // are the same image.
    EXPECT_TRUE(self.shareFrom(self));
    EXPECT_EQ(sharedPixelsOf(self), before);
}

// Runs the 32-bit ways of changing an image, from one pixel to whole-image jobs, each as a
// separate entry against shared tiles.
TEST(SharedTiles, ThirtyTwoBitWritersDetach)
{
    GlobalPoolGuard poolGuard;
    // The switch is global to the program, so its value is kept and put back at the end. It is
    // turned on here to let the parallel writers below use jobs.
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    poolGuard.pool()->setMaxThreadCount(4);
    using Image = CImageTile<CImage32>;
    // Entry i holds 255 - i; each macro call supplies eight entries, so the one for 8 gives 247
    // down to 240. Being static, the table can be used in the lambdas without a capture.
    static const uint8_t invert[256] = {
#define SHARED_INVERT_ROW(b) 255 - (b), 254 - (b), 253 - (b), 252 - (b), 251 - (b), 250 - (b), 249 - (b), 248 - (b)
        SHARED_INVERT_ROW(0),   SHARED_INVERT_ROW(8),   SHARED_INVERT_ROW(16),  SHARED_INVERT_ROW(24),
        SHARED_INVERT_ROW(32),  SHARED_INVERT_ROW(40),  SHARED_INVERT_ROW(48),  SHARED_INVERT_ROW(56),
        SHARED_INVERT_ROW(64),  SHARED_INVERT_ROW(72),  SHARED_INVERT_ROW(80),  SHARED_INVERT_ROW(88),
        SHARED_INVERT_ROW(96),  SHARED_INVERT_ROW(104), SHARED_INVERT_ROW(112), SHARED_INVERT_ROW(120),
        SHARED_INVERT_ROW(128), SHARED_INVERT_ROW(136), SHARED_INVERT_ROW(144), SHARED_INVERT_ROW(152),
        SHARED_INVERT_ROW(160), SHARED_INVERT_ROW(168), SHARED_INVERT_ROW(176), SHARED_INVERT_ROW(184),
        SHARED_INVERT_ROW(192), SHARED_INVERT_ROW(200), SHARED_INVERT_ROW(208), SHARED_INVERT_ROW(216),
        SHARED_INVERT_ROW(224), SHARED_INVERT_ROW(232), SHARED_INVERT_ROW(240), SHARED_INVERT_ROW(248),
#undef SHARED_INVERT_ROW
    };
    // Every entry pairs a name with a function that changes the image it is given. A new way of
    // writing to tiles needs an entry here to be covered.
    const std::vector<TSharedWriter<CImage32>> writers = {
        {"pixel set", [](Image& i) { i.setPixel(5, 5, 0xff112233u); }},
        {"pixel blend", [](Image& i) { i.blendPixel(140, 140, 0x80ffffffu, 200); }},
        {"pixel address",
         [](Image& i) {
             uint32_t fill = 0;
             if (uint32_t* p = i.ownPixelAndFill(290, 258, fill))
                 *p = 0x01020304u;
         }},
        {"tile for write", [](Image& i) { i.tileForWrite(1, 1)->rowWrite(3)[4] = 0x0a0b0c0du; }},
        {"whole tiles overwritten, a shared one and a missing one",
         [](Image& i) {
             // Slot (1, 1) has a shared tile and (1, 0) has none, so both the swap and the
             // creation are run. Each pixel is then written, as the request for overwriting
             // demands.
             for (const auto& [col, row] : {std::pair(1, 1), std::pair(1, 0)}) {
                 CImage32* tile = i.tileForOverwrite(col, row);
                 for (int32_t y = 0; y < 128; ++y)
                     for (int32_t x = 0; x < 128; ++x)
                         tile->rowWrite(y)[x] = 0xff000000u | uint32_t(x << 8 | y);
             }
         }},
        {"round dab",
         [](Image& i) {
             tolv::TDabParam32 p;
             p.colour = 0xff00ff00u;
             p.inlineOver = 1;
             drawRoundDab(i, nullptr, 0, 0, 128.0, 128.0, 30.0, p);
         }},
        {"rectangle fill", [](Image& i) { i.fillRect(100, 100, 100, 100, 0xff0000ffu); }},
        {"rectangle blend",
         [](Image& i) {
             Image source;
             source.resize(300, 260);
             source.fillRect(0, 0, 300, 260, 0xff808080u);
             i.blendRectDefault(0, 0, source);
         }},
        {"row write",
         [](Image& i) {
             // writeRow takes no pixel pointer, so the changed row has to reach the tiles through
             // the buffer that readRow returned, and the calls must come in this order.
             uint32_t* row = i.readRow(0, 7, 300);
             row[3] = 0xffabcdefu;
             i.writeRow(0, 7, 300);
         }},
        {"tile free", [](Image& i) { i.freeTile(1, 1); }},
        {"clear", [](Image& i) { i.clear(); }},
        {"fill every slot", [](Image& i) { i.fillAllTiles(0x11223344u); }},
        {"quarter turn", [](Image& i) { i.rotate90(); }},
        {"mirror", [](Image& i) { i.flipHorizontal(); }},
        {"line", [](Image& i) { drawLine(i, 0.5, 0.5, 299.5, 259.5, 0xffff0000u, 255); }},
        {"whole-image tone table on parallel jobs",
         [](Image& i) {
             tolv::TLutApplier applier;
             tolv::applyLutTiles(applier, i, invert, true, false, 1);
         }},
        {"tone table on row bands",
         [](Image& i) {
             tolv::TLutApplier applier;
             tolv::applyLutBands(applier, i, invert, TRect(0, 0, 300, 260), 4);
         }},
        {"parallel area stretch",
         [](Image& i) {
             Image source;
             source.resize(50, 50);
             source.fillRect(0, 0, 25, 50, 0xff00ffffu);
             stretchRectFromParallel(i, source, 0, 0, 300, 260, 1, nullptr);
         }},
        {"tile copy",
         [](Image& i) {
             Image source;
             source.resize(300, 260);
             source.fillRect(0, 0, 300, 260, 0xff224466u);
             const TRect all(0, 0, 300, 260);
             i.copyTilesIn(source, &all);
         }},
        {"tile list restore",
         [](Image& i) {
             // The 20 x 20 square covers 120..139 both ways and so touches the four tiles that
             // meet at (128, 128). Restoring the list puts that content over shared tiles and
             // empty slots alike.
             Image other;
             other.resize(300, 260);
             other.fillRect(120, 120, 20, 20, 0xff445566u);
             tolv::TTileList list;
             const TRect all(0, 0, 300, 260);
             tolv::writeTileList(list, other, &all, 0);
             i.restoreTiles(list);
         }},
        {"fold uniform tiles",
         [](Image& i) {
             // The rectangle is exactly tile (0, 0), which gives the fold a tile of one colour to
             // work on.
             i.fillRect(0, 0, 128, 128, 0xff000000u);
             i.collapseUniformTiles();
         }},
    };
    checkSharedWriters(writers);
    tolv::setMultiThreadEnabled(savedSwitch);
}

// The same check for the other two depths, with the writers that work on bytes and bits, including
// a dab split into bands.
TEST(SharedTiles, EightAndOneBitWritersDetach)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    poolGuard.pool()->setMaxThreadCount(4);
    using Image8 = CImageTile<CImage8>;
    const std::vector<TSharedWriter<CImage8>> writers8 = {
        {"pixel set", [](Image8& i) { i.setPixel(3, 4, 255); }},
        {"banded dab on parallel jobs",
         [](Image8& i) {
             tolv::TDabParam8 p;
             drawRoundDabBanded(i, nullptr, 0, 0, 150.0, 130.0, 120.0, p, 4);
         }},
        {"hard disc",
         [](Image8& i) {
             tolv::TDabParam8 p;
             fillDisc(i, 128.0, 128.0, 12.0, p);
         }},
    };
    checkSharedWriters(writers8);

    using Image1 = CImageTile<CImage1>;
    const std::vector<TSharedWriter<CImage1>> writers1 = {
        {"bit set", [](Image1& i) { i.setPixel(1, 0, 1); }},
        {"bit span", [](Image1& i) { fillSpan(i, 0, 299, 130, 1); }},
        {"tiles placed",
         [](Image1& i) {
             // The source is a single 128 x 128 tile with its top row set; placed at x 128 it
             // lands in slot (1, 0) of the target.
             Image1 source;
             source.resize(128, 128);
             fillSpan(source, 0, 127, 0, 1);
             i.copyTilesAt(128, 0, source);
         }},
    };
    checkSharedWriters(writers1);
    tolv::setMultiThreadEnabled(savedSwitch);
}

// Either side may go first; the tiles go with the last holder (the leak check at exit sees any
// left behind, and a tile deleted too early is read after its free).
TEST(SharedTiles, EitherSideMayBeDestroyedFirst)
{
    // Runs once with the live image destroyed first and once with the snapshot, since neither may
    // depend on the other staying alive.
    for (bool liveFirst : {true, false}) {
        auto live = std::make_unique<CImageTile<CImage32>>();
        sharedPattern(*live);
        const std::vector<uint32_t> before = sharedPixelsOf(*live);
        auto snapshot = std::make_unique<CImageTile<CImage32>>();
        ASSERT_TRUE(snapshot->shareFrom(*live));
        auto second = std::make_unique<CImageTile<CImage32>>();
        // The second share is taken from the snapshot and not from the live image, so each tile
        // has three holders and a share of a share is covered too.
        ASSERT_TRUE(second->shareFrom(*snapshot));
        (liveFirst ? live : snapshot).reset();
        // The same flag picks the survivor, because the other pointer is null after the reset.
        CImageTile<CImage32>& kept = liveFirst ? *snapshot : *live;
        EXPECT_EQ(sharedPixelsOf(kept), before);
        // The survivor still shares its tiles with the second image, so this write must split the
        // tile and leave the second image's pixels as they were.
        kept.setPixel(0, 0, 7);
        EXPECT_EQ(sharedPixelsOf(*second), before);
        second.reset();
        // With the last other holder gone, the survivor must still own the tile it wrote to.
        EXPECT_EQ(kept.getPixel32(0, 0), 7u);
    }
}

// The snapshot read on another thread while the live image is painted on: the reader sees the
// bytes of the moment of the share throughout.
TEST(SharedTiles, SnapshotReadOnAnotherThreadWhileTheLiveImageChanges)
{
    CImageTile<CImage32> live;
    sharedPattern(live);
    // The expected pixels are copied out before any sharing or painting, so later writes cannot
    // change them.
    const std::vector<uint32_t> before = sharedPixelsOf(live);
    auto snapshot = std::make_unique<CImageTile<CImage32>>();
    ASSERT_TRUE(snapshot->shareFrom(live));
    // The reader alone writes this vector, and the main thread looks at it after the join, so it
    // needs no lock.
    std::vector<uint32_t> seen;
    std::thread reader([&] {
        for (int pass = 0; pass < 3; ++pass)
            seen = sharedPixelsOf(*snapshot);
        // The snapshot is released on the reader thread, possibly while the main thread is still
        // writing, so the holder counts are changed from both threads.
        snapshot.reset();
    });
    // Steps of 37 across and 11 down spread the writes over many tiles, both shared ones and empty
    // slots; i = 4, for example, writes (148, 44) in slot (1, 0).
    for (int32_t i = 0; i < 2000; ++i)
        live.setPixel((i * 37) % 300, (i * 11) % 260, 0xff000000u | uint32_t(i));
    reader.join();
    EXPECT_EQ(seen, before);
    // Pixel (0, 0) is written at i = 0 and would come round again at 3900, the least common
    // multiple of 300 and 260, so the first value stands.
    EXPECT_EQ(live.getPixel32(0, 0), 0xff000000u);
}

} // namespace
