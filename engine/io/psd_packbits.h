#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/image8.h"

namespace tolv {

class CPsdSource;

// PackBits as PSD files use it. A packet carries at most 125 bytes (headers 124 and -124), so a
// literal ends before the first of two equal bytes and the run starts at the second.
bool packBitsEncode(const uint8_t* input, size_t length, std::vector<uint8_t>& output);
inline bool packBitsEncode(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
{
    return packBitsEncode(input.data(), input.size(), output);
}
// count copies of value: runs of 120 (header 0x89), then the remainder as one packet.
bool packBitsConstantRow(int32_t count, uint8_t value, std::vector<uint8_t>& output);

// Empties counts and reads rows big-endian 16-bit row byte counts; false on a short read.
bool readPsdRowCounts(CPsdSource& source, std::vector<uint16_t>& counts, int64_t rows);
// Decodes one channel of packed rows into plane (its size is the channel's), taking the row byte
// counts from counts at channelIndex x rows. Each row is decoded within its own count and must end
// exactly there; a row's bytes beyond the plane width are dropped and missing ones are 0. False on
// a row that does not end at its count or a count reaching past the data.
bool unpackBitsRows(CPsdSource& source, CImage8& plane, const std::vector<uint16_t>& counts, int64_t channelIndex);
// One such row of count bytes into the width bytes at row, by the same rule; false as above.
bool unpackBitsRow(CPsdSource& source, uint16_t count, uint8_t* row, int32_t width);
// Decodes packets into plane's buffer, ignoring rows, until length bytes were produced; true only
// when a packet ends exactly there. Never writes past length or plane's buffer.
bool unpackBitsPlane(CPsdSource& source, CImage8& plane, int64_t length);

} // namespace tolv
