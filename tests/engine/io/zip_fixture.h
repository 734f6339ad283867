/*
 * Builds a whole zip archive in memory from a list of entries. Each entry's local header, name and
 * data go straight to the output, while its directory record collects in a second buffer that is
 * appended after the last entry, followed by the end record. Numbers pass through the two
 * little-endian writers.
 */
#pragma once

// Zip archives of stored entries assembled field by field, so that a test can state every size
// and name, forged ones included.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zipfix {

struct TEntry {
    std::string name;
    std::vector<uint8_t> data;
    // The uncompressed size the headers state; -1 for the true size.
    int64_t statedSize = -1;
    // The compression method the headers state; the data are stored as given whatever it says.
    uint16_t method = 0;
};

inline void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Low half first: 0x04034b50 becomes the bytes 50 4b 03 04.
inline void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::vector<uint8_t> bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::vector<uint8_t> build(const std::vector<TEntry>& entries)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> directory;
    for (const TEntry& e : entries) {
        // Taken over the bytes as stored, whatever method the entry states.
        const uint32_t crc = uint32_t(crc32(0, e.data.data(), uInt(e.data.size())));
        const uint32_t size = uint32_t(e.data.size());
        const uint32_t stated = e.statedSize < 0 ? size : uint32_t(e.statedSize);
        // Must be read before the header is written, since the directory record points at the
        // header's first byte. A first entry named "a" with 3 data bytes takes 30 + 1 + 3, so the
        // second starts at 34.
        const uint32_t offset = uint32_t(out.size());
        put32(out, 0x04034b50);
        put16(out, 10);
        put16(out, 0);
        put16(out, e.method);
        put16(out, 0);
        put16(out, 0);
        put32(out, crc);
        // The stored size stays true even when the uncompressed one is forged.
        put32(out, size);
        put32(out, stated);
        put16(out, uint32_t(e.name.size()));
        put16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 10);
        put16(directory, 0);
        put16(directory, e.method);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, stated);
        put16(directory, uint32_t(e.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
    }
    // Taken before the directory is appended, as the end record needs its start. With no entries
    // it is 0 and the archive is just the 22-byte end record.
    const uint32_t directoryAt = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(entries.size()));
    put16(out, uint32_t(entries.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

} // namespace zipfix
