/*
 * Decodes big-endian fields from a byte range and maps the file that supplies it. Reading,
 * skipping and seeking check against the size before they move; a failure parks the position at
 * the end and sets failed_, so later fields come out as 0 until the caller tests the flag.
 */
#include "engine/io/psd_source.h"

#include <cstring>

#include "engine/files/file_paths.h"

namespace tolv {

bool CPsdSource::read(void* out, uint64_t n)
{
    if (failed_ || n > remaining()) {
        failed_ = true;
        position_ = size_;
        return false;
    }
    // A zero-length read of an empty source succeeds without handing memcpy a null data pointer.
    if (n)
        std::memcpy(out, data_ + position_, size_t(n));
    position_ += n;
    return true;
}

uint8_t CPsdSource::u8()
{
    uint8_t b = 0;
    read(&b, 1);
    return b;
}

uint16_t CPsdSource::u16()
{
    uint8_t b[2] = {};
    if (!read(b, 2))
        return 0;
    return uint16_t(b[0] << 8 | b[1]);
}

uint32_t CPsdSource::u32()
{
    uint8_t b[4] = {};
    if (!read(b, 4))
        return 0;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

bool CPsdSource::skip(uint64_t n)
{
    if (failed_ || n > remaining()) {
        failed_ = true;
        position_ = size_;
        return false;
    }
    position_ += n;
    return true;
}

bool CPsdSource::seek(uint64_t position)
{
    if (failed_ || position > size_) {
        failed_ = true;
        position_ = size_;
        return false;
    }
    position_ = position;
    return true;
}

bool CPsdFileMap::open(const std::u16string& path)
{
    file_.setFileName(QString::fromStdU16String(path));
    if (!openRegularFileRead(file_))
        return false;
    size_ = file_.size();
    // An empty file opens without a mapping; source() then has size 0 and its first field fails.
    if (size_ <= 0)
        return true;
    data_ = file_.map(0, size_);
    return data_ != nullptr;
}

} // namespace tolv
