#pragma once

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

class QImage;

namespace tolv {

// Layer images through the system clipboard, images only (GUI thread). A 32-bit image travels
// as ARGB32 word for word, an 8-bit one as an indexed image over a grey table (index
// 255 - value, so ink is black), a 1-bit one as a monochrome image with ink at index 0. Each
// toClipboard puts the whole tiled image there; false without a GUI application.
bool toClipboard(const CImageTile<CImage32>& image);
bool toClipboard(const CImageTile<CImage8>& image);
bool toClipboard(const CImageTile<CImage1>& image);

// The clipboard holds an image.
bool clipboardHasImage();

// An image from outside (the clipboard, a dropped picture) into the engine image of its depth:
// 32 bits through the straight-alpha conversion whatever the 32-bit layout, 1 bit with the ink
// at the darker colour of its table whatever the bit order, every other depth as the ink of
// its grey; depth receives 32, 8 or 1 and the other two images are left alone. False for a
// null image or one with a side above maxSide (nothing changed), and for one the engine image
// cannot take (that image is then of no use).
bool readOutsideImage(const QImage& source, CImage32& image32, CImage8& image8, CImage1& image1, int32_t& depth,
                      int32_t maxSide);

// readOutsideImage of the clipboard's image; false when there is none.
bool readClipboardImage(CImage32& image32, CImage8& image8, CImage1& image1, int32_t& depth, int32_t maxSide);

} // namespace tolv
