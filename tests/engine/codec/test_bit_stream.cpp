/*
 * Checks tolv::CBitStream, a growing byte buffer that is written and read at one shared position
 * made of a byte index and a bit index from 0 to 7. Because reads and writes move the same
 * position, a test rewinds or skips before it reads back what it wrote. Bits fill each byte from
 * the lowest upwards, so expected values off a byte boundary are shifted little-endian numbers.
 * The tests also pin how storage grows and is trimmed, and that a refused call leaves position and
 * capacity as they were.
 */
#include "engine/codec/bit_stream.h"

#include <gtest/gtest.h>

#include <cmath>

#include <climits>
#include <vector>

namespace {

// Copies from the start of the storage whatever the position is. Nothing checks count, so it must
// not exceed the stream's capacity.
std::vector<uint8_t> bitStreamBytes(const tolv::CBitStream& stream, int32_t count)
{
    return {stream.data(), stream.data() + count};
}

} // namespace

TEST(BitStream, BitsAndBytesShareOnePosition)
{
    tolv::CBitStream stream(1024);
    EXPECT_EQ(stream.capacity(), 0);
    const uint8_t bits = 0b101;
    ASSERT_TRUE(stream.writeBits(&bits, 3));
    const uint8_t byte = 0xFF;
    // The byte lands on bits 3 to 10: five ones above 101 give 0xFD, and the three left over give
    // 0x07 in the next byte.
    ASSERT_TRUE(stream.writeBytes(&byte, 1));
    EXPECT_EQ(stream.position(), 1);
    EXPECT_EQ(stream.bit(), 3);
    EXPECT_EQ(bitStreamBytes(stream, 2), (std::vector<uint8_t>{0xFD, 0x07}));

    // Padding with ones fills the five free bits of byte 1, turning 0x07 into 0xFF.
    ASSERT_TRUE(stream.padToByte(true));
    EXPECT_EQ(stream.position(), 2);
    EXPECT_EQ(stream.bit(), 0);
    EXPECT_EQ(bitStreamBytes(stream, 2), (std::vector<uint8_t>{0xFD, 0xFF}));
    EXPECT_TRUE(stream.padToByte(true)); // already on a boundary: nothing written
    EXPECT_EQ(stream.position(), 2);

    ASSERT_TRUE(stream.writeBitsValue(0x2D, 6)); // 101101
    // Six bits of byte 2 are used, so ten zero bits follow to reach byte 4, the next multiple of
    // four.
    ASSERT_TRUE(stream.padTo4(false));
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(bitStreamBytes(stream, 4), (std::vector<uint8_t>{0xFD, 0xFF, 0x2D, 0x00}));
}

TEST(BitStream, IntegerOffTheByteBoundaryIsItsBitsShiftedAndReadsBack)
{
    tolv::CBitStream stream(16);
    ASSERT_TRUE(stream.writeBitsValue(0b101, 3));
    // The top bit is set on purpose: the fifth byte must hold just the upper three bits, 100 =
    // 0x04, with no sign bits spread above them.
    ASSERT_TRUE(stream.writeInt32(static_cast<int32_t>(0x89ABCDEF)));
    // (0x89ABCDEF << 3) | 0b101 = 0x44D5E6F7D, stored little-endian.
    EXPECT_EQ(bitStreamBytes(stream, 5), (std::vector<uint8_t>{0x7D, 0x6F, 0x5E, 0x4D, 0x04}));
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.bit(), 3);

    ASSERT_TRUE(stream.rewind());
    uint8_t low = 0;
    ASSERT_TRUE(stream.readBitsTo(&low, 3));
    EXPECT_EQ(low, 0b101);
    EXPECT_EQ(stream.readInt32(), static_cast<int32_t>(0x89ABCDEF));
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.bit(), 3);

    // Byte-aligned integers are plain little-endian bytes.
    tolv::CBitStream aligned(16);
    ASSERT_TRUE(aligned.writeInt32(0x01020304));
    EXPECT_EQ(bitStreamBytes(aligned, 4), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
    aligned.rewind();
    uint8_t bytes[3] = {};
    ASSERT_TRUE(aligned.skipBits(4));
    // Each result joins the high nibble of one byte with the low nibble of the next: 0x04 and 0x03
    // give 0x30.
    ASSERT_TRUE(aligned.readBytes(bytes, 3)); // off the boundary: nibbles shifted
    EXPECT_EQ(bytes[0], 0x30);
    EXPECT_EQ(bytes[1], 0x20);
    EXPECT_EQ(bytes[2], 0x10);
}

TEST(BitStream, GrowsInWholeBlocksAtLeastDoublingAndTrimsToWhatWasWritten)
{
    tolv::CBitStream stream(1024);
    std::vector<uint8_t> bytes(3000, 0xAA);
    ASSERT_TRUE(stream.writeBytes(bytes.data(), 3000));
    // 3000 bytes round up to three blocks of 1024, and the next 72 fill them exactly without a
    // growth.
    EXPECT_EQ(stream.capacity(), 3072);
    ASSERT_TRUE(stream.writeBytes(bytes.data(), 72));
    EXPECT_EQ(stream.capacity(), 3072);
    ASSERT_TRUE(stream.writeBytes(bytes.data(), 1));
    EXPECT_EQ(stream.capacity(), 6144); // twice 3072, not one block more
    EXPECT_EQ(stream.growths(), 2);
    // Storage past what was written reads as zero, also after it moved.
    uint8_t tail[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(stream.readBytes(tail, 8));
    EXPECT_EQ(tail[7], 0);
    ASSERT_TRUE(stream.skipBytes(6144 - 3081));
    ASSERT_EQ(stream.position(), 6144);
    EXPECT_EQ(stream.data()[6143], 0);

    // Trim keeps the whole blocks up to the position, and the bytes in them.
    ASSERT_TRUE(stream.skipBytes(-(6144 - 3073)));
    ASSERT_TRUE(stream.trim());
    EXPECT_EQ(stream.capacity(), 4096);
    EXPECT_EQ(stream.data()[3072], 0xAA);
    EXPECT_EQ(stream.data()[4095], 0);

    stream.clear();
    EXPECT_EQ(stream.capacity(), 0);
    EXPECT_EQ(stream.data(), nullptr);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.growths(), 0);

    tolv::CBitStream unblocked(0); // no block size: grows by exactly what is needed, or doubles
    ASSERT_TRUE(unblocked.writeBytes(bytes.data(), 3));
    EXPECT_EQ(unblocked.capacity(), 3);
    ASSERT_TRUE(unblocked.writeBytes(bytes.data(), 1));
    EXPECT_EQ(unblocked.capacity(), 6);
    ASSERT_TRUE(unblocked.trim());
    EXPECT_EQ(unblocked.capacity(), 4);
}

// Written piece by piece, a long stream moves a number of times that grows with the logarithm of its
// length: a fixed step would move it once per step, a cost that grows with the square of the length.
TEST(BitStream, ALongStreamWrittenInSmallPiecesMovesLogarithmicallyOften)
{
    const std::vector<uint8_t> piece(1000, 0x5A);
    for (const int32_t pieces : {64, 4096}) {
        tolv::CBitStream stream(1024);
        for (int32_t i = 0; i < pieces; ++i)
            ASSERT_TRUE(stream.writeBytes(piece.data(), int32_t(piece.size())));
        // 64 pieces give log2(62.5) + 2, about 7.97, so at most 7 growths; 4096 pieces allow 13,
        // where steps of one block would take 4000.
        const double growthsBound = std::log2(double(pieces) * 1000 / 1024) + 2;
        EXPECT_LE(stream.growths(), growthsBound) << pieces;
        // Doubling happens when the old capacity is too small, so the new one stays below twice
        // the need, plus less than one block of rounding.
        EXPECT_LT(stream.capacity(), 2 * stream.position() + 1024) << pieces;
        EXPECT_EQ(stream.data()[stream.position() - 1], 0x5A);
    }
}

TEST(BitStream, ReadsPastTheCapacityFailAndLeaveThePosition)
{
    tolv::CBitStream five(5);
    const uint8_t byte = 7;
    ASSERT_TRUE(five.writeBytes(&byte, 1));
    ASSERT_EQ(five.capacity(), 5);
    five.rewind();
    ASSERT_TRUE(five.skipBytes(2));
    // Bytes 2 to 5 are needed but the last is byte 4. A failed read returns 0, which a stored zero
    // does too, so the unmoved position is what shows the failure.
    EXPECT_EQ(five.readInt32(), 0);
    EXPECT_EQ(five.position(), 2);

    tolv::CBitStream six(6);
    ASSERT_TRUE(six.writeBytes(&byte, 1));
    ASSERT_EQ(six.capacity(), 6);
    six.rewind();
    ASSERT_TRUE(six.skipBits(20));
    ASSERT_EQ(six.position(), 2);
    ASSERT_EQ(six.bit(), 4);
    EXPECT_EQ(six.readInt32(), 0); // the 32 bits would touch byte 6
    EXPECT_EQ(six.position(), 2);
    EXPECT_EQ(six.bit(), 4);
    uint8_t buffer[8] = {};
    // 48 bits less the 20 skipped leave 28, so 29 is refused and 28 ends exactly at byte 6.
    EXPECT_FALSE(six.readBitsTo(buffer, 29));
    EXPECT_TRUE(six.readBitsTo(buffer, 28)); // exactly to the end
    EXPECT_EQ(six.position(), 6);
    EXPECT_EQ(six.bit(), 0);
    EXPECT_FALSE(six.readBytes(buffer, 1));
    EXPECT_TRUE(six.readBytes(buffer, 0));
}

TEST(BitStream, MalformedCountsAndHugeSizesFailCleanly)
{
    tolv::CBitStream empty(1024);
    uint8_t buffer[8] = {};
    EXPECT_FALSE(empty.readBitsTo(buffer, 1));
    EXPECT_FALSE(empty.readBytes(buffer, 1));
    EXPECT_EQ(empty.readInt32(), 0);

    tolv::CBitStream stream(1024);
    ASSERT_TRUE(stream.writeBytes("abcd", 4));
    EXPECT_FALSE(stream.writeBits(buffer, 0));
    EXPECT_FALSE(stream.writeBits(buffer, -8));
    EXPECT_FALSE(stream.writeBits(nullptr, 8));
    EXPECT_FALSE(stream.writeBitsValue(1, 33));
    EXPECT_TRUE(stream.writeBytes(buffer, 0));
    EXPECT_FALSE(stream.writeBytes(nullptr, 4));
    EXPECT_FALSE(stream.readBitsTo(buffer, -1));
    EXPECT_FALSE(stream.readBytes(buffer, -1));
    EXPECT_FALSE(stream.reserve(-1));
    // Rounded up to whole blocks, INT_MAX would become 2^31, which a signed 32-bit integer cannot
    // hold.
    EXPECT_FALSE(stream.reserve(INT_MAX));
    EXPECT_FALSE(stream.skipBytes(INT_MAX));
    const uint8_t one = 1;
    ASSERT_TRUE(stream.writeBits(&one, 1));
    // The buffer has just 8 bytes, so the refusal has to come before the source is read.
    EXPECT_FALSE(stream.writeBytes(buffer, INT_MAX / 4)); // too many bits for one call
    EXPECT_EQ(stream.capacity(), 1024);
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.bit(), 1);
    stream.rewind();
    char text[5] = {};
    ASSERT_TRUE(stream.readBytes(text, 4));
    EXPECT_STREQ(text, "abcd");
}

TEST(BitStream, SkipsAndAlignment)
{
    tolv::CBitStream stream(64);
    // Nothing was written before: a skip succeeds where a read from an empty stream fails.
    ASSERT_TRUE(stream.skipBits(10));
    EXPECT_EQ(stream.position(), 1);
    EXPECT_EQ(stream.bit(), 2);
    // Going back 20 bits from bit 10 stops at the start instead of failing.
    ASSERT_TRUE(stream.skipBits(-20));
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.bit(), 0);

    ASSERT_TRUE(stream.skipBits(13)); // byte 1, bit 5
    ASSERT_TRUE(stream.skipBits(-6)); // borrows a byte: byte 0, bit 7
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.bit(), 7);
    ASSERT_TRUE(stream.skipBytes(3));
    ASSERT_TRUE(stream.skipBytes(-1));
    EXPECT_EQ(stream.position(), 2);
    EXPECT_EQ(stream.bit(), 7);
    // Stopping at the start clears the bit index too, while the byte skips above kept it at 7.
    ASSERT_TRUE(stream.skipBytes(-100));
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.bit(), 0);

    ASSERT_TRUE(stream.skipBits(11)); // byte 1, bit 3
    ASSERT_TRUE(stream.alignRead(4));
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.bit(), 0);
    ASSERT_TRUE(stream.alignRead(4));
    EXPECT_EQ(stream.position(), 4);
    ASSERT_TRUE(stream.skipBits(1));
    ASSERT_TRUE(stream.alignRead(1));
    EXPECT_EQ(stream.position(), 5);
    // An alignment of zero or less succeeds without moving.
    EXPECT_TRUE(stream.alignRead(0));
    EXPECT_TRUE(stream.alignRead(-3));
    EXPECT_EQ(stream.position(), 5);
}
