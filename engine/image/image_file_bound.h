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

// The largest buffer the format's decoder allocates besides the image itself, from what the file
// declares: for a TIFF's first image its strip (width x samples x bits a sample, by rows a strip, at
// most the image's height) or its tile, which libtiff takes whole however few pixels it holds. 0 for
// other formats and for a header that cannot be read. The device is left where it was.
uint64_t largestDecodeBufferBytes(QIODevice& device, const QByteArray& format);

} // namespace tolv
