#include "engine/io/psd_rgb_rows.h"

#include <cstring>

#include "engine/io/psd_packbits.h"

namespace tolv {

namespace {

constexpr uint16_t psdRowsPlain = 0;
constexpr uint16_t psdRowsPackBits = 1;
constexpr int16_t psdRowsUserMask = -2;

// One channel as the rows go: its compression and, packed, its row byte counts.
struct TPsdRowChannel {
    uint16_t compression = 0;
    std::vector<uint16_t> counts;
    bool used = false;
};

// The shift of each id's byte in a pixel, -1 for ids without one.
int32_t psdRowShift(int16_t id)
{
    switch (id) {
    case 0:
        return 16;
    case 1:
        return 8;
    case 2:
        return 0;
    case -1:
        return 24;
    default:
        return -1;
    }
}

} // namespace

bool readPsdRgbRows(std::vector<CPsdSource>& sources, const std::vector<int16_t>& ids, CImageTile<CImage32>& image)
{
    const int32_t w = image.width();
    const int32_t h = image.height();
    const size_t n = sources.size();
    if (ids.size() != n || w <= 0 || h <= 0)
        return false;
    std::vector<TPsdRowChannel> channels(n);
    for (size_t c = 0; c < n; ++c) {
        CPsdSource& source = sources[c];
        TPsdRowChannel& channel = channels[c];
        channel.compression = source.u16();
        if (source.failed())
            return false;
        // Any other compression, even of a mask passed over, is the one-by-one reader's to judge.
        if (channel.compression != psdRowsPlain && channel.compression != psdRowsPackBits)
            return false;
        if (ids[c] == psdRowsUserMask)
            continue;
        channel.used = true;
        if (channel.compression == psdRowsPackBits) {
            if (!readPsdRowCounts(source, channel.counts, h))
                return false;
        } else if (source.remaining() < uint64_t(w) * uint64_t(h)) {
            return false;
        }
    }
    // Each byte of a pixel comes from the last channel of its id, or from a row of zeros.
    std::vector<uint8_t> rows((n + 1) * size_t(w));
    const uint8_t* zeros = rows.data() + n * size_t(w);
    const uint8_t* from[4] = {zeros, zeros, zeros, zeros};
    for (size_t c = 0; c < n; ++c)
        if (channels[c].used && psdRowShift(ids[c]) >= 0)
            from[psdRowShift(ids[c]) / 8] = rows.data() + c * size_t(w);
    uint32_t* pixels = image.rowBuffer();
    if (!pixels)
        return false;
    for (int32_t y = 0; y < h; ++y) {
        for (size_t c = 0; c < n; ++c) {
            if (!channels[c].used)
                continue;
            uint8_t* row = rows.data() + c * size_t(w);
            const bool ok = channels[c].compression == psdRowsPackBits
                                ? unpackBitsRow(sources[c], channels[c].counts[size_t(y)], row, w)
                                : sources[c].read(row, uint64_t(w));
            if (!ok)
                return false;
        }
        for (int32_t x = 0; x < w; ++x)
            pixels[x] = uint32_t(from[0][x]) | uint32_t(from[1][x]) << 8 | uint32_t(from[2][x]) << 16
                        | uint32_t(from[3][x]) << 24;
        image.writeRow(0, y, w);
    }
    return true;
}

} // namespace tolv
