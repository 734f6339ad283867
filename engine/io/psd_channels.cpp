/*
 * Moves channel data between tiled images and the planar layout of PSD files. Going out, the
 * writePsdChannel functions fill a TPsdChannelSource, and psdWriteRows pulls one row at a time
 * through a row builder and stores it raw or packed. Coming in, the putPsdChannel functions merge
 * one decoded plane at a time into the pixels through psdRewriteRows. CMYK needs a second step:
 * its planes are first parked in the four bytes of a pixel, and convertCmykTiles turns them into
 * RGBA once all are in place.
 */
#include "engine/io/psd_channels.h"

#include <lcms2.h>

#include <cstring>
#include <vector>

#include "engine/base/bit_run.h"
#include "engine/io/psd_packbits.h"

namespace tolv {

namespace {

// A row's bytes for one channel; returns true when every byte is value (a constant row).
using PsdRowBuilder = bool (*)(void* context, int32_t row, uint8_t* bytes, uint8_t& value);

// The packed form must put the table of row counts ahead of rows whose sizes are not known yet. It
// writes zeros, remembers where they start, and fills them in with psdWriteAt after the last row.
// A negative side counts as 0.
int64_t psdWriteRows(CFile& file, bool compress, const TRect& rect, void* context, PsdRowBuilder build)
{
    const int32_t w = std::max(rect.w, 0);
    const int32_t h = std::max(rect.h, 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(w));
    if (!compress) {
        for (int32_t r = 0; r < h; ++r) {
            uint8_t value = 0;
            if (build(context, r, bytes.data(), value))
                std::memset(bytes.data(), value, bytes.size());
            file.write(bytes.data(), w);
        }
        return int64_t(w) * h;
    }
    const uint64_t table = file.count;
    std::vector<uint8_t> counts(size_t(h) * 2);
    file.write(counts.data(), int64_t(counts.size()));
    std::vector<uint8_t> packed;
    int64_t total = int64_t(counts.size());
    for (int32_t r = 0; r < h; ++r) {
        packed.clear();
        uint8_t value = 0;
        if (build(context, r, bytes.data(), value))
            packBitsConstantRow(w, value, packed);
        else
            packBitsEncode(bytes, packed);
        file.write(packed.data(), int64_t(packed.size()));
        // Counts are big-endian 16-bit values: a constant row 300 wide packs to 6 bytes and is
        // stored as 00 06. Only the low 16 bits are kept, so a packed row has to stay below 65536
        // bytes.
        counts[size_t(r) * 2] = uint8_t(packed.size() >> 8);
        counts[size_t(r) * 2 + 1] = uint8_t(packed.size());
        total += int64_t(packed.size());
    }
    psdWriteAt(file, table, counts.data(), int64_t(counts.size()));
    return total;
}

// Reaches the row builders as an untyped context, so the Tiled type given here must match the one
// the builder casts to. The image is borrowed for the duration of the write.
template <class Tiled>
struct TPsdChannelSource {
    Tiled* image;
    int32_t channel;
    uint32_t color;
    TRect rect;
};

// The colour channels of a coloured 8-bit or 1-bit layer: constant rows.
template <class Tiled>
bool psdColourRow(const TPsdChannelSource<Tiled>& s, uint8_t& value)
{
    if (s.channel < 0 || s.channel > 2)
        return false;
    // The shift is 16, 8 or 0 for channels 0, 1 and 2: with color 0x123456, channel 1 gives 0x34.
    value = uint8_t(s.color >> (16 - 8 * s.channel));
    return true;
}

bool psdRow32(void* context, int32_t row, uint8_t* bytes, uint8_t& value)
{
    auto& s = *static_cast<TPsdChannelSource<CImageTile<CImage32>>*>(context);
    const uint32_t* pixels = s.image->readRow(s.rect.x, s.rect.y + row, s.rect.w);
    // The row is indexed from the image's column 0, not from rect.x, so the rectangle must lie
    // within the image's width before a pixel is used. A row that cannot be read, or a rectangle
    // past either side, gives a constant row of 0.
    if (!pixels || s.rect.x < 0 || int64_t(s.rect.x) + s.rect.w > s.image->width()) {
        value = 0;
        return true;
    }
    static constexpr int32_t shifts[4] = {16, 8, 0, 24};
    const int32_t shift = shifts[s.channel & 3];
    for (int32_t i = 0; i < s.rect.w; ++i)
        bytes[i] = uint8_t(pixels[s.rect.x + i] >> shift);
    return false;
}

bool psdRow8(void* context, int32_t row, uint8_t* bytes, uint8_t& value)
{
    auto& s = *static_cast<TPsdChannelSource<CImageTile<CImage8>>*>(context);
    // The colour is answered before the image is touched, so channels 0 to 2 stay constant even
    // where the rectangle leaves the image.
    if (psdColourRow(s, value))
        return true;
    const uint8_t* pixels = s.image->readRow(s.rect.x, s.rect.y + row, s.rect.w);
    if (!pixels || s.rect.x < 0 || int64_t(s.rect.x) + s.rect.w > s.image->width()) {
        value = 0;
        return true;
    }
    std::memcpy(bytes, pixels + s.rect.x, size_t(s.rect.w));
    return false;
}

bool psdRow1(void* context, int32_t row, uint8_t* bytes, uint8_t& value)
{
    auto& s = *static_cast<TPsdChannelSource<CImageTile<CImage1>>*>(context);
    if (psdColourRow(s, value))
        return true;
    const uint8_t* bits = s.image->readRow(s.rect.x, s.rect.y + row, s.rect.w);
    if (!bits || s.rect.x < 0 || int64_t(s.rect.x) + s.rect.w > s.image->width()) {
        value = 0;
        return true;
    }
    for (int32_t i = 0; i < s.rect.w; ++i)
        bytes[i] = testBit(bits, s.rect.x + i) ? 0xFF : 0x00;
    return false;
}

// Stores pixel x of a row read from image, creating nothing for a value equal to the fill of an
// unallocated tile: rows are written back whole, and writeRow skips such spans.
template <class Tiled, class Apply>
void psdRewriteRows(Tiled& image, int32_t height, Apply apply)
{
    // apply edits the buffer that readRow returned, and writeRow then stores the same span. Rows
    // past the shorter of plane and image are left as they are, and so is a row that cannot be
    // read.
    for (int32_t y = 0; y < height && y < image.height(); ++y) {
        auto* row = image.readRow(0, y, image.width());
        if (!row)
            continue;
        apply(y, row);
        image.writeRow(0, y, image.width());
    }
}

// Replaces one byte of a pixel and keeps the other three, which lets the planes arrive in any
// order. With shift 8 the mask is 0xFFFF00FF, so pixel 0x11223344 and plane value 0x40 give
// 0x11224044.
void psdPutBytes(CImageTile<CImage32>& image, const CImage8& plane, int32_t shift, uint32_t extraOr)
{
    const uint32_t mask = ~(uint32_t(0xFF) << shift);
    const int32_t w = std::min(plane.width, image.width());
    psdRewriteRows(image, plane.height, [&](int32_t y, uint32_t* row) {
        const uint8_t* src = plane.rowRead(y);
        for (int32_t x = 0; x < w; ++x)
            row[x] = (row[x] & mask) | uint32_t(src[x]) << shift | extraOr;
    });
}

// Stored 255 means no ink, so the inner term comes to stored / 255, then scaled by black. The cast
// drops the fraction: stored 100 with a stored black of 100 gives 39.2, hence 39.
uint8_t psdSimpleChannel(uint8_t stored, double k)
{
    return uint8_t(int32_t((1.0 - (255.0 - stored) / 255.0) * k * 255.0));
}

} // namespace

bool psdWrite16(CFile& file, uint16_t value)
{
    const uint8_t b[2] = {uint8_t(value >> 8), uint8_t(value)};
    return file.write(b, 2);
}

bool psdWrite32(CFile& file, uint32_t value)
{
    const uint8_t b[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return file.write(b, 4);
}

bool psdWriteAt(CFile& file, uint64_t offset, const void* bytes, int64_t length)
{
    const uint64_t end = file.count;
    bool ok = file.rewind() && file.skip(int64_t(offset)) && file.write(bytes, length);
    // The return to the end is tried even after a failed write, because ok is tested last; without
    // it, later rows would land in the middle of the file.
    ok = file.rewind() && file.skip(int64_t(end)) && ok;
    if (!ok)
        file.writeFailed = 1;
    return ok;
}

int64_t writePsdChannel32(CFile& file, CImageTile<CImage32>& image, int32_t channel, bool compress, const TRect& rect)
{
    TPsdChannelSource<CImageTile<CImage32>> s{&image, channel, 0, rect};
    return psdWriteRows(file, compress, rect, &s, psdRow32);
}

int64_t writePsdChannel8(CFile& file, CImageTile<CImage8>& image, uint32_t color, int32_t channel, bool compress,
                         const TRect& rect)
{
    TPsdChannelSource<CImageTile<CImage8>> s{&image, channel, color, rect};
    return psdWriteRows(file, compress, rect, &s, psdRow8);
}

int64_t writePsdChannel1(CFile& file, CImageTile<CImage1>& image, uint32_t color, int32_t channel, bool compress,
                         const TRect& rect)
{
    TPsdChannelSource<CImageTile<CImage1>> s{&image, channel, color, rect};
    return psdWriteRows(file, compress, rect, &s, psdRow1);
}

// Overwrites whole pixels, alpha included. Multiplying by 0x010101 copies the grey into three
// bytes, so 0x80 becomes 0xFF808080.
void putPsdChannelGray(CImageTile<CImage32>& image, const CImage8& plane)
{
    const int32_t w = std::min(plane.width, image.width());
    psdRewriteRows(image, plane.height, [&](int32_t y, uint32_t* row) {
        const uint8_t* src = plane.rowRead(y);
        for (int32_t x = 0; x < w; ++x)
            row[x] = 0xFF000000u | uint32_t(src[x]) * 0x010101u;
    });
}

void putPsdChannelGrayAlpha(CImageTile<CImage32>& image, const CImage8& plane, int32_t id)
{
    if (id == -1) {
        psdPutBytes(image, plane, 24, 0);
        return;
    }
    if (id != 0)
        return;
    const int32_t w = std::min(plane.width, image.width());
    psdRewriteRows(image, plane.height, [&](int32_t y, uint32_t* row) {
        const uint8_t* src = plane.rowRead(y);
        for (int32_t x = 0; x < w; ++x)
            row[x] = (row[x] & 0xFF000000u) | uint32_t(src[x]) * 0x010101u;
    });
}

void putPsdChannelRgba(CImageTile<CImage32>& image, const CImage8& plane, int32_t id)
{
    switch (id) {
    case 0:
        psdPutBytes(image, plane, 16, 0);
        break;
    case 1:
        psdPutBytes(image, plane, 8, 0);
        break;
    case 2:
        psdPutBytes(image, plane, 0, 0);
        break;
    case -1:
        psdPutBytes(image, plane, 24, 0);
        break;
    default:
        break;
    }
}

// Cyan sits in the byte that RGBA uses for alpha, which is why alpha waits in an image of its own
// until convertCmykTiles joins the two.
void putPsdChannelCmyka(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage, const CImage8& plane, int32_t id)
{
    static constexpr int32_t shifts[4] = {24, 8, 0, 16};
    if (id >= 0 && id <= 3) {
        psdPutBytes(image, plane, shifts[id], 0);
        return;
    }
    if (id != -1)
        return;
    const int32_t w = std::min(plane.width, alphaImage.width());
    psdRewriteRows(alphaImage, plane.height,
                   [&](int32_t y, uint8_t* row) { std::memcpy(row, plane.rowRead(y), size_t(w)); });
}

void cmykToRgbSimple(uint8_t* pixel)
{
    // Black and the three inks are taken out first because the results go over bytes 0 to 2. Full
    // cyan alone (byte 3 at 0, the rest 255) gives red 0 and green and blue 255.
    const double k = 1.0 - (255.0 - pixel[2]) / 255.0;
    const uint8_t c = pixel[3];
    const uint8_t m = pixel[1];
    const uint8_t y = pixel[0];
    pixel[2] = psdSimpleChannel(c, k);
    pixel[1] = psdSimpleChannel(m, k);
    pixel[0] = psdSimpleChannel(y, k);
}

void convertCmykTilesSimple(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage)
{
    convertCmykTiles(image, alphaImage, nullptr);
}

// Converts in place, so it must run once, after the last plane is stored: a second pass would take
// the RGB result for ink.
void convertCmykTiles(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage, void* transform)
{
    const int32_t w = image.width();
    std::vector<uint8_t> ink(size_t(w) * 4);
    std::vector<uint8_t> rgb(size_t(w) * 3);
    std::vector<uint8_t> alpha(static_cast<size_t>(w));
    psdRewriteRows(image, image.height(), [&](int32_t y, uint32_t* row) {
        const uint8_t* a = alphaImage.readRow(0, y, alphaImage.width());
        // Pixels without an alpha row, or right of a narrower alpha image, become fully
        // transparent.
        std::memset(alpha.data(), 0, alpha.size());
        if (a)
            std::memcpy(alpha.data(), a, size_t(std::min(w, alphaImage.width())));
        if (transform) {
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                // Little CMS takes 255 as full ink, in C, M, Y, K order. The stored values run the
                // other way, so each is inverted: stored cyan 0 becomes 255.
                ink[size_t(x) * 4] = uint8_t(255 - (p >> 24));
                ink[size_t(x) * 4 + 1] = uint8_t(255 - (p >> 8 & 0xFF));
                ink[size_t(x) * 4 + 2] = uint8_t(255 - (p & 0xFF));
                ink[size_t(x) * 4 + 3] = uint8_t(255 - (p >> 16 & 0xFF));
            }
            cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), ink.data(), rgb.data(), cmsUInt32Number(w));
            for (int32_t x = 0; x < w; ++x)
                row[x] = uint32_t(alpha[size_t(x)]) << 24 | uint32_t(rgb[size_t(x) * 3]) << 16
                    | uint32_t(rgb[size_t(x) * 3 + 1]) << 8 | rgb[size_t(x) * 3 + 2];
            return;
        }
        for (int32_t x = 0; x < w; ++x) {
            uint8_t p[4] = {uint8_t(row[x]), uint8_t(row[x] >> 8), uint8_t(row[x] >> 16), uint8_t(row[x] >> 24)};
            cmykToRgbSimple(p);
            row[x] = uint32_t(alpha[size_t(x)]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    });
}

void convertCmykPlanesSimple(const CImage8& c, const CImage8& m, const CImage8& y, const CImage8& k,
                             CImageTile<CImage32>& target)
{
    convertCmykPlanes(c, m, y, k, target, nullptr);
}

void convertCmykPlanes(const CImage8& c, const CImage8& m, const CImage8& y, const CImage8& k,
                       CImageTile<CImage32>& target, void* transform)
{
    // The smallest sides are used so that no plane is read past its edge; whatever part of target
    // lies beyond them keeps its old pixels.
    const int32_t w = std::min({c.width, m.width, y.width, k.width, target.width()});
    const int32_t h = std::min({c.height, m.height, y.height, k.height, target.height()});
    std::vector<uint8_t> ink(size_t(w) * 4);
    std::vector<uint8_t> rgb(size_t(w) * 3);
    psdRewriteRows(target, h, [&](int32_t row, uint32_t* out) {
        const uint8_t* cs = c.rowRead(row);
        const uint8_t* ms = m.rowRead(row);
        const uint8_t* ys = y.rowRead(row);
        const uint8_t* ks = k.rowRead(row);
        if (transform) {
            for (int32_t x = 0; x < w; ++x) {
                ink[size_t(x) * 4] = uint8_t(255 - cs[x]);
                ink[size_t(x) * 4 + 1] = uint8_t(255 - ms[x]);
                ink[size_t(x) * 4 + 2] = uint8_t(255 - ys[x]);
                ink[size_t(x) * 4 + 3] = uint8_t(255 - ks[x]);
            }
            cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), ink.data(), rgb.data(), cmsUInt32Number(w));
            for (int32_t x = 0; x < w; ++x)
                out[x] = 0xFF000000u | uint32_t(rgb[size_t(x) * 3]) << 16 | uint32_t(rgb[size_t(x) * 3 + 1]) << 8
                    | rgb[size_t(x) * 3 + 2];
            return;
        }
        for (int32_t x = 0; x < w; ++x) {
            // Same byte order as putPsdChannelCmyka leaves in a pixel: yellow, magenta, black,
            // cyan.
            uint8_t p[4] = {ys[x], ms[x], ks[x], cs[x]};
            cmykToRgbSimple(p);
            out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    });
}

} // namespace tolv
