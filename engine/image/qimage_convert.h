#pragma once

#include <cstdint>

class QImage;
class QString;

namespace tolv {

class CImage1;
class CImage8;
class CImage32;

// Fills the engine image from a QImage of any format and resizes it (virtual resize) to the
// QImage's size. 32-bit pixels arrive as straight-alpha 0xAARRGGBB words: ARGB32 and RGB32 rows
// are taken word for word, every other layout (premultiplied, byte-ordered RGBA, 30-bit, and
// depths other than 8) is converted first. An 8-bit QImage gives the opaque grey of each byte,
// whatever its colour table says. False for a null QImage (the image is left as it was) and
// when the image cannot be resized (it is then 1 x 1).
bool fromQImage(const QImage& source, CImage32& image);

// Decodes an image file, the format found by Qt from the name and the content. A file that
// cannot be read, is malformed, ends before its pixels do (a truncated BMP, which Qt would
// return with rows of heap memory), or declares more pixels than the decoder may allocate
// (width x height x 4 from the absolute sides) gives false and leaves the image as it was.
bool loadImageFile(const QString& fileName, CImage32& image);

// The most a decoded image may take, in megabytes, for every later loadImageFile, whether the
// file declares its size before decoding or a decoder finds it on the way. The default, 4096,
// fits the largest canvas and is restored by a value of 0 or less; a fuzz run lowers it so that
// a mutated header is refused instead of decoded into hundreds of megabytes.
void setImageReadLimitMB(int megabytes);

// A 1-bit QImage into a 1-bit image, bit for bit (a set bit stays set); Qt's most-significant-
// bit-first rows are mirrored into the engine's least-significant-bit-first order. False for
// other depths or when the image cannot be resized.
bool fromQImage1(const QImage& source, CImage1& image);

// An 8-bit QImage into ink values: 255 minus the grey of each pixel's colour (black becomes
// full ink). Indexed pixels take the grey of their colour-table entry, and 0 when the index
// lies beyond the table; grey formats take their byte. False for other depths or when the
// image cannot be resized.
bool fromQImage8(const QImage& source, CImage8& image);

// Resolution of an exported QImage: dpi > 0 sets both dots-per-metre values to the rounded
// metric equivalent; other values leave the QImage's resolution as it is.
void setQImageDpi(QImage& target, int32_t dpi);

} // namespace tolv
