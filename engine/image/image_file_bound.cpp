#include "engine/image/image_file_bound.h"

#include <QByteArray>
#include <QIODevice>

#include <cmath>

namespace tolv {

namespace {

// Deflate codes a match of 258 bytes in no fewer than two bits: 1032 bytes out per byte in.
constexpr double kDeflateBestRatio = 1032.0;
// LZW with codes of at most 12 bits: a code stands for at most 4096 bytes.
constexpr double kLzwBestRatio = 4096.0 / 1.5;
// PackBits repeats one byte 128 times for two.
constexpr double kPackBitsBestRatio = 64.0;
// BMP RLE: a run of 255 pixels in two bytes (a delta leaves pixels unset and is refused anyway).
constexpr double kBmpPixelsPerByte = 128.0;
// TGA RLE: 128 eight-bit pixels in two bytes.
constexpr double kTgaPixelsPerByte = 64.0;
// Uncompressed files of one bit a pixel (and text formats, which take more).
constexpr double kBitmapPixelsPerByte = 8.0;
// A Huffman-coded JPEG spends at least one bit on each 8 x 8 block of the one component a
// progressive file may scan alone, and that component may be sampled at a quarter of the
// largest factor: one bit for 32 x 32 pixels.
constexpr int64_t kJpegPixelsPerBitSide = 32;

constexpr int kJpegMaxSegments = 65536;
constexpr int kTiffMaxEntries = 4096;

enum : uint16_t {
    tiffCompressionNone = 1,
    tiffCompressionLzw = 5,
    tiffCompressionDeflate = 8,
    tiffCompressionPackBits = 32773,
    tiffCompressionDeflateOld = 32946,
};
constexpr uint16_t kTiffCompressionTag = 259;

// Restores the device's position however the peek ends.
class TDevicePeek {
public:
    explicit TDevicePeek(QIODevice& device) : device_(device), start_(device.pos()) {}
    ~TDevicePeek() { device_.seek(start_); }
    TDevicePeek(const TDevicePeek&) = delete;
    TDevicePeek& operator=(const TDevicePeek&) = delete;

    bool readAt(int64_t at, char* out, int64_t bytes)
    {
        return at >= 0 && device_.seek(at) && device_.read(out, bytes) == bytes;
    }

private:
    QIODevice& device_;
    int64_t start_;
};

uint64_t bytesAtRatio(double rawBytes, double ratio)
{
    return uint64_t(std::floor(rawBytes / ratio));
}

uint32_t readOrdered(const unsigned char* b, int bytes, bool bigEndian)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(b[bigEndian ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
    return v;
}

// Whether the JPEG's frame is arithmetic-coded (SOF9 to SOF15 but DAC): the QM coder spends a
// small fraction of a bit on a flat block, so no bound holds.
bool jpegIsArithmetic(QIODevice& device)
{
    TDevicePeek peek(device);
    int64_t at = 2; // past SOI
    for (int segment = 0; segment < kJpegMaxSegments; ++segment) {
        unsigned char head[4];
        if (!peek.readAt(at, reinterpret_cast<char*>(head), 2) || head[0] != 0xff)
            return false;
        const unsigned char marker = head[1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return marker >= 0xc9;
        if (marker == 0xd9 || marker == 0xda)
            return false;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (!peek.readAt(at + 2, reinterpret_cast<char*>(head + 2), 2))
            return false;
        at += 2 + int64_t(readOrdered(head + 2, 2, true));
    }
    return false;
}

// The TIFF's first image's compression (1 when it names none), or 0 when the header cannot be read.
uint16_t tiffCompression(QIODevice& device)
{
    TDevicePeek peek(device);
    unsigned char header[16];
    if (!peek.readAt(0, reinterpret_cast<char*>(header), 8))
        return 0;
    const bool big = header[0] == 'M' && header[1] == 'M';
    if (!big && !(header[0] == 'I' && header[1] == 'I'))
        return 0;
    const uint32_t version = readOrdered(header + 2, 2, big);
    const bool bigTiff = version == 43;
    if (version != 42 && !bigTiff)
        return 0;
    int64_t ifd = 0;
    if (bigTiff) {
        // The 64-bit offset's high half first in big-endian files: an IFD beyond 4 GiB lies in no
        // file the caller would take.
        if (!peek.readAt(8, reinterpret_cast<char*>(header + 8), 8)
            || readOrdered(header + (big ? 8 : 12), 4, big) != 0)
            return 0;
        ifd = int64_t(readOrdered(header + (big ? 12 : 8), 4, big));
    } else {
        ifd = int64_t(readOrdered(header + 4, 4, big));
    }
    const int countBytes = bigTiff ? 8 : 2;
    const int entryBytes = bigTiff ? 20 : 12;
    const int valueAt = bigTiff ? 12 : 8;
    unsigned char count[8];
    if (!peek.readAt(ifd, reinterpret_cast<char*>(count), countBytes))
        return 0;
    const uint32_t entries = bigTiff ? readOrdered(count + (big ? 4 : 0), 4, big) : readOrdered(count, 2, big);
    for (uint32_t i = 0; i < entries && i < uint32_t(kTiffMaxEntries); ++i) {
        unsigned char entry[20];
        if (!peek.readAt(ifd + countBytes + int64_t(i) * entryBytes, reinterpret_cast<char*>(entry), entryBytes))
            return 0;
        if (readOrdered(entry, 2, big) == kTiffCompressionTag)
            return uint16_t(readOrdered(entry + valueAt, 2, big));
    }
    return tiffCompressionNone;
}

// The most 1-bit pixels a byte of a TIFF strip holds under the compression; 0 for codings without
// a bound (fax, JPEG, LZMA, ZSTD, ...).
double tiffPixelsPerByte(uint16_t compression)
{
    switch (compression) {
    case tiffCompressionNone:
        return kBitmapPixelsPerByte;
    case tiffCompressionPackBits:
        return kBitmapPixelsPerByte * kPackBitsBestRatio;
    case tiffCompressionLzw:
        return kBitmapPixelsPerByte * kLzwBestRatio;
    case tiffCompressionDeflate:
    case tiffCompressionDeflateOld:
        return kBitmapPixelsPerByte * kDeflateBestRatio;
    default:
        return 0.0;
    }
}

} // namespace

uint64_t leastImageFileBytes(QIODevice& device, const QByteArray& format, int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0)
        return 0;
    const double pixels = double(w) * double(h);
    if (format == "png") // one bit a pixel and a filter byte a row, deflated
        return bytesAtRatio(double(h) * double(1 + (w + 7) / 8), kDeflateBestRatio);
    if (format == "jpeg" || format == "jpg") {
        if (jpegIsArithmetic(device))
            return 0;
        const double bits = double((w + kJpegPixelsPerBitSide - 1) / kJpegPixelsPerBitSide)
            * double((h + kJpegPixelsPerBitSide - 1) / kJpegPixelsPerBitSide);
        return uint64_t(bits / 8.0);
    }
    if (format == "gif") // one palette index a pixel, LZW-coded
        return bytesAtRatio(pixels, kLzwBestRatio);
    if (format == "bmp" || format == "dib")
        return bytesAtRatio(pixels, kBmpPixelsPerByte);
    if (format == "tga")
        return bytesAtRatio(pixels, kTgaPixelsPerByte);
    if (format == "tif" || format == "tiff") {
        const double perByte = tiffPixelsPerByte(tiffCompression(device));
        return perByte > 0.0 ? bytesAtRatio(pixels, perByte) : 0;
    }
    if (format == "pbm" || format == "pgm" || format == "ppm" || format == "xbm" || format == "xpm" || format == "wbmp")
        return bytesAtRatio(pixels, kBitmapPixelsPerByte);
    return 0;
}

} // namespace tolv
