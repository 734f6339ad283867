/*
 * Pulls the raw ICC profile out of JPEG and PNG data and hands it to CColorManagement. The two
 * walks are templates over a source with read and skip, so a file and a memory range go through
 * the same parsing, and both sources refuse to go beyond their known size. Each public reader
 * builds a source, runs one walk and returns what it gathered. Data that breaks off simply ends
 * the walk.
 */
#include "engine/colour/embedded_profile.h"

#include <algorithm>
#include <cstring>

#include "engine/codec/zlib_inflate.h"
#include "engine/colour/color_management.h"
#include "engine/files/file.h"
#include "engine/files/file_paths.h"

namespace tolv {

namespace {

constexpr uint16_t embeddedJpegStart = 0xFFD8;
constexpr uint16_t embeddedJpegEnd = 0xFFD9;
constexpr uint16_t embeddedJpegScan = 0xFFDA;
constexpr uint16_t embeddedJpegApp2 = 0xFFE2;
// "ICC_PROFILE" with its zero, then the sequence number and the count.
constexpr char embeddedIccIdentifier[12] = "ICC_PROFILE";
constexpr int32_t embeddedIccHeader = 14;
// A segment length counts its own two bytes, so 16 is the shortest that holds the 14-byte header;
// such a segment adds no profile data.
constexpr int32_t embeddedMinApp2Length = 2 + embeddedIccHeader;
constexpr uint32_t embeddedPngMaxChunk = 0x7FFFFFFFu;

// Reads a file through CFile, its size known up front.
struct TEmbeddedFileSource {
    CFile file;
    uint64_t size = 0;

    bool read(void* out, uint64_t n)
    {
        // The inner min turns a count beyond size into zero bytes left, where a plain subtraction
        // would wrap to a huge number. A zero-byte read succeeds without touching the file.
        return n == 0 || (n <= size - std::min(size, file.count) && file.read(out, int64_t(n)));
    }
    bool skip(uint64_t n) { return n <= size - std::min(size, file.count) && file.skip(int64_t(n)); }
    uint64_t position() const { return file.count; }
};

// Reads a byte range.
struct TEmbeddedMemorySource {
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t at = 0;

    bool read(void* out, uint64_t n)
    {
        // at never passes size, so the bytes left cannot wrap; testing at + n instead could
        // overflow for a huge n.
        if (n > size - at)
            return false;
        if (n)
            std::memcpy(out, data + at, n);
        at += n;
        return true;
    }
    bool skip(uint64_t n)
    {
        if (n > size - at)
            return false;
        at += n;
        return true;
    }
    uint64_t position() const { return at; }
};

template <class Source>
bool embeddedReadBig16(Source& source, uint16_t& value)
{
    uint8_t b[2];
    if (!source.read(b, 2))
        return false;
    value = uint16_t(b[0] << 8 | b[1]);
    return true;
}

template <class Source>
bool embeddedReadBig32(Source& source, uint32_t& value)
{
    uint8_t b[4];
    if (!source.read(b, 4))
        return false;
    value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    return true;
}

template <class Source>
std::vector<uint8_t> embeddedJpegWalk(Source& source)
{
    std::vector<uint8_t> profile;
    uint16_t marker = 0;
    if (!embeddedReadBig16(source, marker) || marker != embeddedJpegStart)
        return profile;
    for (;;) {
        uint16_t length = 0;
        // Segments must follow each other directly: two bytes that do not start with 0xFF end the
        // walk. A length below 2 ends it too, as the subtraction below would wrap.
        if (!embeddedReadBig16(source, marker) || (marker >> 8) != 0xFF || marker == embeddedJpegEnd
            || marker == embeddedJpegScan || !embeddedReadBig16(source, length) || length < 2)
            break;
        const uint32_t payload = uint32_t(length) - 2;
        if (marker != embeddedJpegApp2 || length < embeddedMinApp2Length) {
            if (!source.skip(payload))
                break;
            continue;
        }
        uint8_t header[embeddedIccHeader];
        if (!source.read(header, embeddedIccHeader))
            break;
        const uint32_t rest = payload - embeddedIccHeader;
        // The compare covers the identifier's closing zero. Header bytes 12 and 13, the sequence
        // number and the count, are read past and play no part in the order.
        if (std::memcmp(header, embeddedIccIdentifier, sizeof(embeddedIccIdentifier)) != 0) {
            if (!source.skip(rest))
                break;
            continue;
        }
        if (profile.size() + rest > colorProfileMaxBytes)
            break;
        const size_t at = profile.size();
        profile.resize(at + rest);
        if (!source.read(profile.data() + at, rest)) {
            // Drops the room made for a segment that could not be read whole, so no zero filler
            // stays at the end.
            profile.resize(at);
            break;
        }
    }
    return profile;
}

template <class Source>
std::vector<uint8_t> embeddedPngWalk(Source& source, uint64_t size, TPngProfileChunk& chunkState)
{
    std::vector<uint8_t> profile;
    chunkState = TPngProfileChunk::absent;
    if (!source.skip(8))
        return profile;
    while (source.position() < size) {
        uint32_t length = 0;
        char type[4];
        if (!embeddedReadBig32(source, length) || length > embeddedPngMaxChunk || !source.read(type, 4))
            break;
        // An empty iCCP chunk is passed over like any other. From here on the state is read, so
        // the early returns for bad bounds or a short chunk report it with an empty profile.
        if (length > 0 && std::memcmp(type, "iCCP", 4) == 0) {
            chunkState = TPngProfileChunk::read;
            if (length > colorProfileMaxBytes || length > size - source.position())
                return profile;
            std::vector<uint8_t> chunk(length);
            if (!source.read(chunk.data(), length))
                return profile;
            const auto* end = static_cast<const uint8_t*>(std::memchr(chunk.data(), 0, chunk.size()));
            // The chunk holds a name, its closing zero, a method byte and the zlib stream. Without
            // a zero, or with the zero as the last byte, there is no method to look at.
            if (!end || end + 1 >= chunk.data() + chunk.size())
                return profile;
            if (end[1] != 0) {
                chunkState = TPngProfileChunk::unknownMethod;
                return profile;
            }
            const uint8_t* stream = end + 2;
            const size_t streamLength = size_t(chunk.data() + chunk.size() - stream);
            zlibInflate(stream, streamLength, profile, colorProfileMaxBytes);
            return profile;
        }
        // The length counts only the chunk's data; the 4 bytes more are its checksum.
        if (!source.skip(uint64_t(length) + 4))
            break;
    }
    return profile;
}

bool embeddedOpenFile(TEmbeddedFileSource& source, const std::u16string& path)
{
    const int64_t size = fileSize(path);
    if (size <= 0 || !source.file.openRead(path))
        return false;
    source.size = uint64_t(size);
    return true;
}

} // namespace

std::vector<uint8_t> jpegEmbeddedProfile(const std::u16string& path)
{
    TEmbeddedFileSource source;
    if (!embeddedOpenFile(source, path))
        return {};
    return embeddedJpegWalk(source);
}

std::vector<uint8_t> jpegEmbeddedProfile(const uint8_t* data, size_t size)
{
    TEmbeddedMemorySource source{data, data ? size : 0, 0};
    return embeddedJpegWalk(source);
}

std::vector<uint8_t> pngEmbeddedProfile(const std::u16string& path, TPngProfileChunk* chunk)
{
    // Stays absent when the file cannot be opened. Being a local, it also lets the caller pass
    // null for chunk.
    TPngProfileChunk state = TPngProfileChunk::absent;
    TEmbeddedFileSource source;
    std::vector<uint8_t> profile;
    if (embeddedOpenFile(source, path))
        profile = embeddedPngWalk(source, source.size, state);
    if (chunk)
        *chunk = state;
    return profile;
}

std::vector<uint8_t> pngEmbeddedProfile(const uint8_t* data, size_t size, TPngProfileChunk* chunk)
{
    TPngProfileChunk state = TPngProfileChunk::absent;
    TEmbeddedMemorySource source{data, data ? size : 0, 0};
    std::vector<uint8_t> profile = embeddedPngWalk(source, source.size, state);
    if (chunk)
        *chunk = state;
    return profile;
}

void CColorManagement::readJpegProfile(const std::u16string& path)
{
    const std::vector<uint8_t> profile = jpegEmbeddedProfile(path);
    if (!profile.empty())
        takeEmbeddedProfile(profile);
}

bool CColorManagement::readPngProfile(const std::u16string& path)
{
    TPngProfileChunk chunk = TPngProfileChunk::absent;
    const std::vector<uint8_t> profile = pngEmbeddedProfile(path, &chunk);
    // A broken stream empties the RGB slot, as a profile that cannot be opened does.
    if (chunk == TPngProfileChunk::read)
        takeEmbeddedProfile(profile);
    // An unknown method also gives true, though no profile was taken: the result tells that an
    // iCCP chunk was found, not that it was loaded.
    return chunk != TPngProfileChunk::absent;
}

} // namespace tolv
