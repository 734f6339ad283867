#include "engine/image/image_file_bound.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/geometry/canvas_size.h"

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
// An arithmetic-coded JPEG codes such a flat block in one decision, and the QM coder's smallest
// probability estimate (1 in an interval kept between 0x8000 and 0x10000) lets as many as 0x8000 of
// those likely decisions go by before it puts out one bit.
constexpr double kJpegArithmeticBlocksPerByte = 8.0 * 32768.0;
// ZSTD: a block of at most 128 KiB out of a run-length block of four bytes (its three-byte header and
// the byte repeated).
constexpr double kZstdBestRatio = 131072.0 / 4.0;
// LZMA (xz): the cheapest step is a repeat of the last distance at the longest length, 273 bytes, in 14
// binary decisions (match, repeat, first distance, long, two length choices, eight bits of the length).
// Each probability is kept in 11 bits and moved by a 32nd of its distance to the end, so it stops at
// 31/2048 from certainty and a likely decision costs at least -log2(2017/2048) = 0.022 bits: 0.308 bits
// for 273 bytes, 7087 bytes a byte, before the container's chunk and block headers take their share.
// Zeros of 256 MiB measure 7075; 8192 leaves room for the range coder's rounding.
constexpr double kLzmaBestRatio = 8192.0;

constexpr int kJpegMaxSegments = 65536;
constexpr int kTiffMaxEntries = 4096;

enum : uint16_t {
    tiffCompressionNone = 1,
    tiffCompressionLzw = 5,
    tiffCompressionDeflate = 8,
    tiffCompressionPackBits = 32773,
    tiffCompressionDeflateOld = 32946,
    tiffCompressionZstd = 50000,
    tiffCompressionLzma = 34925,
    tiffCompressionJpegOld = 6,
    tiffCompressionJpeg = 7,
    tiffCompressionFaxRle = 2,
    tiffCompressionFaxGroup3 = 3,
    tiffCompressionFaxGroup4 = 4,
    tiffCompressionFaxRleWord = 32771,
};
enum : uint16_t {
    tiffTagImageWidth = 256,
    tiffTagImageLength = 257,
    tiffTagBitsPerSample = 258,
    tiffTagCompression = 259,
    tiffTagSamplesPerPixel = 277,
    tiffTagRowsPerStrip = 278,
    tiffTagTileWidth = 322,
    tiffTagTileLength = 323,
};
// The bytes of one value of an integer field type; 0 for the other types.
int tiffIntegerBytes(uint64_t type)
{
    enum : uint16_t {
        tiffTypeByte = 1,
        tiffTypeShort = 3,
        tiffTypeLong = 4,
        tiffTypeSByte = 6,
        tiffTypeSShort = 8,
        tiffTypeSLong = 9,
        tiffTypeLong8 = 16,
        tiffTypeSLong8 = 17,
    };
    switch (type) {
    case tiffTypeByte:
    case tiffTypeSByte:
        return 1;
    case tiffTypeShort:
    case tiffTypeSShort:
        return 2;
    case tiffTypeLong:
    case tiffTypeSLong:
        return 4;
    case tiffTypeLong8:
    case tiffTypeSLong8:
        return 8;
    default:
        return 0;
    }
}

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

uint64_t readOrdered(const unsigned char* b, int bytes, bool bigEndian)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint64_t(b[bigEndian ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
    return v;
}

// The fewest bytes a JPEG of w x h pixels takes: one bit per flat block, or a fraction of one when
// arithmetic-coded.
uint64_t jpegLeastBytes(int64_t w, int64_t h, bool arithmetic)
{
    const double blocks = double((w + kJpegPixelsPerBitSide - 1) / kJpegPixelsPerBitSide)
        * double((h + kJpegPixelsPerBitSide - 1) / kJpegPixelsPerBitSide);
    return uint64_t(blocks / (arithmetic ? kJpegArithmeticBlocksPerByte : 8.0));
}

// Whether the JPEG's frame is arithmetic-coded (SOF9 to SOF15 but DAC): the QM coder spends a
// small fraction of a bit on a flat block.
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

constexpr int64_t kForwardPieceBytes = int64_t(64) << 10;

// A device read forward in pieces, for walking its bytes one by one.
class TForwardBytes {
public:
    explicit TForwardBytes(QIODevice& device) : peek_(device), end_(device.size()), piece_(size_t(kForwardPieceBytes))
    {
    }

    // The byte there, or -1 past the end or where it cannot be read.
    int at(int64_t at)
    {
        if (!holds(at) && !load(at))
            return -1;
        return static_cast<unsigned char>(piece_[size_t(at - pieceAt_)]);
    }

    // Where the first 0xff at or after from lies, or -1 when none does.
    int64_t nextFF(int64_t from)
    {
        while (holds(from) || load(from)) {
            const char* start = piece_.data() + (from - pieceAt_);
            const void* hit = std::memchr(start, 0xff, size_t(pieceAt_ + pieceBytes_ - from));
            if (hit)
                return from + (static_cast<const char*>(hit) - start);
            from = pieceAt_ + pieceBytes_;
        }
        return -1;
    }

private:
    bool holds(int64_t at) const { return at >= pieceAt_ && at < pieceAt_ + pieceBytes_; }
    bool load(int64_t at)
    {
        if (at < 0 || at >= end_)
            return false;
        const int64_t bytes = std::min<int64_t>(end_ - at, kForwardPieceBytes);
        if (!peek_.readAt(at, piece_.data(), bytes))
            return false;
        pieceAt_ = at;
        pieceBytes_ = bytes;
        return true;
    }

    TDevicePeek peek_;
    int64_t end_;
    std::vector<char> piece_;
    int64_t pieceAt_ = 0;
    int64_t pieceBytes_ = 0;
};

enum : int {
    jpegMarkerStartOfScan = 0xda,
    jpegMarkerEndOfImage = 0xd9,
};

// Whether the marker stands alone, without a length: TEM, the restarts, SOI.
bool jpegMarkerStandsAlone(int code)
{
    return code == 0x01 || (code >= 0xd0 && code <= 0xd8);
}

// Whether the marker opens a frame: SOF0 to SOF15 but DHT, JPG and DAC.
bool jpegMarkerStartsFrame(int code)
{
    return code >= 0xc0 && code <= 0xcf && code != 0xc4 && code != 0xc8 && code != 0xcc;
}

// Where the marker after a scan's coded data begins (stuffed zeros and restarts belong to the data),
// or -1 when the file ends first.
int64_t jpegScanDataEnd(TForwardBytes& bytes, int64_t at)
{
    for (;;) {
        at = bytes.nextFF(at);
        if (at < 0)
            return -1;
        const int next = bytes.at(at + 1);
        if (next < 0)
            return -1;
        if (next == 0xff) { // fill before a marker
            ++at;
            continue;
        }
        if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7))
            return at;
        at += 2;
    }
}

// Whether an arithmetic frame's marker (0xff and 0xc9 to 0xcf but DAC's 0xcc) lies anywhere in the
// file. A TIFF's JPEG strips each carry their own frame, and a Huffman-coded one stuffs a zero after
// each 0xff of its data, so a file without such a pair holds none; a pair in other bytes only leaves the
// weaker bound.
bool holdsArithmeticFrameMarker(QIODevice& device)
{
    TForwardBytes bytes(device);
    for (int64_t at = bytes.nextFF(0); at >= 0; at = bytes.nextFF(at + 1)) {
        const int next = bytes.at(at + 1);
        if (next >= 0xc9 && next <= 0xcf && next != 0xcc)
            return true;
    }
    return false;
}

// What the first image of a TIFF declares, with the defaults of the tags it leaves out.
struct TTiffFirstImage {
    uint16_t compression = tiffCompressionNone;
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t samples = 1;
    uint64_t bitsPerSample = 1;
    uint64_t rowsPerStrip = UINT32_MAX; // one strip for the whole image
    uint64_t tileWidth = 0;             // 0: in strips
    uint64_t tileLength = 0;
};

// The TIFF's first directory, false when its header or directory cannot be read.
class TTiffDirectoryReader {
public:
    explicit TTiffDirectoryReader(QIODevice& device) : peek_(device) {}

    bool read(TTiffFirstImage& image)
    {
        unsigned char header[16];
        if (!peek_.readAt(0, reinterpret_cast<char*>(header), 8))
            return false;
        big_ = header[0] == 'M' && header[1] == 'M';
        if (!big_ && !(header[0] == 'I' && header[1] == 'I'))
            return false;
        const uint64_t version = readOrdered(header + 2, 2, big_);
        bigTiff_ = version == 43;
        if (version != 42 && !bigTiff_)
            return false;
        int64_t ifd = 0;
        if (bigTiff_) {
            // The 64-bit offset's high half first in big-endian files: an IFD beyond 4 GiB lies in no
            // file the caller would take.
            if (!peek_.readAt(8, reinterpret_cast<char*>(header + 8), 8)
                || readOrdered(header + (big_ ? 8 : 12), 4, big_) != 0)
                return false;
            ifd = int64_t(readOrdered(header + (big_ ? 12 : 8), 4, big_));
        } else {
            ifd = int64_t(readOrdered(header + 4, 4, big_));
        }
        const int countBytes = bigTiff_ ? 8 : 2;
        const int entryBytes = bigTiff_ ? 20 : 12;
        unsigned char count[8];
        if (!peek_.readAt(ifd, reinterpret_cast<char*>(count), countBytes))
            return false;
        const uint64_t entries = bigTiff_ ? readOrdered(count, 8, big_) : readOrdered(count, 2, big_);
        for (uint64_t i = 0; i < entries && i < uint64_t(kTiffMaxEntries); ++i) {
            unsigned char entry[20];
            if (!peek_.readAt(ifd + countBytes + int64_t(i) * entryBytes, reinterpret_cast<char*>(entry), entryBytes))
                return false;
            take(entry, image);
        }
        return true;
    }

private:
    // One entry into the image. A value that cannot be read leaves the tag's default: libtiff refuses
    // such a file, or takes the default too.
    void take(const unsigned char* entry, TTiffFirstImage& image)
    {
        static constexpr std::pair<uint16_t, uint64_t TTiffFirstImage::*> kSizeTags[] = {
            {tiffTagImageWidth, &TTiffFirstImage::width},
            {tiffTagImageLength, &TTiffFirstImage::height},
            {tiffTagBitsPerSample, &TTiffFirstImage::bitsPerSample},
            {tiffTagSamplesPerPixel, &TTiffFirstImage::samples},
            {tiffTagRowsPerStrip, &TTiffFirstImage::rowsPerStrip},
            {tiffTagTileWidth, &TTiffFirstImage::tileWidth},
            {tiffTagTileLength, &TTiffFirstImage::tileLength},
        };
        const uint64_t tag = readOrdered(entry, 2, big_);
        if (tag == tiffTagCompression) {
            uint64_t compression = 0;
            if (firstValue(entry, compression))
                image.compression = uint16_t(compression);
            return;
        }
        for (const auto& [sizeTag, field] : kSizeTags) {
            if (tag == sizeTag) {
                firstValue(entry, image.*field);
                return;
            }
        }
    }

    // The first value of an integer entry (libtiff takes any width, signed or not, for these tags): in
    // the entry itself when all its values fit there (a bits-per-sample entry may give one for every
    // sample), else at the offset it holds. A signed value is read as its unsigned bits: libtiff
    // refuses a negative one.
    bool firstValue(const unsigned char* entry, uint64_t& value)
    {
        const int size = tiffIntegerBytes(readOrdered(entry + 2, 2, big_));
        const int countBytes = bigTiff_ ? 8 : 4;
        const uint64_t count = readOrdered(entry + 4, countBytes, big_);
        if (size == 0 || count == 0)
            return false;
        const unsigned char* field = entry + 4 + countBytes;
        const int inlineBytes = bigTiff_ ? 8 : 4;
        unsigned char outside[8];
        if (count > uint64_t(inlineBytes / size)) {
            if (!peek_.readAt(int64_t(std::min<uint64_t>(readOrdered(field, inlineBytes, big_), INT64_MAX)),
                              reinterpret_cast<char*>(outside), size))
                return false;
            field = outside;
        }
        value = readOrdered(field, size, big_);
        return true;
    }

    TDevicePeek peek_;
    bool big_ = false;
    bool bigTiff_ = false;
};

// The TIFF's first image's compression (1 when it names none), or 0 when the header cannot be read.
uint16_t tiffCompression(QIODevice& device)
{
    TTiffFirstImage image;
    return TTiffDirectoryReader(device).read(image) ? image.compression : 0;
}

// Whether the compression is a fax coding, which spends at least one bit on every row however wide: a
// row the same as the one above it is one vertical-mode code in two-dimensional coding, and a row of
// run lengths takes at least one code.
bool tiffCodesRowByRow(uint16_t compression)
{
    return compression == tiffCompressionFaxRle || compression == tiffCompressionFaxGroup3
        || compression == tiffCompressionFaxGroup4 || compression == tiffCompressionFaxRleWord;
}

// The most 1-bit pixels a byte of a TIFF strip holds under the compression; 0 for codings without
// a bound worked out here, and for JPEG, which is bounded by its blocks.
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
    case tiffCompressionZstd:
        return kBitmapPixelsPerByte * kZstdBestRatio;
    case tiffCompressionLzma:
        return kBitmapPixelsPerByte * kLzmaBestRatio;
    default:
        return 0.0;
    }
}

enum : uint32_t {
    pngChunkIhdr = 0x49484452u,
    pngChunkIdat = 0x49444154u,
    pngChunkIend = 0x49454e44u,
};
constexpr int64_t kPngChunkHeadBytes = 8; // length and type
constexpr int64_t kPngChunkCrcBytes = 4;
constexpr uint64_t kPngIhdrBytes = 13;
// The largest chunk length and image side a PNG may give.
constexpr uint64_t kPngMaxValue = 0x7fffffffu;
// What the image data is read and inflated in: small, as a thumbnail's whole file often is.
constexpr size_t kPngReadPieceBytes = size_t(16) << 10;
constexpr size_t kPngInflateScratchBytes = size_t(32) << 10;

struct TPngHeader {
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t bitsPerPixel = 0;
    bool interlaced = false;
};

// Bits a pixel of the colour type at the depth; 0 for a pair the format does not allow.
uint64_t pngBitsPerPixel(unsigned colourType, unsigned depth)
{
    const bool lowDepth = depth == 1 || depth == 2 || depth == 4;
    const bool highDepth = depth == 8 || depth == 16;
    switch (colourType) {
    case 0: // grey
        return lowDepth || highDepth ? depth : 0;
    case 3: // palette
        return lowDepth || depth == 8 ? depth : 0;
    case 4: // grey and alpha
        return highDepth ? 2u * depth : 0;
    case 2: // RGB
        return highDepth ? 3u * depth : 0;
    case 6: // RGBA
        return highDepth ? 4u * depth : 0;
    default:
        return 0;
    }
}

uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// rows x (a filter byte and the columns' pixels in whole bytes); no rows at all for a pass without
// a column or a row.
uint64_t pngPassBytes(uint64_t columns, uint64_t rows, uint64_t bitsPerPixel)
{
    if (columns == 0 || rows == 0)
        return 0;
    const uint64_t rowBytes = 1 + (columns * bitsPerPixel + 7) / 8;
    return rowBytes > UINT64_MAX / rows ? UINT64_MAX : rows * rowBytes;
}

// What the image data of the header inflates to.
uint64_t pngImageDataBytes(const TPngHeader& header)
{
    if (!header.interlaced)
        return pngPassBytes(header.width, header.height, header.bitsPerPixel);
    uint64_t bytes = 0;
    for (const TPngPass& pass : pngPasses) {
        const auto across = [](uint64_t side, int32_t start, int32_t step) {
            return side > uint64_t(start) ? (side - uint64_t(start) + uint64_t(step) - 1) / uint64_t(step) : 0;
        };
        bytes = saturatingAdd(bytes,
                              pngPassBytes(across(header.width, pass.colStart, pass.colStep),
                                           across(header.height, pass.rowStart, pass.rowStep), header.bitsPerPixel));
    }
    return bytes;
}

struct TPngChunk {
    uint32_t type = 0;
    int64_t at = 0;    // where its length begins
    int64_t data = 0;  // where its data begins
    int64_t bytes = 0; // of its data the device holds: a chunk cut short by the file's end gives what it has
};

// The chunks of a PNG, one after the other, each step at least a chunk's head and CRC on and never
// reading past the device's end.
class TPngChunks {
public:
    explicit TPngChunks(QIODevice& device) : peek_(device), end_(device.size()) {}

    bool signature()
    {
        char bytes[pngSignatureBytes];
        return peek_.readAt(0, bytes, pngSignatureBytes)
            && std::memcmp(bytes, pngSignature, size_t(pngSignatureBytes)) == 0;
    }

    bool next(TPngChunk& chunk)
    {
        unsigned char head[kPngChunkHeadBytes];
        if (at_ > end_ - kPngChunkHeadBytes || !peek_.readAt(at_, reinterpret_cast<char*>(head), kPngChunkHeadBytes))
            return false;
        const uint64_t length = readOrdered(head, 4, true);
        if (length > kPngMaxValue)
            return false;
        chunk.type = uint32_t(readOrdered(head + 4, 4, true));
        chunk.at = at_;
        chunk.data = at_ + kPngChunkHeadBytes;
        chunk.bytes = std::clamp<int64_t>(end_ - chunk.data, 0, int64_t(length));
        at_ = chunk.data + int64_t(length) + kPngChunkCrcBytes;
        return true;
    }

    bool read(int64_t at, unsigned char* out, int64_t bytes)
    {
        return peek_.readAt(at, reinterpret_cast<char*>(out), bytes);
    }

private:
    TDevicePeek peek_;
    int64_t end_;
    int64_t at_ = pngSignatureBytes;
};

// The header from the first chunk, which must be IHDR; false when it is not or holds what no PNG may.
bool pngReadHeader(TPngChunks& chunks, TPngHeader& header)
{
    TPngChunk chunk;
    unsigned char ihdr[kPngIhdrBytes];
    if (!chunks.signature() || !chunks.next(chunk) || chunk.type != pngChunkIhdr
        || chunk.bytes != int64_t(kPngIhdrBytes) || !chunks.read(chunk.data, ihdr, int64_t(kPngIhdrBytes)))
        return false;
    header.width = readOrdered(ihdr, 4, true);
    header.height = readOrdered(ihdr + 4, 4, true);
    header.bitsPerPixel = pngBitsPerPixel(ihdr[9], ihdr[8]);
    header.interlaced = ihdr[12] == 1;
    return header.width > 0 && header.width <= kPngMaxValue && header.height > 0 && header.height <= kPngMaxValue
        && header.bitsPerPixel > 0 && ihdr[12] <= 1;
}

enum class TPngInflateStep : uint8_t {
    more,
    ended,   // the stream ended, broke or could not be inflated
    tooLong, // more than pngMaxTailBytes of it after the rows
};

// The image data inflated into a scratch buffer that keeps nothing: the output stops exactly at the
// end of the rows, and every input byte inflated after it counts against the tail.
class TPngInflateCount {
public:
    explicit TPngInflateCount(uint64_t rowBytes) : rowsLeft_(rowBytes), scratch_(kPngInflateScratchBytes)
    {
        started_ = inflateInit(&z_) == Z_OK;
    }
    ~TPngInflateCount()
    {
        if (started_)
            inflateEnd(&z_);
    }
    TPngInflateCount(const TPngInflateCount&) = delete;
    TPngInflateCount& operator=(const TPngInflateCount&) = delete;

    TPngInflateStep take(unsigned char* in, size_t bytes)
    {
        if (!started_)
            return TPngInflateStep::ended;
        z_.next_in = in;
        z_.avail_in = uInt(bytes);
        while (z_.avail_in > 0) {
            const bool pastRows = rowsLeft_ == 0;
            const uInt inBefore = z_.avail_in;
            const uInt room = uInt(pastRows ? scratch_.size() : std::min<uint64_t>(rowsLeft_, scratch_.size()));
            z_.next_out = scratch_.data();
            z_.avail_out = room;
            const int status = inflate(&z_, Z_NO_FLUSH);
            if (pastRows) {
                tailBytes_ += inBefore - z_.avail_in;
                if (tailBytes_ > pngMaxTailBytes)
                    return TPngInflateStep::tooLong;
            } else {
                rowsLeft_ -= room - z_.avail_out;
            }
            // Every other status ends the stream; zlib returns Z_OK only when it has made progress.
            if (status != Z_OK)
                return TPngInflateStep::ended;
        }
        return TPngInflateStep::more;
    }

private:
    z_stream z_{};
    bool started_ = false;
    uint64_t rowsLeft_;
    uint64_t tailBytes_ = 0;
    std::vector<unsigned char> scratch_;
};

} // namespace

bool pngImageDataOutgrowsRows(QIODevice& device)
{
    // No tail can be longer than the whole file: a small one (most thumbnails) is not inflated here.
    if (device.size() <= int64_t(pngMaxTailBytes))
        return false;
    TPngChunks chunks(device);
    TPngHeader header;
    if (!pngReadHeader(chunks, header))
        return false;
    // libpng takes the image data from the first IDAT chunk up to the next chunk of another type.
    TPngChunk chunk;
    do {
        if (!chunks.next(chunk) || chunk.type == pngChunkIend)
            return false;
    } while (chunk.type != pngChunkIdat);
    TPngInflateCount count(pngImageDataBytes(header));
    std::vector<unsigned char> piece(kPngReadPieceBytes);
    do {
        for (int64_t at = 0; at < chunk.bytes;) {
            const int64_t bytes = std::min<int64_t>(chunk.bytes - at, int64_t(piece.size()));
            if (!chunks.read(chunk.data + at, piece.data(), bytes))
                return false;
            const TPngInflateStep step = count.take(piece.data(), size_t(bytes));
            if (step != TPngInflateStep::more)
                return step == TPngInflateStep::tooLong;
            at += bytes;
        }
    } while (chunks.next(chunk) && chunk.type == pngChunkIdat);
    return false;
}

int64_t jpegScanLimit(int64_t w, int64_t h)
{
    const uint64_t pixels = uint64_t(std::max<int64_t>(w, 1)) * uint64_t(std::max<int64_t>(h, 1));
    return std::clamp<int64_t>(int64_t(std::min<uint64_t>(jpegScanPixelBudget / pixels, uint64_t(jpegMaxScans))),
                               jpegScansOfAnySize, jpegMaxScans);
}

bool jpegScansPastLimit(QIODevice& device)
{
    TForwardBytes bytes(device);
    if (bytes.at(0) != 0xff || bytes.at(1) != 0xd8)
        return false;
    int64_t scans = 0;
    int64_t limit = jpegMaxScans;
    int64_t at = 2;
    // Every step moves on by at least two bytes: a marker, or a segment's length of at least two.
    for (;;) {
        if (bytes.at(at) != 0xff)
            return false; // no marker where one belongs: the decoder stops there
        int code = bytes.at(at + 1);
        while (code == 0xff)
            code = bytes.at(++at + 1);
        if (code < 0 || code == jpegMarkerEndOfImage)
            return false;
        at += 2;
        if (jpegMarkerStandsAlone(code))
            continue;
        const int high = bytes.at(at);
        const int low = bytes.at(at + 1);
        if (high < 0 || low < 0 || (high << 8 | low) < 2)
            return false;
        // A frame's header: its precision, then its height and width, each in two bytes. A height of 0
        // (one given later by a DNL marker) weighs as one row.
        if (jpegMarkerStartsFrame(code)) {
            int side[4];
            for (int i = 0; i < 4; ++i)
                side[i] = bytes.at(at + 3 + i);
            if (side[0] >= 0 && side[1] >= 0 && side[2] >= 0 && side[3] >= 0)
                limit = jpegScanLimit(side[2] << 8 | side[3], side[0] << 8 | side[1]);
        }
        at += high << 8 | low;
        if (code != jpegMarkerStartOfScan)
            continue;
        if (++scans > limit)
            return true;
        at = jpegScanDataEnd(bytes, at);
        if (at < 0)
            return false;
    }
}

CPngTextTally::CPngTextTally(uint64_t most) : most_(most), scratch_(kPngInflateScratchBytes)
{
}

CPngTextTally::~CPngTextTally()
{
    endStream();
}

void CPngTextTally::begin(uint32_t type)
{
    endStream();
    step_ = type == pngChunkZtxt || type == pngChunkItxt ? TStep::keyword : TStep::skip;
    international_ = type == pngChunkItxt;
}

bool CPngTextTally::take(const unsigned char* bytes, size_t count)
{
    size_t at = 0;
    while (at < count && step_ != TStep::stream) {
        const unsigned char b = bytes[at++];
        switch (step_) {
        case TStep::keyword:
            if (b == 0)
                step_ = international_ ? TStep::flag : TStep::method;
            break;
        case TStep::flag:
            step_ = b == 0 ? TStep::skip : TStep::method;
            break;
        case TStep::method:
            step_ = international_ ? TStep::language : TStep::stream;
            break;
        case TStep::language:
            if (b == 0)
                step_ = TStep::translated;
            break;
        case TStep::translated:
            if (b == 0)
                step_ = TStep::stream;
            break;
        default:
            return total_ <= most_;
        }
        if (step_ == TStep::stream) {
            z_ = z_stream{};
            if (inflateInit(&z_) != Z_OK) {
                step_ = TStep::skip;
                return true;
            }
            inflating_ = true;
        }
    }
    if (step_ != TStep::stream || at == count)
        return total_ <= most_;
    z_.next_in = const_cast<unsigned char*>(bytes + at);
    z_.avail_in = uInt(count - at);
    int status = Z_OK;
    while (status == Z_OK && z_.avail_in > 0) {
        z_.next_out = scratch_.data();
        z_.avail_out = uInt(scratch_.size());
        status = inflate(&z_, Z_NO_FLUSH);
        total_ += scratch_.size() - z_.avail_out;
        if (total_ > most_)
            return false;
    }
    if (status != Z_OK) // the stream ended or broke: the rest of the chunk is not text
        endStream();
    return true;
}

void CPngTextTally::endStream()
{
    if (inflating_)
        inflateEnd(&z_);
    inflating_ = false;
    step_ = TStep::skip;
}

bool pngTextInflatesPast(QIODevice& device)
{
    TPngChunks chunks(device);
    TPngHeader header;
    if (!pngReadHeader(chunks, header))
        return false;
    CPngTextTally tally;
    std::vector<unsigned char> piece(kPngReadPieceBytes);
    TPngChunk chunk;
    while (chunks.next(chunk) && chunk.type != pngChunkIend) {
        if (chunk.type != pngChunkZtxt && chunk.type != pngChunkItxt)
            continue;
        tally.begin(chunk.type);
        for (int64_t at = 0; at < chunk.bytes;) {
            const int64_t bytes = std::min<int64_t>(chunk.bytes - at, int64_t(piece.size()));
            if (!chunks.read(chunk.data + at, piece.data(), bytes))
                return false;
            if (!tally.take(piece.data(), size_t(bytes)))
                return true;
            at += bytes;
        }
    }
    return false;
}

namespace {

// Each macroblock of a lossy key frame has its first partition say how its luma and its chroma are
// predicted, and each of those choices begins with a decision the boolean decoder takes at a fixed
// probability: 145 in 256 that the luma is predicted in 4 x 4 blocks, 142 in 256 that the chroma is
// predicted from its mean. The decoder keeps a range of 128 to 255 (255 at the start) and splits it at
// 1 + floor((range - 1) x p / 256); whichever side a decision takes becomes the range, doubled until it is
// 128 or more again, one bit of the partition read in for each doubling. Over every range the larger side
// keeps at most 0.5693 of it at 145 and 0.5581 at 142, so the two decisions of a macroblock shrink the
// range by at least 2^-1.654, whatever else the macroblock codes (every further decision only shrinks it
// more). Over n macroblocks the range shrinks by 2^-1.654n and ends at 128 or more from 255, so the
// decoder doubles it at least 1.654n - 1 times. It reads a byte whenever fewer than 8 bits it has not used
// are left, so before its last decision it has read the first 8 bits and every doubling but that
// decision's own (7 at most): at least 1.654n bits. Reading past the partition's end sets its end flag,
// and the decoder fails at the end of the row: a partition it decodes holds at least 1.654n bits. 13/8 of a bit is
// taken, which leaves 1.7 % to spare for the rounding of these figures; a real flat frame takes about 3.4 bits a
// macroblock.
constexpr uint64_t kVp8LeastEighthBitsPerMacroblock = 13;
constexpr int64_t kVp8MacroblockSide = 16;

constexpr int64_t kRiffHeadBytes = 12;      // "RIFF", the size of what follows, "WEBP"
constexpr int64_t kRiffChunkHeadBytes = 8;  // the type and the payload's size
constexpr int64_t kRiffSizeFieldEnd = 8;    // the RIFF size counts from here
constexpr int64_t kWebpExtendedBytes = 10;  // flags, reserved, canvas sides less one
constexpr int64_t kWebpFrameHeadBytes = 16; // an animation frame's place, sides, duration and flags
constexpr int64_t kVp8FrameHeadBytes = 10;  // the frame tag, the start code, the sides
constexpr int64_t kVp8lHeadBytes = 5;       // the signature, the sides less one, alpha and version
constexpr uint32_t kWebpAnimationFlag = 0x02;
constexpr unsigned char kVp8lSignature = 0x2f;
constexpr unsigned char kVp8StartCode[3] = {0x9d, 0x01, 0x2a};
constexpr uint32_t kVp8SideMask = 0x3fff;
constexpr int kVp8lSideBits = 14;
constexpr int kVp8lVersionShift = 29;
constexpr int kVp8PartitionShift = 5;
constexpr uint32_t kVp8MostProfile = 3;

enum : uint32_t {
    webpChunkVp8 = 0x56503820u,  // "VP8 "
    webpChunkVp8l = 0x5650384cu, // "VP8L"
    webpChunkVp8x = 0x56503858u, // "VP8X"
    webpChunkAnmf = 0x414e4d46u, // "ANMF"
};

struct TRiffChunk {
    uint32_t type = 0;
    int64_t data = 0;  // where its payload begins
    int64_t bytes = 0; // its payload's size as declared, which the file holds
    // Where the next chunk begins: after the payload and the byte that pads it to an even length.
    int64_t next() const { return data + bytes + (bytes & 1); }
};

// The chunks of a WebP read from their heads, each checked against the bytes around it.
class TWebpChunks {
public:
    explicit TWebpChunks(QIODevice& device) : peek_(device), fileBytes_(device.size()) {}

    // The RIFF head: sound with the end of its data set, or what is wrong with it. notWebp is set for a
    // file that is no RIFF WebP.
    TWebpLayout riff(int64_t& end, bool& notWebp)
    {
        unsigned char head[kRiffHeadBytes];
        notWebp = !read(0, head, kRiffHeadBytes) || std::memcmp(head, "RIFF", 4) != 0
            || std::memcmp(head + 8, "WEBP", 4) != 0;
        if (notWebp)
            return TWebpLayout::sound;
        const int64_t size = int64_t(readOrdered(head + 4, 4, false));
        if (size < kRiffHeadBytes) // "WEBP" and at least one chunk's head
            return TWebpLayout::malformed;
        end = kRiffSizeFieldEnd + size;
        return end > fileBytes_ ? TWebpLayout::cutShort : TWebpLayout::sound;
    }

    // The chunk whose head begins at `at`, which must end by `end` (its RIFF's or its frame's): cut short
    // when it runs past the end of the file, malformed when it runs past `end` within the file.
    TWebpLayout chunk(int64_t at, int64_t end, TRiffChunk& chunk)
    {
        unsigned char head[kRiffChunkHeadBytes];
        const bool headWithin = at + kRiffChunkHeadBytes <= end;
        if (!headWithin || !read(at, head, kRiffChunkHeadBytes))
            return at + kRiffChunkHeadBytes > fileBytes_ ? TWebpLayout::cutShort : TWebpLayout::malformed;
        chunk.type = uint32_t(readOrdered(head, 4, true));
        chunk.data = at + kRiffChunkHeadBytes;
        chunk.bytes = int64_t(readOrdered(head + 4, 4, false));
        if (chunk.data + chunk.bytes <= end)
            return TWebpLayout::sound;
        return chunk.data + chunk.bytes > fileBytes_ ? TWebpLayout::cutShort : TWebpLayout::malformed;
    }

    bool read(int64_t at, unsigned char* out, int64_t bytes)
    {
        return peek_.readAt(at, reinterpret_cast<char*>(out), bytes);
    }

private:
    TDevicePeek peek_;
    int64_t fileBytes_;
};

uint32_t readLittle24(const unsigned char* bytes)
{
    return uint32_t(readOrdered(bytes, 3, false));
}

// A lossy frame's or a lossless image's header (the chunk's type tells which), its sides set when sound.
TWebpLayout webpImageLayout(TWebpChunks& chunks, const TRiffChunk& chunk, int64_t& w, int64_t& h)
{
    unsigned char head[kVp8FrameHeadBytes];
    if (chunk.type == webpChunkVp8l) {
        if (chunk.bytes < kVp8lHeadBytes || !chunks.read(chunk.data, head, kVp8lHeadBytes) || head[0] != kVp8lSignature)
            return TWebpLayout::malformed;
        const uint32_t bits = uint32_t(readOrdered(head + 1, 4, false));
        w = 1 + int64_t(bits & kVp8SideMask);
        h = 1 + int64_t(bits >> kVp8lSideBits & kVp8SideMask);
        // The sides are all there is to weigh: see webpLayout.
        return bits >> kVp8lVersionShift == 0 ? TWebpLayout::sound : TWebpLayout::malformed;
    }
    if (chunk.bytes < kVp8FrameHeadBytes || !chunks.read(chunk.data, head, kVp8FrameHeadBytes))
        return TWebpLayout::malformed;
    const uint32_t tag = readLittle24(head);
    const bool keyFrame = (tag & 1u) == 0;
    const bool shown = (tag >> 4 & 1u) != 0;
    if (!keyFrame || !shown || (tag >> 1 & 7u) > kVp8MostProfile || std::memcmp(head + 3, kVp8StartCode, 3) != 0)
        return TWebpLayout::malformed;
    w = int64_t(readOrdered(head + 6, 2, false) & kVp8SideMask);
    h = int64_t(readOrdered(head + 8, 2, false) & kVp8SideMask);
    if (w == 0 || h == 0)
        return TWebpLayout::malformed;
    // The first partition comes after the header, and the token partitions after it take a byte at least.
    const int64_t partition = int64_t(tag >> kVp8PartitionShift);
    if (partition >= chunk.bytes - kVp8FrameHeadBytes || uint64_t(partition) < vp8LeastFirstPartitionBytes(w, h))
        return TWebpLayout::cutShort;
    return TWebpLayout::sound;
}

// The image chunk among the chunks from `at` to `end` (the first of the types wanted), stepping over the
// others; malformed when there is none, sound when more chunks come before it than are walked.
TWebpLayout webpFindChunk(TWebpChunks& chunks, int64_t at, int64_t end, uint32_t wanted, uint32_t orWanted,
                          TRiffChunk& found, bool& walkedOut)
{
    walkedOut = false;
    for (int walked = 0; walked < webpMaxChunksWalked; ++walked) {
        if (at >= end)
            return TWebpLayout::malformed;
        const TWebpLayout layout = chunks.chunk(at, end, found);
        if (layout != TWebpLayout::sound || found.type == wanted || found.type == orWanted)
            return layout;
        at = found.next();
    }
    walkedOut = true;
    return TWebpLayout::sound;
}

// The image of the frame, or of the file's still image, which must have the sides it is given.
TWebpLayout webpImageOfSides(TWebpChunks& chunks, int64_t at, int64_t end, int64_t w, int64_t h)
{
    TRiffChunk image;
    bool walkedOut = false;
    TWebpLayout layout = webpFindChunk(chunks, at, end, webpChunkVp8, webpChunkVp8l, image, walkedOut);
    if (layout != TWebpLayout::sound || walkedOut)
        return layout;
    int64_t imageW = 0;
    int64_t imageH = 0;
    layout = webpImageLayout(chunks, image, imageW, imageH);
    return layout == TWebpLayout::sound && (imageW != w || imageH != h) ? TWebpLayout::malformed : layout;
}

// An animation's first frame: its place and sides within the canvas, then its image.
TWebpLayout webpFirstFrameLayout(TWebpChunks& chunks, const TRiffChunk& frame, int64_t canvasW, int64_t canvasH)
{
    unsigned char head[kWebpFrameHeadBytes];
    if (frame.bytes < kWebpFrameHeadBytes || !chunks.read(frame.data, head, kWebpFrameHeadBytes))
        return TWebpLayout::malformed;
    const int64_t x = 2 * int64_t(readLittle24(head));
    const int64_t y = 2 * int64_t(readLittle24(head + 3));
    const int64_t w = 1 + int64_t(readLittle24(head + 6));
    const int64_t h = 1 + int64_t(readLittle24(head + 9));
    if (x + w > canvasW || y + h > canvasH)
        return TWebpLayout::malformed;
    return webpImageOfSides(chunks, frame.data + kWebpFrameHeadBytes, frame.data + frame.bytes, w, h);
}

} // namespace

uint64_t vp8LeastFirstPartitionBytes(int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0)
        return 0;
    const uint64_t macroblocks = uint64_t((w + kVp8MacroblockSide - 1) / kVp8MacroblockSide)
        * uint64_t((h + kVp8MacroblockSide - 1) / kVp8MacroblockSide);
    return macroblocks * kVp8LeastEighthBitsPerMacroblock / 64u;
}

TWebpLayout webpLayout(QIODevice& device)
{
    TWebpChunks chunks(device);
    int64_t end = 0;
    bool notWebp = false;
    TWebpLayout layout = chunks.riff(end, notWebp);
    TRiffChunk first;
    if (notWebp || layout != TWebpLayout::sound
        || (layout = chunks.chunk(kRiffHeadBytes, end, first)) != TWebpLayout::sound)
        return layout;
    int64_t w = 0;
    int64_t h = 0;
    if (first.type == webpChunkVp8 || first.type == webpChunkVp8l)
        return webpImageLayout(chunks, first, w, h);
    unsigned char extended[kWebpExtendedBytes];
    if (first.type != webpChunkVp8x || first.bytes != kWebpExtendedBytes
        || !chunks.read(first.data, extended, kWebpExtendedBytes))
        return TWebpLayout::malformed;
    w = 1 + int64_t(readLittle24(extended + 4));
    h = 1 + int64_t(readLittle24(extended + 7));
    if (w > maxCanvasSide || h > maxCanvasSide)
        return TWebpLayout::tooLarge;
    if ((extended[0] & kWebpAnimationFlag) == 0)
        return webpImageOfSides(chunks, first.next(), end, w, h);
    TRiffChunk frame;
    bool walkedOut = false;
    layout = webpFindChunk(chunks, first.next(), end, webpChunkAnmf, webpChunkAnmf, frame, walkedOut);
    if (layout != TWebpLayout::sound || walkedOut)
        return layout;
    return webpFirstFrameLayout(chunks, frame, w, h);
}

uint64_t leastImageFileBytes(QIODevice& device, const QByteArray& format, int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0)
        return 0;
    const double pixels = double(w) * double(h);
    if (format == "png") // one bit a pixel and a filter byte a row, deflated
        return bytesAtRatio(double(h) * double(1 + (w + 7) / 8), kDeflateBestRatio);
    if (format == "jpeg" || format == "jpg")
        return jpegLeastBytes(w, h, jpegIsArithmetic(device));
    if (format == "gif") // one palette index a pixel, LZW-coded
        return bytesAtRatio(pixels, kLzwBestRatio);
    if (format == "bmp" || format == "dib")
        return bytesAtRatio(pixels, kBmpPixelsPerByte);
    if (format == "tga")
        return bytesAtRatio(pixels, kTgaPixelsPerByte);
    if (format == "tif" || format == "tiff") {
        const uint16_t compression = tiffCompression(device);
        if (tiffCodesRowByRow(compression))
            return uint64_t(h) / 8u;
        if (compression == tiffCompressionJpeg || compression == tiffCompressionJpegOld) {
            // The marker is looked for only in a file too small for Huffman coding: a larger one
            // passes either way.
            const uint64_t huffman = jpegLeastBytes(w, h, false);
            return uint64_t(device.size()) < huffman && holdsArithmeticFrameMarker(device) ? jpegLeastBytes(w, h, true)
                                                                                           : huffman;
        }
        const double perByte = tiffPixelsPerByte(compression);
        return perByte > 0.0 ? bytesAtRatio(pixels, perByte) : 0;
    }
    if (format == "pbm" || format == "pgm" || format == "ppm" || format == "xbm" || format == "xpm" || format == "wbmp")
        return bytesAtRatio(pixels, kBitmapPixelsPerByte);
    return 0;
}

uint64_t largestDecodeBufferBytes(QIODevice& device, const QByteArray& format)
{
    if (format != "tif" && format != "tiff")
        return 0;
    TTiffFirstImage image;
    if (!TTiffDirectoryReader(device).read(image))
        return 0;
    // In doubles: samples, bits and sides may each take 16 or 32 bits, and their product more than 64.
    const double bitsPerPixel = double(image.samples) * double(image.bitsPerSample);
    const bool tiled = image.tileWidth > 0 && image.tileLength > 0;
    const double width = double(tiled ? image.tileWidth : image.width);
    const double rows = double(tiled ? image.tileLength : std::min(image.rowsPerStrip, image.height));
    const double bytes = std::ceil(width * bitsPerPixel / 8.0) * rows;
    return bytes >= double(UINT64_MAX) ? UINT64_MAX : uint64_t(bytes);
}

} // namespace tolv
