#pragma once

#include <cstdint>
#include <string_view>

namespace tolv {

// The 132-byte header in front of every chunk of a chunk container. On disk every integer is an
// unsigned 32-bit little-endian value; the struct holds them decoded.
struct TPackEntryHeader {
    static constexpr int64_t kBytes = 132;
    static constexpr int kNameBytes = 64;
    static constexpr uint32_t kStored = 0;
    static constexpr uint32_t kZlib = 1;

    uint8_t magic[4] = {};
    // Stored size + 132; written for other readers, never relied on here.
    uint32_t totalSize = 0;
    uint32_t compression = 0;
    // Data bytes that follow the header.
    uint32_t storedSize = 0;
    // Bytes after decompression; the stored size for a stored chunk.
    uint32_t rawSize = 0;
    // ASCII, zero-padded; a name fills at most 63 bytes so the field always ends in zero.
    char name[kNameBytes] = {};

    // The name up to its first zero byte, never beyond the field.
    std::string_view nameView() const;
    bool hasMagic() const;
};

// Sets the magic and compression and copies the name; false, leaving the header untouched, for a name
// of 64 characters or more (or one holding a zero byte).
bool initPackEntryHeader(TPackEntryHeader& header, std::string_view name, uint32_t compression);

void encodePackEntryHeader(const TPackEntryHeader& header, uint8_t (&bytes)[TPackEntryHeader::kBytes]);
void decodePackEntryHeader(const uint8_t (&bytes)[TPackEntryHeader::kBytes], TPackEntryHeader& header);

} // namespace tolv
