#pragma once

#include <cstdint>

class QByteArray;
class QIODevice;

namespace tolv {

// The fewest bytes a file of the format (Qt's name for it: "png", "jpeg", "tiff", ...) can hold an
// image of w x h pixels in, at that format's best compression: a file smaller than this declares
// pixels it cannot hold, and a decoder would only pad them out. 0 for a format whose coding has no
// such bound (arithmetic-coded JPEG, fax, LZMA or ZSTD TIFF, WebP, vector formats) or that is not
// known. The device is read where the format names its coding (a JPEG's frame marker, a TIFF's
// compression tag) and left where it was.
uint64_t leastImageFileBytes(QIODevice& device, const QByteArray& format, int64_t w, int64_t h);

// The Adam7 pass's rows (r mod rowStep == rowStart) and columns (c mod colStep == colStart) of an
// interlaced PNG, in the order the file holds them.
struct TPngPass {
    int32_t rowStep, rowStart, colStep, colStart;
};
inline constexpr TPngPass pngPasses[7] = {
    {8, 0, 8, 0}, {8, 0, 8, 4}, {8, 4, 4, 0}, {4, 0, 4, 2}, {4, 2, 2, 0}, {2, 0, 2, 1}, {2, 1, 1, 0},
};

// The bytes every PNG begins with.
inline constexpr char pngSignature[] = "\x89PNG\r\n\x1a\n";
inline constexpr int64_t pngSignatureBytes = 8;

// How much of a PNG's image data a reader takes in after the last row its header declares: in a sound
// file the few bytes that end the stream. Past this much the file is refused instead of read on, or a
// small image whose stream inflates to gigabytes would keep the reader busy for seconds.
inline constexpr uint64_t pngMaxTailBytes = uint64_t(64) << 10;

// Whether a PNG's image data goes on for more than pngMaxTailBytes of its compressed bytes after it has
// inflated to every row the header declares (each interlace pass's rows, a filter byte each). The IDAT
// chunks are inflated into a small scratch buffer, counting what comes out, and the rest of the file is
// never read once the tail is too long. False for a device that holds no PNG and for image data that
// ends, breaks or is cut short first: a decoder fails on those in its own time. The device is read from
// its start and left where it was.
bool pngImageDataOutgrowsRows(QIODevice& device);

// The largest buffer the format's decoder allocates besides the image itself, from what the file
// declares: for a TIFF's first image its strip (width x samples x bits a sample, by rows a strip, at
// most the image's height) or its tile, which libtiff takes whole however few pixels it holds. 0 for
// other formats and for a header that cannot be read. The device is left where it was.
uint64_t largestDecodeBufferBytes(QIODevice& device, const QByteArray& format);

} // namespace tolv
