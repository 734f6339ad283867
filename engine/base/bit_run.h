#pragma once

#include <cstdint>

namespace tolv {

// Bit i of a 1-bit row lives in byte i >> 3 under the mask 1 << (i & 7), least significant
// bit first.

// Combine kinds of the bit-run primitives; any other kind leaves the destination unchanged.
enum : int32_t {
    BIT_COPY = 0,
    BIT_AND = 1,
    BIT_OR = 2,
    BIT_AND_NOT = 3, // clear where the source bit is set
    BIT_XOR = 4,
};

bool testBit(const uint8_t* bytes, int32_t bit);

// Clears the bit, then sets it when the low byte of value is not 0.
void setBit(uint8_t* bytes, int32_t bit, int32_t value);

// Mirrors the byte: bit k moves to bit 7 - k.
void reverseBits(uint8_t& byte);

// Combines count bits of src taken from srcOffset (count at most 8 - srcOffset) with the
// destination bits from dstOffset of dst; bits past the first destination byte go to the
// next one. No other bit is touched.
void combineBitsInByte(uint8_t src, int32_t srcOffset, int32_t count, uint8_t* dst, int32_t dstOffset, int32_t kind);

// Destination bit dstBit + k is combined with source bit srcBit + k, for k = 0..count - 1.
// Only the bytes holding those bits are read or written; negative positions or counts do nothing.
void combineBits(const uint8_t* src, int32_t srcBit, int32_t count, uint8_t* dst, int32_t dstBit, int32_t kind);

// Combines count bits from offset of one byte (clipped to that byte) with the lowest bit of value.
void fillBitsInByte(uint8_t& dst, int32_t offset, int32_t count, int32_t value, int32_t kind);

// Combines each bit of the run from startBit with the lowest bit of value.
void fillBits(uint8_t* dst, int32_t startBit, int32_t count, int32_t value, int32_t kind);

} // namespace tolv
