/*
 * Finds a chunk by walking headers from the start offset, then loads its data into a malloc'd
 * buffer. The lookup leaves the file at the chunk's data and the load reads on from there, so
 * nothing may move the file between the two. The size recorded at open bounds the walk, and each
 * lookup rewinds first, so one reader can serve many names.
 */
#include "engine/codec/pack_reader.h"

#include "engine/codec/pack_entry_header.h"
#include "engine/codec/zlib_raw.h"
#include "engine/files/file_paths.h"

#include <cstdlib>
#include <cstring>

namespace tolv {

bool CPackReader::open(const std::u16string& path)
{
    const int64_t size = tolv::fileSize(path);
    // A size of zero or below is recorded as 0, which leaves no room for a header, so every lookup
    // then fails.
    fileSize_ = size > 0 ? uint64_t(size) : 0;
    return file.openRead(path);
}

bool findPackEntry(CPackReader& reader, std::string_view name, TPackEntryHeader& header)
{
    CFile& file = reader.file;
    const uint64_t end = reader.fileSize();
    uint64_t position = reader.startOffset();
    // No chunk can carry a name that fills its whole field, so a header without a zero byte never matches.
    if (name.size() >= size_t(TPackEntryHeader::kNameBytes) || !file.file || position > end || !file.rewind()
        || !file.skip(int64_t(position)))
        return false;
    // Every step moves forward by at least a header, and the walk ends before passing the recorded end.
    while (end - position >= uint64_t(TPackEntryHeader::kBytes)) {
        uint8_t bytes[TPackEntryHeader::kBytes];
        if (!file.read(bytes, TPackEntryHeader::kBytes))
            return false;
        TPackEntryHeader found;
        decodePackEntryHeader(bytes, found);
        if (!found.hasMagic())
            return false;
        const uint64_t dataStart = position + uint64_t(TPackEntryHeader::kBytes);
        // The loop condition guarantees dataStart <= end, so this subtraction cannot wrap, while
        // adding storedSize first would need its own check. With end 1000 and position 800, data
        // starts at 932 and at most 68 bytes are accepted.
        if (found.storedSize > end - dataStart)
            return false;
        if (found.nameView() == name) {
            header = found;
            return true;
        }
        // Must mirror the file's real place: the read passed the header and the skip below passes
        // the data.
        position = dataStart + found.storedSize;
        if (found.storedSize > 0 && !file.skip(int64_t(found.storedSize)))
            return false;
    }
    return false;
}

bool readPackEntry(CPackReader& reader, std::string_view name, TPackEntryHeader& header, uint8_t*& data)
{
    data = nullptr;
    TPackEntryHeader found;
    if (!findPackEntry(reader, name, found))
        return false;
    // Set before the data is loaded, so the caller's header is filled even if a later step fails.
    header = found;
    // Succeeds with null data whatever the compression or stored size.
    if (found.rawSize == 0)
        return true;
    if (found.compression == TPackEntryHeader::kStored) {
        if (found.storedSize != found.rawSize)
            return false;
        auto* plain = static_cast<uint8_t*>(std::malloc(found.rawSize));
        if (!plain || !reader.file.readSpread(plain, found.rawSize)) {
            std::free(plain);
            return false;
        }
        data = plain;
        return true;
    }
    // The stored size already fits the file, so bounding the raw size by what that many bytes can
    // inflate to keeps a corrupt header from forcing a huge allocation.
    if (found.compression != TPackEntryHeader::kZlib || found.storedSize == 0
        || int64_t(found.rawSize) > zlibMaxInflatedLength(found.storedSize))
        return false;
    auto* packed = static_cast<uint8_t*>(std::malloc(found.storedSize));
    if (!packed || !reader.file.read(packed, found.storedSize)) {
        std::free(packed);
        return false;
    }
    auto* plain = static_cast<uint8_t*>(std::malloc(found.rawSize));
    int64_t plainLength = 0;
    // On success plainLength holds the bytes produced, which may be fewer than rawSize.
    if (!plain || !zlibUncompressRaw(packed, found.storedSize, plain, plainLength, found.rawSize)) {
        std::free(packed);
        std::free(plain);
        return false;
    }
    std::free(packed);
    // A stream that ends early gives back what it holds; the rest of the chunk reads as zero bytes.
    std::memset(plain + plainLength, 0, size_t(found.rawSize - uint64_t(plainLength)));
    data = plain;
    return true;
}

bool readPackEntryFromPath(const std::u16string& path, uint64_t startOffset, std::string_view name,
                           TPackEntryHeader& header, uint8_t*& data)
{
    data = nullptr;
    CPackReader reader;
    if (!reader.open(path))
        return false;
    reader.setStartOffset(startOffset);
    const bool ok = readPackEntry(reader, name, header, data);
    // Runs after a failed read too; the returned buffer does not depend on the reader.
    closePackReader(reader);
    return ok;
}

void closePackReader(CPackReader& reader)
{
    reader.file.close();
}

} // namespace tolv
