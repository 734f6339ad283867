/*
 * Encodes, decodes and checks the header that ties an XML part and a binary part into one file.
 * joinKzpParts measures both parts, writes a header with their lengths and copies them behind it.
 * readKzpXmlPart goes the other way for the XML alone and accepts a file only when the header's
 * lengths match its real size.
 */
#include "engine/format/kzp_header.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/byte_order.h"
#include "engine/files/file.h"
#include "engine/files/file_paths.h"

namespace tolv {

namespace {

constexpr uint8_t kzpMagic[8] = {'k', 'z', 'i', 'p', 'a', 'c', 'k', 0};
constexpr int64_t kzpCopyBuffer = 64 * 1024;

void kzpPut32(uint8_t* at, uint32_t value)
{
    // Puts the lowest byte first whatever the machine's own order: 1020, or 0x3FC, becomes FC 03
    // 00 00.
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

} // namespace

void encodeKzpHeader(const TKzpHeader& header, uint8_t (&bytes)[TKzpHeader::kBytes])
{
    std::memcpy(bytes, kzpMagic, sizeof kzpMagic);
    kzpPut32(bytes + 8, header.reserved);
    kzpPut32(bytes + 12, header.xmlLength);
    kzpPut32(bytes + 16, header.binLength);
}

bool readKzpHeader(CFile& file, TKzpHeader& header)
{
    uint8_t bytes[TKzpHeader::kBytes];
    if (!file.read(bytes, TKzpHeader::kBytes) || std::memcmp(bytes, kzpMagic, sizeof kzpMagic) != 0)
        return false;
    header.reserved = packBytes32(bytes[8], bytes[9], bytes[10], bytes[11]);
    header.xmlLength = packBytes32(bytes[12], bytes[13], bytes[14], bytes[15]);
    header.binLength = packBytes32(bytes[16], bytes[17], bytes[18], bytes[19]);
    return true;
}

bool readKzpXmlPart(const std::u16string& path, TKzpHeader& header, std::vector<uint8_t>& xml)
{
    const int64_t size = fileSize(path);
    CFile file;
    // These tests come before xml is sized, so xmlLength cannot exceed the real file by then.
    // binEnd adds in 64 bits, so two large lengths cannot wrap round to a matching sum.
    if (size < TKzpHeader::kBytes || !file.openRead(path) || !readKzpHeader(file, header) || header.reserved != 0
        || header.binEnd() != uint64_t(size))
        return false;
    xml.assign(header.xmlLength, 0);
    return header.xmlLength == 0 || file.read(xml.data(), header.xmlLength);
}

bool joinKzpParts(const std::u16string& xmlPath, const std::u16string& binPath, const std::u16string& target)
{
    const int64_t xmlBytes = fileSize(xmlPath);
    const int64_t binBytes = fileSize(binPath);
    // Past this check both sizes also fit the header's 32-bit fields, so the casts below lose
    // nothing.
    if (xmlBytes < 0 || binBytes < 0 || uint64_t(TKzpHeader::kBytes + xmlBytes + binBytes) > TKzpHeader::kMaxFileBytes)
        return false;
    CFile xml;
    CFile bin;
    void* buffer = std::malloc(kzpCopyBuffer);
    CFile out;
    bool ok = buffer && xml.openRead(xmlPath) && bin.openRead(binPath) && out.openWrite(target);
    if (ok) {
        TKzpHeader header;
        header.xmlLength = uint32_t(xmlBytes);
        header.binLength = uint32_t(binBytes);
        uint8_t bytes[TKzpHeader::kBytes];
        encodeKzpHeader(header, bytes);
        out.write(bytes, TKzpHeader::kBytes);
        out.copyFrom(xml, buffer, kzpCopyBuffer, xmlBytes);
        out.copyFrom(bin, buffer, kzpCopyBuffer, binBytes);
        // The writes and copies above are not tested one by one; their failures are gathered here
        // from the flags of all three files.
        ok = out.flush() && !out.writeFailed && !xml.readFailed && !bin.readFailed;
    }
    std::free(buffer);
    out.close();
    return ok;
}

} // namespace tolv
