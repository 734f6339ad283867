/*
 * Pins down how the byte buffer grows, encodes and refuses input, and how the byte-order helpers
 * swap and pack. The buffer tests keep one invariant in view: a zero byte follows the contents, so
 * capacity stays above size. The helpers here read the buffer only through its data pointer, size
 * and capacity.
 */
#include "engine/base/byte_buffer.h"
#include "engine/base/byte_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> byteBufferBytes(const tolv::CByteBuffer& buffer)
{
    return {buffer.data(), buffer.data() + buffer.size()};
}

// A full buffer gives false as well: with no spare byte there is no room for the closing zero.
bool byteBufferTailIsZero(const tolv::CByteBuffer& buffer)
{
    for (int64_t i = buffer.size(); i < buffer.capacity(); ++i) {
        if (buffer.data()[i] != 0)
            return false;
    }
    return buffer.size() < buffer.capacity();
}

} // namespace

TEST(ByteBuffer, GrowsByDoublingAndKeepsAZeroAfterTheContents)
{
    tolv::CByteBuffer buffer;
    EXPECT_EQ(buffer.capacity(), 16);
    EXPECT_EQ(buffer.size(), 0);
    const uint8_t bytes[40] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    ASSERT_TRUE(buffer.append(bytes, 15));
    EXPECT_EQ(buffer.capacity(), 16);
    EXPECT_TRUE(byteBufferTailIsZero(buffer));
    // The 16th byte would fit, but not the zero after it: 15 + 1 + 1 = 17, so 16 doubles to 32.
    ASSERT_TRUE(buffer.append(bytes + 15, 1));
    EXPECT_EQ(buffer.capacity(), 32);
    EXPECT_TRUE(byteBufferTailIsZero(buffer));
    // One large append doubles as often as needed: 16 + 40 + 1 bytes need 64.
    ASSERT_TRUE(buffer.append(bytes, 40));
    EXPECT_EQ(buffer.size(), 56);
    EXPECT_EQ(buffer.capacity(), 64);
    EXPECT_TRUE(byteBufferTailIsZero(buffer));
    EXPECT_EQ(buffer.data()[15], 16);
    EXPECT_EQ(buffer.data()[16], 1);
}

TEST(ByteBuffer, TypedAppendsAreLittleEndianAndPaddingOnlyFor2And4)
{
    tolv::CByteBuffer buffer;
    buffer.appendString("AB");
    buffer.appendByte(0x1FF);
    buffer.appendInt16(0x12345);
    buffer.appendInt32(-2);
    buffer.appendCRLF();
    EXPECT_EQ(byteBufferBytes(buffer),
              (std::vector<uint8_t>{'A', 'B', 0xFF, 0x45, 0x23, 0xFE, 0xFF, 0xFF, 0xFF, 0x0D, 0x0A}));
    // None of the appended bytes is zero, so the string compare runs to the buffer's own closing
    // zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "AB\xFF\x45\x23\xFE\xFF\xFF\xFF\r\n");

    buffer.reset();
    buffer.append("12345", 5);
    buffer.padTo(3);
    EXPECT_EQ(buffer.size(), 5);
    buffer.padTo(4);
    EXPECT_EQ(byteBufferBytes(buffer), (std::vector<uint8_t>{'1', '2', '3', '4', '5', 0, 0, 0}));
    buffer.padTo(2);
    EXPECT_EQ(buffer.size(), 8);
}

TEST(ByteBuffer, RefusesImpossibleAppendsAndStaysIntact)
{
    tolv::CByteBuffer buffer;
    buffer.append("xy", 2);
    EXPECT_FALSE(buffer.append("z", -1));
    EXPECT_FALSE(buffer.append(nullptr, 4));
    EXPECT_FALSE(buffer.append("z", INT64_MAX));
    EXPECT_FALSE(buffer.appendString(nullptr));
    EXPECT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer.capacity(), 16);
    // Three bytes are compared for two of contents, which takes in the closing zero.
    EXPECT_EQ(std::memcmp(buffer.data(), "xy", 3), 0);
}

TEST(ByteOrder, SwapsOnlyTwoAndFourByteWidthsAndPacksLowBytes)
{
    uint8_t word[4] = {1, 2, 3, 4};
    tolv::swapBytes(word, 3);
    EXPECT_EQ(word[0], 1);
    tolv::swap32(word);
    EXPECT_EQ(word[0], 4);
    EXPECT_EQ(word[3], 1);
    // The word runs 1234, 4321 after swap32, 3421 after swap16, and 1243 after the last swap.
    tolv::swap16(word);
    EXPECT_EQ(word[0], 3);
    EXPECT_EQ(word[1], 4);
    tolv::swap16If(word, 0x100); // low byte clear: no swap
    EXPECT_EQ(word[0], 3);
    tolv::swap32If(word, 1);
    EXPECT_EQ(word[0], 1);
    EXPECT_EQ(word[3], 3);

    // Each argument gives its low byte, the first one lowest: 01, 02, 03, and FF from -1.
    EXPECT_EQ(tolv::packBytes32(0x101, 0x02, 0x303, -1), 0xFF030201u);
    EXPECT_EQ(tolv::packBytes16(0xAB, 0x1CD), 0xCDABu);
}
