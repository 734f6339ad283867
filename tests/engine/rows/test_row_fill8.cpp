/*
 * Checks two byte-row fills: tolv::fillRow8, which fills whole bytes under an op code, and
 * tolv::fillRowAA8, which fills a span with fractional ends. The first is compared with
 * hand-worked values and with a scalar model over all opacities and destination bytes. The second
 * has no model: its expected rows are written out, covering partial ends, spans outside the row
 * and ends clipped at the row's edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/rows/row_fill8.h"

namespace {

// Floor division by 255, exact for 0 to 255 * 255. For 12800: 12801 + 50 = 12851, which shifts
// down to 50.
int rowFill8R(int x)
{
    return ((x + 1) + ((x + 1) >> 8)) >> 8;
}

int rowFill8Ref(int op, int o, int f, int d)
{
    switch (op) {
    case 0:
        return f;
    // Raises a byte to at least the fill value scaled by opacity and never lowers it, so repeating
    // the fill changes nothing further.
    case 6: {
        const int least = o == 255 ? f : rowFill8R(o * f);
        return d < least ? least : d;
    }
    case 1:
    case 2:
        // The weights add up to 255: opacity 0 returns d exactly, and the full-opacity shortcut
        // agrees with the formula.
        return o == 255 ? f : rowFill8R(d * (255 - o) + o * f);
    default:
        return d;
    }
}

// Passes the value on at its full 32 bits; the tests rely on fillRow8 using just the low byte.
tolv::TRowFill rowFill8Params(int op, int o, uint32_t value)
{
    tolv::TRowFill f;
    f.op = tolv::FillOp(op);
    f.opacity = static_cast<uint8_t>(o);
    f.value = value;
    return f;
}

TEST(FillRow8, HandComputedBytes)
{
    struct Case {
        int op, o, d;
        uint32_t value;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 9, 0x12345678u, 0x78}, // low byte of the value, opacity unused
        {6, 255, 9, 100, 100},
        {6, 255, 150, 100, 150}, // larger bytes stay
        {6, 128, 9, 100, 50},    // R(12800) = 50
        {6, 255, 9, 0, 9},       // F = 0 changes nothing
        {1, 255, 9, 100, 100},
        {2, 128, 200, 100, 149}, // R(200*127 + 128*100) = R(38200) = (38201 + 149) >> 8
        {1, 0, 200, 100, 200},
        {3, 255, 9, 100, 9},
        {-1, 255, 9, 100, 9},
    };
    for (const Case& c : cases) {
        uint8_t d = static_cast<uint8_t>(c.d);
        tolv::fillRow8(rowFill8Params(c.op, c.o, c.value), &d, 0, 1);
        EXPECT_EQ(d, c.expected) << "op " << c.op << " o " << c.o;
    }
}

TEST(FillRow8, EveryOpacityAndByteMatchesReference)
{
    std::vector<uint8_t> row(256 + 4);
    for (int op = -1; op <= 8; ++op)
        for (int o = 0; o < 256; ++o)
            for (int f : {0, 1, 128, 254, 255}) {
                // Each byte holds its index minus 2, so the 256 filled positions start out with
                // each possible byte once. The two bytes on either side wrap to 254, 255 and 0, 1
                // and serve as guards.
                for (int i = 0; i < 260; ++i)
                    row[i] = static_cast<uint8_t>(i - 2);
                // The upper 24 bits are non-zero on purpose and must not affect the result.
                tolv::fillRow8(rowFill8Params(op, o, 0xabcdef00u | static_cast<uint32_t>(f)), row.data(), 2, 256);
                EXPECT_EQ(row[0], 254);
                EXPECT_EQ(row[1], 255);
                EXPECT_EQ(row[258], 0);
                EXPECT_EQ(row[259], 1);
                // Mismatches are counted so that each row needs one assertion instead of 256.
                int mismatches = 0;
                for (int d = 0; d < 256; ++d)
                    mismatches += row[d + 2] != rowFill8Ref(op, o, f, d);
                ASSERT_EQ(mismatches, 0) << "op " << op << " o " << o << " f " << f;
            }
}

// Builds a row of equal bytes and fills from x1 to x2, measured in bytes from the row's start. Op
// code 99 is passed while the expected rows are filled, so the span fill must not depend on the
// code.
std::vector<uint8_t> rowFill8AA(double x1, double x2, int length, int o, int f, uint8_t start)
{
    std::vector<uint8_t> row(static_cast<size_t>(length), start);
    tolv::fillRowAA8(rowFill8Params(99, o, static_cast<uint32_t>(f)), row.data(), length, x1, x2);
    return row;
}

using Bytes = std::vector<uint8_t>;

TEST(FillRowAA8, SpansWithPartialEnds)
{
    // One byte: opacity T(int(0.5 * 255) * 255) = 127, then T(127 * 255) = 127.
    EXPECT_EQ(rowFill8AA(2.25, 2.75, 5, 255, 255, 0), (Bytes{0, 0, 127, 0, 0}));
    // Left end T((255 - 127) * 255) = 128: T(127*100 + 128*200) = 150; right end int(0.25*255) = 63:
    // T(192*100 + 63*200) = 124.
    EXPECT_EQ(rowFill8AA(1.5, 4.25, 6, 255, 200, 100), (Bytes{100, 150, 200, 200, 124, 100}));
    // Swapped ends must give the same row as the ordered call above.
    EXPECT_EQ(rowFill8AA(4.25, 1.5, 6, 255, 200, 100), (Bytes{100, 150, 200, 200, 124, 100}));
    // Opacity 128: ends T(128*128) = 64 and T(128*63) = 31, inside T(127*100 + 128*200) = 150.
    // 64: T(191*100 + 64*200) = 125; 31: T(224*100 + 31*200) = 112.
    EXPECT_EQ(rowFill8AA(1.5, 4.25, 6, 128, 200, 100), (Bytes{100, 125, 150, 150, 112, 100}));
    // An integral right end adds nothing to that byte.
    EXPECT_EQ(rowFill8AA(1.0, 3.0, 5, 255, 255, 0), (Bytes{0, 255, 255, 0, 0}));
    // A span of no width writes nothing, even at full opacity.
    EXPECT_EQ(rowFill8AA(2.0, 2.0, 5, 255, 255, 0), (Bytes{0, 0, 0, 0, 0}));
}

TEST(FillRowAA8, SpansOutsideTheRowChangeNothing)
{
    const Bytes untouched(5, 7);
    EXPECT_EQ(rowFill8AA(-3.0, -0.5, 5, 255, 255, 7), untouched);
    // The span starts exactly at the row's length, one past its last byte, so nothing is covered.
    EXPECT_EQ(rowFill8AA(5.0, 9.0, 5, 255, 255, 7), untouched);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN at either end must leave the row alone; NaN compares false with everything, so
    // ordinary range checks can let it through.
    EXPECT_EQ(rowFill8AA(nan, 3.0, 5, 255, 255, 7), untouched);
    EXPECT_EQ(rowFill8AA(1.0, nan, 5, 255, 255, 7), untouched);
    uint8_t b = 7;
    tolv::fillRowAA8(rowFill8Params(0, 255, 255), nullptr, 5, 0.0, 3.0);
    tolv::fillRowAA8(rowFill8Params(0, 255, 255), &b, 0, 0.0, 3.0);
    EXPECT_EQ(b, 7);
}

TEST(FillRowAA8, EndsBeyondTheRowAreClippedToWholeBytes)
{
    // A left end before the row covers byte 0 from its start.
    EXPECT_EQ(rowFill8AA(-0.5, 0.5, 4, 255, 255, 0), (Bytes{127, 0, 0, 0}));
    EXPECT_EQ(rowFill8AA(-0.5, 2.5, 4, 255, 255, 0), (Bytes{255, 255, 127, 0}));
    // The left end is clipped to 0 and the right end is integral, so byte 0 is full and byte 1
    // gets nothing.
    EXPECT_EQ(rowFill8AA(-7.0, 1.0, 4, 255, 255, 0), (Bytes{255, 0, 0, 0}));
    // A right end at or past the row end covers the last byte to its end: 255 - 127 = 128.
    EXPECT_EQ(rowFill8AA(3.5, 4.0, 4, 255, 255, 0), (Bytes{0, 0, 0, 128}));
    // 1e300 does not fit an integer, and C++ leaves that conversion undefined, so the end has to
    // be clipped while still a double.
    EXPECT_EQ(rowFill8AA(3.5, 1e300, 4, 255, 255, 0), (Bytes{0, 0, 0, 128}));
    EXPECT_EQ(rowFill8AA(1.5, 1e300, 4, 255, 255, 0), (Bytes{0, 128, 255, 255}));
    // Both ends lie beyond the row, one of them infinite, so each byte takes the full value 9.
    EXPECT_EQ(rowFill8AA(-1e300, std::numeric_limits<double>::infinity(), 3, 255, 9, 0), (Bytes{9, 9, 9}));
}

} // namespace
