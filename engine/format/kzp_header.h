#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CFile;

// The 20-byte header in front of a native document file.
struct TKzpHeader {
    static constexpr int64_t kBytes = 20;
    // Offsets and lengths are 32-bit fields, and readers keep files below 2 GiB.
    static constexpr uint64_t kMaxFileBytes = (uint64_t(1) << 31) - 1;

    uint32_t reserved = 0;
    uint32_t xmlLength = 0;
    uint32_t binLength = 0;

    uint64_t binStart() const { return uint64_t(kBytes) + xmlLength; }
    uint64_t binEnd() const { return binStart() + binLength; }
};

void encodeKzpHeader(const TKzpHeader& header, uint8_t (&bytes)[TKzpHeader::kBytes]);
// Reads the header from the file's current position; false when it is short or lacks the magic.
bool readKzpHeader(CFile& file, TKzpHeader& header);
// The header and XML part of the file at path, checked: magic, reserved word 0 and lengths that add
// up to the file's size. Only the header and the XML part are read.
bool readKzpXmlPart(const std::u16string& path, TKzpHeader& header, std::vector<uint8_t>& xml);
// Writes the header and exactly the two part files' bytes to target, flushed to disk. Fails for a
// missing part and for a container of 2 GiB or more, before target is created.
bool joinKzpParts(const std::u16string& xmlPath, const std::u16string& binPath, const std::u16string& target);

} // namespace tolv
