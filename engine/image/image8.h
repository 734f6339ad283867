#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/disc_param.h"
#include "engine/geometry/rect.h"
#include "engine/image/image_t.h"
#include "engine/rows/pixel_traits.h"

namespace tolv {

class CImage1;
template <class TileImage>
class CImageTile;

// 8-bit image: 8-bit layer tiles, coverage and mask buffers. 0 is empty, 255 full.
class CImage8 : public CImageT<CImage8, TPixel8Traits> {
public:
    CImage8() = default;
    CImage8(int32_t w, int32_t h) { resize(w, h); }
    CImage8(const CImage8& other) { copyFrom(other); }
    CImage8& operator=(const CImage8& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    ~CImage8() { release(); }

    bool resize(int32_t w, int32_t h) { return resizeStorage(w, h); }
    void release() { releaseStorage(); }

    using CImageT::fillRect;
    bool fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value);
    // With t = d (255 - opacity) + value opacity + 1, d becomes (t + (t >> 8)) >> 8.
    bool blendAll(uint8_t value, uint8_t opacity);
    // Kinds: 0 AND, 1 OR, 2 XOR with the value's low byte, 3 NOT; others change nothing.
    bool bitOpRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, uint32_t value);
    bool bitOp(int32_t kind, uint32_t value) { return bitOpRect(0, 0, width, height, kind, value); }

    // Union of the non-zero pixels; the null rectangle for an empty image.
    TRect contentBounds() const;

    uint8_t* pixelPtr(int32_t x, int32_t y);

    // Opacity 255 stores the value; otherwise ((255 - o) d + v o) / 255, truncated.
    void blendPixel(int32_t x, int32_t y, uint8_t value, uint8_t opacity);
    void blendPixelNormal(int32_t x, int32_t y, uint8_t value, uint8_t opacity);
    void maxPixel(int32_t x, int32_t y, uint8_t value);
    void minPixel(int32_t x, int32_t y, uint8_t value);

    // Tone changes; a mask is an 8-bit image of the same size, and the masked forms return
    // false, changing nothing, when its size differs. The masked table blends each byte toward
    // its table entry at the mask value (0 keeps, 255 stores); the masked invert is all or nothing.
    void invert();
    bool invertMasked(const CImage8& mask);
    bool applyTable(const uint8_t* table);
    bool applyTableMasked(const CImage8& mask, const uint8_t* table);

    // Run on row y between two ends in either order, both included, clipped; blended like
    // blendAll. False when the run misses the image.
    bool drawHLine(int32_t x1, int32_t x2, int32_t y, uint8_t value, uint8_t opacity);
    // Span [x1, x2) on row y, its end bytes weighted by the share of them the clipped span
    // covers. False only when y is outside.
    bool drawHSpanAA(double x1, double x2, int32_t y, uint8_t value, uint8_t opacity);

    // Disc of the record's value around (cx, cy), edge pixels sub-sampled; false, drawing
    // nothing, when r is not in (0, 1000] or the disc's box misses the image.
    bool fillCircle(double cx, double cy, double r, const TDiscParam& param);

    // Area-average and nearest stretches of a whole tiled source onto this whole image, drawing
    // the destination rectangle (x, y, w, h) of it with bounds-checked stores; the rules are
    // those of CImageTile::stretchRectFrom. A 1-bit source gives 255 for a set bit, 0 else.
    bool stretchRectFrom(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                         ProgressCallback progress);
    bool stretchRectFrom(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                         ProgressCallback progress);
    // The same with the rectangle in source coordinates.
    bool stretchSourceRect(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                           ProgressCallback progress);
    bool stretchSourceRect(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                           ProgressCallback progress);

    // Mean of the 2 x 2 block at (x, y); 0 when the block reaches past an edge.
    uint8_t average2x2(int32_t x, int32_t y) const;
    uint8_t average2x2Unchecked(int32_t x, int32_t y) const;
};

// Read-only address of pixel (x, y), null outside.
const uint8_t* pixelPtr(const CImage8& image, int32_t x, int32_t y);

} // namespace tolv
