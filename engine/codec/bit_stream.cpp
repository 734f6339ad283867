#include "engine/codec/bit_stream.h"

#include "engine/base/bit_run.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tolv {

namespace {

constexpr int64_t kBitStreamMaxBytes = std::numeric_limits<int32_t>::max();

// Bit k counted from bit 0 of base, for any k that fits 64 bits.
bool bitStreamTest(const uint8_t* base, int64_t k)
{
    return testBit(base + (k >> 3), static_cast<int32_t>(k & 7));
}

void bitStreamSet(uint8_t* base, int64_t k, bool value)
{
    setBit(base + (k >> 3), static_cast<int32_t>(k & 7), value ? 1 : 0);
}

void bitStreamLittleEndian(uint32_t value, uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

CBitStream::CBitStream(uint32_t blockSize) : blockSize_(static_cast<int32_t>(blockSize))
{
}

CBitStream::~CBitStream()
{
    std::free(data_);
}

void CBitStream::clear()
{
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
    position_ = 0;
    bit_ = 0;
    growths_ = 0;
}

bool CBitStream::rewind()
{
    position_ = 0;
    bit_ = 0;
    return true;
}

bool CBitStream::reserve(int32_t n)
{
    if (n < 0)
        return false;
    const int64_t carry = bit_ != 0 ? 1 : 0;
    const int64_t needed = static_cast<int64_t>(position_) + carry + n;
    if (capacity_ >= needed)
        return true;
    // At least doubling, so that a stream written piece by piece is moved a bounded number of times
    // whatever its length: grown by a fixed step, a layer's worth of tiles was copied once per step.
    int64_t grown = std::max<int64_t>(needed, int64_t(capacity_) * 2);
    if (blockSize_ > 0)
        grown = (grown + blockSize_ - 1) / blockSize_ * blockSize_;
    grown = std::min(grown, kBitStreamMaxBytes);
    return grown >= needed && resize(grown);
}

bool CBitStream::trim()
{
    int64_t kept = int64_t(position_) + (bit_ != 0 ? 1 : 0);
    if (blockSize_ > 0)
        kept = std::min((kept + blockSize_ - 1) / blockSize_ * blockSize_, kBitStreamMaxBytes);
    if (kept >= capacity_)
        return true;
    if (kept == 0) {
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
        return true;
    }
    // Shrinking in place gives the tail back; a realloc that fails leaves the larger block.
    if (auto* smaller = static_cast<uint8_t*>(std::realloc(data_, static_cast<size_t>(kept)))) {
        data_ = smaller;
        capacity_ = static_cast<int32_t>(kept);
    }
    return true;
}

bool CBitStream::resize(int64_t grown)
{
    // Fresh storage comes zeroed from calloc, which for a large block maps pages that are zero until
    // first written instead of clearing them: every byte of a stream is cleared once at most.
    auto* bigger = static_cast<uint8_t*>(data_ ? std::realloc(data_, static_cast<size_t>(grown))
                                               : std::calloc(static_cast<size_t>(grown), 1));
    if (!bigger)
        return false;
    // No huge-page advice: where the system compacts memory for advised regions on first touch
    // (defrag "madvise"), a record of a whole layer stalled on it under memory pressure for more than
    // twice what copying the layer costs; plain pages cost one steady copy.
    // Unwritten storage must never carry stale heap bytes into undo data or files.
    if (data_)
        std::memset(bigger + capacity_, 0, static_cast<size_t>(grown - capacity_));
    data_ = bigger;
    capacity_ = static_cast<int32_t>(grown);
    ++growths_;
    return true;
}

void CBitStream::advance(int64_t bits)
{
    position_ += static_cast<int32_t>(bits / 8);
    bit_ += static_cast<int32_t>(bits % 8);
    if (bit_ > 7) {
        position_ += 1;
        bit_ -= 8;
    }
}

void CBitStream::moveBack(int64_t bits)
{
    int64_t position = position_;
    int64_t bit = bit_ - bits % 8;
    if (bit < 0) {
        bit += 8;
        position -= 1;
    }
    position -= bits / 8;
    if (position < 0) {
        position = 0;
        bit = 0;
    }
    position_ = static_cast<int32_t>(position);
    bit_ = static_cast<int32_t>(bit);
}

bool CBitStream::writeBits(const void* source, int32_t count)
{
    if (count <= 0 || !source || !reserve(count / 8 + 2))
        return false;
    const auto* from = static_cast<const uint8_t*>(source);
    uint8_t* base = data_ + position_;
    for (int64_t j = 0; j < count; ++j)
        bitStreamSet(base, bit_ + j, bitStreamTest(from, j));
    advance(count);
    return true;
}

bool CBitStream::writeBitsValue(uint32_t value, int32_t count)
{
    if (count > 32)
        return false;
    uint8_t bytes[4];
    bitStreamLittleEndian(value, bytes);
    return writeBits(bytes, count);
}

bool CBitStream::writeBytes(const void* source, int32_t count)
{
    if (count <= 0)
        return true;
    if (!source)
        return false;
    if (bit_ != 0) {
        if (static_cast<int64_t>(count) * 8 > std::numeric_limits<int32_t>::max())
            return false;
        return writeBits(source, count * 8);
    }
    if (!reserve(count))
        return false;
    std::memcpy(data_ + position_, source, static_cast<size_t>(count));
    position_ += count;
    return true;
}

bool CBitStream::writeInt32(int32_t value)
{
    uint8_t bytes[4];
    bitStreamLittleEndian(static_cast<uint32_t>(value), bytes);
    return writeBytes(bytes, 4);
}

bool CBitStream::padToByte(bool fill)
{
    if (bit_ == 0)
        return true;
    if (!reserve(1))
        return false;
    const uint8_t bits = fill ? 0xFF : 0x00;
    return writeBits(&bits, 8 - bit_);
}

bool CBitStream::padTo4(bool fill)
{
    if (bit_ == 0 && position_ % 4 == 0)
        return true;
    if (!padToByte(fill))
        return false;
    const int32_t r = position_ % 4;
    if (r == 0)
        return true;
    const uint8_t bytes[4] = {0, 0, 0, 0};
    const uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    return writeBytes(fill ? ones : bytes, 4 - r);
}

bool CBitStream::readBitsTo(void* destination, int32_t count)
{
    if (count <= 0 || !data_ || !destination)
        return false;
    if (static_cast<int64_t>(position_) + (static_cast<int64_t>(bit_) + count + 7) / 8 > capacity_)
        return false;
    auto* to = static_cast<uint8_t*>(destination);
    const uint8_t* base = data_ + position_;
    for (int64_t j = 0; j < count; ++j)
        bitStreamSet(to, j, bitStreamTest(base, bit_ + j));
    advance(count);
    return true;
}

bool CBitStream::readBytes(void* destination, int32_t count)
{
    if (count < 0 || !data_ || !destination)
        return false;
    if (static_cast<int64_t>(position_) + count > capacity_)
        return false;
    if (count == 0)
        return true;
    if (bit_ != 0) {
        if (static_cast<int64_t>(count) * 8 > std::numeric_limits<int32_t>::max())
            return false;
        return readBitsTo(destination, count * 8);
    }
    std::memcpy(destination, data_ + position_, static_cast<size_t>(count));
    position_ += count;
    return true;
}

int32_t CBitStream::readInt32()
{
    uint8_t bytes[4];
    if (!readBytes(bytes, 4))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
                                | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

bool CBitStream::alignRead(int32_t m)
{
    if (m <= 0)
        return true;
    if (bit_ != 0 && !skipBits(8 - bit_))
        return false;
    if (m != 1 && position_ % m != 0)
        return skipBytes(m - position_ % m);
    return true;
}

bool CBitStream::skipBits(int32_t count)
{
    if (count < 0) {
        moveBack(-static_cast<int64_t>(count));
        return true;
    }
    if (!reserve(count / 8 + 2))
        return false;
    advance(count);
    return true;
}

bool CBitStream::skipBytes(int32_t count)
{
    if (count < 0) {
        moveBack(-static_cast<int64_t>(count) * 8);
        return true;
    }
    if (!reserve(count))
        return false;
    position_ += count;
    return true;
}

} // namespace tolv
