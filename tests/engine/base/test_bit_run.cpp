/*
 * Tests setting, reversing, combining and filling bits in byte arrays, where bit 0 is the lowest
 * bit of byte 0 and bit 8 the lowest of byte 1. Small cases with fixed results show how runs cross
 * from one byte to the next. Two large loops compare combineBits and fillBits with a slow
 * reference that works bit by bit through bitRunGet, bitRunRefCombine and bitRunPut.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/bit_run.h"

namespace {

bool bitRunGet(const std::vector<uint8_t>& v, int bit)
{
    // Bit 14, for example, is in byte 14 >> 3 = 1 at position 14 & 7 = 6.
    return (v[bit >> 3] >> (bit & 7)) & 1;
}

void bitRunPut(std::vector<uint8_t>& v, int bit, bool on)
{
    if (on)
        v[bit >> 3] = static_cast<uint8_t>(v[bit >> 3] | (1 << (bit & 7)));
    else
        v[bit >> 3] = static_cast<uint8_t>(v[bit >> 3] & ~(1 << (bit & 7)));
}

// Gives the result for one pair of bits, d being the old destination bit and s the source bit. The
// kinds from 0 are copy, and, or, and-not and exclusive or. Any other number keeps d, which the
// loops test with kind 5.
bool bitRunRefCombine(bool d, bool s, int kind)
{
    switch (kind) {
    case 0:
        return s;
    case 1:
        return d && s;
    case 2:
        return d || s;
    case 3:
        return d && !s;
    case 4:
        return d != s;
    default:
        return d;
    }
}

TEST(BitRun, TestAndSetSingleBits)
{
    std::vector<uint8_t> v{0x00, 0x81};
    EXPECT_TRUE(tolv::testBit(v.data(), 8));
    EXPECT_TRUE(tolv::testBit(v.data(), 15));
    EXPECT_FALSE(tolv::testBit(v.data(), 9));
    tolv::setBit(v.data(), 3, 1);
    EXPECT_EQ(v[0], 0x08);
    tolv::setBit(v.data(), 3, 0x100); // low byte 0: clears
    EXPECT_EQ(v[0], 0x00);
    tolv::setBit(v.data(), 15, 0);
    EXPECT_EQ(v[1], 0x01);
    // The value 2 sets the bit although its own lowest bit is 0. fillBits differs here and looks
    // at the lowest bit only.
    tolv::setBit(v.data(), 14, 2);
    EXPECT_EQ(v[1], 0x41);
}

TEST(BitRun, ReverseBitsMirrorsEveryByte)
{
    uint8_t b = 0x01;
    tolv::reverseBits(b);
    EXPECT_EQ(b, 0x80);
    b = 0xF0;
    tolv::reverseBits(b);
    EXPECT_EQ(b, 0x0F);
    for (int v = 0; v < 256; ++v) {
        uint8_t r = static_cast<uint8_t>(v);
        tolv::reverseBits(r);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ((r >> (7 - k)) & 1, (v >> k) & 1);
    }
}

TEST(BitRun, CombineAcrossTwoSourceAndTwoDestinationBytes)
{
    // Bits 6, 7, 8 of the source (1, 0, 1) onto bits 7, 8, 9 of the destination.
    const uint8_t src[2] = {0x40, 0x01};
    // The last byte lies past the run and must stay 0x5a.
    uint8_t dst[3] = {0x00, 0xff, 0x5a};
    tolv::combineBits(src, 6, 3, dst, 7, tolv::BIT_COPY);
    EXPECT_EQ(dst[0], 0x80);
    EXPECT_EQ(dst[1], 0xfe); // bit 8 cleared, bit 9 set, the rest kept
    EXPECT_EQ(dst[2], 0x5a);
}

TEST(BitRun, CombineInByteSpillsIntoTheNextDestinationByte)
{
    uint8_t dst[2] = {0x00, 0x00};
    // Six ones go to bits 5 to 10: three fill the top of the first byte, 0xe0, and three the
    // bottom of the second, 0x07.
    tolv::combineBitsInByte(0xff, 2, 6, dst, 5, tolv::BIT_OR);
    EXPECT_EQ(dst[0], 0xe0);
    EXPECT_EQ(dst[1], 0x07);
    // Four ones flip bits 6 to 9, so 0xe0 ^ 0xc0 gives 0x20 and 0x07 ^ 0x03 gives 0x04.
    tolv::combineBitsInByte(0x0f, 0, 4, dst, 6, tolv::BIT_XOR);
    EXPECT_EQ(dst[0], 0x20);
    EXPECT_EQ(dst[1], 0x04);
}

// Every start offset pair, count up to 40 and kind (an unknown one included) against a
// bit-by-bit combination, with the bytes around the run checked for changes.
TEST(BitRun, CombineMatchesBitByBitReference)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(126);
    for (int kind = 0; kind <= 5; ++kind)
        for (int srcBit = 0; srcBit < 16; ++srcBit)
            for (int dstBit = 0; dstBit < 16; ++dstBit)
                for (int count = 0; count <= 40; ++count) {
                    // The longest run ends at bit 15 + 39 = 54, in byte 6, so both arrays have a
                    // byte or more behind it.
                    std::vector<uint8_t> src(8), dst(9);
                    for (auto& b : src)
                        b = static_cast<uint8_t>(rng());
                    for (auto& b : dst)
                        b = static_cast<uint8_t>(rng());
                    std::vector<uint8_t> expected = dst;
                    for (int k = 0; k < count; ++k)
                        bitRunPut(expected, dstBit + k,
                                  bitRunRefCombine(bitRunGet(dst, dstBit + k), bitRunGet(src, srcBit + k), kind));
                    // Exactly the bytes of the run are handed in, so any stray access trips ASan.
                    const int srcLast = count ? (srcBit + count - 1) >> 3 : 0;
                    // A count of 0 still hands in one byte, so the pointers stay valid.
                    const int dstLast = count ? (dstBit + count - 1) >> 3 : 0;
                    std::vector<uint8_t> s(src.begin(), src.begin() + srcLast + 1);
                    std::vector<uint8_t> d(dst.begin(), dst.begin() + dstLast + 1);
                    tolv::combineBits(s.data(), srcBit, count, d.data(), dstBit, kind);
                    // Puts the trimmed bytes back into the full array, so the comparison also
                    // covers the bits beside the run in its first and last byte.
                    std::copy(d.begin(), d.end(), dst.begin());
                    ASSERT_EQ(dst, expected)
                        << "kind " << kind << " src " << srcBit << " dst " << dstBit << " count " << count;
                }
}

TEST(BitRun, FillTouchesExactlyTheRun)
{
    uint8_t b[2] = {0x00, 0x00};
    tolv::fillBits(b, 5, 3, 1, tolv::BIT_COPY);
    EXPECT_EQ(b[0], 0xe0);
    EXPECT_EQ(b[1], 0x00);
    tolv::fillBits(b, 0, 0, 1, tolv::BIT_COPY);
    tolv::fillBits(b, 0, -4, 1, tolv::BIT_COPY);
    EXPECT_EQ(b[0], 0xe0);
    uint8_t one = 0xff;
    // Clears bits 2 to 4, and 0xff without 0x1c is 0xe3.
    tolv::fillBitsInByte(one, 2, 3, 0, tolv::BIT_COPY);
    EXPECT_EQ(one, 0xe3);
    // Only bits 6 and 7 are left in the byte, so 0xe3 & 0x3f gives 0x23.
    tolv::fillBitsInByte(one, 6, 9, 0, tolv::BIT_AND); // clipped to the byte
    EXPECT_EQ(one, 0x23);
}

TEST(BitRun, FillMatchesBitByBitReference)
{
    std::mt19937 rng(308);
    for (int kind = 0; kind <= 5; ++kind)
        for (int value : {0, 1, 2, 3})
            for (int start = 0; start < 16; ++start)
                for (int count = 0; count <= 48; ++count) {
                    std::vector<uint8_t> dst(9);
                    for (auto& x : dst)
                        x = static_cast<uint8_t>(rng());
                    std::vector<uint8_t> expected = dst;
                    // Only the lowest bit of value counts, so 2 fills like 0 and 3 like 1.
                    for (int k = 0; k < count; ++k)
                        bitRunPut(expected, start + k,
                                  bitRunRefCombine(bitRunGet(dst, start + k), (value & 1) != 0, kind));
                    const int last = count ? (start + count - 1) >> 3 : 0;
                    std::vector<uint8_t> d(dst.begin(), dst.begin() + last + 1);
                    tolv::fillBits(d.data(), start, count, value, kind);
                    std::copy(d.begin(), d.end(), dst.begin());
                    ASSERT_EQ(dst, expected)
                        << "kind " << kind << " value " << value << " start " << start << " count " << count;
                }
}

TEST(BitRun, NullAndNegativeArgumentsDoNothing)
{
    // The source is all ones and the destination all zeros, so a copy of even one bit would show.
    uint8_t src[2] = {0xff, 0xff};
    uint8_t dst[2] = {0x00, 0x00};
    tolv::combineBits(nullptr, 0, 8, dst, 0, tolv::BIT_COPY);
    tolv::combineBits(src, 0, 8, nullptr, 0, tolv::BIT_COPY);
    tolv::combineBits(src, -1, 8, dst, 0, tolv::BIT_COPY);
    tolv::combineBits(src, 0, 8, dst, -1, tolv::BIT_COPY);
    tolv::fillBits(nullptr, 0, 8, 1, tolv::BIT_COPY);
    tolv::fillBits(dst, -3, 8, 1, tolv::BIT_COPY);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 0);
}

} // namespace
