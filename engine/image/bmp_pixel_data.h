#pragma once

class QIODevice;

namespace tolv {

// Whether a BMP file (fileHeader true) or a headerless DIB holds every pixel its header
// declares. Qt's decoder leaves whatever the allocator returned wherever the file sets no
// pixel, so the loader refuses such files: uncompressed rows that the file ends before, and
// RLE streams that end early, stop before the last row or skip pixels with a delta. The device
// is read from its start; false as well for a header this check cannot read.
bool bmpPixelDataComplete(QIODevice& device, bool fileHeader);

} // namespace tolv
