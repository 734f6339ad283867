/*
 * Holds a malloc'd buffer and its length, filled from a file or from memory; both ways drop the
 * old contents before allocating.
 */
#include "engine/files/byte_block.h"

#include "engine/files/file_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolv {

CByteBlock::~CByteBlock()
{
    std::free(data);
}

void CByteBlock::free()
{
    // Leaves size as it is, so callers that keep the block must reset it themselves.
    std::free(data);
    data = nullptr;
}

bool CByteBlock::loadFile(std::u16string path, int64_t size)
{
    if (size < 0 || !fileExists(path))
        return false;
    const int64_t onDisk = fileSize(path);
    // A request beyond the file's end can never be read: refuse it before allocating.
    if (onDisk <= 0 || size > onDisk)
        return false;
    FILE* file = openFileW(path, u"rb");
    if (!file)
        return false;
    // Failures up to here keep the old contents; any later one leaves the block empty.
    free();
    this->size = 0;
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    // A size of 0 asks for the whole file.
    const int64_t wanted = size == 0 ? onDisk : size;
    data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(wanted)));
    const bool read = data && std::fread(data, static_cast<size_t>(wanted), 1, file) == 1;
    std::fclose(file);
    if (!read) {
        // Nothing half-loaded stays behind for a caller that ignores the result.
        free();
        return false;
    }
    this->size = wanted;
    return true;
}

bool CByteBlock::assign(const void* source, int64_t length)
{
    // A null source is accepted only with length 0, which empties the block and succeeds.
    if (length < 0 || (length > 0 && !source))
        return false;
    free();
    size = 0;
    if (length == 0)
        return true;
    data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    if (!data)
        return false;
    std::memcpy(data, source, static_cast<size_t>(length));
    size = length;
    return true;
}

} // namespace tolv
