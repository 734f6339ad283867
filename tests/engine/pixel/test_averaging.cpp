#include <gtest/gtest.h>

#include "engine/pixel/averaging.h"
#include "engine/pixel/pixel_value.h"

namespace {

// The kernels read a 2 x 2 block out of a 3-wide buffer; the third column must not count.
template <typename T>
T averageOf3Wide(T (*kernel)(const T*, ptrdiff_t), T a, T b, T c, T d, T junk)
{
    const T buf[6] = {a, b, junk, c, d, junk};
    return kernel(buf, 3);
}

TEST(Average2x2, PlainChannelsDoNotOverflow)
{
    EXPECT_EQ(averageOf3Wide<uint8_t>(tolv::average2x2Byte, 1, 2, 3, 5, 200), 2);
    EXPECT_EQ(averageOf3Wide<uint8_t>(tolv::average2x2Byte, 255, 255, 255, 255, 0), 255);
    EXPECT_EQ(averageOf3Wide<uint8_t>(tolv::average2x2Byte, 255, 255, 255, 254, 0), 254);
    EXPECT_EQ(averageOf3Wide<uint16_t>(tolv::average2x2Word, 1, 2, 3, 5, 9999), 2);
    EXPECT_EQ(averageOf3Wide<uint16_t>(tolv::average2x2Word, 0xffff, 0xffff, 0xffff, 0xffff, 0), 0xffff);
}

TEST(Average2x2, Pixel32WeightsByAlpha)
{
    const struct {
        uint32_t a, b, c, d, expected;
    } cases[] = {
        // All opaque: plain average, alpha exactly 255.
        {0xff102030, 0xff112233, 0xff000000, 0xffffffff, 0xff485058},
        // One opaque red: transparent neighbours, whatever their colour, do not tint it.
        {0xffff0000, 0x00ffffff, 0x0000ff00, 0x00000000, 0x3fff0000},
        {0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0},
        // S = 447: R = 255 * 128 / 447, G = 255 * 64 / 447, B = 255 * 255 / 447, alpha 447 >> 2.
        {0x80ff0000, 0x4000ff00, 0x00000000, 0xff0000ff, 0x6f492491},
    };
    for (const auto& c : cases)
        EXPECT_EQ(averageOf3Wide<uint32_t>(tolv::average2x2Pixel, c.a, c.b, c.c, c.d, 0xffffffff), c.expected)
            << std::hex << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(Average2x2, Pixel64WeightsByQuarterAlpha)
{
    using tolv::makePixel64;
    const uint64_t junk = ~uint64_t{0};
    const struct {
        uint64_t a, b, c, d, expected;
    } cases[] = {
        {makePixel64(0xffff, 0xffff, 0x1000, 0), makePixel64(0xffff, 0, 0x2000, 0), makePixel64(0xffff, 0, 0x3000, 0),
         makePixel64(0xffff, 1, 0x4000, 0xffff), makePixel64(0xffff, 0x4000, 0x2800, 0x3fff)},
        // Four alphas of 1: every weight is 0 but W = 1, so black with alpha 1.
        {makePixel64(1, 0xffff, 0xffff, 0xffff), makePixel64(1, 0xffff, 0, 0), makePixel64(1, 0, 0xffff, 0),
         makePixel64(1, 0, 0, 0xffff), makePixel64(1, 0, 0, 0)},
        {makePixel64(1, 0xffff, 0xffff, 0xffff), makePixel64(1, 0xffff, 0, 0), makePixel64(1, 0, 0xffff, 0), 0, 0},
        {makePixel64(0, 0xffff, 0xffff, 0xffff), 0, 0, 0, 0},
        // S = 114687, W = 28671, weights 8192, 4096, 0, 16383.
        {makePixel64(0x8000, 0xffff, 0, 0), makePixel64(0x4000, 0, 0xffff, 0), makePixel64(0, 0xffff, 0xffff, 0xffff),
         makePixel64(0xffff, 0, 0, 0xffff), makePixel64(28671, 18724, 9362, 37447)},
        // Nearly opaque takes the weighted path: 4 * 65535 * 16383 = 4294639620, / 65534 = 65532.
        {makePixel64(0xfffe, 0xffff, 0xffff, 0xffff), makePixel64(0xfffe, 0xffff, 0xffff, 0xffff),
         makePixel64(0xfffe, 0xffff, 0xffff, 0xffff), makePixel64(0xfffe, 0xffff, 0xffff, 0xffff),
         makePixel64(0xfffe, 0xfffc, 0xfffc, 0xfffc)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(averageOf3Wide<uint64_t>(tolv::average2x2Pixel64, c.a, c.b, c.c, c.d, junk), c.expected)
            << std::hex << c.a << " " << c.b << " " << c.c << " " << c.d;
}

} // namespace
