#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
template <class TileImage>
class CImageTile;
struct TLayerBlend;

// Results of the PNG reads.
enum : int32_t {
    PNG_READ_OK = 0,
    PNG_READ_OPEN_FAILED = 1, // file entry points only
    PNG_READ_NOT_PNG = 2,     // no PNG signature (file entry points only)
    PNG_READ_NO_READ_STRUCT = 3,
    PNG_READ_NO_INFO_STRUCT = 4,
    PNG_READ_FAILED = 5,        // corrupt, truncated, oversized or unsupported
    PNG_READ_RESIZE_FAILED = 6, // the target tiled image cannot take the size
    PNG_READ_NO_ROW = 7,        // the one-row buffer cannot be allocated
    PNG_READ_TOO_LARGE = 8,     // a side, or the image at its offset, reaching past the largest side
};

// Sides, and the image placed at its oFFs offset, larger than this are refused (a side from the
// header, before a row is inflated); offsets larger than this are dropped.
inline constexpr int32_t pngReadMaxSide = 32760;
// The most memory one ancillary chunk (an iCCP profile once inflated, among others) may take.
inline constexpr size_t pngReadMaxChunkBytes = size_t(16) << 20;

// The resolution reported for a PNG that gives none in dots per metre.
inline constexpr int32_t kPngDefaultDpi = 96;

// What one PNG read produced: the image in a 1-bit, an 8-bit (ink, 255 = full) or a 32-bit
// tiled image, whichever fits its colours (always the 32-bit one with force32), placed at the
// file's oFFs offset, with the pHYs resolution and the iCCP profile.
struct TPNGReadInfo {
    int32_t defaultDpi = kPngDefaultDpi; // reported when the file gives no resolution in dots per metre
    int32_t kind = -1;                   // -1 nothing read, 0 image1, 1 image8, 2 image32
    int32_t dpi = 0;                     // from pHYs; 0 when absent or not in metres
    int32_t pixelsPerMetre = 0;          // pHYs as it stands; 0 when absent or not in metres
    std::string profileName;
    std::vector<uint8_t> iccProfile; // inflated; empty when none
    CImageTile<CImage1>* image1 = nullptr;
    CImageTile<CImage8>* image8 = nullptr;
    CImageTile<CImage32>* image32 = nullptr;
    bool ownsImages = false;
    bool force32 = false;

    // Three empty tiled images of its own (fills 0).
    TPNGReadInfo();
    // The caller's images, which it keeps.
    TPNGReadInfo(CImageTile<CImage1>* target1, CImageTile<CImage8>* target8, CImageTile<CImage32>* target32);
    TPNGReadInfo(const TPNGReadInfo&) = delete;
    TPNGReadInfo& operator=(const TPNGReadInfo&) = delete;
    virtual ~TPNGReadInfo();

    int32_t getWidth() const;
    int32_t getHeight() const;
    int32_t getResolution() const { return dpi > 0 ? dpi : defaultDpi; }
    bool isForce32() const { return force32; }
    CImageTile<CImage1>* getImage1() const { return image1; }
    CImageTile<CImage8>* getImage8() const { return image8; }
    CImageTile<CImage32>* getImage32() const { return image32; }

    // The read image composited into a 32-bit tiled image at (x, y) by the record's op, opacity
    // and colour (1- and 8-bit images as coverage of the colour). False when nothing was read.
    bool blendInto(const TLayerBlend& params, CImageTile<CImage32>& target, int32_t x, int32_t y);
    // The read image as 32-bit pixels (1-bit as black on white, 8-bit as black of alpha ink):
    // out takes the read size. False when nothing was read or out cannot take the size.
    bool copyToImage32(CImage32& out);
    // The same for a read whose images are not wanted after: each tile goes once it is in out, so that
    // the two never both hold the picture, and the images are left empty.
    bool moveToImage32(CImage32& out);
    bool copyToTiled32(CImageTile<CImage32>& out);
    // Frees every tile of the three images.
    void clearImages();
};

// Fills out with the next length bytes of the PNG; false when it ends first or cannot be read.
using PngReadSource = bool (*)(void* userData, uint8_t* out, size_t length);

// One PNG from the source, whose first signatureBytes the caller has read and checked, into the
// record (codes above). A failure leaves kind at -1 and the target of the kind it had begun empty,
// so nothing half-read is handed on. Once every declared row is decoded, at most a small tail of
// image data is read: a stream that goes on past it fails the read without being inflated.
int32_t readPng(TPNGReadInfo& info, PngReadSource source, void* userData, int32_t signatureBytes = 0);
int32_t readPngFile(const std::u16string& path, TPNGReadInfo& info);
// A PNG held in memory; libpng checks the signature itself (5 when it is wrong).
int32_t readPngMemory(const uint8_t* data, size_t size, TPNGReadInfo& info);
// Only the header's width and height, and its resolution (the pHYs chunk's, else defaultDpi) when
// dpi is given; nothing of the image is decoded.
int32_t readPngSize(const std::u16string& path, int32_t* width, int32_t* height, int32_t* dpi = nullptr);

} // namespace tolv
