/*
 * Packs and unpacks the PackBits rows of PSD channel data. The two packers append to the output
 * without clearing it, so the caller empties it between rows. The unpackers share psdUnpackSpan:
 * unpackBitsRow bounds it by a row's byte count from readPsdRowCounts, while unpackBitsPlane runs
 * until a whole plane has been produced.
 */
#include "engine/io/psd_packbits.h"

#include <algorithm>
#include <cstring>

#include "engine/io/psd_source.h"

namespace tolv {

namespace {

// Both limits stay under the 128 bytes a packet can hold, so no header comes out as -128, which
// the decoder skips.
constexpr size_t psdPacketMax = 125;
constexpr int32_t psdConstantRun = 120;

// Decodes the packets of [source position, end) into out (capacity bytes, production counted in
// produced and capped there). Stops at end, or with stopAt when that many bytes were produced.
// False when a packet reaches past end.
bool psdUnpackSpan(CPsdSource& source, uint64_t end, uint8_t* out, int64_t capacity, int64_t& produced, int64_t stopAt)
{
    while (source.position() < end && produced < stopAt) {
        const int8_t header = int8_t(source.u8());
        if (header == -128)
            continue;
        if (header >= 0) {
            const int64_t n = int64_t(header) + 1;
            if (uint64_t(n) > end - source.position())
                return false;
            const uint8_t* bytes = source.peek(uint64_t(n));
            const int64_t take = std::clamp<int64_t>(capacity - produced, 0, n);
            if (take > 0)
                std::memcpy(out + produced, bytes, size_t(take));
            source.skip(uint64_t(n));
            // Counts the whole packet even where the copy was clipped, so the caller can tell that
            // a packet overshot.
            produced += n;
        } else {
            if (source.position() >= end)
                return false;
            const uint8_t value = source.u8();
            const int64_t n = 1 - int64_t(header);
            const int64_t take = std::clamp<int64_t>(capacity - produced, 0, n);
            if (take > 0)
                std::memset(out + produced, value, size_t(take));
            produced += n;
        }
    }
    return !source.failed();
}

} // namespace

bool packBitsEncode(const uint8_t* input, size_t length, std::vector<uint8_t>& output)
{
    // The first two bytes decide between a run and a literal, and a literal stops at a byte equal
    // to the one before it. 1 2 2 2 becomes the literal 1 2 (01 01 02) and a run of two (FF 02).
    size_t i = 0;
    while (i < length) {
        const uint8_t a = input[i];
        size_t j = i + 1;
        size_t k = 1;
        const bool run = j < length && input[j] == a;
        while (k < psdPacketMax && j < length) {
            const uint8_t c = input[j];
            if (run ? c != a : c == input[j - 1])
                break;
            ++j;
            ++k;
        }
        if (run) {
            output.push_back(uint8_t(1 - int32_t(k)));
            output.push_back(a);
        } else {
            output.push_back(uint8_t(k - 1));
            output.insert(output.end(), input + i, input + i + k);
        }
        i = j;
    }
    return true;
}

bool packBitsConstantRow(int32_t count, uint8_t value, std::vector<uint8_t>& output)
{
    for (int32_t n = 0; n < count / psdConstantRun; ++n) {
        output.push_back(uint8_t(1 - psdConstantRun));
        output.push_back(value);
    }
    // A remainder of 60 gives header -59. A remainder of 1 gives header 0, which is a literal of
    // one byte and decodes the same.
    if (const int32_t r = count % psdConstantRun) {
        output.push_back(uint8_t(1 - r));
        output.push_back(value);
    }
    return true;
}

bool readPsdRowCounts(CPsdSource& source, std::vector<uint16_t>& counts, int64_t rows)
{
    counts.clear();
    // Checked before the resize, so a false row count cannot cause a large allocation.
    if (rows < 0 || uint64_t(rows) * 2 > source.remaining()) {
        source.fail();
        return false;
    }
    counts.resize(size_t(rows));
    for (int64_t r = 0; r < rows; ++r)
        counts[size_t(r)] = source.u16();
    return !source.failed();
}

bool unpackBitsRows(CPsdSource& source, CImage8& plane, const std::vector<uint16_t>& counts, int64_t channelIndex)
{
    const int64_t rows = plane.height;
    if (rows <= 0 || channelIndex < 0 || uint64_t(channelIndex + 1) * uint64_t(rows) > counts.size())
        return false;
    // counts holds the rows of channel after channel: with 100 rows, row 5 of channel 2 is entry
    // 205. The source must already stand at this channel's first row.
    for (int64_t r = 0; r < rows; ++r) {
        uint8_t* row = plane.rowWrite(int32_t(r));
        std::memset(row, 0, size_t(plane.stride));
        if (!unpackBitsRow(source, counts[size_t(channelIndex * rows + r)], row, plane.width))
            return false;
    }
    return true;
}

bool unpackBitsRow(CPsdSource& source, uint16_t count, uint8_t* row, int32_t width)
{
    if (count > source.remaining())
        return false;
    const uint64_t end = source.position() + count;
    std::memset(row, 0, size_t(std::max(width, 0)));
    int64_t produced = 0;
    // The packets must end exactly at count. A row that unpacks short keeps its zeros, and bytes
    // past width are dropped.
    return psdUnpackSpan(source, end, row, width, produced, INT64_MAX) && source.position() == end;
}

bool unpackBitsPlane(CPsdSource& source, CImage8& plane, int64_t length)
{
    const int64_t capacity = std::min<int64_t>(length, int64_t(plane.stride) * plane.height);
    if (length < 0 || capacity < length)
        return false;
    int64_t produced = 0;
    // The result can be ignored: a packet cut off by the end is not counted, so produced falls
    // short of length.
    psdUnpackSpan(source, source.size(), plane.pixels, capacity, produced, length);
    return produced == length && !source.failed();
}

} // namespace tolv
