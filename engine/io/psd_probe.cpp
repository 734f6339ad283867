/*
 * Answers quick questions about a PSD file, such as its kind, depth, summary, flat pixels or
 * thumbnail, without building a document. Calls that take a path map the file first and then parse
 * its bytes through a source. A source is read forwards in file order (header, colour mode data,
 * resources, layer section, merged image), so each step must finish before the next one starts.
 * The flat readers share the steps that skip to the merged image and decode its planes.
 */
#include "engine/io/psd_probe.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/bit_run.h"
#include "engine/io/psd_header.h"
#include "engine/io/psd_source.h"

namespace tolv {

namespace {

constexpr int32_t psdThumbnailMaxSide = 32760;

// The header, colour mode data, resources and layer section of a file whose merged image is read.
bool psdSkipToMerged(CPsdSource& source, TPsdHeader& header, uint8_t palette[768])
{
    // The calls follow the order of the file, and each leaves the source where the next begins.
    // The resource visitor does nothing, because the walk is needed only to get past the
    // resources.
    if (!readPsdHeader(source, header) || !header.hasReadableShape() || !readPsdColourModeData(source, header, palette)
        || !walkPsdResources(source, [](uint16_t, CPsdSource&) {}))
        return false;
    const uint32_t section = source.u32();
    return source.skip(section) && !source.failed();
}

// The merged planes (at most max of them), packed or raw.
bool psdReadPlanes(CPsdSource& source, const TPsdHeader& header, CImage8* planes, int32_t max)
{
    const uint16_t compression = source.u16();
    if (source.failed() || compression > 1)
        return false;
    // The table of 16-bit row counts stands before the packed data, one count per row and channel:
    // 3 channels of 100 rows take 600 bytes. Skipping it leaves the source at the first packed
    // byte.
    if (compression == 1 && !source.skip(uint64_t(header.channels) * header.height * 2))
        return false;
    // Planes follow one another in the file, so reading can stop after max. Entries beyond the
    // file's channel count stay untouched, and callers must not read pixels from them.
    for (int32_t k = 0; k < std::min<int32_t>(header.channels, max); ++k)
        if (!readPsdMergedPlane(source, header, compression, planes[k]))
            return false;
    return true;
}

// The source reads from the map, which goes when this returns, so read must not keep the source or
// pointers taken from it.
template <class Read>
bool psdWithFile(const std::u16string& path, Read read)
{
    CPsdFileMap map;
    if (!map.open(path))
        return false;
    CPsdSource source = map.source();
    return read(source);
}

} // namespace

bool isPsdFile(const std::u16string& path)
{
    return psdWithFile(path, [](CPsdSource& source) {
        TPsdHeader header;
        return readPsdHeader(source, header) && header.hasSignature() && header.version == 1;
    });
}

bool probePsdDepth(const std::u16string& path, int32_t& depth)
{
    return psdWithFile(path, [&depth](CPsdSource& source) {
        TPsdHeader header;
        // depth is written only after this check, so the caller's value survives a false result.
        // The version is not looked at here, unlike in isPsdFile.
        if (!readPsdHeader(source, header) || !header.hasSignature())
            return false;
        depth = header.flatDepth();
        return true;
    });
}

bool probePsdSummary(const std::u16string& path, TPsdSummary& summary)
{
    return psdWithFile(path, [&summary](CPsdSource& source) { return probePsdSummary(source, summary); });
}

bool probePsdSummary(CPsdSource& source, TPsdSummary& summary)
{
    constexpr uint16_t resolutionResource = 1005;
    constexpr uint64_t resolutionBytes = 16;
    TPsdHeader header;
    uint8_t palette[768] = {};
    // Reset first and filled in only at the end, so a false result leaves the defaults and not
    // half a summary.
    summary = TPsdSummary();
    if (!readPsdHeader(source, header) || !header.isReadable() || !readPsdColourModeData(source, header, palette))
        return false;
    int32_t dpi = 0;
    const bool resources = walkPsdResources(source, [&dpi](uint16_t id, CPsdSource& data) {
        if (id == resolutionResource && data.size() >= resolutionBytes)
            dpi = psdResolutionDpi(data);
    });
    if (!resources)
        return false;
    const uint32_t sectionLength = source.u32();
    if (source.failed() || sectionLength > source.remaining())
        return false;
    int32_t layers = 0;
    // Six bytes are the least that hold the info length (4) and the layer count (2). A shorter
    // section counts as no layers, and the subtraction below cannot go under zero.
    if (sectionLength >= 6) {
        const uint32_t infoLength = source.u32();
        if (source.failed() || infoLength > sectionLength - 4)
            return false;
        // The stored count can be negative and only its size matters here: -3 gives 3 layers.
        // Widening to 32 bits first keeps -32768 from overflowing.
        if (infoLength >= 2)
            layers = std::abs(int32_t(source.i16()));
    }
    if (source.failed())
        return false;
    summary.width = int32_t(header.width);
    summary.height = int32_t(header.height);
    summary.dpi = std::max(dpi, 0);
    summary.layerCount = layers;
    return true;
}

bool readPsdFlatImage32(const std::u16string& path, CImage32& image)
{
    return psdWithFile(path, [&image](CPsdSource& source) { return readPsdFlatImage32(source, image); });
}

bool readPsdFlatImage32(CPsdSource& source, CImage32& image)
{
    TPsdHeader header;
    uint8_t palette[768] = {};
    if (!psdSkipToMerged(source, header, palette) || header.mode >= 4)
        return false;
    CImage8 planes[4];
    if (!psdReadPlanes(source, header, planes, 4))
        return false;
    const int32_t w = int32_t(header.width);
    const int32_t h = int32_t(header.height);
    if (!image.resize(w, h))
        return false;
    // White has to be there first, because the bitmap branch below writes only the black pixels.
    image.fill(0xFFFFFFFFu);
    const int32_t n = std::min<int32_t>(header.channels, 4);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* out = image.rowWrite(y);
        const uint8_t* p0 = planes[0].rowRead(y);
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& px = out[x];
            if (header.mode == 0) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts by 5. A
                // set bit is black.
                if ((p0[x >> 3] >> (7 - (x & 7))) & 1)
                    px = 0xFF000000u;
            } else if (header.mode == 1) {
                // Multiplying by 0x010101 copies the grey into red, green and blue: 0x80 becomes
                // 0x808080. A second channel is taken as alpha.
                px = (n >= 2 ? uint32_t(planes[1].rowRead(y)[x]) << 24 : 0xFF000000u) | uint32_t(p0[x]) * 0x010101u;
            } else if (header.mode == 2) {
                // The palette holds 256 reds, then 256 greens, then 256 blues, so one index is
                // looked up at three offsets.
                px = 0xFF000000u | uint32_t(palette[p0[x]]) << 16 | uint32_t(palette[256 + p0[x]]) << 8
                    | palette[512 + p0[x]];
            } else {
                // A channel the file lacks counts as 0xFF, so a file with three channels comes out
                // opaque.
                const uint32_t g = n >= 2 ? planes[1].rowRead(y)[x] : 0xFF;
                const uint32_t b = n >= 3 ? planes[2].rowRead(y)[x] : 0xFF;
                const uint32_t a = n >= 4 ? planes[3].rowRead(y)[x] : 0xFF;
                px = a << 24 | uint32_t(p0[x]) << 16 | g << 8 | b;
            }
        }
    }
    return true;
}

bool readPsdFlatImage8(const std::u16string& path, CImage8* gray, CImage1* bits)
{
    return psdWithFile(path, [gray, bits](CPsdSource& source) { return readPsdFlatImage8(source, gray, bits); });
}

bool readPsdFlatImage8(CPsdSource& source, CImage8* gray, CImage1* bits)
{
    TPsdHeader header;
    uint8_t palette[768] = {};
    if (!psdSkipToMerged(source, header, palette) || header.flatDepth() == 32)
        return false;
    CImage8 plane;
    if (!psdReadPlanes(source, header, &plane, 1))
        return false;
    const int32_t w = int32_t(header.width);
    const int32_t h = int32_t(header.height);
    if (header.mode == 1 && gray) {
        if (!gray->resize(w, h))
            return false;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                gray->rowWrite(y)[x] = uint8_t(255 - plane.rowRead(y)[x]);
    }
    if (header.mode == 0 && bits) {
        if (!bits->resize(w, h))
            return false;
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* out = bits->rowWrite(y);
            // plane.width counts bytes here, eight pixels each. The second bound keeps the copy
            // inside the target row when its stride is the shorter one.
            for (int32_t b = 0; b < plane.width && b < bits->stride; ++b) {
                uint8_t byte = plane.rowRead(y)[b];
                // The bit order within the byte is turned round: 0xC0 becomes 0x03.
                reverseBits(byte);
                out[b] = byte;
            }
        }
    }
    return true;
}

bool readPsdThumbnail(const std::u16string& path, CImage32& image, int32_t& width, int32_t& height,
                      PsdJpegDecoder decodeJpeg)
{
    CPsdFileMap map;
    const bool opened = map.open(path);
    // A file that did not open still goes on with an empty source, so that the image gets its
    // checkerboard.
    CPsdSource source = opened ? map.source() : CPsdSource(nullptr, 0);
    return readPsdThumbnail(source, image, width, height, decodeJpeg) && opened;
}

bool readPsdThumbnail(CPsdSource& source, CImage32& image, int32_t& width, int32_t& height, PsdJpegDecoder decodeJpeg)
{
    TPsdHeader header;
    uint8_t palette[768] = {};
    bool decoded = false;
    if (readPsdHeader(source, header)) {
        // Written as soon as the header is read, so the caller has the document's size even when
        // no thumbnail can be decoded.
        width = int32_t(std::min<uint32_t>(header.width, INT32_MAX));
        height = int32_t(std::min<uint32_t>(header.height, INT32_MAX));
        if (readPsdColourModeData(source, header, palette))
            walkPsdResources(source, [&](uint16_t id, CPsdSource& data) {
                // The first thumbnail that decodes wins; after a failed one, a later resource with
                // this id is still tried.
                if (id != 1036 || decoded)
                    return;
                const uint32_t format = data.u32();
                const uint32_t w = data.u32();
                const uint32_t h = data.u32();
                const uint32_t rowBytes = data.u32();
                data.skip(4);
                const uint32_t compressed = data.u32();
                data.skip(4);
                if (data.failed())
                    return;
                if (format == 1) {
                    const uint8_t* bytes = data.peek(compressed);
                    decoded = decodeJpeg && bytes && decodeJpeg(image, bytes, compressed);
                    return;
                }
                // Rows may be padded: w = 10 needs 30 bytes, but rowBytes may be 32. The products
                // are taken in 64 bits so that large values cannot wrap. The total is checked
                // against what remains, which is why the loop peeks at rows without a null test.
                if (format != 0 || w < 1 || h < 1 || w > psdThumbnailMaxSide || h > psdThumbnailMaxSide
                    || rowBytes < uint64_t(w) * 3 || uint64_t(rowBytes) * h > data.remaining()
                    || !image.resize(int32_t(w), int32_t(h)))
                    return;
                for (uint32_t y = 0; y < h; ++y) {
                    const uint8_t* row = data.peek(rowBytes);
                    uint32_t* out = image.rowWrite(int32_t(y));
                    for (uint32_t x = 0; x < w; ++x)
                        out[x] =
                            0xFF000000u | uint32_t(row[x * 3]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
                    data.skip(rowBytes);
                }
                decoded = true;
            });
    }
    // Squares of 16 pixels: the checkerboard period is two squares.
    if (!decoded && image.resize(128, 128))
        image.fillChecker(0xFFF0F0F0u, 0xFFD0D0D0u, 32);
    return decoded;
}

} // namespace tolv
