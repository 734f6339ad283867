#include <gtest/gtest.h>

#include <vector>

#include "engine/image/image32_halve.h"

namespace {

TEST(HalveTopLeft32, TakesTheTopLeftPixelOfEachBlockAndSkipsTransparentOnes)
{
    // 5 x 3 source, stride 6: values 0xff000000 | (10 y + x), one transparent pixel at (2, 2).
    const int32_t stride = 6;
    std::vector<uint32_t> source(size_t(stride * 3), 0xdeadbeefu);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            source[size_t(y * stride + x)] = 0xff000000u | uint32_t(10 * y + x);
    source[size_t(2 * stride + 2)] = 0x00ffffffu;
    // 4 x 2 target (the level sizes are even), pre-filled to see what is left alone.
    std::vector<uint32_t> target(8, 0x11111111u);
    tolv::halveTopLeft32(source.data(), 5, 3, stride, target.data(), 4, 2, 4);
    const std::vector<uint32_t> expected = {
        0xff000000u, 0xff000002u, 0xff000004u, 0x11111111u, // column 3 starts at source x 6: outside
        0xff000014u, 0x11111111u, 0xff000018u, 0x11111111u, // (1, 1) comes from the transparent (2, 2)
    };
    EXPECT_EQ(target, expected);
}

TEST(HalveTopLeft32, NullBuffersAndEmptySizesChangeNothing)
{
    std::vector<uint32_t> target(4, 7u);
    tolv::halveTopLeft32(nullptr, 4, 4, 4, target.data(), 2, 2, 2);
    const uint32_t one = 0xff123456u;
    tolv::halveTopLeft32(&one, 0, 0, 0, target.data(), 2, 2, 2);
    EXPECT_EQ(target, std::vector<uint32_t>(4, 7u));
    tolv::halveTopLeft32(&one, 1, 1, 1, target.data(), 2, 2, 2);
    EXPECT_EQ(target, (std::vector<uint32_t>{one, 7u, 7u, 7u}));
}

} // namespace
