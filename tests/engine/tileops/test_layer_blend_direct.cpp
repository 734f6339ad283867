#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/tile/image_tile.h"

using tolv::CImage32;
using tolv::CImageTile;

namespace {

// A 300 x 300 source: tiles with a pattern (some pixels 0, some transparent with colour), and
// slots without tiles holding fill 0, an opaque fill, and a transparent fill with a colour.
void directBuildSource(CImageTile<CImage32>& src)
{
    ASSERT_TRUE(src.resize(300, 300));
    std::mt19937 rng(51);
    const auto pattern = [&rng](CImage32& tile) {
        for (int32_t y = 0; y < 128; ++y)
            for (int32_t x = 0; x < 128; ++x) {
                const uint32_t r = rng();
                const uint32_t a = r % 4 == 0 ? 0u : r % 4 == 1 ? 255u : (r >> 24);
                tile.setPixel(x, y, r % 7 == 0 ? 0u : (a << 24) | (rng() & 0xffffffu));
            }
    };
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}})
        pattern(*src.tileForWrite(col, row));
    src.setTileFill(2, 0, 0xc0112233u);
    src.setTileFill(0, 1, 0x00445566u);
    src.setTileFill(2, 2, 0xff778899u);
    // (1, 0) and (1, 1) keep fill 0; (0, 2) too, so row 2 mixes every kind.
}

// The old way, pixel by pixel and row by row: the span read out of the source, rows without
// content skipped for the ops that allow it, the row compositor over the whole span, and every
// combined row grown into touched from dx to dx + w + 1.
void directReference(const tolv::TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy,
                     const CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                     tolv::TRect& touched)
{
    std::vector<uint32_t> row(static_cast<size_t>(w));
    for (int32_t r = 0; r < h; ++r) {
        if (tolv::opSkipsEmptySource(blend.op) && !src.rowHasContent(sx, sy + r, w))
            continue;
        for (int32_t i = 0; i < w; ++i)
            row[size_t(i)] = src.getPixel32(sx + i, sy + r);
        tolv::blendRow32(blend, row.data(), 0, dst.rowWrite(dy + r), dx, w);
        touched.unitePoint(dx, dy + r);
        touched.unitePoint(dx + w + 1, dy + r);
    }
}

// The 8-bit counterpart: coverage tiles with zeros, and fills 0, 255 and 77.
void directBuildCoverage(CImageTile<tolv::CImage8>& src)
{
    ASSERT_TRUE(src.resize(300, 300));
    std::mt19937 rng(53);
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}}) {
        tolv::CImage8& tile = *src.tileForWrite(col, row);
        for (int32_t y = 0; y < 128; ++y)
            for (int32_t x = 0; x < 128; ++x) {
                const uint32_t r = rng();
                tile.setPixel(x, y, uint8_t(r % 4 == 0 ? 0u : r % 4 == 1 ? 255u : (r >> 24)));
            }
    }
    src.setTileFill(2, 0, 255);
    src.setTileFill(0, 1, 77);
}

void directReferenceCoverage(const tolv::TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy,
                             const CImageTile<tolv::CImage8>& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                             tolv::TRect& touched)
{
    std::vector<uint8_t> row(static_cast<size_t>(w));
    for (int32_t r = 0; r < h; ++r) {
        if (tolv::opSkipsEmptySource(blend.op) && !src.rowHasContent(sx, sy + r, w))
            continue;
        for (int32_t i = 0; i < w; ++i)
            row[size_t(i)] = src.getPixel8(sx + i, sy + r);
        tolv::blendRowByMode(blend, row.data(), 0, dst.rowWrite(dy + r), dx, w);
        touched.unitePoint(dx, dy + r);
        touched.unitePoint(dx + w + 1, dy + r);
    }
}

// The 1-bit counterpart: tiles of random bits, fills 1 and 0; its reference reads each row's bits
// out whole, so a span starting inside a byte is passed from its bit.
void directBuildBits(CImageTile<tolv::CImage1>& src)
{
    ASSERT_TRUE(src.resize(300, 300));
    std::mt19937 rng(54);
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{1, 2}}) {
        tolv::CImage1& tile = *src.tileForWrite(col, row);
        for (int32_t y = 0; y < 128; ++y)
            for (int32_t x = 0; x < 128; ++x)
                tile.setPixel(x, y, uint8_t(rng() % 3 == 0));
    }
    src.setTileFill(2, 0, 1);
    src.setTileFill(0, 1, 1);
}

void directReferenceBits(const tolv::TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy,
                         CImageTile<tolv::CImage1>& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                         tolv::TRect& touched)
{
    std::vector<uint8_t> row(size_t(src.tilesX()) * 16);
    for (int32_t r = 0; r < h; ++r) {
        if (tolv::opSkipsEmptySource(blend.op) && !src.rowHasContent(sx, sy + r, w))
            continue;
        ASSERT_NE(src.readRow(row.data(), sx, sy + r, w), nullptr);
        tolv::blendRow1To32(blend, row.data(), sx, dst.rowWrite(dy + r), dx, w);
        touched.unitePoint(dx, dy + r);
        touched.unitePoint(dx + w + 1, dy + r);
    }
}

CImage32 directBase()
{
    CImage32 base(260, 280);
    std::mt19937 rng(52);
    for (int32_t y = 0; y < base.height; ++y)
        for (int32_t x = 0; x < base.width; ++x) {
            const uint32_t r = rng();
            const uint32_t a = y < 90 ? 255u : y < 180 ? 0u : (r >> 24);
            base.setPixel(x, y, (a << 24) | (rng() & 0xffffffu));
        }
    return base;
}

// Every op at opacities 0, 128 and 255 in the given colour, with the source placed at each of places:
// the direct compositor (blendFn(blend, got, dx, dy)) against the reference over the rows read out,
// pixel for pixel and in its touched rectangle.
template <class BlendFn, class ReferenceFn>
void directCheckEveryOp(uint32_t colour, std::initializer_list<std::pair<int32_t, int32_t>> places, BlendFn blendFn,
                        ReferenceFn reference)
{
    const CImage32 base = directBase();
    for (int32_t op = -1; op <= 62; ++op) {
        for (int o : {0, 128, 255}) {
            for (const auto& [dx, dy] : places) {
                tolv::TLayerBlend blend;
                blend.op = tolv::PasteOp(op);
                blend.opacity = uint8_t(o);
                blend.color = colour;
                CImage32 got;
                got.copyFrom(base);
                CImage32 expected;
                expected.copyFrom(base);
                ASSERT_TRUE(blendFn(blend, got, dx, dy));
                const int32_t sx = std::max(0, -dx);
                const int32_t sy = std::max(0, -dy);
                const int32_t w = std::min(300 - sx, base.width - std::max(0, dx));
                const int32_t h = std::min(300 - sy, base.height - std::max(0, dy));
                tolv::TRect touched;
                reference(blend, expected, std::max(0, dx), std::max(0, dy), sx, sy, w, h, touched);
                ASSERT_EQ(blend.touchedRect, touched) << "op " << op << " o " << o << " at " << dx << ", " << dy;
                for (int32_t y = 0; y < base.height; ++y)
                    for (int32_t x = 0; x < base.width; ++x)
                        ASSERT_EQ(got.getPixel(x, y), expected.getPixel(x, y))
                            << "op " << op << " o " << o << " at " << dx << ", " << dy << " pixel " << x << ", " << y;
            }
        }
    }
}

} // namespace

// Every op, three opacities, the whole source and a clipped, shifted part of it (tile rows cut at
// other rows than the destination's): reading the source straight from its tiles, a tile at a
// time, gives what reading its rows out first gave, and grows the touched rectangle as the
// row-by-row walk did.
TEST(LayerBlendDirect, EveryOpMatchesTheRowsReadOut)
{
    CImageTile<CImage32> src;
    directBuildSource(src);
    directCheckEveryOp(
        0x80c04020u, {{0, 0}, {-37, 21}, {5, -3}},
        [&](tolv::TLayerBlend& blend, CImage32& got, int32_t dx, int32_t dy) {
            return blend.blendImage(got, dx, dy, src);
        },
        [&](tolv::TLayerBlend& blend, CImage32& expected, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w,
            int32_t h, tolv::TRect& touched) { directReference(blend, expected, x, y, src, sx, sy, w, h, touched); });
}

// The same for an 8-bit coverage source through the coverage compositor.
TEST(LayerBlendDirect, CoverageEveryOpMatchesTheRowsReadOut)
{
    CImageTile<tolv::CImage8> src;
    directBuildCoverage(src);
    directCheckEveryOp(
        0xc0306090u, {{0, 0}, {-37, 21}, {5, -3}},
        [&](tolv::TLayerBlend& blend, CImage32& got, int32_t dx, int32_t dy) {
            return blend.blendImage8(got, dx, dy, src);
        },
        [&](tolv::TLayerBlend& blend, CImage32& expected, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w,
            int32_t h,
            tolv::TRect& touched) { directReferenceCoverage(blend, expected, x, y, src, sx, sy, w, h, touched); });
}

// The same for a 1-bit source through the bit compositor, with places whose span starts inside a
// byte.
TEST(LayerBlendDirect, BitsEveryOpMatchesTheRowsReadOut)
{
    CImageTile<tolv::CImage1> src;
    directBuildBits(src);
    directCheckEveryOp(
        0xc0306090u, {{0, 0}, {-37, 21}, {5, -3}, {-131, 9}},
        [&](tolv::TLayerBlend& blend, CImage32& got, int32_t dx, int32_t dy) {
            return blend.blendImage1(got, dx, dy, src);
        },
        [&](tolv::TLayerBlend& blend, CImage32& expected, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w,
            int32_t h,
            tolv::TRect& touched) { directReferenceBits(blend, expected, x, y, src, sx, sy, w, h, touched); });
}

// A source of four tile rows whose first and last hold nothing: the touched rectangle spans
// exactly the destination rows of the two middle tile rows that land on the destination, from
// dx to dx + w + 1, and a source with nothing at all leaves it empty.
TEST(LayerBlendDirect, TouchedRectangleFollowsTheTileRowsWithContent)
{
    CImageTile<CImage32> src;
    ASSERT_TRUE(src.resize(200, 400));
    src.setTileFill(0, 1, 0xff102030u);
    src.tileForWrite(1, 2)->fill(0x80405060u);
    struct TCase {
        int32_t dx, dy;
        tolv::TRect expected;
    };
    // Source rows 128 .. 383 have content; the destination is 210 x 300.
    const TCase cases[] = {
        {0, 0, tolv::TRect(0, 128, 202, 172)},    // rows 128 .. 299, x 0 .. 201
        {3, -10, tolv::TRect(3, 118, 202, 182)},  // rows 118 .. 299
        {-5, -100, tolv::TRect(0, 28, 197, 256)}, // rows 28 .. 283, w 195: x 0 .. 196
        {7, -130, tolv::TRect(7, 0, 202, 254)},   // rows 0 .. 253
    };
    for (const TCase& c : cases) {
        CImage32 dst(210, 300);
        dst.fill(0xffffffffu);
        tolv::TLayerBlend blend;
        blend.op = tolv::PASTE_NORMAL_ALPHA;
        ASSERT_TRUE(blend.blendImage(dst, c.dx, c.dy, src));
        EXPECT_EQ(blend.touchedRect, c.expected) << c.dx << ", " << c.dy;
    }
    CImageTile<CImage32> empty;
    ASSERT_TRUE(empty.resize(200, 400));
    CImage32 dst(210, 300);
    tolv::TLayerBlend blend;
    blend.op = tolv::PASTE_NORMAL_ALPHA;
    ASSERT_TRUE(blend.blendImage(dst, 0, 0, empty));
    EXPECT_TRUE(blend.touchedRect.isNull());
}
