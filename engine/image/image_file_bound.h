#pragma once

#include <cstdint>
#include <vector>

#include <zlib.h>

class QByteArray;
class QIODevice;

namespace tolv {

// The fewest bytes a file of the format (Qt's name for it: "png", "jpeg", "tiff", ...) can hold an
// image of w x h pixels in, at that format's best compression: a file smaller than this declares
// pixels it cannot hold, and a decoder would only pad them out. 0 for a format whose coding has no
// such bound worked out (vector formats, TIFF codings not weighed here) or that is not known, and for WebP,
// whose lossy frames are weighed by their first partition instead (webpLayout). The device
// is read where the format names its coding (a JPEG's frame marker, a TIFF's compression tag, and in a small
// JPEG-coded TIFF any arithmetic frame's marker) and left where it was.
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

// The most scans a JPEG may carry. An encoder's progression takes a dozen or so; each scan makes the
// decoder go over every block of its components again, however few bytes it holds, so a file of
// thousands of empty scans would keep it busy for seconds.
inline constexpr int64_t jpegMaxScans = 256;
// The scans a JPEG of any size may carry: more than any encoder's progression of a large picture takes
// (libjpeg's own has 10, of four components 18), so that every real file opens.
inline constexpr int64_t jpegScansOfAnySize = 32;
// What the scans of a frame may cover together, in pixels (scans times the frame's pixels): a frame of
// 4096 x 4096 or smaller may carry jpegMaxScans scans, the decoder's walks over its blocks then taking a
// fraction of a second, and a larger one fewer, down to jpegScansOfAnySize, so that a frame of 32760 x 32760,
// each walk over whose blocks takes a tenth of a second, costs little more than a real file of its size.
inline constexpr uint64_t jpegScanPixelBudget = uint64_t(4096) * 4096 * uint64_t(jpegMaxScans);

// The most scans a JPEG whose frame is w x h pixels may carry: jpegScanPixelBudget over its pixels, at
// least jpegScansOfAnySize and at most jpegMaxScans.
int64_t jpegScanLimit(int64_t w, int64_t h);

// Whether the JPEG holds more scans (start-of-scan markers) than jpegScanLimit allows its frame (jpegMaxScans
// where no frame comes first), found by walking its markers and stepping over each scan's coded data. False
// for a device that holds no JPEG. The device is left where it was.
bool jpegScansPastLimit(QIODevice& device);

// The most the compressed text of one PNG (its zTXt and compressed iTXt chunks) may inflate to, all of
// it together: text of a few megabytes is far inside it, and hundreds of chunks each just inside a
// decoder's per-chunk limit would keep the decoder inflating for seconds.
inline constexpr uint64_t pngMaxTextInflatedBytes = uint64_t(32) << 20;

enum : uint32_t {
    pngChunkZtxt = 0x7a545874u,
    pngChunkItxt = 0x69545874u,
};

// What a PNG's compressed text inflates to, added up over its chunks as their bytes come: after each
// chunk's keyword (and an iTXt's flag, language tag and translated keyword) its stream is inflated into
// a small scratch buffer that keeps nothing. Other chunks, and an iTXt whose flag says its text is not
// compressed, add nothing.
class CPngTextTally {
public:
    explicit CPngTextTally(uint64_t most = pngMaxTextInflatedBytes);
    ~CPngTextTally();
    CPngTextTally(const CPngTextTally&) = delete;
    CPngTextTally& operator=(const CPngTextTally&) = delete;

    // A chunk of the type starts; the last one's stream, if it did not end, is dropped.
    void begin(uint32_t type);
    // The chunk's next bytes; false once the file's text has inflated past the most, and from then on.
    bool take(const unsigned char* bytes, size_t count);
    uint64_t inflatedBytes() const { return total_; }

private:
    enum class TStep : uint8_t { skip, keyword, flag, method, language, translated, stream };
    void endStream();

    uint64_t most_;
    uint64_t total_ = 0;
    TStep step_ = TStep::skip;
    bool international_ = false;
    bool inflating_ = false;
    z_stream z_{};
    std::vector<unsigned char> scratch_;
};

// Whether the PNG's compressed text inflates to more than pngMaxTextInflatedBytes (CPngTextTally), which a
// decoder that reads it (Qt's, for the image's text) would inflate in full; nothing more is inflated
// once the sum is past the bound. False for a device that holds no PNG. The device is left where it was.
bool pngTextInflatesPast(QIODevice& device);

// What a WebP file's container and the header of the image it opens on give away before a decoder
// allocates the canvas they declare: Qt's decoder takes the whole canvas first and fails only where the
// data runs out.
enum class TWebpLayout : uint8_t {
    sound,     // nothing found that a decoder would fail on (a file that is no RIFF WebP is sound here too)
    malformed, // a size or a header no WebP may give, or no image where one belongs
    cutShort,  // a chunk running past the end of the file, or a lossy frame whose first partition runs past
               // its chunk or cannot hold the modes of its macroblocks (vp8LeastFirstPartitionBytes)
    tooLarge,  // a canvas side above the largest canvas
};

// The layout of a WebP read from its headers alone: the RIFF size and each chunk's size up to the image
// against the bytes the file holds, an extended header's canvas against the largest canvas, and the
// image the file opens on (its still image, or an animation's first frame, which must lie within the
// canvas): a lossy frame's key-frame header and first partition, a lossless image's header. A lossless
// image is not weighed by its size, and cannot be: a Huffman code of a single symbol costs no bit at all,
// so a few bytes may hold a flat picture of any size, which then costs what its pixels take. At most
// webpMaxChunksWalked chunks are stepped over before the image; a file holding more is left to the decoder.
// The device is left where it was.
TWebpLayout webpLayout(QIODevice& device);
inline constexpr int webpMaxChunksWalked = 4096;

// The fewest bytes the first partition of a lossy frame of w x h pixels can take: its macroblocks (16 x 16
// pixels each) number ceil(w / 16) x ceil(h / 16), and each costs at least 13/8 of a bit there (the
// derivation is at the bound's constant). 0 for a frame of a few macroblocks.
uint64_t vp8LeastFirstPartitionBytes(int64_t w, int64_t h);

// The largest buffer the format's decoder allocates besides the image itself, from what the file
// declares: for a TIFF's first image its strip (width x samples x bits a sample, by rows a strip, at
// most the image's height) or its tile, which libtiff takes whole however few pixels it holds. 0 for
// other formats and for a header that cannot be read. The device is left where it was.
uint64_t largestDecodeBufferBytes(QIODevice& device, const QByteArray& format);

} // namespace tolv
