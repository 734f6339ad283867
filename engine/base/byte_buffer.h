#pragma once

#include <cstdint>

namespace tolv {

// Growable byte buffer in which writers assemble binary blocks. The bytes after the contents are always
// zero and at least one follows them, so the contents can also be read as a NUL-terminated string.
class CByteBuffer {
public:
    CByteBuffer();
    ~CByteBuffer();
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    // Frees the contents and starts again with 16 zeroed bytes.
    void reset();

    // Each append returns false, leaving the buffer as it was, when the buffer cannot grow.
    bool append(const void* source, int64_t length);
    bool appendString(const char* text);
    bool appendByte(int value);
    bool appendInt16(int value);
    bool appendInt32(int32_t value);
    bool appendCRLF();
    // Appends zero bytes up to a multiple of n, for n = 2 or 4 only.
    bool padTo(int n);

    uint8_t* data() const { return data_; }
    int64_t size() const { return size_; }
    int64_t capacity() const { return capacity_; }

private:
    uint8_t* data_ = nullptr;
    int64_t capacity_ = 0;
    int64_t size_ = 0;
};

} // namespace tolv
