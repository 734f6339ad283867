#pragma once

#include <cstdint>

namespace tolv {

// Growable memory stream with one read/write position that can stand on any bit. Bits are numbered from
// the least significant within each byte; whole bytes and 32-bit integers (little-endian) are copied
// directly while the position stands on a byte boundary and go bit by bit otherwise. There is no header
// or end marker: the owner records how much it wrote. Reads are bounded by the capacity; storage not yet
// written reads as zero. Every failure leaves the stream as it was.
class CBitStream {
public:
    explicit CBitStream(uint32_t blockSize);
    ~CBitStream();
    CBitStream(const CBitStream&) = delete;
    CBitStream& operator=(const CBitStream&) = delete;

    // Frees the storage and starts again.
    void clear();
    bool rewind();
    // True when n more bytes fit after the position, growing the storage if needed to at least twice
    // its capacity, in whole blocks of the constructor's size (0: no rounding).
    bool reserve(int32_t n);
    // Gives back the storage past the position, kept to whole blocks: a stream that is written once
    // and then kept (an undo record) holds what it wrote, not the room it grew into.
    bool trim();

    bool writeBits(const void* source, int32_t count);
    // The low count bits (at most 32) of value.
    bool writeBitsValue(uint32_t value, int32_t count);
    bool writeBytes(const void* source, int32_t count);
    bool writeInt32(int32_t value);
    // Completes the current byte with 1 bits (fill set) or 0 bits.
    bool padToByte(bool fill);
    // Completes the byte, then adds 0xFF or 0x00 bytes up to a multiple of 4.
    bool padTo4(bool fill);

    bool readBitsTo(void* destination, int32_t count);
    bool readBytes(void* destination, int32_t count);
    // 0 on failure.
    int32_t readInt32();
    // Skips to the next byte boundary, then to a multiple of m bytes.
    bool alignRead(int32_t m);
    // Forward skips grow the storage as writes do; backward ones stop at the start.
    bool skipBits(int32_t count);
    bool skipBytes(int32_t count);

    const uint8_t* data() const { return data_; }
    int32_t capacity() const { return capacity_; }
    int32_t position() const { return position_; }
    int32_t bit() const { return bit_; }
    // Times the storage was allocated or moved to grow since the last clear.
    int32_t growths() const { return growths_; }

private:
    void advance(int64_t bits);
    void moveBack(int64_t bits);
    bool resize(int64_t grown);

    int32_t blockSize_;
    int32_t growths_ = 0;
    int32_t capacity_ = 0;
    int32_t position_ = 0;
    int32_t bit_ = 0;
    uint8_t* data_ = nullptr;
};

} // namespace tolv
