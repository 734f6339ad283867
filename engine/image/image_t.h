#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/base/alloc_pixels.h"
#include "engine/base/numeric.h"
#include "engine/base/progress.h"
#include "engine/geometry/clip.h"
#include "engine/geometry/rect.h"
#include "engine/image/image_base.h"
#include "engine/pixel/blend_params.h"

namespace tolv {

// What every image shares, written once for all pixel formats. Traits describe the format:
//   Store          element type of a row (the unit rows are addressed in)
//   Pixel          value read and written by the pixel members
//   Params         paste parameter record of the blits
//   kBytesPerPixel bytes per pixel (1/8 for bit rows)
//   read/write     one pixel of a row
//   fillRow        a whole row set to one pixel value
//   blendRow       the row compositor of the blits
//   FillRecord     fill record of the row fill
//   fillRowRecord  the row fill of the fill records
//   uniform        whether a run of storage holds nothing but one pixel value
//   equalRows      whether two rows hold the same pixels
// Derived supplies resize() and may shadow rowRead()/rowWrite() (an image whose rows live
// elsewhere reaches them through its own addressing); every walk below goes through them.
template <class Derived, class Traits>
class CImageT : public CImageBase {
public:
    using Store = typename Traits::Store;
    using Pixel = typename Traits::Pixel;
    using Params = typename Traits::Params;
    using FillRecord = typename Traits::FillRecord;

    CImageT()
    {
        setGeometry(1, 1, Traits::kBytesPerPixel);
        pixels = reinterpret_cast<uint8_t*>(&inlinePixel_);
    }
    CImageT(const CImageT&) = delete;
    CImageT& operator=(const CImageT&) = delete;

    // Row y, or null outside the image or without pixel storage.
    const Store* rowRead(int32_t y) const { return rowAddress(y); }
    Store* rowWrite(int32_t y) { return rowAddress(y); }

    // Trivial answers for the paste code that handles plain and tiled images alike.
    bool rowHasContent(int32_t, int32_t, int32_t) const { return true; }
    Store* rowForPlane(int32_t, int32_t y) { return self().rowWrite(y); }
    void loadRow(Store*, int32_t, int32_t) const {}
    Store* beginRowWrite(int32_t, int32_t y, int32_t) { return self().rowWrite(y); }
    bool endRowWrite(Store*, int32_t, int32_t) { return true; }

    Pixel getPixel(int32_t x, int32_t y) const
    {
        if (!inside(x, y))
            return 0;
        const Store* row = self().rowRead(y);
        return row ? Traits::read(row, x) : Pixel(0);
    }
    void setPixel(int32_t x, int32_t y, Pixel v)
    {
        if (!inside(x, y))
            return;
        if (Store* row = self().rowWrite(y))
            Traits::write(row, x, v);
    }
    void setPixelUnchecked(int32_t x, int32_t y, Pixel v) { Traits::write(self().rowWrite(y), x, v); }

    // Sampling of tiling patterns: coordinates wrap, negative ones from the far side.
    Pixel getPixelWrapped(int32_t x, int32_t y) const
    {
        const Store* row = self().rowRead(floorMod(y, height));
        return row ? Traits::read(row, floorMod(x, width)) : Pixel(0);
    }

    bool blit(const Params& params, int32_t x, int32_t y, const Derived& source, int32_t sx, int32_t sy, int32_t w,
              int32_t h)
    {
        TBlitRect b{sx, sy, w, h, x, y};
        if (!clipBlit(source.width, source.height, width, height, b))
            return false;
        for (int32_t r = 0; r < b.h; ++r)
            Traits::blendRow(params, source.rowRead(b.sy + r), b.sx, self().rowWrite(b.dy + r), b.dx, b.w);
        return true;
    }
    bool blitAll(const Params& params, int32_t x, int32_t y, const Derived& source)
    {
        return blit(params, x, y, source, 0, 0, source.width, source.height);
    }
    bool copyRect(int32_t x, int32_t y, const Derived& source, int32_t sx, int32_t sy, int32_t w, int32_t h)
    {
        return blit(Params(), x, y, source, sx, sy, w, h);
    }
    // The rectangle's origin is both the source and the destination position.
    bool copyRect(const TRect& r, const Derived& source) { return copyRect(r.x, r.y, source, r.x, r.y, r.w, r.h); }
    bool copy(int32_t x, int32_t y, const Derived& source) { return blitAll(Params(), x, y, source); }
    // After a failed resize only what fits into 1 x 1 is copied.
    bool copyFrom(const Derived& source)
    {
        self().resize(source.width, source.height);
        return copy(0, 0, source);
    }

    void fill(Pixel v)
    {
        for (int32_t y = 0; y < height; ++y)
            if (Store* row = self().rowWrite(y))
                Traits::fillRow(row, stride, v);
    }
    bool fillRect(const FillRecord& record, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        TRect r(x, y, w, h);
        if (!clipRect(width, height, r))
            return false;
        for (int32_t yy = r.y; yy < r.y + r.h; ++yy)
            Traits::fillRowRecord(record, self().rowWrite(yy), r.x, r.w);
        return true;
    }
    bool fillAll(const FillRecord& record) { return fillRect(record, 0, 0, width, height); }

    // Whole-buffer tests walk the rows as one block: they rely on rows lying back to back.
    bool isUniformValue(Pixel v) const
    {
        const Store* p = self().rowRead(0);
        return p && Traits::uniform(p, static_cast<size_t>(stride) * static_cast<size_t>(height), v);
    }
    bool isUniform(Pixel& out) const
    {
        out = getPixel(0, 0);
        return isUniformValue(out);
    }
    bool isEmpty() const { return isUniformValue(0); }

    bool equals(const Derived& other) const
    {
        if (other.width != width || other.height != height)
            return false;
        for (int32_t y = 0; y < height; ++y) {
            const Store* a = self().rowRead(y);
            const Store* b = other.rowRead(y);
            if (!a || !b || !Traits::equalRows(a, b, width, stride))
                return false;
        }
        return true;
    }

    // Exact permutations in place (image_turn.cpp): pixel (x, y) of a W x H image goes to
    // (W - 1 - x, y) mirrored and (x, H - 1 - y) upside down, within the rectangle (x0, y0, w, h)
    // for the Rect forms (clipped to the image), through a buffer of one row or column; to
    // (H - 1 - y, x) turned right, (y, W - 1 - x) turned left (both then H x W) and
    // (W - 1 - x, H - 1 - y) turned half round, through a scratch copy, which the caller may
    // lend. When a buffer, the copy or the new size cannot be had the image is left as it was.
    // Progress per row (per column for the upside-down mirror).
    void flipHorizontalRect(int32_t x0, int32_t y0, int32_t w, int32_t h, ProgressCallback progress = nullptr);
    void flipVerticalRect(int32_t x0, int32_t y0, int32_t w, int32_t h, ProgressCallback progress = nullptr);
    void flipHorizontal(ProgressCallback progress = nullptr) { flipHorizontalRect(0, 0, width, height, progress); }
    void flipVertical(ProgressCallback progress = nullptr) { flipVerticalRect(0, 0, width, height, progress); }
    void rotate90(ProgressCallback progress = nullptr);
    void rotate90(Derived& scratch, ProgressCallback progress);
    void rotate270(ProgressCallback progress = nullptr);
    void rotate270(Derived& scratch, ProgressCallback progress);
    void rotate180(ProgressCallback progress = nullptr);
    void rotate180(Derived& scratch, ProgressCallback progress);

    // Trades pixels and geometry with another image whose rows, like this one's, are its own (no
    // subclass keeps them elsewhere): a decode into a scratch image replaces its target only once
    // it has succeeded, without a copy.
    void swapStorage(CImageT& other)
    {
        const bool mineInline = pixels == reinterpret_cast<uint8_t*>(&inlinePixel_);
        const bool theirsInline = other.pixels == reinterpret_cast<uint8_t*>(&other.inlinePixel_);
        std::swap(static_cast<CImageBase&>(*this), static_cast<CImageBase&>(other));
        std::swap(inlinePixel_, other.inlinePixel_);
        if (theirsInline)
            pixels = reinterpret_cast<uint8_t*>(&inlinePixel_);
        if (mineInline)
            other.pixels = reinterpret_cast<uint8_t*>(&other.inlinePixel_);
    }

protected:
    ~CImageT() = default;

    // Size changes: the same size keeps the pixels; otherwise the old buffer goes, the new one
    // (contents undefined) is allocated, and a failure leaves a valid 1 x 1 image on the
    // inline pixel and returns false.
    bool resizeStorage(int32_t w, int32_t h)
    {
        if (w == width && h == height && pixels)
            return true;
        releaseStorage();
        if (w < 1)
            w = 1;
        if (h < 1)
            h = 1;
        void* p = allocImagePixels(bufferBytes(w, h, Traits::kBytesPerPixel));
        if (!p) {
            pixels = reinterpret_cast<uint8_t*>(&inlinePixel_);
            setGeometry(1, 1, Traits::kBytesPerPixel);
            return false;
        }
        pixels = static_cast<uint8_t*>(p);
        setGeometry(w, h, Traits::kBytesPerPixel);
        return true;
    }
    void releaseStorage()
    {
        if (pixels != reinterpret_cast<uint8_t*>(&inlinePixel_))
            freeImagePixels(pixels, bufferBytes(width, height, Traits::kBytesPerPixel));
        pixels = nullptr;
    }

    Store* rowAddress(int32_t y) const
    {
        if (!rowInside(y) || !pixels)
            return nullptr;
        return reinterpret_cast<Store*>(pixels + static_cast<ptrdiff_t>(y) * stride);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }

    Store inlinePixel_ = 0;
};

} // namespace tolv
