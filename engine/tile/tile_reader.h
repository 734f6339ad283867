#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/tile/image_tile.h"

namespace tolv {

// The part of [x0, x1) x [y0, y1) inside a w x h image into [xa, xb) x [ya, yb), the parts around
// it handed to fill with the value 0; false when nothing of it is inside.
template <class Fill>
bool readerInside(int64_t x0, int64_t x1, int64_t y0, int64_t y1, int64_t w, int64_t h, Fill& fill, int64_t& xa,
                  int64_t& xb, int64_t& ya, int64_t& yb)
{
    ya = std::clamp<int64_t>(y0, 0, h);
    yb = std::clamp<int64_t>(y1, 0, h);
    xa = std::clamp<int64_t>(x0, 0, w);
    xb = std::clamp<int64_t>(x1, 0, w);
    if (yb <= ya || xb <= xa) {
        if (x1 > x0 && y1 > y0)
            fill(x0, x1, y0, y1, 0);
        return false;
    }
    if (y0 < ya)
        fill(x0, x1, y0, ya, 0);
    if (yb < y1)
        fill(x0, x1, yb, y1, 0);
    if (x0 < xa)
        fill(x0, xa, ya, yb, 0);
    if (xb < x1)
        fill(xb, x1, ya, yb, 0);
    return true;
}

// Reads pixels of a tiled image by position, keeping the slot of the last read so that
// neighbouring reads skip the table lookup. Outside the image a read gives 0; a slot without a
// tile gives its fill. Holds no state of the image: one reader per thread.
template <class TileImage>
class TTileReader {
public:
    using Image = CImageTile<TileImage>;
    using Pixel = typename Image::Pixel;
    using Store = typename Image::Store;

    explicit TTileReader(const Image& image)
        : image_(image), width_(image.width()), height_(image.height()), bits_(image.tileBits()),
          mask_(image.tileWidth() - 1)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    Pixel at(int64_t x, int64_t y)
    {
        if (uint64_t(x) >= uint64_t(width_) || uint64_t(y) >= uint64_t(height_))
            return 0;
        select(int32_t(x >> bits_), int32_t(y >> bits_));
        if (!tile_)
            return fill_;
        return Image::PixelTraits::read(line(y), int32_t(x & mask_));
    }

    // The pixels of [x0, x1) x [y0, y1) as blocks: pixels(xa, xb, ya, yb, rowAt) for the part in
    // a tile, rowAt(y) giving the stored row of y from pixel xa on; fill(xa, xb, ya, yb, value)
    // for the part in slots without a tile, neighbours along a tile row of one fill joined into one
    // block (a footprint over the empty part of a large image is then a few blocks, not one a
    // slot), and for the parts outside the image (0). For depths whose stored values are the
    // pixels (8 and 32 bits).
    template <class Fill, class Pixels>
    void forBlocks(int64_t x0, int64_t x1, int64_t y0, int64_t y1, Fill fill, Pixels pixels)
    {
        int64_t xa = 0;
        int64_t xb = 0;
        int64_t ya = 0;
        int64_t yb = 0;
        if (!readerInside(x0, x1, y0, y1, width_, height_, fill, xa, xb, ya, yb))
            return;
        const int64_t side = int64_t(1) << bits_;
        for (int64_t ty = ya >> bits_; ty << bits_ < yb; ++ty) {
            const int64_t ra = std::max(ya, ty << bits_);
            const int64_t rb = std::min(yb, (ty + 1) << bits_);
            // A row of tiles without any slot of its own is one block of its fill, however many
            // slots the part spans: a footprint over the empty part of a large image looks at
            // its rows, not at each of their slots.
            if (!image_.rowHasSlots(int32_t(ty))) {
                select(int32_t(xa >> bits_), int32_t(ty));
                fill(xa, xb, ra, rb, fill_);
                continue;
            }
            for (int64_t tx = xa >> bits_; tx << bits_ < xb; ++tx) {
                const int64_t ca = std::max(xa, tx << bits_);
                int64_t cb = std::min(xb, (tx + 1) * side);
                select(int32_t(tx), int32_t(ty));
                if (!tile_) {
                    const Pixel value = fill_;
                    while (cb < xb) {
                        select(int32_t(tx + 1), int32_t(ty));
                        if (tile_ || fill_ != value)
                            break;
                        ++tx;
                        cb = std::min(xb, (tx + 1) * side);
                    }
                    fill(ca, cb, ra, rb, value);
                    continue;
                }
                const TileImage* tile = tile_;
                const int64_t mask = mask_;
                pixels(ca, cb, ra, rb, [tile, mask, ca](int64_t y) {
                    return reinterpret_cast<const Store*>(tile->pixels + size_t(y & mask) * size_t(tile->stride))
                        + (ca & mask);
                });
            }
        }
    }

    // The block (x, y) .. (x + 1, y + 1) in the order top left, top right, bottom left, bottom
    // right; one slot lookup when the block lies inside one tile.
    void block2x2(int64_t x, int64_t y, Pixel* out)
    {
        if ((x & mask_) != mask_ && (y & mask_) != mask_ && x >= 0 && y >= 0 && x + 1 < width_ && y + 1 < height_) {
            select(int32_t(x >> bits_), int32_t(y >> bits_));
            if (!tile_) {
                out[0] = out[1] = out[2] = out[3] = fill_;
                return;
            }
            const int32_t i = int32_t(x & mask_);
            out[0] = Image::PixelTraits::read(line(y), i);
            out[1] = Image::PixelTraits::read(line(y), i + 1);
            out[2] = Image::PixelTraits::read(line(y + 1), i);
            out[3] = Image::PixelTraits::read(line(y + 1), i + 1);
            return;
        }
        out[0] = at(x, y);
        out[1] = at(x + 1, y);
        out[2] = at(x, y + 1);
        out[3] = at(x + 1, y + 1);
    }

private:
    void select(int32_t col, int32_t row)
    {
        if (col == col_ && row == row_)
            return;
        tile_ = image_.tileAndFill(col, row, fill_);
        if (Image::isDepth1)
            fill_ &= 1;
        col_ = col;
        row_ = row;
    }
    const Store* line(int64_t y) const
    {
        return reinterpret_cast<const Store*>(tile_->pixels + size_t(y & mask_) * size_t(tile_->stride));
    }

    const Image& image_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t bits_ = 0;
    int64_t mask_ = 0;
    int32_t col_ = -1;
    int32_t row_ = -1;
    const TileImage* tile_ = nullptr;
    Pixel fill_ = 0;
};

// The same reads of a plain image. A band of a taller source holds the source's rows top ..
// top + image.height - 1 of sourceHeight; the source's other rows read as 0.
template <class PlainImage>
class TPlainReader {
public:
    explicit TPlainReader(const PlainImage& image) : TPlainReader(image, 0, image.height) {}
    TPlainReader(const PlainImage& image, int32_t top, int32_t sourceHeight)
        : image_(image), top_(top), sourceHeight_(sourceHeight)
    {
    }

    int32_t width() const { return image_.width; }
    int32_t height() const { return sourceHeight_; }

    auto at(int64_t x, int64_t y) const
    {
        const int64_t row = y - top_;
        if (uint64_t(x) >= uint64_t(image_.width) || uint64_t(row) >= uint64_t(image_.height)
            || uint64_t(y) >= uint64_t(sourceHeight_))
            return decltype(image_.getPixel(0, 0))(0);
        return image_.getPixel(int32_t(x), int32_t(row));
    }

    // The same blocks as TTileReader::forBlocks: the part inside the image as one block.
    template <class Fill, class Pixels>
    void forBlocks(int64_t x0, int64_t x1, int64_t y0, int64_t y1, Fill fill, Pixels pixels) const
    {
        const int64_t top = top_;
        const int64_t bandEnd = std::min<int64_t>(sourceHeight_, top + image_.height);
        const int64_t bandRows = std::max<int64_t>(bandEnd - top, 0);
        int64_t xa = 0;
        int64_t xb = 0;
        int64_t ya = 0;
        int64_t yb = 0;
        auto shiftedFill = [&fill, top](int64_t fx0, int64_t fx1, int64_t fy0, int64_t fy1, auto value) {
            fill(fx0, fx1, fy0 + top, fy1 + top, value);
        };
        if (!readerInside(x0, x1, y0 - top, y1 - top, image_.width, bandRows, shiftedFill, xa, xb, ya, yb))
            return;
        const PlainImage& image = image_;
        pixels(xa, xb, ya + top, yb + top,
               [&image, xa, top](int64_t y) { return image.rowRead(int32_t(y - top)) + xa; });
    }

private:
    const PlainImage& image_;
    int32_t top_;
    int32_t sourceHeight_;
};

} // namespace tolv
