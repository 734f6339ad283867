// Chunk containers as the document's binary part and brush files hold them. The first byte is the start
// offset of the chunk sequence; the rest is the file. Each name is looked up and read: any file must
// read cleanly or be refused, and what reads must survive our writer and reader again unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/codec/pack_entry_header.h"
#include "engine/codec/pack_reader.h"
#include "engine/codec/pack_writer.h"

namespace {

// The input lives in an anonymous memory file, so no run touches the disk.
std::u16string packFuzzPath(int fd)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return std::u16string(path.begin(), path.end());
}

int packFuzzInputFile()
{
    static const int fd = ::memfd_create("pack_container_in", 0);
    return fd;
}

void packFuzzRoundTrip(std::string_view name, const uint8_t* data, uint32_t length, uint32_t compression)
{
    static const std::u16string target = [] {
        const std::string path = "/tmp/pack_container_fuzz_" + std::to_string(::getpid());
        return std::u16string(path.begin(), path.end());
    }();
    tolv::CPackWriter writer;
    if (!writer.open(target) || !tolv::writePackEntry(writer, data, length, name, compression)
        || !tolv::finishPackWriter(writer))
        std::abort();
    tolv::TPackEntryHeader header;
    uint8_t* again = nullptr;
    if (!tolv::readPackEntryFromPath(target, 0, name, header, again) || header.rawSize != length
        || (length > 0 && std::memcmp(again, data, length) != 0))
        std::abort();
    std::free(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (size_t(1) << 20))
        return 0;
    const int fd = packFuzzInputFile();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data + 1, size - 1, 0) != ssize_t(size - 1))
        std::abort();
    tolv::CPackReader reader;
    if (!reader.open(packFuzzPath(fd)))
        std::abort();
    reader.setStartOffset(data[0]);
    for (const char* name : {"thumb", "layer0img", "icc_rgb", "brush", ""}) {
        tolv::TPackEntryHeader header;
        uint8_t* plain = nullptr;
        if (!tolv::readPackEntry(reader, name, header, plain))
            continue;
        if (header.nameView() != name || (plain == nullptr) != (header.rawSize == 0))
            std::abort();
        // An empty chunk reads as empty whatever its compression field holds; it is written back stored.
        const uint32_t compression = header.rawSize == 0 ? tolv::TPackEntryHeader::kStored : header.compression;
        packFuzzRoundTrip(name, plain, header.rawSize, compression);
        std::free(plain);
    }
    tolv::closePackReader(reader);
    return 0;
}
