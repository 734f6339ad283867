#pragma once

#include <cstdint>
#include <string>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

class CPsdSource;

// Stand-alone looks into a PSD file; each opens the file, reads what it needs and closes it, and
// each is false for a file that does not open. The source forms read bytes in memory.

// What a file list shows of a PSD file without reading its pixels.
struct TPsdSummary {
    int32_t width = 0;
    int32_t height = 0;
    // From the resolution resource; 0 when the file has none.
    int32_t dpi = 0;
    // The layer records of the layer section (groups count their two records); 0 for a flat file.
    int32_t layerCount = 0;
};
// Reads the header, the resolution resource and the layer count only, every length checked against
// the file; false for a file the document reader would not take or whose sections run past its end.
bool probePsdSummary(const std::u16string& path, TPsdSummary& summary);
bool probePsdSummary(CPsdSource& source, TPsdSummary& summary);

// The header begins with "8BPS" and has version 1.
bool isPsdFile(const std::u16string& path);
// The file begins with "8BPS"; depth receives the depth of the layer a flat read gives.
bool probePsdDepth(const std::u16string& path, int32_t& depth);

// The merged image of a bitmap, grayscale, indexed or RGB file into an image of the file's size
// (opaque white where it holds nothing); false for CMYK files or a merged image that cannot be
// read whole.
bool readPsdFlatImage32(const std::u16string& path, CImage32& image);
bool readPsdFlatImage32(CPsdSource& source, CImage32& image);
// The merged image of a single-channel grayscale file as ink (255 - grey) into gray, or of a
// bitmap into bits; either may be null. False for every other file.
bool readPsdFlatImage8(const std::u16string& path, CImage8* gray, CImage1* bits);
bool readPsdFlatImage8(CPsdSource& source, CImage8* gray, CImage1* bits);

// Decodes JPEG bytes into the image; true on success.
using PsdJpegDecoder = bool (*)(CImage32& image, const uint8_t* data, int64_t length);
// The thumbnail resource: raw rows, or JPEG through the caller's decoder. width and height
// receive the document's size. Without a usable thumbnail the image becomes a 128 x 128
// checkerboard and the result is false.
bool readPsdThumbnail(const std::u16string& path, CImage32& image, int32_t& width, int32_t& height,
                      PsdJpegDecoder decodeJpeg);
bool readPsdThumbnail(CPsdSource& source, CImage32& image, int32_t& width, int32_t& height, PsdJpegDecoder decodeJpeg);

} // namespace tolv
