#include "engine/io/psd_rgb_rows.h"

#include <algorithm>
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

bool readPsdRgbRows(std::vector<CPsdSource>& sources, const std::vector<int16_t>& ids, CImageTile<CImage32>& image,
                    const TRect& rect, bool opaque)
{
    const int32_t w = rect.w;
    const int32_t h = rect.h;
    const size_t n = sources.size();
    if (ids.size() != n || w <= 0 || h <= 0 || rect.x < 0 || rect.y < 0 || int64_t(rect.x) + w > image.width()
        || int64_t(rect.y) + h > image.height())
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
    uint32_t* buffer = image.rowBuffer();
    if (!buffer)
        return false;
    // A row goes back as whole tile spans, from the tile holding its first pixel to the one
    // holding the pixel after its last: the rest of those spans is written as the 0 it is.
    const int64_t tile = image.tileWidth();
    const int64_t spanStart = rect.x / tile * tile;
    const int64_t spanEnd =
        std::min<int64_t>((int64_t(rect.x) + w) / tile * tile + tile, int64_t(image.tilesX()) * tile);
    std::memset(buffer + spanStart, 0, size_t(spanEnd - spanStart) * sizeof(uint32_t));
    uint32_t* pixels = buffer + rect.x;
    const uint32_t alpha = opaque ? 0xFF000000u : 0u;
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
                | uint32_t(from[3][x]) << 24 | alpha;
        // Every row of the record goes in, so a tile it covers top to bottom needs no fill first.
        image.writeRowDown(rect.x, rect.y + y, w, rect.y + h);
    }
    return true;
}

} // namespace tolv
