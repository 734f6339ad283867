#pragma once

#include "engine/files/file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

struct TPackEntryHeader;

// Reads chunks by name from a chunk container that begins at the start offset of a file.
class CPackReader {
public:
    CPackReader() = default;
    CPackReader(const CPackReader&) = delete;
    CPackReader& operator=(const CPackReader&) = delete;

    // Records the file's size, then opens it.
    bool open(const std::u16string& path);
    void setStartOffset(uint64_t offset) { startOffset_ = offset; }
    uint64_t startOffset() const { return startOffset_; }
    uint64_t fileSize() const { return fileSize_; }

    CFile file;

private:
    uint64_t startOffset_ = 0;
    uint64_t fileSize_ = 0;
};

// Walks from the start offset to the first chunk of that name. On success the header is copied out and
// the file stands at the chunk's first data byte, every byte of which lies within the file. A sequence
// ends at a short or foreign header or at a chunk that would run past the end of the file.
bool findPackEntry(CPackReader& reader, std::string_view name, TPackEntryHeader& header);
// Looks the chunk up and returns its plain data in a malloc'd buffer of raw-size bytes that the caller
// frees. data is null when the raw size is 0 and whenever the result is false. Sizes are bounded before
// anything is allocated; a zlib chunk must decode to something and to no more than its raw size, and
// the bytes a damaged stream could not give are zero.
bool readPackEntry(CPackReader& reader, std::string_view name, TPackEntryHeader& header, uint8_t*& data);
bool readPackEntryFromPath(const std::u16string& path, uint64_t startOffset, std::string_view name,
                           TPackEntryHeader& header, uint8_t*& data);
void closePackReader(CPackReader& reader);

} // namespace tolv
