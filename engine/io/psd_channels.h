#pragma once

#include <cstdint>

#include "engine/files/file.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Big-endian fields of a PSD file being written; failures collect in the file's write flag.
bool psdWrite16(CFile& file, uint16_t value);
bool psdWrite32(CFile& file, uint32_t value);
// Writes bytes at an earlier offset from the start of the file and comes back to the end.
bool psdWriteAt(CFile& file, uint64_t offset, const void* bytes, int64_t length);

// One channel of a layer's rectangle as PSD channel data: with compress a table of row byte
// counts and the packed rows, else the raw rows. The compression field is the caller's. Each
// returns the bytes written. writePsdChannel32 takes red, green, blue or transparency for
// channel 0..3; the 8-bit and 1-bit forms write a coloured layer: channels 0..2 the colour's
// red, green and blue over the whole rectangle, channel 3 the values (a set bit as 255).
int64_t writePsdChannel32(CFile& file, CImageTile<CImage32>& image, int32_t channel, bool compress, const TRect& rect);
int64_t writePsdChannel8(CFile& file, CImageTile<CImage8>& image, uint32_t color, int32_t channel, bool compress,
                         const TRect& rect);
int64_t writePsdChannel1(CFile& file, CImageTile<CImage1>& image, uint32_t color, int32_t channel, bool compress,
                         const TRect& rect);

// A decoded plane into a 32-bit tiled image of the plane's size, by the record's channel count:
// one channel is grey and opaque; of two, id 0 is grey and -1 alpha; of three or more, ids 0, 1,
// 2 and -1 are red, green, blue and alpha. Other ids change nothing.
void putPsdChannelGray(CImageTile<CImage32>& image, const CImage8& plane);
void putPsdChannelGrayAlpha(CImageTile<CImage32>& image, const CImage8& plane, int32_t id);
void putPsdChannelRgba(CImageTile<CImage32>& image, const CImage8& plane, int32_t id);
// CMYK planes as stored (255 no ink): cyan into byte 3, magenta byte 1, yellow byte 0, black
// byte 2; id -1 into alphaImage.
void putPsdChannelCmyka(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage, const CImage8& plane, int32_t id);

// A pixel of stored CMYK bytes (as putPsdChannelCmyka places them) to B, G, R in bytes 0..2 by
// the simple formula without a profile; byte 3 is left alone.
void cmykToRgbSimple(uint8_t* pixel);
// The stored CMYK pixels of image to RGBA, alpha from alphaImage, through the Little CMS transform
// (TYPE_CMYK_8 to TYPE_RGB_8) or, when it is null, by the simple formula.
void convertCmykTiles(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage, void* transform);
void convertCmykTilesSimple(CImageTile<CImage32>& image, CImageTile<CImage8>& alphaImage);
// Four merged-image planes into target (their size), opaque.
void convertCmykPlanes(const CImage8& c, const CImage8& m, const CImage8& y, const CImage8& k,
                       CImageTile<CImage32>& target, void* transform);
void convertCmykPlanesSimple(const CImage8& c, const CImage8& m, const CImage8& y, const CImage8& k,
                             CImageTile<CImage32>& target);

} // namespace tolv
