#pragma once

#include <cstdint>

class QByteArray;
class QImage;
class QImageReader;
class QSize;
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

// Why an image file read through Qt gave no image.
enum class TImageFileFailure : uint8_t {
    none,
    unreadable, // missing, no picture file, malformed (a PNG's data going on past its rows), or
                // pixels the file leaves unset
    cutShort,   // smaller than the pixels it declares take at its format's best compression
    tooLarge,   // a side above the largest canvas, or the image or a decoder buffer above the read limit
    noMemory,
    notTaken, // content of another kind than the pictures read here (an MNG, an icon), whatever its name
};

struct TImageFileRead {
    TImageFileFailure failure = TImageFileFailure::unreadable;
    int64_t fileBytes = 0; // where a file cut short ends
    int dotsPerMetreX = 0; // the resolution the file gives, 0 when none
    bool ok() const { return failure == TImageFileFailure::none; }
};

// Decodes an image file into image (a plain CImage32 that keeps its own rows). The format is the one its
// content makes it, whatever its name (picture_kind.h): PNG, JPEG, BMP, GIF, TIFF or WebP, each by Qt's
// reader of that format alone; content of another kind that Qt would read (an MNG, an icon) is not taken,
// and anything else is unreadable. Before any pixel is decoded the declared size is weighed: a
// side above the largest canvas (maxCanvasSide, 32760), more than the read limit at four bytes a
// pixel (from the absolute sides: a top-down BMP declares a negative height) or a decoder's own
// buffer above the read limit (a TIFF's strip or tile, image_file_bound.h) is too large, and a file
// smaller than its format's best compression could hold that size in is cut short (a decoder would
// pad it out to the full size). BMP files that end before their pixels do (Qt would return rows of
// heap memory) are unreadable. 32-bit formats are decoded straight into the image's rows; Qt's own
// allocation limit is raised for the read only, to what the declared size takes (the read limit for
// a format that learns its size while decoding), and put back after it. autoTransform turns the
// image by its file's orientation. On failure the image is left as it was. A PNG whose image data
// goes on past its rows (pngImageDataOutgrowsRows, image_file_bound.h), which Qt would inflate to
// its end, is unreadable, as the engine's own reader (engine/io/png_read.h) finds it; so are a PNG whose
// compressed text inflates past its bound (as the engine's reader finds it too) and a JPEG of more scans than a real
// one holds (image_file_bound.h), a WebP whose headers do not hold together, and a path that names no regular
// file (a FIFO, which Qt would wait on for ever: the file is opened without waiting and checked, and Qt reads
// that opened file); a WebP whose chunks run past the end of the file or whose lossy
// frame's first partition cannot hold its macroblocks is cut short, one whose canvas is above the largest too
// large (webpLayout, image_file_bound.h), before Qt allocates the canvas. A picture Qt decodes to an opaque
// format is opaque, whatever alpha its data holds (a lossless WebP whose file says it has none).
TImageFileRead readImageFile(const QString& fileName, CImage32& image, bool autoTransform = false);
bool loadImageFile(const QString& fileName, CImage32& image);
// The same for a file's bytes held in memory.
TImageFileRead readImageBytes(const QByteArray& bytes, CImage32& image);

// The same weighing and the same raise of Qt's limit for this read only, for a caller that keeps the
// picture in the format Qt decodes it to (its colour mode, a palette, a frame reused from the last
// read): image gets what the reader decodes, into its own storage when it already has that size
// and format, and is null on any failure. The reader keeps the caller's settings (orientation and
// the like) and may have been asked for its size by readDeclaredImageSize, but nothing else before:
// the format is set here from the content, and opened here too when the reader was made for a file name.
TImageFileRead readQImage(QImageReader& reader, QImage& image);

// The size the reader's file declares (QImageReader::size), read only where the file may be read: a
// regular file holding a picture read here, its format then set on the reader as readQImage sets it, and a PNG whose
// compressed text, which Qt inflates with the header, stays within its bound (pngTextInflatesPast, image_file_bound.h).
// An invalid size where not.
QSize readDeclaredImageSize(QImageReader& reader);

// The most a decoded image may take, in megabytes, for every later loadImageFile, whether the
// file declares its size before decoding or a decoder finds it on the way. The default, 4096,
// fits the largest canvas and is restored by a value of 0 or less; a fuzz run lowers it so that
// a mutated header is refused instead of decoded into hundreds of megabytes.
void setImageReadLimitMB(int megabytes);
int imageReadLimitMB();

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
