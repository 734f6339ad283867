/*
 * Translates chunk headers between the decoded struct and their 132 disk bytes, moving integers by
 * shifts so that neither host byte order nor struct padding matters. Encoding and decoding repeat
 * the same offsets and must change together. Neither checks the magic; a reader calls hasMagic
 * after decoding.
 */
#include "engine/codec/pack_entry_header.h"

#include <cstring>

namespace tolv {

namespace {

constexpr uint8_t kPackMagic[4] = {'P', 'A', 'C', ' '};
// 68 + 64 name bytes = 132, the whole header.
constexpr int kPackNameOffset = 68;

void packPut32(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}

uint32_t packGet32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

} // namespace

std::string_view TPackEntryHeader::nameView() const
{
    // A decoded name may have no zero byte, so the search stops at the field's end and the view
    // then spans all 64 bytes.
    const void* zero = std::memchr(name, 0, kNameBytes);
    return {name, zero ? size_t(static_cast<const char*>(zero) - name) : size_t(kNameBytes)};
}

bool TPackEntryHeader::hasMagic() const
{
    return std::memcmp(magic, kPackMagic, 4) == 0;
}

bool initPackEntryHeader(TPackEntryHeader& header, std::string_view name, uint32_t compression)
{
    if (name.size() >= size_t(TPackEntryHeader::kNameBytes) || name.find('\0') != std::string_view::npos)
        return false;
    // The reset zero-pads the name and leaves both sizes and the total at 0 for the caller to
    // fill.
    header = TPackEntryHeader{};
    std::memcpy(header.magic, kPackMagic, 4);
    header.compression = compression;
    std::memcpy(header.name, name.data(), name.size());
    return true;
}

void encodePackEntryHeader(const TPackEntryHeader& header, uint8_t (&bytes)[TPackEntryHeader::kBytes])
{
    // Bytes 20 to 67 belong to no field: they are written as zero and ignored when decoding.
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, header.magic, 4);
    packPut32(bytes + 4, header.totalSize);
    packPut32(bytes + 8, header.compression);
    packPut32(bytes + 12, header.storedSize);
    packPut32(bytes + 16, header.rawSize);
    std::memcpy(bytes + kPackNameOffset, header.name, TPackEntryHeader::kNameBytes);
}

void decodePackEntryHeader(const uint8_t (&bytes)[TPackEntryHeader::kBytes], TPackEntryHeader& header)
{
    std::memcpy(header.magic, bytes, 4);
    header.totalSize = packGet32(bytes + 4);
    header.compression = packGet32(bytes + 8);
    header.storedSize = packGet32(bytes + 12);
    header.rawSize = packGet32(bytes + 16);
    std::memcpy(header.name, bytes + kPackNameOffset, TPackEntryHeader::kNameBytes);
}

} // namespace tolv
