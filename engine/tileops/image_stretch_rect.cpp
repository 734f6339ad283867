#include "engine/pixel/area_sample.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"
#include "engine/image/stretch_rows.h"
#include "engine/tile/tile_reader.h"

namespace tolv {

namespace {

// Stretches whatever the reader reads into a plain destination through its bounds-checked
// store. area samples a footprint, toValue turns a nearest read into the stored value.
template <class Dest, class Reader, class Area, class ToValue>
bool stretchIntoPlain(Dest& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                      ProgressCallback progress, Area area, ToValue toValue)
{
    TStretchPlan plan;
    if (!plan.make(reader.width(), reader.height(), dest.width, dest.height, x, y, w, h, mode, true))
        return true;
    stretchRows(
        plan, progress, [&](int64_t sx, int64_t sy) { return toValue(reader.at(sx, sy)); },
        [&](int64_t sx0, int64_t sy0) { return area(sx0, sy0, plan.stepX, plan.stepY); },
        [&dest](int32_t xd, int32_t yd, auto value) { dest.setPixel(xd, yd, value); });
    return true;
}

template <class Reader>
bool stretchPixels(CImage32& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                   ProgressCallback progress)
{
    return stretchIntoPlain(
        dest, reader, x, y, w, h, mode, progress,
        [&](int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY) {
            return sampleAreaPixel(reader, sx0, sy0, stepX, stepY);
        },
        [](uint32_t v) { return v; });
}

template <class Reader, class ToByte>
bool stretchBytes(CImage8& dest, Reader& reader, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                  ProgressCallback progress, ToByte toByte)
{
    return stretchIntoPlain(
        dest, reader, x, y, w, h, mode, progress,
        [&](int64_t sx0, int64_t sy0, int64_t stepX, int64_t stepY) {
            return sampleAreaByte(reader, sx0, sy0, stepX, stepY, toByte);
        },
        toByte);
}

} // namespace

uint32_t CImage32::sampleArea(int32_t stepX, int32_t stepY, int32_t x, int32_t y) const
{
    TPlainReader<CImage32> reader(*this);
    return sampleAreaPixel(reader, int64_t(x) * stepX, int64_t(y) * stepY, stepX, stepY);
}

bool CImage32::stretchRectFrom(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                               ProgressCallback progress)
{
    TPlainReader<CImage32> reader(source);
    return stretchPixels(*this, reader, x, y, w, h, mode, progress);
}

bool CImage32::stretchRectFrom(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                               int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage32> reader(source);
    return stretchPixels(*this, reader, x, y, w, h, mode, progress);
}

bool CImage32::stretchSourceRect(const CImage32& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                                 ProgressCallback progress)
{
    const TStretchSourceRect r(source.width, source.height, width, height, x, y, w, h);
    return stretchRectFrom(source, r.x, r.y, r.w, r.h, mode, progress);
}

bool CImage32::stretchSourceRect(const CImageTile<CImage32>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t mode, ProgressCallback progress)
{
    const TStretchSourceRect r(source.width(), source.height(), width, height, x, y, w, h);
    return stretchRectFrom(source, r.x, r.y, r.w, r.h, mode, progress);
}

bool CImage8::stretchRectFrom(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage8> reader(source);
    return stretchBytes(*this, reader, x, y, w, h, mode, progress, byteOfByte);
}

bool CImage8::stretchRectFrom(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t mode, ProgressCallback progress)
{
    TTileReader<CImage1> reader(source);
    return stretchBytes(*this, reader, x, y, w, h, mode, progress, byteOfBit);
}

bool CImage8::stretchSourceRect(const CImageTile<CImage8>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t mode, ProgressCallback progress)
{
    const TStretchSourceRect r(source.width(), source.height(), width, height, x, y, w, h);
    return stretchRectFrom(source, r.x, r.y, r.w, r.h, mode, progress);
}

bool CImage8::stretchSourceRect(const CImageTile<CImage1>& source, int32_t x, int32_t y, int32_t w, int32_t h,
                                int32_t mode, ProgressCallback progress)
{
    const TStretchSourceRect r(source.width(), source.height(), width, height, x, y, w, h);
    return stretchRectFrom(source, r.x, r.y, r.w, r.h, mode, progress);
}

} // namespace tolv
