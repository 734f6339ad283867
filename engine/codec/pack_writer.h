#pragma once

#include "engine/files/file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

// Writes a chunk container. The bytes go to a file beside the target, which replaces the target only
// when the writer is finished or closed with every write succeeded; after a failure the previous file
// stays as it was and the partial one is removed.
class CPackWriter {
public:
    CPackWriter() = default;
    ~CPackWriter();
    CPackWriter(const CPackWriter&) = delete;
    CPackWriter& operator=(const CPackWriter&) = delete;

    bool open(const std::u16string& path);

    // Whether finishing waits for the disk to hold the bytes. A writer of a part that is copied
    // into the file kept, and removed again, leaves that to the copy.
    bool durable = true;
    // Its byte count is the position reserved headers are recorded by.
    CFile file;
    std::u16string targetPath;
    std::u16string partPath;
};

// Writes one chunk, stored (compression 0) or as a zlib stream (1). A failed write shows in the result of
// finishPackWriter, not here.
bool writePackEntry(CPackWriter& writer, const void* data, int64_t length, std::string_view name, uint32_t compression);
// Writes 132 zero bytes to be filled in later by patchPackEntryHeader; offset is the byte count before them.
bool reservePackEntryHeader(CPackWriter& writer, uint64_t& offset);
// Turns the reserved header at offset into that of a stored chunk of size bytes, then returns to where
// writing stood. Fails only for a name that is too long, leaving the zero header in place.
bool patchPackEntryHeader(CPackWriter& writer, uint64_t offset, uint32_t size, std::string_view name);
// Closes the writer; true when no write failed since it was opened and the file is in place.
bool finishPackWriter(CPackWriter& writer);
void closePackWriter(CPackWriter& writer);

} // namespace tolv
