#pragma once

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tolv {

// A bounded big-endian reader over the bytes of a PSD file. Every read past the end fails, leaves
// nothing half-read in its destination and sets a sticky flag, so a parser can read a run of
// fields and test once; no read ever leaves the buffer.
class CPsdSource {
public:
    CPsdSource(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool read(void* out, uint64_t n);
    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int16_t i16() { return int16_t(u16()); }
    int32_t i32() { return int32_t(u32()); }
    // Moves by n bytes; past the end fails and leaves the position at the end.
    bool skip(uint64_t n);
    bool seek(uint64_t position);
    uint64_t position() const { return position_; }
    uint64_t size() const { return size_; }
    uint64_t remaining() const { return size_ - position_; }
    // The bytes at the position, or null when fewer than n remain.
    const uint8_t* peek(uint64_t n) const { return n <= remaining() ? data_ + position_ : nullptr; }
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

private:
    const uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
    bool failed_ = false;
};

// The bytes of a file, mapped read-only for the reader's lifetime.
class CPsdFileMap {
public:
    bool open(const std::u16string& path);
    CPsdSource source() const { return CPsdSource(data_, size_t(size_)); }

private:
    QFile file_;
    const uint8_t* data_ = nullptr;
    qint64 size_ = 0;
};

} // namespace tolv
