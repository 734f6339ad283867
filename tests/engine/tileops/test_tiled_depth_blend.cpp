#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/geometry/row_spans.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/base/row_band_jobs.h"

namespace {

using DepthTile32 = tolv::CImageTile<tolv::CImage32>;
using DepthTile8 = tolv::CImageTile<tolv::CImage8>;
using DepthTile1 = tolv::CImageTile<tolv::CImage1>;

tolv::TLayerBlend depthBlendRecord(tolv::PasteOp op, uint32_t color)
{
    tolv::TLayerBlend blend;
    blend.op = op;
    blend.color = color;
    return blend;
}

TEST(TiledDepthBlend, BitsOntoTiled32CreateTilesOnlyWhereTheyPaint)
{
    DepthTile1 bits;
    ASSERT_TRUE(bits.resize(512, 512));
    bits.setPixel(300, 150, 1);
    bits.setPixel(301, 150, 1);

    DepthTile32 dst;
    ASSERT_TRUE(dst.resize(512, 512));
    const tolv::TLayerBlend green = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0xFF00FF00);
    EXPECT_TRUE(tolv::blendImage1To32(green, dst, 0, 0, bits));
    EXPECT_EQ(dst.allocatedTileCount(), 1);
    EXPECT_NE(dst.tileAt(2, 1), nullptr);
    EXPECT_EQ(dst.getPixel32(300, 150), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(301, 150), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(302, 150), 0u);

    EXPECT_TRUE(tolv::blendImage1To32(green, dst, 10, 20, bits, 300, 150, 2, 1));
    EXPECT_EQ(dst.allocatedTileCount(), 2);
    EXPECT_EQ(dst.getPixel32(10, 20), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(11, 20), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(12, 20), 0u);
}

TEST(TiledDepthBlend, CoverageOntoTiled32)
{
    DepthTile8 cover;
    ASSERT_TRUE(cover.resize(300, 300));
    cover.setPixel(5, 5, 255);
    cover.setPixel(6, 5, 128);
    cover.setTileFill(2, 2, 64);

    DepthTile32 dst;
    ASSERT_TRUE(dst.resize(300, 300));
    const tolv::TLayerBlend black = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0);
    EXPECT_TRUE(tolv::blendImage8To32(black, dst, 0, 0, cover));
    EXPECT_EQ(dst.getPixel32(5, 5), 0xFF000000u) << "colour 0 paints opaque black";
    EXPECT_EQ(dst.getPixel32(6, 5), 0x80000000u);
    EXPECT_EQ(dst.getPixel32(7, 5), 0u);
    EXPECT_EQ(dst.getPixel32(260, 299), 0x40000000u);
    EXPECT_EQ(dst.allocatedTileCount(), 2) << "tiles (0, 0) and (2, 2) only";

    DepthTile32 white;
    ASSERT_TRUE(white.resize(300, 300));
    white.fillAllTiles(0xFFFFFFFF);
    const tolv::TLayerBlend red = depthBlendRecord(tolv::PASTE_NORMAL, 0xFFFF0000);
    EXPECT_TRUE(tolv::blendRect8To32(red, white, 100, 100, cover, 5, 5, 2, 1));
    EXPECT_EQ(white.getPixel32(100, 100), 0xFFFF0000u);
    EXPECT_EQ(white.getPixel32(99, 100), 0xFFFFFFFFu);
    EXPECT_EQ(white.getPixel32(101, 101), 0xFFFFFFFFu);
}

TEST(TiledDepthBlend, EmptySourceLeavesTheDestinationAlone)
{
    DepthTile8 empty8;
    ASSERT_TRUE(empty8.resize(400, 400));
    DepthTile1 empty1;
    ASSERT_TRUE(empty1.resize(400, 400));

    DepthTile32 dst;
    ASSERT_TRUE(dst.resize(400, 400));
    dst.setPixel(3, 3, 0xFF102030);
    const tolv::TLayerBlend blend = depthBlendRecord(tolv::PASTE_MUL_ALPHA, 0xFF808080);
    EXPECT_TRUE(tolv::blendImage8To32(blend, dst, 0, 0, empty8));
    EXPECT_TRUE(tolv::blendImage1To32(blend, dst, 0, 0, empty1));
    EXPECT_EQ(dst.allocatedTileCount(), 1);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF102030u);

    // Op 0 is never skipped, but it writes only zeros here, which untouched slots do not store.
    DepthTile8 mask;
    ASSERT_TRUE(mask.resize(400, 400));
    tolv::TBlendParam copy;
    EXPECT_TRUE(tolv::blendImage1To8(copy, mask, 0, 0, empty1));
    EXPECT_FALSE(mask.hasTiles());
}

TEST(TiledDepthBlend, BitsOntoTiled8)
{
    DepthTile1 bits;
    ASSERT_TRUE(bits.resize(200, 200));
    bits.setPixel(10, 10, 1);
    bits.setPixel(150, 190, 1);

    DepthTile8 ored;
    ASSERT_TRUE(ored.resize(200, 200));
    ored.setPixel(11, 10, 77);
    tolv::TBlendParam orParam;
    orParam.op = tolv::PASTE_OR;
    EXPECT_TRUE(tolv::blendImage1To8(orParam, ored, 0, 0, bits));
    EXPECT_EQ(ored.getPixel8(10, 10), 255);
    EXPECT_EQ(ored.getPixel8(11, 10), 77);
    EXPECT_EQ(ored.getPixel8(150, 190), 255);
    EXPECT_EQ(ored.allocatedTileCount(), 2);

    DepthTile8 copied;
    ASSERT_TRUE(copied.resize(200, 200));
    copied.fillAllTiles(77);
    tolv::TBlendParam copy;
    EXPECT_TRUE(tolv::blendImage1To8(copy, copied, 5, 0, bits, 10, 10, 3, 1));
    EXPECT_EQ(copied.getPixel8(5, 0), 255);
    EXPECT_EQ(copied.getPixel8(6, 0), 0);
    EXPECT_EQ(copied.getPixel8(7, 0), 0);
    EXPECT_EQ(copied.getPixel8(8, 0), 77);
    EXPECT_EQ(copied.getPixel8(5, 1), 77);
}

TEST(TiledDepthBlend, ClippingAndMissingRowBuffers)
{
    DepthTile1 bits;
    ASSERT_TRUE(bits.resize(100, 100));
    bits.fillAllTiles(1);
    DepthTile32 dst;
    ASSERT_TRUE(dst.resize(100, 100));
    tolv::TLayerBlend blend = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0xFF0000FF);
    EXPECT_FALSE(tolv::blendImage1To32(blend, dst, 100, 0, bits));
    EXPECT_FALSE(tolv::blendImage1To32(blend, dst, 0, 0, bits, 0, 100, 10, 10));
    DepthTile8 cover;
    ASSERT_TRUE(cover.resize(100, 100));
    EXPECT_FALSE(tolv::blendRect8To32(blend, dst, -5, -5, cover, 0, 0, 5, 5));
    tolv::TBlendParam param;
    DepthTile8 mask;
    ASSERT_TRUE(mask.resize(100, 100));
    EXPECT_FALSE(tolv::blendImage1To8(param, mask, 0, -100, bits));

    ASSERT_EQ(dst.scratchRowCount(), 12);
    for (int32_t slot : {12, -2}) {
        blend.rowSlot = slot;
        EXPECT_TRUE(tolv::blendImage1To32(blend, dst, 0, 0, bits)) << slot;
        param.rowSlot = slot;
        EXPECT_TRUE(tolv::blendImage1To8(param, mask, 0, 0, bits)) << slot;
    }
    EXPECT_FALSE(dst.hasTiles());
    EXPECT_FALSE(mask.hasTiles());
    blend.rowSlot = 11;
    EXPECT_TRUE(tolv::blendImage1To32(blend, dst, 0, 0, bits));
    EXPECT_EQ(dst.getPixel32(99, 99), 0xFF0000FFu);
}

// Sources with allocated tiles, fills and empty slots; destinations in bands of whole tile
// rows, since parallel jobs may create tiles only in their own tile rows.
struct TDepthBlendSources {
    DepthTile8 cover;
    DepthTile1 bits;

    TDepthBlendSources()
    {
        cover.resize(600, 1000);
        bits.resize(600, 1000);
        cover.setTileFill(2, 3, 150);
        bits.setTileFill(1, 6, 1);
        for (int32_t y = 0; y < 1000; y += 5)
            for (int32_t x = (y * 3) % 11; x < 600; x += 19) {
                if ((x / 128 + 2 * (y / 128)) % 4 == 1)
                    continue;
                const uint32_t v = uint32_t(x) * 2654435761u + uint32_t(y) * 40503u;
                cover.setPixel(x, y, uint8_t(v >> 24));
                bits.setPixel(x, y, uint8_t(v >> 31));
            }
    }
};

enum class EDepthBlendKind { coverTo32, bitsTo32, bitsTo8 };

std::vector<uint32_t> depthBlendRun(TDepthBlendSources& sources, EDepthBlendKind kind, tolv::PasteOp op, bool banded)
{
    DepthTile32 dst32;
    DepthTile8 dst8;
    dst32.resize(620, 990);
    dst8.resize(620, 990);
    dst32.setTileFill(0, 4, 0xFF808080);
    dst8.setTileFill(4, 0, 30);
    const RowBandFunction band = [&](int32_t slot, int32_t y0, int32_t rows) {
        tolv::TLayerBlend blend(slot);
        blend.op = tolv::PasteOp(op);
        blend.opacity = 180;
        blend.color = 0xFFCC6633;
        tolv::TBlendParam param(slot);
        param.op = tolv::PasteOp(op);
        switch (kind) {
        case EDepthBlendKind::coverTo32:
            tolv::blendRect8To32(blend, dst32, 15, y0, sources.cover, 0, y0 + 7, 600, rows);
            break;
        case EDepthBlendKind::bitsTo32:
            tolv::blendImage1To32(blend, dst32, 15, y0, sources.bits, 0, y0 + 7, 600, rows);
            break;
        case EDepthBlendKind::bitsTo8:
            tolv::blendImage1To8(param, dst8, 15, y0, sources.bits, 0, y0 + 7, 600, rows);
            break;
        }
    };
    if (banded)
        runRowBands(990, 128, band);
    else
        band(-1, 0, 990);
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < 990; ++y)
        for (int32_t x = 0; x < 620; ++x)
            out.push_back(kind == EDepthBlendKind::bitsTo8 ? dst8.getPixel8(x, y) : dst32.getPixel32(x, y));
    out.push_back(uint32_t(dst32.allocatedTileCount()));
    out.push_back(uint32_t(dst8.allocatedTileCount()));
    return out;
}

TEST(TiledDepthBlend, SerialAndParallelBandsGiveTheSameBytes)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(true);
    TDepthBlendSources sources;
    struct TCase {
        EDepthBlendKind kind;
        tolv::PasteOp op;
    };
    const TCase cases[] = {{EDepthBlendKind::coverTo32, tolv::PASTE_NORMAL_ALPHA},
                           {EDepthBlendKind::coverTo32, tolv::PASTE_MUL},
                           {EDepthBlendKind::bitsTo32, tolv::PASTE_NORMAL_ALPHA},
                           {EDepthBlendKind::bitsTo32, tolv::PASTE_COPY},
                           {EDepthBlendKind::bitsTo8, tolv::PASTE_OR},
                           {EDepthBlendKind::bitsTo8, tolv::PASTE_COPY}};
    for (const TCase& c : cases) {
        const std::vector<uint32_t> serial = depthBlendRun(sources, c.kind, c.op, false);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            EXPECT_TRUE(depthBlendRun(sources, c.kind, c.op, true) == serial)
                << "op " << int(c.op) << ", " << threads << " threads";
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

} // namespace

namespace {

// A layer painted grey over a 300 x 300 page, its copy from before the stroke (transparent
// but for one blue pixel), and stroke coverage: 255 on row 100 from x 100 to 139, 128 at (60, 60).
struct TCommitScene {
    DepthTile32 layer;
    DepthTile32 before;
    DepthTile8 coverage;

    TCommitScene()
    {
        layer.resize(300, 300);
        before.resize(300, 300);
        coverage.resize(300, 300);
        for (int32_t y = 40; y < 200; ++y)
            for (int32_t x = 40; x < 200; ++x)
                layer.setPixel(x, y, 0xFF808080u);
        before.setPixel(120, 120, 0xFF0000FFu);
        for (int32_t x = 100; x < 140; ++x)
            coverage.setPixel(x, 100, 255);
        coverage.setPixel(60, 60, 128);
    }
};

} // namespace

// The commit puts the rectangle back from before the stroke and paints the coverage onto it in one
// pass; outside the rectangle the layer keeps what it has. With the coverage read from an offset
// that runs off its image, the rows beyond it are only put back, as the two steps one after the
// other leave them. A fully painted coverage pixel of normal alpha is the colour itself; half
// coverage of an opaque colour onto nothing has alpha 128 and the colour.
TEST(TiledDepthBlend, StrokeCommitPutsBackThenPaints)
{
    const tolv::TLayerBlend red = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0xFFFF0000);
    struct Probe {
        int32_t x;
        int32_t y;
        uint32_t expected;
    };
    {
        TCommitScene scene;
        ASSERT_EQ(scene.layer.getPixel32(70, 70), 0xFF808080u);
        tolv::restoreBlendRect8To32(red, scene.layer, scene.before, 50, 50, scene.coverage, 50, 50, 100, 100);
        const Probe probes[] = {
            {120, 120, 0xFF0000FFu}, // put back from before
            {70, 70, 0u},            // painted over in the stroke, put back to transparent
            {70, 140, 0u},           // the same in a tile row where the coverage has no tiles
            {110, 100, 0xFFFF0000u}, // full coverage
            {145, 100, 0u},          // coverage ends at 139
            {60, 60, 0x80FF0000u},   // half coverage onto transparent
            {45, 45, 0xFF808080u},   // outside the rectangle: kept
            {160, 120, 0xFF808080u},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(scene.layer.getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
    }
    {
        // Coverage read 200 rows lower: only rows 50 .. 149 of it exist, so layer rows 50 .. 99
        // are painted from coverage rows 250 .. 299 (empty) and rows 100 .. 149 only put back.
        TCommitScene scene;
        scene.coverage.setPixel(110, 260, 255);
        tolv::restoreBlendRect8To32(red, scene.layer, scene.before, 50, 50, scene.coverage, 50, 250, 100, 100);
        const Probe probes[] = {
            {110, 60, 0xFFFF0000u}, // coverage (110, 260)
            {110, 100, 0u},         // row 100 of the layer: put back only
            {120, 120, 0xFF0000FFu},
            {45, 45, 0xFF808080u},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(scene.layer.getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
    }
}

// The commit over marked columns rebuilds those pixels alone, in coverage coordinates with the
// offset taken off: put back from before and painted. Pixels not marked keep what they hold, even
// under coverage; columns off the images are left out. Erasing where before and the layer are
// empty takes no tile; the layer as its own before is refused.
TEST(TiledDepthBlend, StrokeCommitOverMarkedColumnsOnly)
{
    const tolv::TLayerBlend red = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0xFFFF0000);
    struct Probe {
        int32_t x;
        int32_t y;
        uint32_t expected;
    };
    {
        TCommitScene scene;
        tolv::TRowSpans spans;
        spans.reserve(0, 300);
        spans.mark(100, 100, 140); // layer (90 .. 129, 100): coverage 255 from x 100 of it
        spans.mark(120, 125, 135); // layer (115 .. 124, 120): no coverage, before blue at 120
        spans.mark(60, 58, 62);    // layer (48 .. 51, 60): half coverage at coverage x 60
        spans.mark(45, -30, 60);   // layer (0 .. 49, 45): what lies left of the layer is left out
        ASSERT_TRUE(tolv::restoreBlendSpans8To32(red, scene.layer, scene.before, scene.coverage, 10, 0, spans));
        const Probe probes[] = {
            {90, 100, 0xFFFF0000u},
            {129, 100, 0xFFFF0000u}, // marked, coverage 255
            {89, 100, 0xFF808080u},
            {130, 100, 0xFF808080u}, // covered but not marked: kept
            {120, 120, 0xFF0000FFu},
            {118, 120, 0u},          // put back from before
            {125, 120, 0xFF808080u}, // not marked
            {50, 60, 0x80FF0000u},
            {49, 60, 0u},          // half coverage onto transparent
            {52, 60, 0xFF808080u}, // not marked
            {70, 70, 0xFF808080u}, // not marked
            {45, 45, 0u},
            {50, 45, 0xFF808080u},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(scene.layer.getPixel32(p.x, p.y), p.expected) << p.x << "," << p.y;
    }
    {
        DepthTile32 layer;
        DepthTile32 before;
        DepthTile8 coverage;
        ASSERT_TRUE(layer.resize(300, 300));
        ASSERT_TRUE(before.resize(300, 300));
        ASSERT_TRUE(coverage.resize(300, 300));
        coverage.setPixel(150, 250, 255);
        tolv::TRowSpans spans;
        spans.reserve(250, 251);
        spans.mark(250, 0, 300);
        ASSERT_TRUE(tolv::restoreBlendSpans8To32(depthBlendRecord(tolv::PASTE_ERASE_ALPHA, 0xFF000000), layer, before,
                                                 coverage, 0, 0, spans));
        EXPECT_EQ(layer.allocatedTileCount(), 0);
        EXPECT_FALSE(tolv::restoreBlendSpans8To32(red, layer, layer, coverage, 0, 0, spans));
    }
    {
        // Rows of one slot after a row that took no tile (nothing but zeros for an empty slot),
        // and a row in the next row of tiles: each slot takes its tile when a row first paints
        // into it, and only then.
        DepthTile32 layer;
        DepthTile32 before;
        DepthTile8 coverage;
        ASSERT_TRUE(layer.resize(300, 300));
        ASSERT_TRUE(before.resize(300, 300));
        ASSERT_TRUE(coverage.resize(300, 300));
        coverage.setPixel(150, 101, 255);
        coverage.setPixel(20, 102, 255);
        coverage.setPixel(21, 140, 128);
        tolv::TRowSpans spans;
        spans.reserve(100, 141);
        for (int32_t y = 100; y < 141; ++y)
            spans.mark(y, 0, 300);
        ASSERT_TRUE(tolv::restoreBlendSpans8To32(red, layer, before, coverage, 0, 0, spans));
        EXPECT_EQ(layer.getPixel32(150, 101), 0xFFFF0000u);
        EXPECT_EQ(layer.getPixel32(20, 102), 0xFFFF0000u);
        EXPECT_EQ(layer.getPixel32(21, 140), 0x80FF0000u);
        EXPECT_EQ(layer.getPixel32(150, 100), 0u);
        // The slots holding (150, 101), (20, 102) and (21, 140); the rest of the rows were zeros.
        EXPECT_EQ(layer.allocatedTileCount(), 3);
    }
}

namespace {

// A stroke commit over many marked rows through several rows of tiles, which runs a row of tiles a
// job on the pool: a 600 x 600 layer half painted, before it partly painted and partly empty (so
// that slots take tiles only where the result is not zero), coverage of every strength, spans of
// every width in rows 3 .. 590 read 17 columns and 9 rows off. The pixels (each span as the
// rectangle commit of its one row gives it) and the tiles taken.
std::vector<uint32_t> spanCommitRun(tolv::PasteOp op, bool parallel)
{
    tolv::setMultiThreadEnabled(parallel);
    DepthTile32 layer;
    DepthTile32 before;
    DepthTile8 coverage;
    layer.resize(600, 600);
    before.resize(600, 600);
    coverage.resize(620, 620);
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 600; x += 3)
            layer.setPixel(x, y, 0xFF406080u + uint32_t(x * 7 + y));
    for (int32_t y = 100; y < 450; ++y)
        for (int32_t x = 50; x < 300; ++x)
            before.setPixel(x, y, ((uint32_t(x * 31 + y) & 0xFFu) << 24) | 0x00A0B0C0u);
    for (int32_t y = 0; y < 620; ++y)
        for (int32_t x = 0; x < 620; ++x)
            coverage.setPixel(x, y, uint8_t((x * 13 + y * 7) % 300 > 255 ? 0 : (x * 13 + y * 7) % 300));
    tolv::TRowSpans spans;
    spans.reserve(3, 600);
    for (int32_t y = 3; y < 600; ++y) {
        const int32_t x0 = (y * 37) % 500;
        spans.mark(y, x0, x0 + 1 + (y * 11) % 180);
    }
    const tolv::TLayerBlend blend = depthBlendRecord(op, 0xC0FF2000u);
    // What each span gives committed alone as a one-row rectangle.
    DepthTile32 reference;
    reference.copyFrom(layer);
    spans.forEach([&](int32_t cy, int32_t x0, int32_t x1) {
        tolv::restoreBlendRect8To32(blend, reference, before, x0 - 17, cy - 9, coverage, x0, cy, x1 - x0, 1);
    });
    std::vector<uint32_t> out;
    if (!tolv::restoreBlendSpans8To32(blend, layer, before, coverage, 17, 9, spans))
        return out;
    int32_t unlike = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 600; ++x) {
            out.push_back(layer.getPixel32(x, y));
            unlike += out.back() != reference.getPixel32(x, y) ? 1 : 0;
        }
    EXPECT_EQ(unlike, 0);
    out.push_back(uint32_t(layer.allocatedTileCount()));
    return out;
}

} // namespace

TEST(TiledDepthBlend, StrokeCommitGivesTheSameBytesOnAnyNumberOfThreads)
{
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    for (const tolv::PasteOp op : {tolv::PASTE_NORMAL_ALPHA, tolv::PASTE_ERASE_ALPHA}) {
        const std::vector<uint32_t> serial = spanCommitRun(op, false);
        ASSERT_FALSE(serial.empty());
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            EXPECT_TRUE(spanCommitRun(op, true) == serial) << "op " << int(op) << ", " << threads << " threads";
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

// A stroke commit split into bands of rows that run beside each other writes only the tiles the
// layer holds alone, and leaves the pieces in other slots, with no tile yet or one shared with the
// copy from before the stroke, for one thread to commit afterwards. A 600 x 600 layer sharing its
// tiles with before, some made its own by a write, the right part empty in both; bands of 50 rows,
// which cut through rows of tiles, two spans a row within the tile grid and across it.
TEST(TiledDepthBlend, StrokeCommitInBandsTakesNoTileAndLeavesTheRestForLater)
{
    struct TCommitImages {
        DepthTile32 layer;
        DepthTile32 before;
        DepthTile8 coverage;
        tolv::TRowSpans spans;
        TCommitImages()
        {
            before.resize(600, 600);
            coverage.resize(600, 600);
            for (int32_t y = 0; y < 600; ++y)
                for (int32_t x = 0; x < 380; ++x)
                    before.setPixel(x, y, uint32_t(x * 3 + y) % 255 << 24 | 0x00406080u);
            layer.shareFrom(before);
            for (int32_t y = 0; y < 600; y += 256)
                for (int32_t x = 0; x < 600; x += 256)
                    layer.setPixel(x, y, 0xFF000000u | uint32_t(x + y));
            for (int32_t y = 0; y < 600; ++y)
                for (int32_t x = 0; x < 600; ++x)
                    coverage.setPixel(x, y, uint8_t((x * 5 + y * 3) % 256));
            spans.reserve(0, 600);
            for (int32_t y = 0; y < 600; ++y) {
                spans.mark(y, (y * 13) % 300, (y * 13) % 300 + 40);
                spans.mark(y, 360 + (y * 7) % 200, 380 + (y * 7) % 200 + (y % 3) * 20);
            }
        }
    };
    const tolv::TLayerBlend blend = depthBlendRecord(tolv::PASTE_NORMAL_ALPHA, 0xC02060F0u);
    TCommitImages whole;
    ASSERT_TRUE(tolv::restoreBlendSpans8To32(blend, whole.layer, whole.before, whole.coverage, 0, 0, whole.spans));

    TCommitImages banded;
    std::vector<const tolv::CImage32*> held;
    for (int32_t row = 0; row < banded.layer.tilesY(); ++row)
        for (int32_t col = 0; col < banded.layer.tilesX(); ++col)
            held.push_back(banded.layer.tileAt(col, row));
    std::vector<std::vector<tolv::TSpanPiece>> left(12);
    for (int32_t band = 0; band < 12; ++band)
        tolv::restoreBlendOwnedSpans8To32(blend, banded.layer, banded.before, banded.coverage, 0, 0, banded.spans,
                                          band * 50, band * 50 + 50, left[size_t(band)]);
    size_t k = 0;
    for (int32_t row = 0; row < banded.layer.tilesY(); ++row)
        for (int32_t col = 0; col < banded.layer.tilesX(); ++col)
            EXPECT_EQ(banded.layer.tileAt(col, row), held[k++]) << "slot " << col << ", " << row;
    size_t pieces = 0;
    for (const auto& band : left)
        pieces += band.size();
    EXPECT_GT(pieces, 0u);
    for (const auto& band : left)
        tolv::restoreBlendSpanPieces8To32(blend, banded.layer, banded.before, banded.coverage, 0, 0, band);
    EXPECT_EQ(banded.layer.allocatedTileCount(), whole.layer.allocatedTileCount());
    int32_t unlike = 0;
    int32_t beforeChanged = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 600; ++x) {
            unlike += banded.layer.getPixel32(x, y) != whole.layer.getPixel32(x, y) ? 1 : 0;
            beforeChanged += banded.before.getPixel32(x, y) != whole.before.getPixel32(x, y) ? 1 : 0;
        }
    EXPECT_EQ(unlike, 0);
    EXPECT_EQ(beforeChanged, 0);
}
