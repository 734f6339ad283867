/*
 * Collects bytes in a heap block that doubles when full. The typed appends lay out their bytes,
 * integers low byte first on any machine, and all go through append, which does the growing.
 */
#include "engine/base/byte_buffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace tolv {

namespace {
constexpr int64_t kByteBufferInitialCapacity = 16;
}

CByteBuffer::CByteBuffer()
{
    reset();
}

CByteBuffer::~CByteBuffer()
{
    std::free(data_);
}

void CByteBuffer::reset()
{
    std::free(data_);
    // If this fails the capacity is 0, and the next append tries again from the initial capacity.
    data_ = static_cast<uint8_t*>(std::calloc(kByteBufferInitialCapacity, 1));
    capacity_ = data_ ? kByteBufferInitialCapacity : 0;
    size_ = 0;
}

bool CByteBuffer::append(const void* source, int64_t length)
{
    if (length < 0 || (length > 0 && !source))
        return false;
    // Subtracting from the maximum keeps the sum below from overflowing.
    if (length > std::numeric_limits<int64_t>::max() - size_ - 1)
        return false;
    // The extra byte is the terminating zero: 15 bytes fit a capacity of 16, while a 16th grows it
    // to 32.
    const int64_t needed = size_ + length + 1;
    if (capacity_ < needed) {
        int64_t grown = capacity_ > 0 ? capacity_ : kByteBufferInitialCapacity;
        while (grown < needed) {
            if (grown > std::numeric_limits<int64_t>::max() / 2)
                return false;
            grown *= 2;
        }
        // Held apart from data_, because a failed realloc leaves the old block valid and still
        // owned. On success the block may have moved, so pointers taken earlier from data() are
        // stale.
        auto* bigger = static_cast<uint8_t*>(std::realloc(data_, static_cast<size_t>(grown)));
        if (!bigger)
            return false;
        // realloc does not clear the bytes it adds.
        std::memset(bigger + size_, 0, static_cast<size_t>(grown - size_));
        data_ = bigger;
        capacity_ = grown;
    }
    if (length > 0)
        std::memcpy(data_ + size_, source, static_cast<size_t>(length));
    size_ += length;
    return true;
}

bool CByteBuffer::appendString(const char* text)
{
    return text ? append(text, static_cast<int64_t>(std::strlen(text))) : false;
}

bool CByteBuffer::appendByte(int value)
{
    const uint8_t byte = static_cast<uint8_t>(value);
    return append(&byte, 1);
}

bool CByteBuffer::appendInt16(int value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return append(bytes, 2);
}

bool CByteBuffer::appendInt32(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    return append(bytes, 4);
}

bool CByteBuffer::appendCRLF()
{
    const uint8_t bytes[2] = {0x0D, 0x0A};
    return append(bytes, 2);
}

bool CByteBuffer::padTo(int n)
{
    if (n != 2 && n != 4)
        return true;
    const uint8_t zeros[4] = {};
    const int64_t r = size_ % n;
    // Size 5 with n = 4 leaves r = 1, so 3 zeros are added.
    return r == 0 || append(zeros, n - r);
}

} // namespace tolv
