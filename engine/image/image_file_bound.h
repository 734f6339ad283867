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

} // namespace tolv
