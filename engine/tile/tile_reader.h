#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/tile/image_tile.h"

namespace tolv {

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

    // Pixels x0 .. x1 - 1 of row y in order, as runs: run(pointer, count) for the pixels of a
    // tile, fill(value, count) for a slot without one and for the pixels outside the image (0).
    // For depths whose stored values are the pixels (8 and 32 bits).
    template <class Run, class Fill>
    void forRowRuns(int64_t x0, int64_t x1, int64_t y, Run run, Fill fill)
    {
        if (uint64_t(y) >= uint64_t(height_)) {
            fill(Pixel(0), x1 - x0);
            return;
        }
        int64_t x = x0;
        if (x < 0) {
            const int64_t end = std::min<int64_t>(x1, 0);
            fill(Pixel(0), end - x);
            x = end;
        }
        const int64_t inside = std::min<int64_t>(x1, width_);
        while (x < inside) {
            select(int32_t(x >> bits_), int32_t(y >> bits_));
            const int64_t end = std::min(inside, ((x >> bits_) + 1) << bits_);
            if (tile_)
                run(line(y) + (x & mask_), end - x);
            else
                fill(fill_, end - x);
            x = end;
        }
        if (x < x1)
            fill(Pixel(0), x1 - x);
    }

    // The block (x, y) .. (x + 1, y + 1) in the order top left, top right, bottom left, bottom
    // right; one slot lookup when the block lies inside one tile.
    void block2x2(int64_t x, int64_t y, Pixel* out)
    {
        if ((x & mask_) != mask_ && (y & mask_) != mask_ && x >= 0 && y >= 0 && x + 1 < width_
            && y + 1 < height_) {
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

// The same reads of a plain image.
template <class PlainImage>
class TPlainReader {
public:
    explicit TPlainReader(const PlainImage& image) : image_(image) {}

    int32_t width() const { return image_.width; }
    int32_t height() const { return image_.height; }

    auto at(int64_t x, int64_t y) const
    {
        if (uint64_t(x) >= uint64_t(image_.width) || uint64_t(y) >= uint64_t(image_.height))
            return decltype(image_.getPixel(0, 0))(0);
        return image_.getPixel(int32_t(x), int32_t(y));
    }

    // The same runs as TTileReader::forRowRuns: the row's pixels inside the image as one run.
    template <class Run, class Fill>
    void forRowRuns(int64_t x0, int64_t x1, int64_t y, Run run, Fill fill) const
    {
        using Pixel = decltype(image_.getPixel(0, 0));
        if (uint64_t(y) >= uint64_t(image_.height)) {
            fill(Pixel(0), x1 - x0);
            return;
        }
        const int64_t a = std::clamp<int64_t>(x0, 0, image_.width);
        const int64_t b = std::clamp<int64_t>(x1, 0, image_.width);
        if (b <= a) {
            fill(Pixel(0), x1 - x0);
            return;
        }
        if (a > x0)
            fill(Pixel(0), a - x0);
        run(image_.rowRead(int32_t(y)) + a, b - a);
        if (x1 > b)
            fill(Pixel(0), x1 - b);
    }

private:
    const PlainImage& image_;
};

} // namespace tolv
