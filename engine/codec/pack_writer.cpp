/*
 * Builds a pack in a part file beside its target and moves it into place at the end. Entries are
 * appended as a header and its payload; when the payload size is not known beforehand, a zero
 * header is reserved first and patched afterwards. Write errors are not returned per entry but
 * show in the file's writeFailed, which packCommit checks before the rename. Finishing, closing,
 * reopening and destroying a writer all go through packCommit.
 */
#include "engine/codec/pack_writer.h"

#include "engine/codec/pack_entry_header.h"
#include "engine/codec/zlib_raw.h"
#include "engine/files/file_paths.h"
#include "engine/files/part_file_name.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tolv {

namespace {

bool packWriteHeader(CFile& file, const TPackEntryHeader& header)
{
    uint8_t bytes[TPackEntryHeader::kBytes];
    encodePackEntryHeader(header, bytes);
    return file.write(bytes, TPackEntryHeader::kBytes);
}

// Flushes and closes; the part file replaces the target only when nothing failed.
bool packCommit(CPackWriter& writer)
{
    // With no open file there is nothing to commit, so the destructor's close after
    // finishPackWriter has no further effect.
    if (!writer.file.file) {
        writer.partPath.clear();
        return false;
    }
    // writeFailed is read after the flush, so an error met while buffered bytes go out still stops
    // the rename.
    bool ok = (writer.durable ? writer.file.flush() : writer.file.flushBuffers()) && !writer.file.writeFailed;
    writer.file.close();
    if (ok) {
        // The error_code form returns a failed rename as a value; this also runs from the
        // destructor, where an escaping exception would end the program.
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(writer.partPath), std::filesystem::path(writer.targetPath),
                                error);
        ok = !error;
    }
    if (!ok)
        removeFile(writer.partPath);
    writer.partPath.clear();
    return ok;
}

} // namespace

CPackWriter::~CPackWriter()
{
    closePackWriter(*this);
}

bool CPackWriter::open(const std::u16string& path)
{
    // Commits a file still open under the old targetPath, so it has to come before the paths
    // change.
    closePackWriter(*this);
    targetPath = path;
    partPath = writerPartPath(path);
    if (!file.openWrite(partPath)) {
        partPath.clear();
        return false;
    }
    return true;
}

bool writePackEntry(CPackWriter& writer, const void* data, int64_t length, std::string_view name, uint32_t compression)
{
    TPackEntryHeader header;
    // The total counts the header too and has to fit in 32 bits: with 132 header bytes the longest
    // payload is 4294967163 bytes.
    if (length < 0 || length > 0xFFFFFFFFll - TPackEntryHeader::kBytes
        || (compression != TPackEntryHeader::kStored && compression != TPackEntryHeader::kZlib)
        || !initPackEntryHeader(header, name, compression))
        return false;
    if (compression == TPackEntryHeader::kStored) {
        header.storedSize = header.rawSize = uint32_t(length);
        header.totalSize = uint32_t(length + TPackEntryHeader::kBytes);
        packWriteHeader(writer.file, header);
        if (length > 0)
            writer.file.write(data, length);
        return true;
    }
    const int64_t capacity = length + 65536;
    void* packed = std::malloc(size_t(capacity));
    if (!packed)
        return false;
    int64_t packedLength = 0;
    // Compression comes before any write, so a failure here leaves no header without its payload
    // in the file.
    if (!zlibCompressRaw(data, length, packed, packedLength, capacity)
        || packedLength > 0xFFFFFFFFll - TPackEntryHeader::kBytes) {
        std::free(packed);
        return false;
    }
    header.storedSize = uint32_t(packedLength);
    header.rawSize = uint32_t(length);
    header.totalSize = uint32_t(packedLength + TPackEntryHeader::kBytes);
    packWriteHeader(writer.file, header);
    writer.file.write(packed, packedLength);
    std::free(packed);
    return true;
}

bool reservePackEntryHeader(CPackWriter& writer, uint64_t& offset)
{
    offset = writer.file.count;
    const uint8_t zeros[TPackEntryHeader::kBytes] = {};
    return writer.file.write(zeros, TPackEntryHeader::kBytes);
}

bool patchPackEntryHeader(CPackWriter& writer, uint64_t offset, uint32_t size, std::string_view name)
{
    TPackEntryHeader header;
    if (size > 0xFFFFFFFFu - TPackEntryHeader::kBytes || !initPackEntryHeader(header, name, TPackEntryHeader::kStored))
        return false;
    header.storedSize = header.rawSize = size;
    header.totalSize = size + uint32_t(TPackEntryHeader::kBytes);
    CFile& file = writer.file;
    const uint64_t end = file.count;
    const bool moved = file.rewind() && file.skip(int64_t(offset));
    const bool written = moved && packWriteHeader(file, header);
    const bool back = file.rewind() && file.skip(int64_t(end));
    // The result stays true; the mark makes packCommit drop the part file instead of publishing a
    // half patched one.
    if (!moved || !written || !back)
        file.writeFailed = 1;
    return true;
}

bool finishPackWriter(CPackWriter& writer)
{
    return packCommit(writer);
}

void closePackWriter(CPackWriter& writer)
{
    packCommit(writer);
}

} // namespace tolv
