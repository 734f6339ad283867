#include "engine/tileops/quad_mapped.h"

#include "engine/geometry/quad_scan.h"
#include "engine/image/image_sampler.h"

namespace tolv {

namespace {

int32_t quadMappedWrap(int64_t v, int32_t size)
{
    const int64_t r = v % size;
    return int32_t(r < 0 ? r + size : r);
}

uint32_t quadMappedDiv255(uint32_t v)
{
    return (v + 1 + ((v + 1) >> 8)) >> 8;
}

// The source sample at a 16.16 position by the record's sampler; positions beyond 32 bits read 0.
template <class Image, class Pixel>
Pixel quadMappedSample(const Image& src, int64_t s, int64_t t, const TQuadDrawParam& param)
{
    Pixel out = 0;
    if (src.width <= 0 || src.height <= 0)
        return out;
    if (param.sampler == 0) {
        const int64_t x = s >> 16;
        const int64_t y = t >> 16;
        if (param.wrap)
            return Pixel(src.getPixel(quadMappedWrap(x, src.width), quadMappedWrap(y, src.height)));
        if (x < 0 || y < 0 || x >= src.width || y >= src.height)
            return out;
        return Pixel(src.getPixel(int32_t(x), int32_t(y)));
    }
    if (!quadScanFitsInt32(s) || !quadScanFitsInt32(t))
        return out;
    if (param.sampler == 1) {
        if (param.wrap)
            sampleBilinearWrapped(src, int32_t(s), int32_t(t), out);
        else
            sampleBilinear(src, int32_t(s), int32_t(t), out);
    } else if (param.sampler == 2) {
        sampleBicubic(src, int32_t(s), int32_t(t), out);
    }
    return out;
}

// The mask at the pixel: 255 without a mask, 0 outside it.
uint32_t quadMappedMask(const CImageTile<CImage8>* mask, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    if (!mask)
        return 255;
    const int64_t mx = int64_t(x) + dx;
    const int64_t my = int64_t(y) + dy;
    if (!quadScanFitsInt32(mx) || !quadScanFitsInt32(my))
        return 0;
    return mask->getPixel8(int32_t(mx), int32_t(my));
}

// Every pixel of the quadrilateral inside dst, with the source position mapped onto it and the
// mask there: put(x, y, s, t, m) for each pixel the mask does not hide. The bilinear and bicubic
// samplers read at the centre of the mapped pixel, the nearest one at its corner.
template <class TileImage, class Put>
bool quadMappedScan(const CImageTile<TileImage>& dst, const CImageTile<CImage8>* mask, int32_t maskDx, int32_t maskDy,
                    const TQuad& quad, const TQuadDrawParam& param, Put put)
{
    const int64_t centre = param.sampler == 1 || param.sampler == 2 ? 0x8000 : 0;
    return scanQuad(quad, dst.width(), dst.height(), centre, [&](int32_t x, int32_t y, int64_t s, int64_t t) {
        const uint32_t m = quadMappedMask(mask, x, y, maskDx, maskDy);
        if (m != 0)
            put(x, y, s, t, m);
    });
}

} // namespace

bool drawQuadMapped32(CImageTile<CImage32>& dst, const CImage32& src, const CImageTile<CImage8>* mask, int32_t maskDx,
                      int32_t maskDy, const TQuad& quad, const TQuadDrawParam& param)
{
    return quadMappedScan(dst, mask, maskDx, maskDy, quad, param,
                          [&](int32_t x, int32_t y, int64_t s, int64_t t, uint32_t m) {
                              const uint32_t colour = quadMappedSample<CImage32, uint32_t>(src, s, t, param);
                              const uint32_t opacity = m == 255 ? param.opacity : quadMappedDiv255(param.opacity * m);
                              dst.blendPixel(x, y, colour, uint8_t(opacity));
                          });
}

bool drawQuadMapped8(CImageTile<CImage8>& dst, const CImage8& src, const CImageTile<CImage8>* mask, int32_t maskDx,
                     int32_t maskDy, const TQuad& quad, const TQuadDrawParam& param)
{
    return quadMappedScan(dst, mask, maskDx, maskDy, quad, param,
                          [&](int32_t x, int32_t y, int64_t s, int64_t t, uint32_t m) {
                              uint32_t c = quadMappedSample<CImage8, uint8_t>(src, s, t, param);
                              if (param.opacity != 255)
                                  c = quadMappedDiv255(param.opacity * c);
                              if (m != 255)
                                  c = quadMappedDiv255(m * c);
                              dst.blendPixel(x, y, 255, uint8_t(c));
                          });
}

} // namespace tolv
