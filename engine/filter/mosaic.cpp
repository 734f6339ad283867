#include <cstdint>

#include "engine/filter/filter_applier.h"

namespace tolv {

namespace {

// The cell's value from the source pixels inside the image: alpha the mean over all of them,
// colour the alpha-weighted mean of the visible ones.
uint32_t mosaicCellValue(const CImageTile<CImage32>& source, int32_t left, int32_t top, int32_t w, int32_t h)
{
    uint64_t n = 0, sa = 0, sr = 0, sg = 0, sb = 0;
    for (int32_t y = top; y < top + h && y < source.height(); ++y)
        for (int32_t x = left; x < left + w && x < source.width(); ++x) {
            if (x < 0 || y < 0)
                continue;
            ++n;
            const uint32_t p = source.getPixel32(x, y);
            const uint64_t a = p >> 24;
            if (a == 0)
                continue;
            sa += a;
            sr += (p >> 16 & 0xFF) * a;
            sg += (p >> 8 & 0xFF) * a;
            sb += (p & 0xFF) * a;
        }
    if (sa == 0)
        return 0;
    return uint32_t(sa / n) << 24 | uint32_t(sr / sa) << 16 | uint32_t(sg / sa) << 8 | uint32_t(sb / sa);
}

uint8_t mosaicCellValue(const CImageTile<CImage8>& source, int32_t left, int32_t top, int32_t w, int32_t h)
{
    uint64_t n = 0, s = 0;
    for (int32_t y = top; y < top + h && y < source.height(); ++y)
        for (int32_t x = left; x < left + w && x < source.width(); ++x) {
            if (x < 0 || y < 0)
                continue;
            ++n;
            s += source.getPixel8(x, y);
        }
    return n ? uint8_t(s / n) : 0;
}

uint32_t mosaicPixel(const CImageTile<CImage32>& image, int32_t x, int32_t y)
{
    return image.getPixel32(x, y);
}

uint8_t mosaicPixel(const CImageTile<CImage8>& image, int32_t x, int32_t y)
{
    return image.getPixel8(x, y);
}

// Channel by channel (s (255 - m) + v m) / 255.
template <class Pixel>
Pixel mosaicBlend(Pixel source, Pixel value, uint32_t m)
{
    Pixel out = 0;
    for (int32_t shift = 0; shift < int32_t(sizeof(Pixel)) * 8; shift += 8) {
        const uint32_t s = uint32_t(source) >> shift & 0xFF;
        const uint32_t v = uint32_t(value) >> shift & 0xFF;
        out = Pixel(out | ((s * (255 - m) + v * m) / 255) << shift);
    }
    return out;
}

template <class Image>
bool mosaicRun(const CFilterApplier& applier, const CImageTile<Image>& source, CImageTile<Image>& target, int32_t w,
               int32_t h, bool perCell)
{
    // A script may pass any size; below 1 there are no cells to average.
    if (w < 1 || h < 1)
        return true;
    const TRect r = applier.workArea(target.width(), target.height());
    const int64_t x0 = r.x - r.x % w;
    const int64_t y0 = r.y - r.y % h;
    const int64_t xEnd = int64_t(r.x) + r.w + w;
    const int64_t yEnd = int64_t(r.y) + r.h + h;
    const bool cellSelection = perCell && applier.selection;
    for (int64_t top = y0; top < yEnd; top += h) {
        if (workCancelled(applier.cancel))
            return false;
        for (int64_t left = x0; left < xEnd; left += w) {
            const auto value = mosaicCellValue(source, int32_t(left), int32_t(top), w, h);
            uint32_t cellCoverage = 255;
            if (cellSelection) {
                // A script's cell reaches far past the layer: its rows are polled one by one.
                uint64_t sum = 0;
                for (int64_t y = top; y < top + h; ++y) {
                    if (workCancelled(applier.cancel))
                        return false;
                    for (int64_t x = left; x < left + w; ++x)
                        sum += applier.selectionByte(int32_t(x), int32_t(y));
                }
                cellCoverage = sum / (uint64_t(w) * uint64_t(h)) >= 1 ? 255 : 0;
            }
            for (int64_t y = top; y < top + h && y < target.height(); ++y)
                for (int64_t x = left; x < left + w && x < target.width(); ++x) {
                    if (x < 0 || y < 0)
                        continue;
                    const uint32_t m = !applier.selection ? 255
                        : cellSelection                   ? cellCoverage
                                                          : applier.selectionByte(int32_t(x), int32_t(y));
                    if (m == 255)
                        target.setPixel(int32_t(x), int32_t(y), value);
                    else
                        target.setPixel(int32_t(x), int32_t(y),
                                        mosaicBlend(mosaicPixel(source, int32_t(x), int32_t(y)), value, m));
                }
        }
        reportProgress(applier.progress, int32_t(top - y0), int32_t(yEnd - y0));
    }
    return true;
}

} // namespace

bool CFilterApplier::mosaic32(const CImageTile<CImage32>& source, CImageTile<CImage32>& target, int32_t w, int32_t h,
                              bool perCellSelection) const
{
    return mosaicRun(*this, source, target, w, h, perCellSelection);
}

bool CFilterApplier::mosaic8(const CImageTile<CImage8>& source, CImageTile<CImage8>& target, int32_t w, int32_t h,
                             bool perCellSelection) const
{
    return mosaicRun(*this, source, target, w, h, perCellSelection);
}

} // namespace tolv
