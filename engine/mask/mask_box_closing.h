#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// Pixels [x0, x1) x [y0, y1) of a canvas.
struct TPixelBox {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    int32_t width() const { return x1 - x0; }
    int32_t height() const { return y1 - y0; }
    TPixelBox grown(int32_t r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
    TPixelBox meet(const TPixelBox& o) const
    {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
    // The smallest box holding both; an empty box adds nothing.
    TPixelBox join(const TPixelBox& o) const
    {
        if (o.empty())
            return *this;
        if (empty())
            return o;
        return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
    }
};

// The pixels of a tiled 8-bit mask over a box within it, row by row into out; tiles the keep
// list marks 0 (when one is given) read as 0.
void readMaskBox(const CImageTile<CImage8>& mask, const TPixelBox& box, uint8_t* out,
                 const std::vector<uint8_t>* keep = nullptr);

// The square closing of an 8-bit tiled mask worked out over small boxes of it, for work that
// needs the closed mask only near one place. Over a box, each pixel takes the largest value of
// the mask in the square of side 2 grow + 1 around it (outside the mask: nothing), and then the
// smallest of those in the square of side 2 shrink + 1 (outside the mask: not counted), exactly
// as a whole-mask grow followed by a shrink that keeps the edges. Only the part of the box within
// grow pixels of the mask's non-zero pixels is worked out, since the rest comes out 0.
//
// The box of non-zero pixels of each tile is found at its first use and kept.
class CMaskBoxClosing {
public:
    explicit CMaskBoxClosing(const CImageTile<CImage8>& mask);

    // The box's pixels, row by row, into bytes (resized to the box's area), or, when they all
    // come out alike, true with that value in uniform and bytes left alone. The box lies in
    // the mask. Tiles the keep list marks 0 read as 0 (no list: every tile is read).
    bool close(const TPixelBox& box, int32_t grow, int32_t shrink, const std::vector<uint8_t>* keep,
               std::vector<uint8_t>& bytes, uint8_t& uniform);

    // Whether the mask holds one value over the box (into value), the left-out tiles as 0.
    bool uniformOver(const TPixelBox& box, const std::vector<uint8_t>* keep, uint8_t& value);

private:
    bool closePart(const TPixelBox& box, int32_t grow, int32_t shrink, const std::vector<uint8_t>* keep,
                   std::vector<uint8_t>& bytes, uint8_t& uniform);
    // The non-zero pixels of a tile within the box, in canvas pixels.
    TPixelBox contentIn(int32_t col, int32_t row, const TPixelBox& box, const std::vector<uint8_t>* keep);

    const CImageTile<CImage8>& mask_;
    TPixelBox canvas_;
    std::vector<TPixelBox> tileContent_;
    std::vector<uint8_t> tileKnown_;
    // Per allocated tile, the columns [first, end) of each row's non-zero pixels.
    std::vector<std::unique_ptr<uint8_t[]>> tileRows_;
    std::vector<uint8_t> partBytes_;
    std::vector<uint8_t> scratch_[6];
};

} // namespace tolv
