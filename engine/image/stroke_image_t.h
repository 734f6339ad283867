#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/image/image_t.h"
#include "engine/pixel/fill_op.h"
#include "engine/pixel/paste_op.h"

namespace tolv {

// What the two stroke buffers share: the virtual pixel addressing of CImage32 (so that a
// subclass may keep its rows elsewhere) and the copy, blend and fill members, which differ
// only in their pixel type and records.
template <class Derived, class Traits>
class CStrokeImageT : public CImageT<Derived, Traits> {
    using Base = CImageT<Derived, Traits>;

public:
    using typename Base::FillRecord;
    using typename Base::Params;
    using typename Base::Pixel;
    using typename Base::Store;

    // A subclass releases its own storage first; this one then finds nothing to free.
    virtual ~CStrokeImageT() { CStrokeImageT::release(); }

    virtual void release() { this->releaseStorage(); }
    virtual bool resize(int32_t w, int32_t h) { return this->resizeStorage(w, h); }
    virtual const Store* pixelPtr(int32_t x, int32_t y) const
    {
        if (!this->inside(x, y) || !this->pixels)
            return nullptr;
        return pixelPtrUnchecked(x, y);
    }
    virtual Store* pixelPtr(int32_t x, int32_t y)
    {
        return const_cast<Store*>(static_cast<const CStrokeImageT*>(this)->pixelPtr(x, y));
    }
    virtual const Store* pixelPtrUnchecked(int32_t x, int32_t y) const
    {
        return reinterpret_cast<const Store*>(this->pixels + static_cast<ptrdiff_t>(y) * this->stride) + x;
    }
    virtual Store* pixelPtrUnchecked(int32_t x, int32_t y)
    {
        return reinterpret_cast<Store*>(this->pixels + static_cast<ptrdiff_t>(y) * this->stride) + x;
    }

    const Store* rowRead(int32_t y) const { return pixelPtr(0, y); }
    Store* rowWrite(int32_t y) { return pixelPtr(0, y); }

    // Normal blend of another buffer; the opacity byte goes into the record unscaled.
    bool blendImage(int32_t x, int32_t y, const Derived& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                    uint8_t opacity)
    {
        Params p;
        p.op = PASTE_NORMAL;
        p.opacity = opacity;
        return this->blit(p, x, y, source, sx, sy, w, h);
    }
    bool blendImage(int32_t x, int32_t y, const Derived& source, uint8_t opacity)
    {
        return blendImage(x, y, source, 0, 0, source.width, source.height, opacity);
    }

    using Base::fillRect;
    bool fillRect(int32_t x, int32_t y, int32_t w, int32_t h, Pixel value)
    {
        return fillRect(fillRecord(FillOp::copy, 0xffff, value), x, y, w, h);
    }
    // Fill mode 1, the normal blend; the opacity byte goes into the record unscaled.
    bool blendRect(int32_t x, int32_t y, int32_t w, int32_t h, Pixel value, uint8_t opacity)
    {
        return fillRect(fillRecord(FillOp::normalKeepAlpha, opacity, value), x, y, w, h);
    }
    bool blendAll(Pixel value, uint8_t opacity) { return blendRect(0, 0, this->width, this->height, value, opacity); }

    // Mean of the block (x, y) .. (x + 1, y + 1); 0 when the block reaches past an edge.
    Pixel average2x2(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x + 1 >= this->width || y + 1 >= this->height)
            return 0;
        return average2x2Unchecked(x, y);
    }
    Pixel average2x2Unchecked(int32_t x, int32_t y) const
    {
        return Traits::average2x2(pixelPtrUnchecked(x, y), this->width);
    }

protected:
    CStrokeImageT() = default;

private:
    static FillRecord fillRecord(FillOp op, uint16_t opacity, Pixel value)
    {
        FillRecord f;
        f.op = op;
        f.opacity = opacity;
        f.value = value;
        return f;
    }
};

} // namespace tolv
